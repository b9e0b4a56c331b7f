// The built sound effects: every one at the effects' loudness, and none a nearly pure tone.
#include <gtest/gtest.h>

#include "Platform/Host/HostAudioSource.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr size_t kFrame = 2048;
constexpr double kPi = 3.14159265358979323846;

// The effects' loudness: the RMS (dBFS) of the 10 ms windows that sound (above -45 dBFS).
double SoundingRmsDb(const std::vector<float>& samples)
{
    const size_t window = kRate / 100;
    double sum = 0;
    size_t count = 0;
    for (size_t start = 0; start < samples.size(); start += window)
    {
        const size_t end = std::min(samples.size(), start + window);
        double energy = 0;
        for (size_t i = start; i < end; ++i)
            energy += double(samples[i]) * samples[i];
        energy /= double(end - start);
        if (energy > std::pow(10.0, -4.5))
        {
            sum += energy;
            ++count;
        }
    }
    return count ? 10 * std::log10(sum / double(count)) : -200.0;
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

std::vector<float> ReadMono(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> frames;
    std::uint32_t frequency = 0;
    if (!Host::DecodeSoundFile(bytes.data(), bytes.size(), 60 * 48000, frames, frequency))
        return {};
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
