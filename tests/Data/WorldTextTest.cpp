// The world data against its texts: the styles each stage brings, what the level texts announce,
// the fashion tips, one spelling of every word and one label of every button, over the built data
// set, its layouts and the texts drawn into the pictures.
#include "App/ClothingItemData.h"
#include "App/GameConstants.h"
#include "Main/GameResourceFactories.h"
#include "App/LevelData.h"
#include "App/OutfitAttributeDataList.h"
#include "App/StageData.h"
#include "App/StyleManager.h"
#include "Base/Random.h"
#include "Framework/ResourceHandle.h"
#include "Framework/ResourceManager.h"
#include "Framework/ValueResourceFactories.h"
#include "Main/Application.h"
#include "Platform/System/System.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BuiltWorld.h"
#include "DataCheckLists.h"
#include "support/TestSupport.h"

using namespace Tavrin;

namespace {

namespace fs = std::filesystem;

using Texts = std::map<std::string, std::string>;  // where the text is shown: the text

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Unescape(std::string text)
{
    for (const auto& [entity, plain] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + plain.size()))
            text.replace(at, entity.size(), plain);
    return text;
}

// Every match of the pattern's first group in the text, unescaped.
std::vector<std::string> Captures(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (std::sregex_iterator match(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match)
        found.push_back(Unescape((*match)[1].str()));
    return found;
}

// ---- The level texts that announce an item type

// The words that name each item type a level's racks bring.
const std::map<int, std::vector<std::string>>& ItemTypeWords()
{
    static const std::map<int, std::vector<std::string>> words = {
        {ClothingSuit, {"suit"}},
        {ClothingGlasses, {"glasses", "sunglasses"}},
        {ClothingNecklace, {"necklace"}},
        {ClothingBracelet, {"bracelet"}},
        {ClothingHandbag, {"handbag", "bag"}},
        {ClothingStockings, {"stocking", "tights"}},
        {ClothingHeadpiece, {"hat", "headpiece"}},
    };
    return words;
}

// A sentence with one of these words announces the item types it names.
const std::regex Arrival("\\b(arrive[sd]?|joins?|here|now|at last)\\b", std::regex::icase);

// The faults of level texts that announce an item type anywhere but on the level where the type
// first comes to the racks. levels: each level's texts; arrivals: the first level of each type.
std::vector<std::string> AnnouncementFaults(const std::vector<std::pair<std::string, Texts>>& levels,
                                            const std::map<int, std::string>& arrivals)
{
    std::vector<std::string> faults;
    const std::regex sentence("[^.!?]+[.!?]*");
    for (const auto& [level, texts] : levels)
        for (const auto& [key, text] : texts)
            for (std::sregex_iterator s(text.begin(), text.end(), sentence); s != std::sregex_iterator(); ++s)
            {
                const std::string words = s->str();
                if (!std::regex_search(words, Arrival))
                    continue;
                for (const auto& [type, names] : ItemTypeWords())
                    for (const std::string& name : names)
                    {
                        std::smatch named;
                        if (!std::regex_search(words, named, std::regex("\\b" + name + "s?\\b", std::regex::icase)))
                            continue;
                        const auto arrival = arrivals.find(type);
                        if (arrival == arrivals.end() || arrival->second != level)
                            faults.push_back(key + ": announces \"" + named.str() + "\", which reach the racks " +
                                             (arrival == arrivals.end() ? "never" : "on " + arrival->second));
                        break;
                    }
            }
    return faults;
}

// ---- One spelling of a word

struct Spelling
{
    const char* avoid;  // a regular expression matched from the start of a word, any case
    const char* use;
};

// British forms, and the one spelling of the power-up's and the dress-up screen's names.
const std::vector<Spelling>& Spellings()
{
    static const std::vector<Spelling> table = {
        {"colour", "color"},
        {"favourite", "favorite"},
        {"harbour", "harbor"},
        {"jewellery", "jewelry"},
        {"licence", "license"},
        {"centre", "center"},
        {"theatre", "theater"},
        {"grey", "gray"},
        {"cosy", "cozy"},
        {"towards", "toward"},
        {"travell(ed|er|ing)", "travel"},
        {"catalogue", "catalog"},
        {"organis(e|ed|es|ing|ation)", "organiz"},
        {"practis(e|ed|es|ing)", "practic"},
        {"honour", "honor"},
        {"neighbour", "neighbor"},
        {"pyjama", "pajama"},
        {"programme", "program"},
        {"super\\s+model", "Supermodel"},
        {"dress\\s?up\\b", "Dress-Up"},
    };
    return table;
}

// Every use of a form the table avoids, folder names the player reads among them.
std::vector<std::string> SpellingFaults(const Texts& texts)
{
    std::vector<std::string> faults;
    for (const auto& [where, text] : texts)
    {
        for (const Spelling& spelling : Spellings())
        {
            std::smatch match;
            if (std::regex_search(text, match, std::regex(std::string("\\b") + spelling.avoid, std::regex::icase)))
                faults.push_back(where + ": \"" + match.str() + "\", the game spells it \"" + spelling.use + "\"");
        }
    }
    return faults;
}

// ---- What the level texts say in their own words

// The words of a text in lower case; a slot (%1%) counts as a word.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    const std::regex word("[A-Za-z0-9%']+");
    for (std::sregex_iterator w(text.begin(), text.end(), word); w != std::sregex_iterator(); ++w)
    {
        std::string lower = w->str();
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        words.push_back(lower);
    }
    return words;
}

