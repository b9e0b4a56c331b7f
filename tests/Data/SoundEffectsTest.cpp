// The built sound effects: every one at the effects' loudness, none a nearly pure tone, each ending
// in silence; the crowd's murmur a seamless loop under the music, the hover tick under the cues;
// the wrong cues heard as well as the right ones and over the music, by the ear's weighting; and
// the sound tool refusing a recipe that clips on its way through sox.
#include <gtest/gtest.h>

#include "Audio/BASSSoundResourceFactory.h"
#include "Audio/ISound.h"
#include "Audio/SoundList.h"
#include "Base/Label.h"
#include "Framework/IResourceDescriptor.h"
#include "Framework/ResourceManager.h"
#include "Platform/Host/HostAudioSource.h"
#include "Platform/System/Win32FileSystem.h"
#include "Platform/System/Win32FileSystemPartition.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {
constexpr int kRate = 44100;
constexpr size_t kFrame = 2048;
constexpr double kPi = 3.14159265358979323846;

// The RMS (dBFS) of `heard` over the 10 ms windows in which `plain` sounds (above -45 dBFS); both
// hold `channels` channels in turn, `heard` being `plain` or `plain` filtered.
double SoundingLevelDb(const std::vector<float>& plain, const std::vector<float>& heard, size_t channels)
{
    const size_t window = channels * kRate / 100;
    double sum = 0;
    size_t count = 0;
    for (size_t start = 0; start < plain.size(); start += window)
    {
        const size_t end = std::min(plain.size(), start + window);
        double energy = 0, heardEnergy = 0;
        for (size_t i = start; i < end; ++i)
        {
            energy += double(plain[i]) * plain[i];
            heardEnergy += double(heard[i]) * heard[i];
        }
        if (energy / double(end - start) > std::pow(10.0, -4.5))
        {
            sum += heardEnergy / double(end - start);
            ++count;
        }
    }
    return count ? 10 * std::log10(sum / double(count) + 1e-20) : -200.0;
}

// The effects' loudness: the RMS (dBFS) of the 10 ms windows that sound.
double SoundingRmsDb(const std::vector<float>& samples)
{
    return SoundingLevelDb(samples, samples, 1);
}

// One second-order section: b0..b2 over the input, a1 and a2 over the output (a0 = 1).
struct Biquad
{
    double b0, b1, b2, a1, a2;

    std::complex<double> Response(double hz) const
    {
        const std::complex<double> z = std::polar(1.0, -2 * kPi * hz / kRate);
        return (b0 + b1 * z + b2 * z * z) / (1.0 + a1 * z + a2 * z * z);
    }
};

// The analog section (n2 s^2 + n0) / (s^2 + d1 s + d0), in radians a second, at the sound's rate
// by the bilinear transform.
Biquad Bilinear(double n2, double n0, double d1, double d0)
{
    const double k = 2.0 * kRate, k2 = k * k, a0 = k2 + d1 * k + d0;
    return {(n2 * k2 + n0) / a0, 2 * (n0 - n2 * k2) / a0, (n2 * k2 + n0) / a0, 2 * (d0 - k2) / a0,
            (k2 - d1 * k + d0) / a0};
}

// How the ear weighs loudness by pitch (A-weighting, IEC 61672): its poles (20.6 Hz twice, 107.7
// and 737.9 Hz, 12.2 kHz twice) in three sections, 0 dB at 1 kHz. Within 0.05 dB of the standard
// up to 4 kHz; above, the transform squeezes it (-1.5 dB too low at 10 kHz, where cues hold little).
std::vector<Biquad> AWeighting()
{
    const auto w = [](double hz) { return 2 * kPi * hz; };
    std::vector<Biquad> sections{
        Bilinear(1, 0, 2 * w(20.598997), w(20.598997) * w(20.598997)),
        Bilinear(1, 0, w(107.65265) + w(737.86223), w(107.65265) * w(737.86223)),
        Bilinear(0, w(12194.217) * w(12194.217), 2 * w(12194.217), w(12194.217) * w(12194.217))};
    std::complex<double> at1k = 1;
    for (const Biquad& section : sections)
        at1k *= section.Response(1000);
    for (double* b : {&sections[0].b0, &sections[0].b1, &sections[0].b2})
        *b /= std::abs(at1k);
    return sections;
}

