/*
 * Runs the end-of-level screen, with a signature-outfit page and a high-score page. For a played
 * level the constructor gives the score to LevelStats and closes its tally. Enter then tests the
 * score against the level's thresholds, records a completion or a score with GameProgress, and
 * builds both pages. It shows the signature page, or only the high-score page when the level has
 * fewer than three special outfits. passed and firstCompletion are set before the pages are built,
 * since both builders read them. Clicks flip pages, replay, go on to an ending or the level
 * select, or open dress-up.
 */
#include "Screens/LevelOutroMode.h"

#include "App/GameConstants.h"
#include "App/SharedNames.h"
#include "Screens/LevelOutroNames.h"

#include "App/GameAudioManager.h"
#include "App/GameProgress.h"
#include "App/LevelData.h"
#include "App/LevelStats.h"
#include "App/LocalizedTextManager.h"
#include "App/ModelLookManager.h"
#include "App/StyleManager.h"
#include "Base/Rect.h"
#include "Base/XMLWriter.h"
#include "Framework/RepeatingTask.h"
#include "Framework/ValueHandle.h"
#include "Platform/System/Log.h"
#include "Platform/System/TextFormat.h"
#include "Scene/Nodes/AnimatedSpriteNode.h"
#include "Scene/Nodes/StaticSpriteNode.h"
#include "Scene/Nodes/StyledTextSpriteNode.h"
#include "Scene/Tasks/NodeTasks.h"
#include "Screens/LevelStars.h"
#include "Screens/ScreenFrame.h"
#include "Screens/ScreenLinks.h"
#include "Screens/ScreenPaths.h"
#include "Views/IntroOutroModeModel.h"

#include <algorithm>
#include <string>

using namespace Tavrin;

namespace {

// The figures are drawn at the dress-up size; the photo frames show them at this size.
constexpr float OutroFigureScale = 0.92f;

std::wstring OutroNumber(int value)
{
    return (TextFormat(L"%1:d%") % value).str();
}

}

// Keeps the low four bits and writes them as one lowercase hex digit, so 11 gives 'b' and 26 gives
// 'a'.
wchar_t HexDigit(unsigned n)
{
    n &= 15u;
    return n < 10 ? wchar_t(L'0' + n) : wchar_t(L'a' + (n - 10));
}

std::wstring ColorToHexString(const ColorF& color)
{
    // The text starts as '#' and eight zeros, and each pass overwrites the two digits of red,
    // green, blue and alpha in turn.
    std::wstring text = L"#00000000";
    const float components[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i)
    {
        // Components outside 0-1 are held to it, so every colour gives two digits each.
        const unsigned n = unsigned(std::max(0.0f, std::min(1.0f, components[i])) * 255.0f);
        // A component of 0.5 gives 127 with the fraction cut off, written as '7f'.
        text[1 + 2 * i] = HexDigit(n >> 4);
        text[2 + 2 * i] = HexDigit(n & 15u);
    }
    return text;
}

// The text goes in as given, so callers escape anything that must not read as markup.
std::wstring MakeColorMarkup(const ColorF& color, const std::wstring& text)
{
    return L"<style color='" + ColorToHexString(color) + L"'>" + text + L"</style>";
}

LevelOutroMode::LevelOutroMode(const Label& level, int score, bool played)
    : FrontEndScreen(Frame{L"LevelOutroMode", LevelOutroNames::Layout.name, "", false, false}),
      level(level),
      score(score)
{
    // When played is false, LevelStats is left as it is.
    if (played)
    {
        LevelStats::Instance().SetFinalScore(score);
        LevelStats::Instance().OnLevelEnd();
    }
}