// Words from..to, each with a space either side, for a search that matches whole words.
std::string Run(const std::vector<std::string>& words, size_t from, size_t to)
{
    std::string run = " ";
    for (size_t k = from; k < to && k < words.size(); ++k)
        run += words[k] + " ";
    return run;
}

// The reviews (keys with the prefix) whose closing words another text says too: the last three
// words, leaving out the slots and the words every review names the clothes with.
std::vector<std::string> ClosingFaults(const Texts& texts, const std::string& reviewPrefix)
{
    std::vector<std::string> faults;
    for (const auto& [key, review] : texts)
    {
        if (key.rfind(reviewPrefix, 0) != 0)
            continue;
        std::vector<std::string> words;
        for (const std::string& word : Words(review))
            if (!std::regex_match(word, std::regex("%\\d%|outfits|looks|pieces")))
                words.push_back(word);
        const std::string closing = Run(words, words.size() < 3 ? 0 : words.size() - 3, words.size());
        for (const auto& [other, text] : texts)
        {
            const std::vector<std::string> said = Words(text);
            if (other != key && Run(said, 0, said.size()).find(closing) != std::string::npos)
                faults.push_back(key + ": closes with \"" + closing.substr(1, closing.size() - 2) + "\", as " + other +
                                 " says");
        }
    }
    return faults;
}

// Bubbles that open with the same three words as another, and bubbles that repeat five words in
// a row of a tutorial's tip.
std::vector<std::string> EchoFaults(const Texts& bubbles, const Texts& tutorials)
{
    std::vector<std::string> faults;
    std::map<std::string, std::vector<std::string>> openings;
    for (const auto& [key, text] : bubbles)
    {
        const std::vector<std::string> words = Words(text);
        openings[Run(words, 0, 3)].push_back(key);
        for (const auto& [tip, tipText] : tutorials)
        {
            const std::vector<std::string> tipWords = Words(tipText);
            const std::string said = Run(tipWords, 0, tipWords.size());
            for (size_t k = 0; k + 5 <= words.size(); ++k)
                if (said.find(Run(words, k, k + 5)) != std::string::npos)
                {
                    const std::string run = Run(words, k, k + 5);
                    faults.push_back(key + ": repeats \"" + run.substr(1, run.size() - 2) + "\" of " + tip);
                    break;
                }
        }
    }
    for (const auto& [opening, keys] : openings)
        if (keys.size() > 1)
        {
            std::string all;
            for (const std::string& key : keys)
                all += (all.empty() ? "" : ", ") + key;
            faults.push_back(std::to_string(keys.size()) + " bubbles open with \"" +
                             opening.substr(1, opening.size() - 2) + "\": " + all);
        }
    return faults;
}

// The words of a cross line: a complaint, impatience, a warning.
const std::regex Cross(
    "\\b(no more|nothing goes wrong|hates?|stay sharp|fine|don't|won't|enough|my patience|or else)\\b",
    std::regex::icase);

// Whether a character's face and her line disagree: a happy face says nothing cross, and an angry
// one announcing the level (the left bubble) sounds it.
bool FaceDisagrees(int portrait, const std::string& line, bool announces)
{
    if (portrait < 0 || portrait >= PortraitCount)
        return false;
    const bool angry = PortraitNames[portrait].find("Angry") != std::string::npos;
    const bool cross = std::regex_search(line, Cross);
    return angry ? announces && !cross : cross;
}

// The shape of a review's close: the words either side of the slot of the weakest attribute
// (%3%), passing over articles, "more" and the clothing noun; a clause's start ("^") and a
// sentence's end (".") count as words. "asked for more %3% looks." and "begged for more %3%
// outfits." share the shape "for %3% .".
std::string ClosingShape(const std::string& review)
{
    std::vector<std::string> tokens;
    const std::regex token("[A-Za-z0-9%']+|[.!?;:,]");
    for (std::sregex_iterator t(review.begin(), review.end(), token); t != std::sregex_iterator(); ++t)
    {
        std::string lower = t->str();
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        tokens.push_back(lower);
    }
    const auto slot = std::find(tokens.begin(), tokens.end(), "%3%");
    if (slot == tokens.end())
        return "";
    const std::regex passedBefore("the|a|an|more");
    const std::regex clauseStart("[.!?;:,]|and|but|while");
    const std::regex passedAfter("looks|outfits|pieces|ones");
    auto before = slot;
    while (before != tokens.begin() && std::regex_match(*(before - 1), passedBefore))
        --before;
    const std::string left =
        before == tokens.begin() || std::regex_match(*(before - 1), clauseStart) ? "^" : *(before - 1);
    auto after = slot + 1;
    while (after != tokens.end() && std::regex_match(*after, passedAfter))
        ++after;
    const std::string right = after == tokens.end() || std::regex_match(*after, std::regex("[.!?]")) ? "." : *after;
    return left + " %3% " + right;
}

// The reviews (keys with the prefix) that say the attribute in %3% was absent. It is the one the
// level's outfits counted least, which may still have been worn: a review may call it scarce, never
// missing.
std::vector<std::string> AbsenceFaults(const Texts& texts, const std::string& reviewPrefix)
{
    const std::regex absent("absent|never|nowhere|not one|no one|none|missed|vanished|nothing at all|"
                            "where (was|were)|has anyone seen|still waiting|flickered out",
                            std::regex::icase);
    std::vector<std::string> faults;
    for (const auto& [key, review] : texts)
    {
        std::smatch found;
        if (key.rfind(reviewPrefix, 0) == 0 && std::regex_search(review, found, absent))
            faults.push_back(key + ": \"" + found.str() + "\"");
    }
    return faults;
}