// What a small (laptop) speaker leaves: a second-order Butterworth high-pass at 300 Hz.
Biquad SmallSpeaker()
{
    const double w = 2.0 * kRate * std::tan(kPi * 300 / kRate);
    return Bilinear(1, 0, std::sqrt(2.0) * w, w * w);
}

// The samples (`channels` channels in turn) through the sections one after the other.
std::vector<float> Filtered(std::vector<float> samples, size_t channels, const std::vector<Biquad>& sections)
{
    for (const Biquad& s : sections)
        for (size_t channel = 0; channel < channels; ++channel)
        {
            double s1 = 0, s2 = 0;
            for (size_t i = channel; i < samples.size(); i += channels)
            {
                const double x = samples[i], y = s.b0 * x + s1;
                s1 = s.b1 * x - s.a1 * y + s2;
                s2 = s.b2 * x - s.a2 * y;
                samples[i] = float(y);
            }
        }
    return samples;
}

// How loud a sound is to the ear (dB A over its sounding part) at the volume it plays at, in the
// room or through a small speaker.
double HeardLevelDb(const std::vector<float>& samples, size_t channels, float volume, bool smallSpeaker)
{
    std::vector<Biquad> sections = AWeighting();
    if (smallSpeaker)
        sections.push_back(SmallSpeaker());
    return SoundingLevelDb(samples, Filtered(samples, channels, sections), channels) + 20 * std::log10(volume);
}

void Fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1)
    {
        const std::complex<double> step = std::polar(1.0, -2 * kPi / double(length));
        for (size_t i = 0; i < n; i += length)
        {
            std::complex<double> w = 1;
            for (size_t k = 0; k < length / 2; ++k, w *= step)
            {
                const auto even = a[i + k];
                const auto odd = a[i + k + length / 2] * w;
                a[i + k] = even + odd;
                a[i + k + length / 2] = even - odd;
            }
        }
    }
}

// How much of the sound is one sine: over the frames within 20 dB of the loudest, the share of
// each frame's spectrum next to its strongest bin, weighted by the frame's energy (1 for a sine).
double SinePurity(std::vector<float> samples)
{
    samples.resize(samples.size() + kFrame, 0.0f);
    struct Frame
    {
        size_t start;
        double energy;
    };
    std::vector<Frame> frames;
    double loudest = 0;
    for (size_t start = 0; start + kFrame <= samples.size(); start += kFrame / 2)
    {
        double energy = 0;
        for (size_t i = 0; i < kFrame; ++i)
            energy += double(samples[start + i]) * samples[start + i];
        frames.push_back({start, energy});
        loudest = std::max(loudest, energy);
    }
    double weighted = 0, total = 0;
    std::vector<std::complex<double>> spectrum(kFrame);
    for (const Frame& frame : frames)
    {
        if (frame.energy < loudest / 100)
            continue;
        for (size_t i = 0; i < kFrame; ++i)
            spectrum[i] = samples[frame.start + i] * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / kFrame));
        Fft(spectrum);
        std::vector<double> power(kFrame / 2);
        for (size_t i = 0; i < power.size(); ++i)
            power[i] = std::norm(spectrum[i]);
        const size_t peak = size_t(std::max_element(power.begin(), power.end()) - power.begin());
        double near = 0, all = 0;
        for (size_t i = 0; i < power.size(); ++i)
        {
            all += power[i];
            near += (i + 3 >= peak && i <= peak + 3) ? power[i] : 0.0;
        }
        weighted += frame.energy * near / all;
        total += frame.energy;
    }
    return total > 0 ? weighted / total : 0.0;
}

// Where an effect falls short: empty when it is in the loudness window and no bare sine.
std::string EffectFault(const std::vector<float>& samples)
{
    const double rms = SoundingRmsDb(samples);
    if (rms < -19.0 || rms > -15.0)
        return "loudness " + std::to_string(int(std::lround(rms))) + " dBFS, not within -19..-15";
    if (SinePurity(samples) > 0.9)
        return "a nearly pure sine";
    return "";
}