void LevelOutroMode::Enter()
{
    // If the frame fails, nothing is recorded and no page is built.
    if (!EnterFrame())
        return;
    LocalizedTextManager& texts = LocalizedTextManager::Instance();
    GameProgress& progress = GameProgress::Instance();
    SceneNode* root = GetRootNode();
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(root, {LevelOutroNames::Outro, LevelOutroNames::ReviewTitle}),
                    texts.GetTextById(TextReviewOf));
    SetScreenMarkup(FindNode<StyledTextSpriteNode>(root, {LevelOutroNames::Outro, LevelOutroNames::LevelNumber}),
                    LevelTitle(level));

    const LevelData* data = progress.GetLevelData(level);
    // A level without data is tested against an empty threshold list.
    static const std::vector<std::int32_t> none;
    passed = IsLevelPassed(data ? data->levelStarPoints : none, score);
    // The progress's current level is the one the game started; a level in no stage (the
    // sample) has no record and records nothing.
    const LevelSaveRecord* record = progress.GetLevelRecord(level);
    if (passed)
    {
        // This is taken before CompleteLevel runs, so it reflects the record as it was and is true
        // only when this pass is the level's first completion.
        firstCompletion = record && !record->completed;
        progress.CompleteLevel(score);
    }
    else
        progress.RecordScore(score);

    BuildHighScorePage();
    BuildSignaturePage();
    ShowSignaturePage();
    // With no second page to return to, the high-score page's back button is hidden.
    if (!data || data->specialOutfits.size() < 3)
    {
        ShowHighScorePage();
        ShowNode(FindNode(highScorePage, {LevelOutroNames::PageBack}), false);
    }
}

void LevelOutroMode::Resume()
{
    // The level-end sound matches the result each time Resume runs.
    GameAudioManager::Instance().PlayLevelEnd(passed);
    FrontEndScreen::Resume();
}

void LevelOutroMode::StartFlash(SceneNode* flash, SceneNode* button)
{
    StartButtonFlash(flash, button, SharedNames::ButtonFlashTime);
}