// The reviews (keys with the prefix) that close in the shape of another review.
std::vector<std::string> ClosingShapeFaults(const Texts& texts, const std::string& reviewPrefix)
{
    std::map<std::string, std::vector<std::string>> shapes;
    for (const auto& [key, review] : texts)
        if (key.rfind(reviewPrefix, 0) == 0)
            shapes[ClosingShape(review)].push_back(key);
    std::vector<std::string> faults;
    for (const auto& [shape, keys] : shapes)
        if (keys.size() > 1)
        {
            std::string all;
            for (const std::string& key : keys)
                all += (all.empty() ? "" : ", ") + key;
            faults.push_back(std::to_string(keys.size()) + " reviews close as \"" + shape + "\": " + all);
        }
    return faults;
}

// Bubbles that repeat three words in a row of a style card's description, two of them more than
// small words ("polka dots and" of "Polka dots and a wink to the fifties.").
std::vector<std::string> CardEchoFaults(const Texts& bubbles, const Texts& cards)
{
    const std::regex small("a|an|the|and|or|of|to|in|on|at|for|with|from|by|is|are|it|its|you|your|every|all");
    std::vector<std::string> faults;
    for (const auto& [key, text] : bubbles)
    {
        const std::vector<std::string> words = Words(text);
        for (const auto& [card, description] : cards)
        {
            const std::vector<std::string> cardWords = Words(description);
            const std::string said = Run(cardWords, 0, cardWords.size());
            for (size_t k = 0; k + 3 <= words.size(); ++k)
            {
                const auto from = words.begin() + std::ptrdiff_t(k);
                const auto content =
                    std::count_if(from, from + 3, [&](const std::string& w) { return !std::regex_match(w, small); });
                const std::string run = Run(words, k, k + 3);
                if (content >= 2 && said.find(run) != std::string::npos)
                {
                    faults.push_back(key + ": repeats \"" + run.substr(1, run.size() - 2) + "\" of " + card);
                    break;
                }
            }
        }
    }
    return faults;
}

// The words that name what each tutorial that opens on a level of its own introduces.
const std::map<std::string, std::regex>& TutorialSubjects()
{
    static const std::map<std::string, std::regex> subjects = {
        {"Tutorial.Accessories", std::regex("\\baccessor(y|ies)\\b", std::regex::icase)},
        {"Tutorial.Suits", std::regex("\\b(suits?|dresses)\\b", std::regex::icase)},
        {"Tutorial.SignatureOutfits", std::regex("\\bsignatures?\\b", std::regex::icase)},
        {"Tutorial.PowerUpShuffle", std::regex("\\bshuffles?\\b", std::regex::icase)},
        {"Tutorial.PowerUpMatching", std::regex("\\bget matching\\b", std::regex::icase)},
        {"Tutorial.PowerUpHighlight", std::regex("\\bhighlight\\b", std::regex::icase)},
        {"Tutorial.PowerUpDazzle", std::regex("\\bdazzle\\b", std::regex::icase)},
        {"Tutorial.PowerUpSwapStyle", std::regex("\\bswap style\\b", std::regex::icase)},
        {"Tutorial.PowerUpSuperModel", std::regex("\\bsuper\\s?model\\b", std::regex::icase)},
    };
    return subjects;
}

// A sentence with an arrival word, or one that asks the player to try a thing, introduces it.
const std::regex Trial("\\btry\\b", std::regex::icase);

// Bubbles that introduce what a tutorial of their own level introduces. opened: the level each
// tutorial opens on; levels: each level's bubbles.
std::vector<std::string> TutorialEchoFaults(const std::map<std::string, std::string>& opened,
                                            const std::map<std::string, Texts>& levels)
{
    std::vector<std::string> faults;
    const std::regex sentence("[^.!?\\s][^.!?]*[.!?]*");
    for (const auto& [tutorial, level] : opened)
    {
        const auto subject = TutorialSubjects().find(tutorial);
        const auto bubbles = levels.find(level);
        if (subject == TutorialSubjects().end() || bubbles == levels.end())
            continue;
        for (const auto& [key, text] : bubbles->second)
            for (std::sregex_iterator s(text.begin(), text.end(), sentence); s != std::sregex_iterator(); ++s)
            {
                const std::string words = s->str();
                if (std::regex_search(words, subject->second) &&
                    (std::regex_search(words, Arrival) || std::regex_search(words, Trial)))
                {
                    faults.push_back(key + ": \"" + words + "\" introduces what " + tutorial + " does");
                    break;
                }
            }
    }
    return faults;
}

// One button, one label: the buttons named alike on every screen show one text, the paging
// buttons of the help's style list among them. Names shared by buttons of different jobs are
// left out: "OKButton" saves a picture ("Save") or closes a style card ("Got it!"), "BackButton"
// leaves the help ("Back") or the dress-up screen for the map ("Map").
std::vector<std::string> ButtonLabelFaults(const std::vector<std::pair<std::string, std::string>>& buttons)
{
    const std::map<std::string, std::string> alike = {{"PrevStyleButton", "PrevButton"},
                                                      {"NextStyleButton", "NextButton"}};
    const std::set<std::string> manyJobs = {"OKButton", "BackButton"};
    std::map<std::string, std::set<std::string>> labels;
    for (const auto& [name, label] : buttons)
    {
        const auto same = alike.find(name);
        const std::string job = same == alike.end() ? name : same->second;
        if (!manyJobs.count(job))
            labels[job].insert(label);
    }
    std::vector<std::string> faults;
    for (const auto& [job, shown] : labels)
        if (shown.size() > 1)
        {
            std::string all;
            for (const std::string& label : shown)
                all += (all.empty() ? "\"" : ", \"") + label + "\"";
            faults.push_back(job + " reads " + all);
        }
    return faults;
}