std::string Db(double db)
{
    return std::to_string(int(std::lround(db))) + " dB";
}

// Where an effect ends while still sounding: its last 15 ms must lie 40 dB under its peak.
std::string EndFault(const std::vector<float>& samples)
{
    const size_t tail = std::min(samples.size(), size_t(kRate * 15 / 1000));
    float peak = 0, last = 0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        peak = std::max(peak, std::abs(samples[i]));
        if (i + tail >= samples.size())
            last = std::max(last, std::abs(samples[i]));
    }
    if (last > peak * 0.01f)
        return "ends while sounding: its last 15 ms " + Db(20 * std::log10(last / peak)) + " from its peak";
    return "";
}

// Where a loop falls short: every 100 ms of it within 10 dB of the others, and its end joining
// its start with no larger step than the largest in the 10 ms either side.
std::string LoopFault(const std::vector<float>& samples)
{
    const size_t window = kRate / 10;
    double quietest = 0, loudest = -400;
    for (size_t start = 0; start + window <= samples.size(); start += window)
    {
        double energy = 0;
        for (size_t i = start; i < start + window; ++i)
            energy += double(samples[i]) * samples[i];
        const double db = 10 * std::log10(energy / double(window) + 1e-20);
        quietest = start == 0 ? db : std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    if (loudest - quietest > 10)
        return "its 100 ms windows lie " + Db(loudest - quietest) + " apart";
    const size_t side = kRate / 100;
    float largest = 0;
    for (size_t i = 0; i < side && side + 1 < samples.size(); ++i)
        largest = std::max({largest, std::abs(samples[i + 1] - samples[i]),
                            std::abs(samples[samples.size() - 1 - i] - samples[samples.size() - 2 - i])});
    if (std::abs(samples.front() - samples.back()) > 2 * largest)
        return "a click where its end joins its start";
    return "";
}

// The level a sound is heard at: the RMS of all its samples (dBFS) at the volume it plays at.
double PlayedLevelDb(const std::vector<float>& samples, float volume)
{
    double energy = 0;
    for (float sample : samples)
        energy += double(sample) * sample;
    return 10 * std::log10(energy / double(std::max<size_t>(1, samples.size())) + 1e-20) + 20 * std::log10(volume);
}

// The volume of every sound of the audio resources, read through the engine's own sound
// resources (no sound library started: no file is loaded).
std::map<std::string, float> ResourceVolumes()
{
    Tavrin::Win32FileSystem fileSystem;
    fileSystem.AddPartition(1, new Tavrin::Win32FileSystemPartition(std::filesystem::path(TAVRIN_GAME_DIR).wstring()));
    Tavrin::ResourceManager& resources = Tavrin::ResourceManager::Instance();
    resources.RegisterFactory(L"sound", new Tavrin::BASSSoundResourceFactory);
    resources.RegisterFactory(L"soundlist", new Tavrin::SoundListResourceFactory);
    resources.LoadFile(L"AudioResources");
    std::map<std::string, float> volumes;
    const std::filesystem::path data(TAVRIN_DATA_DIR);
    for (const char* folder : {"Sounds", "Music"})
        for (const auto& entry : std::filesystem::directory_iterator(data / folder))
        {
            const std::string name = entry.path().stem().string();
            if (auto* sound = dynamic_cast<Tavrin::ISound*>(resources.Find(Tavrin::Label(name.c_str()))))
                volumes[name] = sound->GetVolume();
        }
    delete &resources;
    return volumes;
}

// Left and right samples in turn, as the game decodes the file.
std::vector<float> ReadStereo(const std::filesystem::path& path, size_t maxSeconds)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> frames;
    std::uint32_t frequency = 0;
    if (!Host::DecodeSoundFile(bytes.data(), bytes.size(), maxSeconds * 48000, frames, frequency))
        return {};
    return frames;
}

