// The music's scores (Data/Music/*.score): every song plays two and a half minutes of new
// music before it loops, with three sections that contrast in harmony, tune, texture and
// register, and plays its opening tune once where it loops, no run of sections twice running
// across the loop; no two songs share a tune; no part plays a synth voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
using Settings = std::map<std::string, std::string>;

struct MusicScore
{
    Settings piece;
    std::map<std::string, Settings> sections;  // each with what it inherits
    std::vector<std::string> form;
};

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        if (word != "|")
            words.push_back(word);
    return words;
}

// "# " (or "#" at a line's end) starts a comment; "#4" is a sharp.
std::string WithoutComment(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ') && (i + 1 == line.size() || line[i + 1] == ' '))
            return line.substr(0, i);
    return line;
}

MusicScore ParseMusicScore(std::istream& in)
{
    MusicScore score;
    std::map<std::string, Settings> own;
    std::vector<std::string> order;
    Settings* target = &score.piece;
    for (std::string line; std::getline(in, line);)
    {
        line = Trim(WithoutComment(line));
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']')
        {
            order.push_back(line.substr(1, line.size() - 2));
            target = &own[order.back()];
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        std::string& slot = (*target)[key];
        slot = (key == "melody" || key == "chords") && !slot.empty() ? slot + " " + value : value;
    }
    for (const std::string& label : order)
    {
        Settings section = score.piece;
        const auto from = own[label].find("from");
        if (from != own[label].end())
            section = score.sections[from->second];
        for (const auto& [key, value] : own[label])
            if (key != "from")
                section[key] = value;
        score.sections[label] = section;
    }
    score.form = Words(score.piece["form"]);
    return score;
}

struct Note
{
    int pitch;  // MIDI note
    int length;  // ticks, 480 a beat
};

int Setting(const Settings& settings, const std::string& key, int fallback)
{
    const auto found = settings.find(key);
    return found == settings.end() ? fallback : std::stoi(found->second);
}

std::vector<Note> Tune(const Settings& section)
{
    static const std::map<std::string, std::vector<int>> scales = {{"major", {0, 2, 4, 5, 7, 9, 11}},
                                                                   {"minor", {0, 2, 3, 5, 7, 8, 10}},
                                                                   {"dorian", {0, 2, 3, 5, 7, 9, 10}},
                                                                   {"mixolydian", {0, 2, 4, 5, 7, 9, 10}}};
    static const std::map<std::string, int> tonics = {
        {"C", 0},  {"C#", 1}, {"Db", 1}, {"D", 2},  {"D#", 3}, {"Eb", 3},  {"E", 4},   {"F", 5}, {"F#", 6},
        {"Gb", 6}, {"G", 7},  {"G#", 8}, {"Ab", 8}, {"A", 9},  {"A#", 10}, {"Bb", 10}, {"B", 11}};
    static const std::regex word(R"(([b#]?)([1-7r])([',]*)((?:[whqes][.3]?\+?)+)(>?))");
    static const std::regex part(R"([whqes][.3]?)");
    const auto mode = section.find("mode");
    const std::vector<int>& scale = scales.at(mode == section.end() ? "major" : mode->second);
    const int tonic = tonics.at(section.at("key"));
    const int shift = 12 * Setting(section, "lead_octave", 0);
    std::vector<Note> tune;
    for (const std::string& text : Words(section.at("melody")))
    {
        std::smatch match;
        if (!std::regex_match(text, match, word))
            throw std::runtime_error("cannot read the melody word '" + text + "'");
        int length = 0;
        const std::string lengths = match[4];
        for (std::sregex_iterator it(lengths.begin(), lengths.end(), part), end; it != end; ++it)
        {
            const std::string p = it->str();
            const int base = std::map<char, int>{{'w', 1920}, {'h', 960}, {'q', 480}, {'e', 240}, {'s', 120}}.at(p[0]);
            length += p.size() == 1 ? base : p[1] == '.' ? base * 3 / 2 : base * 2 / 3;
        }
        if (match[2] == "r")
            continue;
        const std::string marks = match[3];
        const int octave =
            int(std::count(marks.begin(), marks.end(), '\'')) - int(std::count(marks.begin(), marks.end(), ','));
        const int accidental = match[1] == "b" ? -1 : match[1] == "#" ? 1 : 0;
        tune.push_back({60 + tonic + scale[std::stoi(match[2]) - 1] + accidental + 12 * octave + shift, length});
    }
    return tune;
}