// Straight quotation marks in a picture's text: a ' not between two letters (an apostrophe), or
// a ".
std::vector<std::string> StraightQuoteFaults(const Texts& pictures)
{
    const std::regex straight("\"|(^|[^A-Za-z])'|'($|[^A-Za-z])");
    std::vector<std::string> faults;
    for (const auto& [picture, text] : pictures)
    {
        std::smatch quote;
        if (std::regex_search(text, quote, straight))
            faults.push_back(picture + ": a straight quotation mark in \"" + text + "\"");
    }
    return faults;
}

// A pattern for a garment's name, singular or plural, from its plural.
std::regex GarmentName(const std::string& plural)
{
    const auto endsWith = [&](const char* end) {
        const size_t n = std::strlen(end);
        return plural.size() > n && plural.compare(plural.size() - n, n, end) == 0;
    };
    const std::string name = endsWith("ies")    ? plural.substr(0, plural.size() - 3) + "(y|ies)"
                             : endsWith("sses") ? plural.substr(0, plural.size() - 2) + "(es)?"
                             : endsWith("s")    ? plural.substr(0, plural.size() - 1) + "s?"
                                                : plural + "s?";
    return std::regex("\\b" + name + "\\b", std::regex::icase);
}

// Sentences that list the racks' garments (name two or more) and name a rack otherwise than its
// label does: the suit rack reads "Dresses & Suits", so a list with suits in it has dresses too.
// labels: the racks' labels.
std::vector<std::string> RackNameFaults(const Texts& texts, const std::vector<std::string>& labels)
{
    std::vector<std::vector<std::regex>> racks;
    for (const std::string& label : labels)
    {
        racks.emplace_back();
        for (const std::string& word : Words(label))
            racks.back().push_back(GarmentName(word));
    }
    std::vector<std::string> faults;
    const std::regex sentence("[^.!?\\s][^.!?]*[.!?]*");
    for (const auto& [key, text] : texts)
        for (std::sregex_iterator s(text.begin(), text.end(), sentence); s != std::sregex_iterator(); ++s)
        {
            const std::string words = s->str();
            const auto named = [&](const std::vector<std::regex>& rack) {
                return std::count_if(rack.begin(), rack.end(),
                                     [&](const std::regex& garment) { return std::regex_search(words, garment); });
            };
            std::ptrdiff_t all = 0;
            for (const std::vector<std::regex>& rack : racks)
                all += named(rack);
            for (size_t r = 0; r < racks.size() && all >= 2; ++r)
                if (named(racks[r]) > 0 && named(racks[r]) < std::ptrdiff_t(racks[r].size()))
                    faults.push_back(key + ": \"" + words + "\" names the rack \"" + labels[r] + "\" otherwise");
        }
    return faults;
}

std::string Report(const std::vector<std::string>& faults)
{
    std::string report;
    for (const std::string& fault : faults)
        report += "  " + fault + "\n";
    return report;
}

// The built stages, levels, clothing, styles and combinations, read by the game's own readers,
// and every text: the game's, the styles' and combinations', and those drawn into pictures.
class WorldTexts : public BuiltWorldTest
{
protected:
    void SetUp() override
    {
        BuiltWorldTest::SetUp();
        if (!Loaded())
            return;
        stages = world.stages;
        for (size_t k = 0; k < world.names.size(); ++k)
            levels[world.names[k].GetText()] = world.levels[k];

        const fs::path groups = fs::path(TAVRIN_DATA_DIR) / "Groups";
        const std::regex string("<string\\s+name=\"([^\"]*)\"\\s+value=\"([^\"]*)\"");
        const std::string localized = ReadFile(groups / "LocalizedText.xml");
        for (std::sregex_iterator m(localized.begin(), localized.end(), string); m != std::sregex_iterator(); ++m)
            gameTexts[(*m)[1].str()] = Unescape((*m)[2].str());
        ASSERT_FALSE(gameTexts.empty());
        allTexts = gameTexts;
        const std::regex desc("desc=(?:\"([^\"]*)\"|'([^']*)')");
        for (const char* file : {"StyleGuide.xml", "StyleComboGuide.xml"})
        {
            const std::string text = ReadFile(groups / file);
            int n = 0;
            for (std::sregex_iterator m(text.begin(), text.end(), desc); m != std::sregex_iterator(); ++m)
                allTexts[std::string(file) + " #" + std::to_string(++n)] =
                    Unescape((*m)[1].matched ? (*m)[1].str() : (*m)[2].str());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(TAVRIN_PICTURE_SOURCES))
            if (entry.path().extension() == ".svg")
            {
                std::string words;
                for (const std::string& line :
                     Captures(ReadFile(entry.path()), std::regex("<text[^>]*>([\\s\\S]*?)</text>")))
                    words += std::regex_replace(line, std::regex("<[^>]*>"), "") + " ";
                if (!words.empty())
                    allTexts[entry.path().filename().string()] = words;
            }
        const std::regex button("<buttonnode\\b[^>]*>");
        const std::regex nodeName("nodeName=\"([^\"]*)\"");
        const std::regex textResource("textResource=\"([^\"]*)\"");
        for (const fs::directory_entry& entry : fs::directory_iterator(groups))
        {
            const std::string layout = ReadFile(entry.path());
            for (std::sregex_iterator b(layout.begin(), layout.end(), button); b != std::sregex_iterator(); ++b)
            {
                const std::string tag = b->str();
                std::smatch name, key;
                if (std::regex_search(tag, name, nodeName) && std::regex_search(tag, key, textResource) &&
                    gameTexts.count(key[1].str()))
                    buttons.emplace_back(name[1].str(), gameTexts.at(key[1].str()));
            }
        }
    }