std::vector<float> ReadMono(const std::filesystem::path& path)
{
    const std::vector<float> frames = ReadStereo(path, 60);
    std::vector<float> mono(frames.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = (frames[2 * i] + frames[2 * i + 1]) / 2;
    return mono;
}

std::vector<float> Tone(double seconds, double level, double (*wave)(double phase))
{
    std::vector<float> samples(size_t(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const double fade = std::min(1.0, double(samples.size() - i) / (0.2 * kRate));
        samples[i] = float(level * fade * wave(2 * kPi * 660 * double(i) / kRate));
    }
    return samples;
}
}  // namespace

TEST(SoundEffects, EveryEffectIsAtOneLoudnessAndNoBareSine)
{
    const std::filesystem::path folder = std::filesystem::path(TAVRIN_DATA_DIR) / "Sounds";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".ogg")
            continue;
        ++count;
        const auto samples = ReadMono(entry.path());
        ASSERT_FALSE(samples.empty()) << entry.path();
        EXPECT_EQ(EffectFault(samples), "") << entry.path().filename().string();
    }
    EXPECT_GT(count, 40u);
}

// The check itself: a sine and a quiet sound are caught; a tone with overtones is not.
TEST(SoundEffects, BareSinesAndQuietEffectsAreReported)
{
    const auto sine = [](double phase) { return std::sin(phase); };
    const auto rich = [](double phase) {
        return std::sin(phase) + 0.6 * std::sin(2 * phase) + 0.5 * std::sin(3 * phase) + 0.4 * std::sin(5 * phase);
    };
    EXPECT_EQ(EffectFault(Tone(0.4, 0.2, sine)), "a nearly pure sine");
    EXPECT_EQ(EffectFault(Tone(0.4, 0.16, rich)), "");
    EXPECT_EQ(EffectFault(Tone(0.4, 0.05, rich)), "loudness -28 dBFS, not within -19..-15");
}

// Every effect dies away before its file ends (the crowd's murmur, a loop, excepted): a tail cut
// off ends in a click.
TEST(SoundEffects, EveryEffectEndsInSilence)
{
    const std::filesystem::path folder = std::filesystem::path(TAVRIN_DATA_DIR) / "Sounds";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".ogg" || entry.path().stem() == "SFX_Audience_Ambient")
            continue;
        const auto samples = ReadMono(entry.path());
        ASSERT_FALSE(samples.empty()) << entry.path();
        EXPECT_EQ(EndFault(samples), "") << entry.path().filename().string();
    }
}

// The crowd's murmur loops for ever under every level: it neither swells nor dies, joins without
// a click, and sits clearly under every song (each at its own volume; the two sliders start level).
TEST(SoundEffects, TheCrowdsMurmurLoopsEvenlyUnderTheMusic)
{
    const std::filesystem::path data(TAVRIN_DATA_DIR);
    const std::map<std::string, float> volumes = ResourceVolumes();
    ASSERT_EQ(volumes.count("SFX_Audience_Ambient"), 1u);
    const auto murmur = ReadMono(data / "Sounds" / "SFX_Audience_Ambient.ogg");
    ASSERT_FALSE(murmur.empty());
    EXPECT_EQ(LoopFault(murmur), "");
    // Both ears: a stereo song's sides cancel in a mono sum.
    const double level =
        PlayedLevelDb(ReadStereo(data / "Sounds" / "SFX_Audience_Ambient.ogg", 60), volumes.at("SFX_Audience_Ambient"));
    size_t songs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "Music"))
    {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".ogg" || !volumes.count(name))
            continue;
        ++songs;
        const auto song = ReadStereo(entry.path(), 600);
        ASSERT_FALSE(song.empty()) << name;
        EXPECT_LE(level, PlayedLevelDb(song, volumes.at(name)) - 6) << "the murmur against " << name;
    }
    EXPECT_GT(songs, 0u);
}

// The hover tick sounds at every button the pointer crosses: well under the quietest level an
// effect may have.
TEST(SoundEffects, TheHoverTickPlaysWellUnderTheCues)
{
    const std::map<std::string, float> volumes = ResourceVolumes();
    ASSERT_EQ(volumes.count("SFX_ButtonOver"), 1u);
    const auto tick = ReadMono(std::filesystem::path(TAVRIN_DATA_DIR) / "Sounds" / "SFX_ButtonOver.ogg");
    ASSERT_FALSE(tick.empty());
    EXPECT_LE(SoundingRmsDb(tick) + 20 * std::log10(volumes.at("SFX_ButtonOver")), -19.0 - 8);
}