// The tune's shape: runs of four steps, each step an interval and the length it leaves.
using Shape = std::set<std::vector<std::pair<int, int>>>;

Shape ShapeOf(const std::vector<Note>& tune)
{
    Shape shape;
    for (size_t i = 0; i + 4 < tune.size(); ++i)
    {
        std::vector<std::pair<int, int>> run;
        for (size_t j = i; j < i + 4; ++j)
            run.push_back({tune[j + 1].pitch - tune[j].pitch, tune[j].length});
        shape.insert(run);
    }
    return shape;
}

// The share of the smaller shape found in the other one.
double Shared(const Shape& a, const Shape& b)
{
    if (a.empty() || b.empty())
        return 0.0;
    size_t common = 0;
    for (const auto& run : a)
        common += b.count(run);
    return double(common) / double(std::min(a.size(), b.size()));
}

// Two tunes are one when a quarter of their runs match, whatever their key or octave.
bool SameTune(const Settings& a, const Settings& b)
{
    return Shared(ShapeOf(Tune(a)), ShapeOf(Tune(b))) >= 0.25;
}

double MeanPitch(const std::vector<Note>& tune)
{
    double sum = 0;
    for (const Note& note : tune)
        sum += note.pitch;
    return tune.empty() ? 0.0 : sum / double(tune.size());
}

// What two sections have in common that should differ; empty when they contrast.
std::string Likeness(const Settings& a, const Settings& b)
{
    std::string alike;
    const auto chordsA = Words(a.at("chords"));
    const auto chordsB = Words(b.at("chords"));
    size_t differing = 0;
    const size_t bars = std::min(chordsA.size(), chordsB.size());
    for (size_t i = 0; i < bars; ++i)
        differing += chordsA[i] != chordsB[i];
    if (2 * differing < bars)
        alike += " harmony";
    if (SameTune(a, b))
        alike += " melody";
    const auto value = [](const Settings& s, const char* key) {
        const auto found = s.find(key);
        return found == s.end() ? std::string() : found->second;
    };
    if (value(a, "lead") == value(b, "lead") && value(a, "keys_style") == value(b, "keys_style"))
        alike += " texture";
    if (std::abs(MeanPitch(Tune(a)) - MeanPitch(Tune(b))) < 3.0)
        alike += " register";
    return alike;
}

std::vector<std::string> SectionsPlayed(const MusicScore& score)
{
    std::vector<std::string> labels = score.form;
    std::sort(labels.begin(), labels.end());
    labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
    return labels;
}

// Empty when three sections of the form contrast with each other in everything; else what
// the sections that do not contrast share.
std::string ContrastFault(const MusicScore& score)
{
    const std::vector<std::string> labels = SectionsPlayed(score);
    if (labels.size() < 3)
        return "fewer than three sections";
    const size_t n = labels.size();
    std::vector<std::vector<bool>> contrast(n, std::vector<bool>(n));
    std::string fault;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
        {
            const std::string alike = Likeness(score.sections.at(labels[i]), score.sections.at(labels[j]));
            contrast[i][j] = alike.empty();
            if (!alike.empty())
                fault += labels[i] + "/" + labels[j] + " share" + alike + "; ";
        }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k)
                if (contrast[i][j] && contrast[i][k] && contrast[j][k])
                    return "";
    return fault;
}