    // The level's intro and outro texts, by key.
    Texts LevelTexts(const std::string& level) const
    {
        Texts texts;
        for (const char* key : {"LevelIntroOutro.Headline.", "LevelIntro.LeftBubble.", "LevelIntro.RightBubble.",
                                "LevelOutro.ArticleText."})
        {
            const auto text = gameTexts.find(key + level);
            if (text != gameTexts.end())
                texts[text->first] = text->second;
        }
        return texts;
    }

    std::vector<std::vector<Label>> stages;
    std::map<std::string, const LevelData*> levels;
    Texts gameTexts;
    Texts allTexts;
    std::vector<std::pair<std::string, std::string>> buttons;  // every layout's: node name, label
};

}

// The second level of every stage brings a style the player has not met on any earlier level,
// and every style met for the first time opens its level with its card.
TEST_F(WorldTexts, TheSecondLevelOfEveryStageBringsANewStyleWithItsCard)
{
    ASSERT_EQ(size_t(StageCount), stages.size());
    std::vector<std::string> faults;
    std::set<Label> met;
    for (const std::vector<Label>& stage : stages)
        for (size_t k = 0; k < stage.size(); ++k)
        {
            const LevelData& level = *levels.at(stage[k].GetText());
            std::set<Label> cards;
            for (const StyleEntry& entry : level.styleCards)
                cards.insert(entry.style);
            std::set<Label> fresh;
            for (const StyleEntry& entry : level.styleBoard)
                if (!met.count(entry.style))
                    fresh.insert(entry.style);
            if (k == 1 && fresh.empty())
                faults.push_back(std::string(stage[k].GetText()) +
                                 ": the second level of its stage brings no new style");
            for (const Label& style : fresh)
                if (!cards.count(style))
                    faults.push_back(std::string(stage[k].GetText()) + ": " + style.GetText() +
                                     " is new here, without its card");
            met.insert(fresh.begin(), fresh.end());
        }
    EXPECT_TRUE(faults.empty()) << Report(faults);
}

// A text that announces handbags, hats or suits does it on the level where they first reach the
// racks; London 5 once announced handbags and glasses that came in London 3.
TEST_F(WorldTexts, NoTextAnnouncesAnItemTypeThatArrivedOnAnotherLevel)
{
    std::map<int, std::string> arrivals;
    std::vector<std::pair<std::string, Texts>> texts;
    for (const std::vector<Label>& stage : stages)
        for (const Label& name : stage)
        {
            for (const RackData& rack : levels.at(name.GetText())->racks)
                for (const ClothingDistribution& entry : rack.distribution)
                    if (const ClothingItemData* item = ResourceHandle<ClothingItemData>(entry.item).Get())
                        arrivals.emplace(item->type, name.GetText());
            texts.emplace_back(name.GetText(), LevelTexts(name.GetText()));
        }
    ASSERT_EQ(arrivals.count(ClothingHandbag), 1u);
    const std::vector<std::string> faults = AnnouncementFaults(texts, arrivals);
    EXPECT_TRUE(faults.empty()) << Report(faults);

    // The old London 5 bubble; a reminder without an arrival word is no announcement.
    ASSERT_NE(arrivals.at(ClothingHandbag), "London 5");
    const std::vector<std::string> found =
        AnnouncementFaults({{"London 5",
                             {{"old", "Handbags and glasses join the accessory rack. Finish every look!"},
                              {"reminder", "A model without a bag is only half dressed."}}}},
                           arrivals);
    EXPECT_EQ((std::vector<std::string>{
                  "old: announces \"glasses\", which reach the racks on " + arrivals.at(ClothingGlasses),
                  "old: announces \"Handbags\", which reach the racks on " + arrivals.at(ClothingHandbag)}),
              found);
}