// The checks themselves: a cut-off end, a loop that fades at its ends and one that steps where
// it joins are caught; a tone that dies away and a steady loop of whole cycles are not.
TEST(SoundEffects, CutEndsFadingLoopsAndSeamClicksAreReported)
{
    const auto rich = [](double phase) {
        return std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
    };
    auto faded = Tone(0.4, 0.2, rich);
    faded.resize(faded.size() + kRate / 50, 0.0f);
    auto cut = faded;
    cut.resize(cut.size() / 2);
    EXPECT_EQ(EndFault(faded), "");
    EXPECT_EQ(EndFault(cut), "ends while sounding: its last 15 ms 0 dB from its peak");

    // 441 Hz: 100 samples a cycle.
    const auto loop = [&](size_t length, double fadeSeconds) {
        std::vector<float> samples(length);
        for (size_t i = 0; i < length; ++i)
        {
            const double edge = double(std::min(i, length - 1 - i));
            const double fade = fadeSeconds > 0 ? std::min(1.0, edge / (fadeSeconds * kRate)) : 1.0;
            samples[i] = float(0.2 * fade * rich(2 * kPi * double(i) / 100));
        }
        return samples;
    };
    EXPECT_EQ(LoopFault(loop(kRate, 0)), "");
    EXPECT_EQ(LoopFault(loop(kRate + 25, 0)), "a click where its end joins its start");
    EXPECT_EQ(LoopFault(loop(kRate, 0.3)), "its 100 ms windows lie 14 dB apart");
}

// The ear's weighting against the standard's table, and the small speaker's high-pass: a steady
// sine through the filters, against its plain level.
TEST(SoundEffects, TheEarsWeightingAndTheSmallSpeakerFollowTheirCurves)
{
    const struct
    {
        double hz;
        double weighted;  // A-weighting, IEC 61672
        double speaker;  // the 300 Hz high-pass alone: -10 log10(1 + (300 / f)^4)
    } cases[] = {
        {100, -19.1, -19.1}, {200, -10.9, -7.8}, {250, -8.6, -4.9}, {500, -3.2, -0.5},
        {1000, 0.0, 0.0},    {2500, 1.3, 0.0},   {4000, 1.0, 0.0},
    };
    for (const auto& c : cases)
    {
        std::vector<float> sine(4 * kRate);
        for (size_t i = 0; i < sine.size(); ++i)
            sine[i] = float(0.25 * std::sin(2 * kPi * c.hz * double(i) / kRate));
        const double plain = SoundingRmsDb(sine);
        EXPECT_NEAR(HeardLevelDb(sine, 1, 1.0f, false) - plain, c.weighted, 0.1) << c.hz << " Hz";
        EXPECT_NEAR(HeardLevelDb(sine, 1, 1.0f, true) - plain, c.weighted + c.speaker, 0.1) << c.hz << " Hz";
    }
}

// A wrong pick and a right one, a chain broken and a chain grown: the wrong cue of each pair.
const std::pair<const char*, const char*> kWrongAndRightCues[] = {
    {"SFX_ClothingHint_Bad", "SFX_ClothingHint_Good"},
    {"SFX_StyleChainBroken", "SFX_StyleChainBonus"},
};

// A wrong cue is heard as surely as its right one: within 3 dB A of it at the volumes they play
// at, in the room and through a small speaker (a dark cue's weight under 300 Hz is lost there).
TEST(SoundEffects, AWrongCueIsHeardAsWellAsItsRightOne)
{
    const std::filesystem::path folder = std::filesystem::path(TAVRIN_DATA_DIR) / "Sounds";
    const std::map<std::string, float> volumes = ResourceVolumes();
    for (const auto& [wrong, right] : kWrongAndRightCues)
    {
        ASSERT_EQ(volumes.count(wrong) + volumes.count(right), 2u) << wrong << ", " << right;
        const auto wrongSamples = ReadMono(folder / (std::string(wrong) + ".ogg"));
        const auto rightSamples = ReadMono(folder / (std::string(right) + ".ogg"));
        ASSERT_FALSE(wrongSamples.empty() || rightSamples.empty()) << wrong << ", " << right;
        for (const bool smallSpeaker : {false, true})
        {
            const double wrongDb = HeardLevelDb(wrongSamples, 1, volumes.at(wrong), smallSpeaker);
            const double rightDb = HeardLevelDb(rightSamples, 1, volumes.at(right), smallSpeaker);
            EXPECT_LE(std::abs(wrongDb - rightDb), 3.0)
                << std::fixed << std::setprecision(1) << wrong << " " << wrongDb << " dB A, " << right << " " << rightDb
                << " dB A" << (smallSpeaker ? " through a small speaker" : "");
        }
    }
}