// A repeat that only doubles the tune, moves a part by octaves, plays it on other instruments
// or louder: the same key, chords, tune and comping, bass and drum patterns as its original.
bool NearCopy(const Settings& a, const Settings& b)
{
    static const std::set<std::string> scoring = {
        "lead",        "double",        "keys",        "pad",        "bass",           "counter", "kit",
        "lead_octave", "double_octave", "keys_octave", "pad_octave", "counter_octave", "dynamics"};
    const auto rest = [](const Settings& s) {
        Settings kept;
        for (const auto& [key, value] : s)
            if (!scoring.count(key))
                kept[key] = value;
        return kept;
    };
    return rest(a) == rest(b);
}

// Seconds of music the form plays before it loops, a section that nearly copies an earlier
// one not counted again.
double NewMusicSeconds(const MusicScore& score)
{
    const double tempo = std::stod(score.piece.at("tempo"));
    const int meter = Setting(score.piece, "meter", 4);
    std::vector<Settings> heard;
    double seconds = 0;
    for (const std::string& label : score.form)
    {
        const Settings& section = score.sections.at(label);
        if (std::any_of(heard.begin(), heard.end(), [&](const Settings& s) { return NearCopy(s, section); }))
            continue;
        heard.push_back(section);
        seconds += double(Words(section.at("chords")).size()) * meter * 60.0 / tempo;
    }
    return seconds;
}

// How many sections in a row play the opening tune where the loop joins the last section to
// the first: 1 when the form neither ends on it nor plays it again straight after it.
size_t OpeningTuneRun(const MusicScore& score)
{
    const auto tune = [&](size_t i) { return score.sections.at(score.form[i]); };
    const size_t n = score.form.size();
    size_t after = 1;
    while (after < n && SameTune(tune(after), tune(0)))
        ++after;
    size_t before = 0;
    while (before < n - after && SameTune(tune(n - 1 - before), tune(0)))
        ++before;
    return before + after;
}

// The most sections that play twice running where the loop joins the form's end to its start
// (... A3 B3 | A B ..., or ... B2 | A B A2 ...): runs that hold the join, each section the same
// tune as the one a run later, whatever its key, or a re-scored copy of it. 0 when none.
size_t RunRepeatedAcrossTheLoop(const MusicScore& score)
{
    const size_t n = score.form.size();
    const auto section = [&](size_t i) { return score.sections.at(score.form[i % n]); };
    size_t longest = 0;
    for (size_t k = 1; 2 * k <= n; ++k)
        for (size_t start = n + 1 - 2 * k; start < n; ++start)
        {
            bool repeats = true;
            for (size_t i = start; i < start + k && repeats; ++i)
                repeats = SameTune(section(i), section(i + k)) || NearCopy(section(i), section(i + k));
            if (repeats)
                longest = k;
        }
    return longest;
}

std::vector<std::filesystem::path> ScoreFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(TAVRIN_MUSIC_SCORES))
        if (entry.path().extension() == ".score")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

MusicScore LoadScore(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return ParseMusicScore(in);
}

// General MIDI's synth leads, pads, effects, synth basses, strings and brass, and sound effects.
bool IsSynthVoice(int program)
{
    return (program >= 80 && program <= 103) || program == 38 || program == 39 || program == 50 || program == 51 ||
           program == 54 || program == 55 || program == 62 || program == 63 || program >= 112;
}
}  // namespace