void LevelOutroMode::BuildHighScorePage()
{
    // Without this node the rest of the high-score page is skipped.
    highScorePage = FindNode(GetRootNode(), {LevelOutroNames::Outro, LevelOutroNames::HighScores});
    if (!highScorePage)
        return;
    GameProgress& progress = GameProgress::Instance();
    // There are three photos, each dressed in the best outfit, look and score of slot i.
    for (int i = 0; i < 3; ++i)
    {
        SceneNode* photo = FindNode(highScorePage, {LevelOutroNames::Photos[i]});
        auto* figure =
            new IntroOutroModeModel(i, FindNode(photo, {LevelOutroNames::ModelAttach}), OutroFigureScale, false);
        figure->SetModelLook(progress.GetBestOutfitLook(i));
        figure->DressInOutfit(progress.GetBestOutfitItems(i));
        Add(figure);
        SetScreenPlainText(FindNode<StyledTextSpriteNode>(photo, {LevelOutroNames::PhotoScore}),
                           OutroNumber(progress.GetBestOutfitScore(i)));
    }

    const LevelData* data = progress.GetLevelData(level);
    SceneNode* board = FindNode(highScorePage, {LevelOutroNames::ScoreBoard});
    // The score board needs five thresholds; without them the photos stay but the rest of the page
    // is left as laid out.
    if (!data || data->levelStarPoints.size() < 5 || !board)
        return;
    const std::vector<std::int32_t>& points = data->levelStarPoints;
    // The stars reached, by the rule that passes a level; reached is the index of the highest.
    const int stars = CountLevelStars(points, score);
    // Zero stars also gives 0, so star 1's marker is shown and the score is placed by star 1.
    const int reached = std::max(0, stars - 1);
    for (int i = 0; i < stars; ++i)
    {
        // Star and marker node numbers start at 1.
        ShowNode(FindNode(board, {NumberedName(LevelOutroNames::Stars.pattern, i + 1).c_str()}), true);
        if (auto* marker = FindNode<AnimatedSpriteNode>(
                board, {NumberedName(LevelOutroNames::ScoreMarkers.pattern, i + 1).c_str()}))
        {
            marker->SetFrame(1);
            // Markers 3 to 5 are also made visible, while markers 1 and 2 only get the lit frame.
            if (i >= 2)
                marker->SetVisible(true);
        }
    }
    SceneNode* nextStar = FindNode(board, {NumberedName(LevelOutroNames::Stars.pattern, reached + 1).c_str()});
    if (SceneNode* meter = FindNode(board, {LevelOutroNames::StarMeterFull}))
    {
        int width = 0;
        // Five stars fill the meter to 800, and no stars give 0. One to four stars clip at the
        // world centre of the highest reached star, so an x of 280 and a width of 40 give 300.
        if (stars >= 5)
            width = 800;
        else if (stars >= 1 && nextStar)
        {
            const Rect<float>& bounds = nextStar->GetWorldBounds();
            width = int(bounds.x + bounds.width / 2.0f);
        }
        meter->SetClipRect(true, Rect<int>(0, 0, width, 600));
    }
    ShowNode(FindNode(board, {NumberedName(LevelOutroNames::ScoreMarkers.pattern, reached + 1).c_str()}), true);
    for (int i = 0; i < 3; ++i)
        SetScreenPlainText(FindNode<StyledTextSpriteNode>(board, {LevelOutroNames::ThresholdTexts[i]}),
                           OutroNumber(points[i + 2]));
    // The reached star's own threshold text is hidden, so 4 stars hides ThresholdTexts[1], since
    // the current score is placed beside that star.
    if (reached >= 2)
        ShowNode(FindNode(board, {LevelOutroNames::ThresholdTexts[reached - 2]}), false);
    if (SceneNode* current = FindNode(board, {LevelOutroNames::CurrentScore}))
    {
        if (nextStar)
        {
            const Rect<float>& local = nextStar->GetLocalBounds();
            // The score goes 10 to the right of the star's local centre, with both coordinates cut
            // to whole numbers.
            current->SetPosition(float(int(local.x + local.width / 2.0f)) + 10.0f, float(int(current->GetY())));
        }
        auto* text = dynamic_cast<StyledTextSpriteNode*>(current);
        SetScreenPlainText(text, OutroNumber(score));
        // A number that would run into the page's frame stands back from it, its end on the edge.
        SceneNode* edge = FindNode(board, {LevelOutroNames::ScoreEdge});
        if (text && edge)
        {
            // This is where the text's widest line would have to start to end on the edge, so an
            // edge x of 700 and a 90-wide number give 610.
            const float end = edge->GetX() - float(text->GetLayout().widest);
            if (current->GetX() > end)
                current->SetPosition(float(int(end)), current->GetY());
        }
    }

    LocalizedTextManager& texts = LocalizedTextManager::Instance();
    auto* articleText = FindNode<StyledTextSpriteNode>(highScorePage, {LevelOutroNames::ArticleText});
    auto* articleTitle = FindNode<StyledTextSpriteNode>(highScorePage, {LevelOutroNames::ArticleTitle});
    if (passed)
    {
        ValueHandle<ColorF> colorValue(LevelOutroNames::HighlightColor);
        // A missing colour value gives a default ColorF.
        const ColorF color = colorValue ? colorValue.GetValue() : ColorF();
        StyleManager& styles = StyleManager::Instance();
        // Attribute names are data, not markup: an '&' or '<' in one shows as written.
        const std::wstring a = XMLWriter::Escape(styles.PopMostCountedAttribute());
        const std::wstring b = XMLWriter::Escape(styles.PopMostCountedAttribute());
        const std::wstring c = XMLWriter::Escape(styles.PopLeastCountedAttribute());
        SetScreenMarkup(articleText, (TextFormat(texts.GetArticleText(level)) % MakeColorMarkup(color, a) %
                                      MakeColorMarkup(color, b) % MakeColorMarkup(color, c))
                                         .str());
        SetScreenMarkup(articleTitle, texts.GetHeadline(level));
    }
    else
    {
        // A failed level gets the fixed fail review instead of the level's article.
        SetScreenMarkup(articleText, texts.GetText(LevelOutroNames::FailReviewText.name));
        SetScreenMarkup(articleTitle, texts.GetText(LevelOutroNames::FailReviewHeadline.name));
    }

    const LevelSaveRecord* record = progress.GetLevelRecord(level);
    SceneNode* flash = FindNode(highScorePage, {LevelOutroNames::NextButtonFlash});
    SceneNode* next = FindNode(highScorePage, {LevelOutroNames::NextLevel});
    // Never passed: no way on. A level in no stage never unlocks anything either.
    if (!record ? !passed : !record->completed)
    {
        // With a record, only a completed level keeps the next button; without one, only a pass
        // this time does.
        ShowNode(next, false);
        ShowNode(flash, false);
    }
    StartFlash(flash, next);
}