// No song covers those cues: through a small speaker each is heard no quieter than any song,
// each at its own volume (the two sliders start level).
TEST(SoundEffects, TheWrongAndRightCuesCarryOverTheMusic)
{
    const std::filesystem::path data(TAVRIN_DATA_DIR);
    const std::map<std::string, float> volumes = ResourceVolumes();
    std::map<std::string, double> cues;
    for (const auto& pair : kWrongAndRightCues)
        for (const char* cue : {pair.first, pair.second})
        {
            ASSERT_EQ(volumes.count(cue), 1u) << cue;
            const auto samples = ReadMono(data / "Sounds" / (std::string(cue) + ".ogg"));
            ASSERT_FALSE(samples.empty()) << cue;
            cues[cue] = HeardLevelDb(samples, 1, volumes.at(cue), true);
        }
    size_t songs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "Music"))
    {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".ogg" || !volumes.count(name))
            continue;
        ++songs;
        const auto song = ReadStereo(entry.path(), 600);
        ASSERT_FALSE(song.empty()) << name;
        const double songDb = HeardLevelDb(song, 2, volumes.at(name), true);
        for (const auto& [cue, cueDb] : cues)
            EXPECT_GE(cueDb, songDb) << std::fixed << std::setprecision(1) << cue << " " << cueDb << " dB A against "
                                     << name << " " << songDb << " dB A, through a small speaker";
    }
    EXPECT_GT(songs, 0u);
}

// The sound tool refuses a recipe that clips anywhere in sox (clipped samples are a harsh buzz of
// partials): it fails naming the layer's line or the mix, and the stage; the same mix made with
// headroom builds.
TEST(SoundEffects, ARecipeThatClipsFailsItsBuild)
{
    const std::filesystem::path tool =
        std::filesystem::path(TAVRIN_MUSIC_SCORES).parent_path().parent_path() / "tools" / "data" / "make_sfx.py";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("strutvale-clipping-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Twice as loud together: each layer peaks at -3 dBFS.
    const std::string loud = "layer gain 6: synth 0.3 pinknoise sinc 300-3000 fade q 0.02 0.3 0.2\n";
    const struct
    {
        const char* name;
        std::string recipe;
        const char* where;  // empty when it builds
        const char* stage;
    } cases[] = {
        {"Filter", "layer: synth 0.2 whitenoise highpass 3000 fade 0 0.2 0.1\n", "Filter.sfx:1 (layer 0)",
         "highpass clipped"},
        {"Mix", loud + loud, "Mix.sfx: the mix of its layers", "mix-combining clipped"},
        {"MixWithHeadroom", loud + loud + "headroom: 6\n", "", ""},
    };
    for (const auto& c : cases)
    {
        const std::filesystem::path recipe = folder / (std::string(c.name) + ".sfx");
        const std::filesystem::path sound = folder / (std::string(c.name) + ".ogg");
        std::ofstream(recipe) << c.recipe;
        const std::string command = "python3 '" + tool.string() + "' '" + recipe.string() + "' '" + sound.string() +
                                    "' '" + (folder / "work").string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        const int status = pclose(pipe);
        if (*c.where)
        {
            EXPECT_NE(status, 0) << c.name;
            EXPECT_NE(output.find(c.where), std::string::npos) << c.name << ": " << output;
            EXPECT_NE(output.find(c.stage), std::string::npos) << c.name << ": " << output;
        }
        else
        {
            EXPECT_EQ(status, 0) << c.name << ": " << output;
            EXPECT_TRUE(std::filesystem::exists(sound)) << c.name;
        }
    }
    std::filesystem::remove_all(folder);
}