TEST(MusicScores, EverySongPlaysLongNewMusicWithSectionsThatContrastAndNoSynthVoice)
{
    const auto files = ScoreFiles();
    ASSERT_EQ(files.size(), 7u);
    for (const auto& path : files)
    {
        SCOPED_TRACE(path.filename().string());
        const MusicScore score = LoadScore(path);
        EXPECT_EQ(ContrastFault(score), "");
        EXPECT_GE(NewMusicSeconds(score), 150.0);
        EXPECT_EQ(OpeningTuneRun(score), 1u)
            << "sections in a row play " << score.form.front() << "'s tune across the loop";
        EXPECT_EQ(RunRepeatedAcrossTheLoop(score), 0u)
            << "sections play twice running across the loop of " << score.piece.at("form");
        for (const auto& [label, section] : score.sections)
            for (const char* part : {"lead", "double", "keys", "pad", "bass"})
            {
                const auto program = section.find(part);
                if (program != section.end() && program->second != "none")
                {
                    EXPECT_FALSE(IsSynthVoice(std::stoi(program->second))) << label << " " << part;
                }
            }
    }
}

TEST(MusicScores, NoTwoSongsShareATune)
{
    std::map<std::string, Shape> shapes;
    for (const auto& path : ScoreFiles())
    {
        const MusicScore score = LoadScore(path);
        Shape& shape = shapes[path.stem().string()];
        for (const auto& [label, section] : score.sections)
        {
            const Shape own = ShapeOf(Tune(section));
            shape.insert(own.begin(), own.end());
        }
    }
    for (auto a = shapes.begin(); a != shapes.end(); ++a)
        for (auto b = std::next(a); b != shapes.end(); ++b)
            EXPECT_LT(Shared(a->second, b->second), 0.25) << a->first << " and " << b->first;
}

// The checks themselves: sections that repeat the harmony, the tune, the instruments or the
// register are caught, and so are unchanged or merely re-scored repeats counted as new music.
TEST(MusicScores, SectionsThatDoNotContrastAreReported)
{
    const std::string a = "[A]\nkey = C\nchords = I | IV | V | I\nlead = 73\nkeys_style = bossa\n"
                          "melody = 1q 2q 3q 5q 6h 5h 4q 3q 2q 1q 2w\n";
    const std::string contrasting = "[B]\nkey = A\nmode = minor\nchords = iv | i | V7 | V7\nlead = 11\n"
                                    "keys_style = sustain\nmelody = 1,h 3,h 5,w 4,q. 3,e 2,q 1,q 7,,w\n";
    const std::string c = "[C]\nkey = Eb\nchords = ii7 | V7 | Imaj7 | vi7\nlead = 65\nkeys_style = stabs\n"
                          "melody = 3'q 5'q 2'h 1'w 6'q. 5'e 3'q 2'q 1'w\n";
    const struct
    {
        std::string form;
        std::string b;
        std::string fault;
    } cases[] = {
        {"A C", "", "fewer than three sections"},
        {"A B C", contrasting, ""},
        {"A B C",
         "[B]\nfrom = A\nlead = 11\nkeys_style = sustain\nmelody = 1,q 2,q 3,q 5,q 6,h 5,h 4,q 3,q 2,q 1,q 2,w\n",
         "A/B share harmony melody; "},
        {"A B C", "[B]\nfrom = A\nchords = vi | ii | iii | vi\nmelody = 5h 3h 2w 1q 7,q 1q 2q 3w\n",
         "A/B share texture register; "},
    };
    for (const auto& cc : cases)
    {
        SCOPED_TRACE(cc.b);
        std::istringstream in("tempo = 100\nform = " + cc.form + "\n" + a + cc.b + c);
        EXPECT_EQ(ContrastFault(ParseMusicScore(in)), cc.fault);
    }
}