// The fashion tip of every level pairs two attributes that the level's own styles love.
TEST_F(WorldTexts, EveryLevelHasATipItsStylesLove)
{
    const auto* combos = ResourceHandle<OutfitAttributeDataList>("AllAttributeCombos").Get();
    ASSERT_NE(combos, nullptr);
    std::vector<std::string> faults;
    StyleManager& styles = StyleManager::Instance();
    for (const auto& [name, level] : levels)
    {
        std::set<int> fitting;
        for (const auto& [pair, combo] : combos->combos)
        {
            bool first = false;
            bool second = false;
            for (const Label& style : level->styles)
            {
                first = first || styles.GetAttributeWeight(pair.first, style) > 0;
                second = second || styles.GetAttributeWeight(pair.second, style) > 0;
            }
            if (first && second)
                fitting.insert(combo.id);
        }
        if (fitting.empty())
            faults.push_back(name + ": no combination pairs attributes its styles love");
        for (int i = 0; i < 20 && !fitting.empty(); ++i)
        {
            const AttributeCombo tip = styles.GetRandomAttributeCombo(level->styles);
            if (!fitting.count(tip.id))
            {
                faults.push_back(name + ": the tip \"" + ToNarrow(tip.desc) + "\" does not fit its styles");
                break;
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Report(faults);
}

// One spelling of a word across every text of the game: American forms, and "Supermodel".
TEST_F(WorldTexts, EveryWordHasOneSpellingAcrossAllTexts)
{
    ASSERT_GT(allTexts.size(), gameTexts.size());
    ASSERT_TRUE(allTexts.count("Quote_1.svg")) << "the pictures' texts are read";
    const std::vector<std::string> faults = SpellingFaults(allTexts);
    EXPECT_TRUE(faults.empty()) << Report(faults);

    // Each kind of slip is found, in any case and form, a folder's name the credits show too.
    const std::vector<std::string> found = SpellingFaults({{"a", "Our Favourite colours"},
                                                           {"b", "Super Model bonus!"},
                                                           {"c", "in the Data/Licences folder"},
                                                           {"d", "New clothes in Dress Up! Dressup, Dress-Up"}});
    EXPECT_EQ((std::vector<std::string>{"a: \"colour\", the game spells it \"color\"",
                                        "a: \"Favourite\", the game spells it \"favorite\"",
                                        "b: \"Super Model\", the game spells it \"Supermodel\"",
                                        "c: \"Licence\", the game spells it \"license\"",
                                        "d: \"Dress Up\", the game spells it \"Dress-Up\""}),
              found);
}

// A review closes with words of its own: the same closing on two levels (London 2 and Milan 1 were
// both "a little shy") or taken from another level's text reads as a copy.
TEST_F(WorldTexts, EveryReviewClosesWithWordsOfItsOwn)
{
    Texts texts;
    for (const auto& [name, level] : levels)
    {
        const Texts own = LevelTexts(name);
        texts.insert(own.begin(), own.end());
    }
    ASSERT_GT(texts.size(), 3 * levels.size());
    const std::vector<std::string> faults = ClosingFaults(texts, "LevelOutro.ArticleText.");
    EXPECT_TRUE(faults.empty()) << Report(faults);

    // The old London 4 closed with the words of Milan 1's bubble.
    EXPECT_EQ((std::vector<std::string>{"review.a: closes with \"in the wings\", as bubble.b says"}),
              ClosingFaults({{"review.a", "The %3% outfits waited in the wings."},
                             {"review.b", "%1% and %2% looks shone, %3% pieces a little shy."},
                             {"bubble.b", "Romantic looks are waiting in the wings!"}},
                            "review."));
}

// The characters' bubbles open each in its own way and leave the tips to the tutorials: six once
// opened with "Three signature outfits", and New York 4 gave the poster's tip its tutorial gives.
TEST_F(WorldTexts, EveryBubbleSaysSomethingOfItsOwn)
{
    Texts bubbles;
    Texts tutorials;
    for (const auto& [key, text] : gameTexts)
        if (key.rfind("LevelIntro.LeftBubble.", 0) == 0 || key.rfind("LevelIntro.RightBubble.", 0) == 0)
            bubbles[key] = text;
        else if (key.rfind("Tutorial.", 0) == 0)
            tutorials[key] = text;
    ASSERT_EQ(bubbles.size(), 2 * levels.size());
    ASSERT_TRUE(tutorials.count("Tutorial.SignatureOutfits"));
    const std::vector<std::string> faults = EchoFaults(bubbles, tutorials);
    EXPECT_TRUE(faults.empty()) << Report(faults);

    EXPECT_EQ((std::vector<std::string>{
                  "a: repeats \"dress a model in one\" of tip",
                  "2 bubbles open with \"three signature outfits\": a, b",
              }),
              EchoFaults({{"a", "Three signature outfits! Dress a model in one of them."},
                          {"b", "Three signature outfits, one evening."}},
                         {{"tip", "Look at the poster: dress a model in one of these outfits."}}));
}

// The face a character shows agrees with her line: an angry face announcing the level does not
// sound cheerful (Milan 2 and Paris 2 announced their new style frowning, as New York 5 and London 5
// once announced theirs), and a happy one says nothing cross.
TEST_F(WorldTexts, EveryFaceAgreesWithItsLine)
{
    std::vector<std::string> faults;
    for (const auto& [name, level] : levels)
    {
        const Texts texts = LevelTexts(name);
        for (const auto& [side, portrait, announces] :
             {std::tuple<const char*, int, bool>{"LeftBubble", level->leftChar, true},
              std::tuple<const char*, int, bool>{"RightBubble", level->rightChar, false}})
        {
            const auto line = texts.find(std::string("LevelIntro.") + side + "." + name);
            if (line != texts.end() && FaceDisagrees(portrait, line->second, announces))
                faults.push_back(line->first + ": " + PortraitNames[portrait] + " says \"" + line->second + "\"");
        }
    }
    EXPECT_TRUE(faults.empty()) << Report(faults);

    // The old Milan 2 and a cross word on a happy face; an angry aside need not announce.
    const int vexaHappy = 0, selvaineAngry = 3;
    ASSERT_EQ(PortraitNames[selvaineAngry], "SelvaineAngry");
    EXPECT_TRUE(FaceDisagrees(selvaineAngry, "Gothic arrives in velvet and midnight lace!", true));
    EXPECT_FALSE(FaceDisagrees(selvaineAngry, "Gothic, now? Fine: velvet and midnight lace.", true));
    EXPECT_TRUE(FaceDisagrees(vexaHappy, "Stay sharp, or else!", false));
    EXPECT_FALSE(FaceDisagrees(selvaineAngry, "The tower sparkles every hour.", false));
}

// Every review closes in a shape of its own: five once closed "for more %3% looks" (New York 1,
// London 1, Milan 2, Tokyo 1, Paris 1), and New York 4's "politely ignored anything %3%" echoed
// London 3's "sent polite regrets to anything %3%".
TEST_F(WorldTexts, EveryReviewClosesInAShapeOfItsOwn)
{
    Texts reviews;
    for (const auto& [key, text] : gameTexts)
        if (key.rfind("LevelOutro.ArticleText.", 0) == 0)
            reviews[key] = text;
    ASSERT_EQ(reviews.size(), levels.size());
    const std::vector<std::string> faults = ClosingShapeFaults(reviews, "LevelOutro.ArticleText.");
    EXPECT_TRUE(faults.empty()) << Report(faults);

    EXPECT_EQ((std::vector<std::string>{
                  "2 reviews close as \"anything %3% .\": c, d",
                  "2 reviews close as \"for %3% .\": a, b",
              }),
              ClosingShapeFaults({{"a", "Critics loved the %1% pieces, but wished for more %3% outfits."},
                                  {"b", "The city asked, rather loudly, for more %3% looks."},
                                  {"c", "Guests adored the %2% looks and politely ignored anything %3%."},
                                  {"d", "Crowds sent polite regrets to anything %3%."},
                                  {"e", "The %3% outfits were a little shy."},
                                  {"f", "Still, a few more %3% pieces would not hurt."}},
                                 ""));
}

// A review reads true whether its weakest attribute was worn a little or not at all: New York 4
// called the Sporty outfits "fashionably absent" beside a Sporty outfit that scored 210.
TEST_F(WorldTexts, EveryReviewReadsTrueOfAnAttributeWornLittleOrNotAtAll)
{
    const std::vector<std::string> faults = AbsenceFaults(gameTexts, "LevelOutro.ArticleText.");
    EXPECT_TRUE(faults.empty()) << Report(faults);

    EXPECT_EQ((std::vector<std::string>{"a: \"absent\"", "b: \"Where was\"", "c: \"not one\""}),
              AbsenceFaults({{"a", "The %3% outfits? Fashionably absent."},
                             {"b", "Where was everything %3%?"},
                             {"c", "Yet not one camera found the %3% looks."},
                             {"d", "The %3% looks drew the fewest cameras."},
                             {"e", "Still, a few more %3% pieces would not hurt."}},
                            ""));
}

// A bubble says a new style in its own words, not in those of the style's card: London 2 once
// read "polka dots and a wink to the fifties", the Retro card word for word.
TEST_F(WorldTexts, NoBubbleRepeatsAStyleCard)
{
    Texts bubbles;
    for (const auto& [key, text] : gameTexts)
        if (key.rfind("LevelIntro.LeftBubble.", 0) == 0 || key.rfind("LevelIntro.RightBubble.", 0) == 0)
            bubbles[key] = text;
    Texts cards;
    for (const auto& [where, text] : allTexts)
        if (where.rfind("StyleGuide.xml", 0) == 0)
            cards[where] = text;
    ASSERT_GE(cards.size(), 10u);
    const std::vector<std::string> faults = CardEchoFaults(bubbles, cards);
    EXPECT_TRUE(faults.empty()) << Report(faults);

    // A run of small words is no echo.
    EXPECT_EQ((std::vector<std::string>{"old: repeats \"polka dots and\" of Retro"}),
              CardEchoFaults({{"old", "Retro is here: polka dots and a wink to the fifties!"},
                              {"plain", "Ready? All eyes on the runway!"}},
                             {{"Retro", "Polka dots and a wink to the fifties."},
                              {"Sporty", "Ready to sprint, even on the runway."}}));
}

// A tutorial that opens on the level that first brings its subject introduces it alone: New York 5
// once announced "Accessories at last!" above the accessory tutorial, and Tokyo 1 told of the
// Supermodel power-up as its tutorial does.
TEST_F(WorldTexts, NoBubbleIntroducesWhatItsLevelsTutorialDoes)
{
    const std::map<std::string, std::string> powerUpTutorials = {
        {"Dazzle", "Tutorial.PowerUpDazzle"},        {"ShuffleAll", "Tutorial.PowerUpShuffle"},
        {"ShuffleTops", "Tutorial.PowerUpShuffle"},  {"ShuffleBottoms", "Tutorial.PowerUpShuffle"},
        {"ShuffleShoes", "Tutorial.PowerUpShuffle"}, {"GetMatching", "Tutorial.PowerUpMatching"},
        {"SwapStyle", "Tutorial.PowerUpSwapStyle"},  {"SuperModel", "Tutorial.PowerUpSuperModel"},
        {"Highlight", "Tutorial.PowerUpHighlight"}};
    // Each tutorial opens once, on the first level that brings its subject where its place in the
    // stage allows it (the accessories' on a fifth level, the poster's on a fourth).
    std::map<std::string, std::string> opened;
    std::map<std::string, Texts> bubbles;
    for (const std::vector<Label>& stage : stages)
        for (size_t k = 0; k < stage.size(); ++k)
        {
            const std::string name = stage[k].GetText();
            const LevelData& level = *levels.at(name);
            const auto open = [&](const std::string& tutorial) { opened.emplace(tutorial, name); };
            for (const RackData& rack : level.racks)
                for (const ClothingDistribution& entry : rack.distribution)
                    if (const ClothingItemData* item = ResourceHandle<ClothingItemData>(entry.item).Get())
                    {
                        if (item->type == ClothingSuit)
                            open("Tutorial.Suits");
                        if (IsAccessoryType(item->type) && k == 4)
                            open("Tutorial.Accessories");
                    }
            if (!level.specialOutfits.empty() && k == 3)
                open("Tutorial.SignatureOutfits");
            std::vector<int> powerUps(level.initialPowerUps.begin(), level.initialPowerUps.end());
            for (const StyleEntry& entry : level.styleBoard)
                powerUps.push_back(entry.powerUp);
            for (int type : powerUps)
                if (type >= 0 && type < PowerUpTypeCount)
                    open(powerUpTutorials.at(PowerUpNames[type]));
            for (const char* side : {"LevelIntro.LeftBubble.", "LevelIntro.RightBubble."})
                bubbles[name][side + name] = gameTexts.at(side + name);
        }
    ASSERT_EQ(opened.size(), TutorialSubjects().size());
    for (const auto& [tutorial, subject] : TutorialSubjects())
        EXPECT_TRUE(std::regex_search(gameTexts.at(tutorial), subject)) << tutorial << " names its subject";
    const std::vector<std::string> faults = TutorialEchoFaults(opened, bubbles);
    EXPECT_TRUE(faults.empty()) << Report(faults);

    EXPECT_EQ(
        (std::vector<std::string>{
            "old: \"Accessories at last!\" introduces what Tutorial.Accessories does",
        }),
        TutorialEchoFaults({{"Tutorial.Accessories", "L"}},
                           {{"L",
                             {{"old", "Accessories at last! Necklaces and bracelets add points."},
                              {"plain", "Not one bare neck leaves my boutique. The accessory rack is yours."}}}}));
}

// A button that does one job shows one label on every screen: the way to the main menu read "Menu"
// and "Main Menu", the paging buttons "Prev" and "More" on the help's style list and "Previous"
// and "Next" beside it.
TEST_F(WorldTexts, EveryButtonHasOneLabel)
{
    ASSERT_GT(buttons.size(), 20u);
    const std::vector<std::string> faults = ButtonLabelFaults(buttons);
    EXPECT_TRUE(faults.empty()) << Report(faults);

    EXPECT_EQ((std::vector<std::string>{"MainMenuButton reads \"Main Menu\", \"Menu\"",
                                        "NextButton reads \"More\", \"Next\""}),
              ButtonLabelFaults({{"MainMenuButton", "Menu"},
                                 {"MainMenuButton", "Main Menu"},
                                 {"NextButton", "Next"},
                                 {"NextStyleButton", "More"},
                                 {"OKButton", "OK"},
                                 {"OKButton", "Save"}}));
}

// The pictures quote with curly marks, as the quote cards do; Article_2 once quoted a critic in
// straight ones. An apostrophe stays as the texts write it.
TEST_F(WorldTexts, PicturesQuoteWithCurlyMarks)
{
    Texts pictures;
    for (const auto& [where, text] : allTexts)
        if (where.size() > 4 && where.compare(where.size() - 4, 4, ".svg") == 0)
            pictures[where] = text;
    ASSERT_TRUE(pictures.count("Article_2.svg"));
    const std::vector<std::string> faults = StraightQuoteFaults(pictures);
    EXPECT_TRUE(faults.empty()) << Report(faults);

    EXPECT_EQ((std::vector<std::string>{"old: a straight quotation mark in \"Critic Qel calls it 'loud'.\"",
                                        "said: a straight quotation mark in \"She said \"yes\".\""}),
              StraightQuoteFaults({{"old", "Critic Qel calls it 'loud'."},
                                   {"said", "She said \"yes\"."},
                                   {"curly", "London's critic calls it \u201Cloud\u201D."}}));
}

// The screens name the suit rack's garments as its label does: Shuffle All once promised "new tops,
// bottoms, suits and shoes" and the help asked for "a suit with shoes" where the rack reads
// "Dresses & Suits".
TEST_F(WorldTexts, TheScreensNameTheSuitRackAsItsLabelDoes)
{
    Texts screens;
    for (const auto& [key, text] : gameTexts)
        if (key.rfind("PowerUpText.", 0) == 0 || key.rfind("Tutorial.", 0) == 0 || key.rfind("Help.", 0) == 0)
            screens[key] = text;
    std::vector<std::string> labels;
    for (const char* rack : {"Tops", "Bottoms", "Shoes", "Suits", "Accessories"})
        labels.push_back(gameTexts.at(std::string("DressUpMode.") + rack));
    const std::vector<std::string> faults = RackNameFaults(screens, labels);
    EXPECT_TRUE(faults.empty()) << Report(faults);

    // A garment named alone, or "dress" and "suit" as verbs, lists nothing.
    EXPECT_EQ((std::vector<std::string>{"old: \"Shuffle All: new tops, bottoms, suits and shoes on the racks.\" names "
                                        "the rack \"Dresses & Suits\" otherwise"}),
              RackNameFaults({{"old", "Shuffle All: new tops, bottoms, suits and shoes on the racks."},
                              {"new", "A dress or a suit counts as a top and a bottom. Dress her!"},
                              {"verb", "Highlight: see the styles a garment suits."}},
                             {"Tops", "Bottoms", "Dresses & Suits", "Accessories"}));
}