void LevelOutroMode::BuildSignaturePage()
{
    // Without this node nothing of the signature page is built.
    signaturePage = FindNode(GetRootNode(), {LevelOutroNames::Outro, LevelOutroNames::SignatureOutfits});
    if (!signaturePage)
        return;
    GameProgress& progress = GameProgress::Instance();
    const LevelData* data = progress.GetLevelData(level);
    // There are at most three signature photos, one per special outfit.
    const int count = data ? std::min<int>(3, int(data->specialOutfits.size())) : 0;
    // Found outfits are counted only when this level is the progress's current level; otherwise no
    // photo unlocks.
    const bool current = progress.GetCurrentLevel() == level;
    for (int i = 0; i < count; ++i)
    {
        if (!current || !progress.IsSignatureOutfitFound(i))
            continue;
        SceneNode* photo = FindNode(signaturePage, {LevelOutroNames::Photos[i]});
        ShowNode(FindNode(photo, {LevelOutroNames::Locked}), false);
        auto* figure = new IntroOutroModeModel(
            i, FindNode(photo, {LevelOutroNames::Unlocked, LevelOutroNames::ModelAttach}), OutroFigureScale, false);
        figure->SetModelLook(ModelLookManager::Instance().GetRandomLook());
        figure->DressInOutfit(progress.GetSignatureOutfit(i));
        Add(figure);
    }
    if (auto* title = FindNode<StaticSpriteNode>(signaturePage, {LevelOutroNames::Title}))
        title->SetImage(Label(passed ? LevelOutroNames::WinTitle.name : LevelOutroNames::LoseTitle.name));
    // The dress-up notice shows only on a first completion.
    ShowNode(FindNode(signaturePage, {LevelOutroNames::DressUpNotice}), firstCompletion);
    StartFlash(FindNode(signaturePage, {LevelOutroNames::NextButtonFlash}),
               FindNode(signaturePage, {LevelOutroNames::PageNext}));
}

void LevelOutroMode::ShowSignaturePage()
{
    ShowNode(signaturePage, true);
    ShowNode(highScorePage, false);
}

void LevelOutroMode::ShowHighScorePage()
{
    ShowNode(signaturePage, false);
    ShowNode(highScorePage, true);
}

void LevelOutroMode::OnNodeEvent(const Label& event, const Label& subject)
{
    static const Label pageNext(LevelOutroNames::PageNext), pageBack(LevelOutroNames::PageBack),
        replay(LevelOutroNames::ReplayLevel), next(LevelOutroNames::NextLevel), dressUp(LevelOutroNames::DressUpMode);
    if (event != ButtonClickEvent())
        return;
    if (subject == pageNext)
        ShowHighScorePage();
    else if (subject == pageBack)
        ShowSignaturePage();
    else if (subject == replay)
        ScreenLinks::OpenGame(level);
    else if (subject == next)
    {
        // IsFinalLevel's result is an ending number, or -1 for none.
        const int ending = GameProgress::Instance().IsFinalLevel(level);
        if (ending != -1)
            ScreenLinks::OpenEnding(ending);
        else
            ScreenLinks::OpenLevelSelect();
    }
    else if (subject == dressUp)
        ScreenLinks::OpenDressUpFromOutro();
}