TEST(MusicScores, OnlyChangedRepeatsCountAsNewMusic)
{
    // Four bars of 4/4 at 120 beats a minute: 8 seconds a section. A2 repeats A unchanged, A3
    // on another instrument, A4 doubled an octave up, an octave lower and louder; A5 moves to
    // another key, A6 changes the comping, A7 the chords.
    const std::string sections = "[A]\nkey = C\nchords = I | IV | V | I\nmelody = 1w 2w 3w 1w\nlead = 73\n"
                                 "[A2]\nfrom = A\n[A3]\nfrom = A\nlead = 11\n"
                                 "[A4]\nfrom = A\ndouble = 11\ndouble_octave = 1\nlead_octave = -1\n"
                                 "dynamics = 4\ncounter = 48\n"
                                 "[A5]\nfrom = A\nkey = D\n[A6]\nfrom = A\nkeys_style = stabs\n"
                                 "[A7]\nfrom = A\nchords = vi | ii | V | I\n";
    const struct
    {
        std::string form;
        double seconds;
    } cases[] = {{"A", 8},          {"A A A", 8},    {"A A2", 8},    {"A A3 A", 8},
                 {"A A4 A3 A2", 8}, {"A A5 A4", 16}, {"A A6 A7", 24}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.form);
        std::istringstream in("tempo = 120\nform = " + c.form + "\n" + sections);
        EXPECT_DOUBLE_EQ(NewMusicSeconds(ParseMusicScore(in)), c.seconds);
    }
}

TEST(MusicScores, TheOpeningTuneRunningAcrossTheLoopIsCounted)
{
    // A2 doubles A, A3 plays it a minor third up and an octave down.
    const std::string sections = "[A]\nkey = C\nchords = I | IV | V | I\nmelody = 1q 2q 3q 5q 6h 5h 4q 3q 2q 1q 2w\n"
                                 "[A2]\nfrom = A\ndouble = 11\n[A3]\nfrom = A\nkey = Eb\nlead_octave = -1\n"
                                 "[B]\nkey = A\nmode = minor\nchords = iv | i | V7 | V7\n"
                                 "melody = 1,h 3,h 5,w 4,q. 3,e 2,q 1,q 7,,w\n";
    const struct
    {
        std::string form;
        size_t run;
    } cases[] = {{"A B", 1},    {"A B A2 B", 1},  {"A B A", 2},    {"A B A3", 2},
                 {"A A2 B", 2}, {"A A2 B A3", 3}, {"A B A3 A2", 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.form);
        std::istringstream in("tempo = 100\nform = " + c.form + "\n" + sections);
        EXPECT_EQ(OpeningTuneRun(ParseMusicScore(in)), c.run);
    }
}

TEST(MusicScores, ARunOfSectionsRepeatedAcrossTheLoopIsFound)
{
    // A2 doubles A, A3 plays it a minor third up and an octave down; B2 moves B to another
    // key; C has a tune of its own, C2 is C on other instruments.
    const std::string sections = "[A]\nkey = C\nchords = I | IV | V | I\nmelody = 1q 2q 3q 5q 6h 5h 4q 3q 2q 1q 2w\n"
                                 "[A2]\nfrom = A\ndouble = 11\n[A3]\nfrom = A\nkey = Eb\nlead_octave = -1\n"
                                 "[B]\nkey = A\nmode = minor\nchords = iv | i | V7 | V7\n"
                                 "melody = 1,h 3,h 5,w 4,q. 3,e 2,q 1,q 7,,w\n[B2]\nfrom = B\nkey = C\n"
                                 "[C]\nkey = G\nchords = ii | V | I | I\nmelody = 5q 3q 1h 2q 4q 7,h 1w 3h 5h\n"
                                 "[C2]\nfrom = C\nlead = 11\n";
    const struct
    {
        std::string form;
        size_t run;
    } cases[] = {{"A", 0},
                 {"A B", 0},
                 {"A B C", 0},
                 {"A B A2 C", 0},
                 {"A B C A2", 1},
                 {"A B C A3 B2", 2},
                 {"A B C B2 A3 C2", 0},
                 {"A B A2 C B2", 2},
                 {"A B C A2 B2 C2", 3},
                 {"A C B C2", 0},
                 {"A B C C2 B2", 0},
                 {"A B C B2 C2", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.form);
        std::istringstream in("tempo = 100\nform = " + c.form + "\n" + sections);
        EXPECT_EQ(RunRepeatedAcrossTheLoop(ParseMusicScore(in)), c.run);
    }
}
