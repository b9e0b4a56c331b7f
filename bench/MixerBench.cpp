// Processor cost of the host mixer, pulled by hand in device-sized blocks, in three cases:
// - 10 s of 32 looping 44.1 kHz stereo channels (16 decoded WAV streams, 16 sample channels)
//   whose rates change every block, its share of real time printed for information (it has no
//   reference in the same run);
// - the mixer's own work: 32 sample voices of four looping sounds in memory (nothing to decode),
//   rates changing every block, against the same mixing written plainly here (PlainMix: linear
//   interpolation, volume and pan, the block clamped), which must give the same samples; passes
//   of 10 s of audio, the two alternating (target: MixTarget);
// - 32 Ogg Vorbis streams and one tracker module, decoding included, against the same decoding
//   alone: the same 32 streams read by libsndfile and the module rendered by libopenmpt, as the
//   mixer's voices pull them, in blocks of 1024 frames, with nothing mixed; passes of 2 s of
//   audio, the two alternating. Printed for information, as its share of real time: the decoders
//   take most of the time, so that the mixing doubled moves the ratio less than the load on the
//   machine does.
// The Ogg file is bench/data/loop.ogg (2 s, 44.1 kHz stereo, made with sox); the module is
// written here. Timed by the process's processor time. TAVRIN_BENCH_DOUBLE=mixer mixes every
// voice twice (DoubleWork.h).
#include "Platform/Host/HostAudio.h"

#include "BenchTiming.h"
#include "DoubleWork.h"

#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Host;

namespace {

// The mixer mixing 32 voices of sounds in memory at most this many times the same mixing
// written plainly: 0.98-1.04 in twelve runs on an AMD EPYC Zen 5 under KVM, 2.00-2.07 with every
// voice mixed twice (TAVRIN_BENCH_DOUBLE=mixer).
constexpr double MixTarget = 1.5;

void Put(std::vector<unsigned char>& out, unsigned v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Two seconds of 16-bit stereo: a tone on the left, noise on the right.
std::vector<unsigned char> MakeStereoWav(unsigned seed)
{
    const unsigned rate = 44100, frames = rate * 2;
    std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
    Put(out, 36 + frames * 4, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 2, 2);
    Put(out, rate, 4);
    Put(out, rate * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, frames * 4, 4);
    for (unsigned i = 0; i < frames; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        auto tone = static_cast<int>(3000 * std::sin(i * 0.05 + seed % 7));
        Put(out, static_cast<unsigned>(tone) & 0xFFFF, 2);
        Put(out, (seed >> 20) & 0xFFF, 2);
    }
    return out;
}

// A four-channel ProTracker module ("M.K."): two looped 8-bit samples (a square and a saw) and
// four patterns of arpeggios and a bass line, played in a loop.
std::vector<unsigned char> MakeModule()
{
    std::vector<unsigned char> out(20, 0);
    const char title[] = "bench tune";
    std::copy(title, title + sizeof title - 1, out.begin());
    const int sampleWords = 512;  // 1024 bytes each
    for (int s = 0; s < 31; ++s)
    {
        std::vector<unsigned char> header(30, 0);
        if (s < 2)
        {
            header[22] = sampleWords >> 8;
            header[23] = sampleWords & 0xFF;
            header[25] = 48;  // volume
            header[28] = sampleWords >> 8;  // loop the whole sample
            header[29] = sampleWords & 0xFF;
        }
        out.insert(out.end(), header.begin(), header.end());
    }
    const int patterns = 4;
    out.push_back(patterns);
    out.push_back(127);
    for (int i = 0; i < 128; ++i)
        out.push_back(i < patterns ? static_cast<unsigned char>(i) : 0);
    out.insert(out.end(), {'M', '.', 'K', '.'});
    const int periods[] = {428, 381, 339, 320, 285, 254, 226, 214, 190, 170, 160, 143};
    for (int pattern = 0; pattern < patterns; ++pattern)
        for (int row = 0; row < 64; ++row)
            for (int channel = 0; channel < 4; ++channel)
            {
                int sample = 0, period = 0, effect = 0, param = 0;
                if (channel < 2 && row % 2 == 0)
                {
                    sample = 1;
                    period = periods[(row / 2 + channel * 4 + pattern * 3) % 12];
                    effect = 0;  // arpeggio
                    param = 0x37;
                }
                else if (channel == 2 && row % 8 == 0)
                {
                    sample = 2;
                    period = periods[(pattern * 5 + row / 8) % 7] * 2;
                }
                else if (channel == 3 && row % 4 == 2)
                {
                    sample = 2;
                    period = periods[(row / 4) % 12] / 2;
                    effect = 0xC;  // volume
                    param = 24;
                }
                out.push_back(static_cast<unsigned char>((sample & 0xF0) | (period >> 8)));
                out.push_back(static_cast<unsigned char>(period & 0xFF));
                out.push_back(static_cast<unsigned char>(((sample & 0x0F) << 4) | effect));
                out.push_back(static_cast<unsigned char>(param));
            }
    for (int i = 0; i < sampleWords * 2; ++i)
        out.push_back(static_cast<unsigned char>((i % 64) < 32 ? 60 : -60));
    for (int i = 0; i < sampleWords * 2; ++i)
        out.push_back(static_cast<unsigned char>((i % 128) * 2 - 128));
    return out;
}

// The process's processor time in seconds: a pass that another program preempts is not charged
// for the wait.
double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Processor time of mixing totalFrames, pulled in blocks.
double MixSeconds(const std::vector<std::uint32_t>& channels, int totalFrames, int block, bool changeRates = true)
{
    std::vector<float> out(static_cast<std::size_t>(block) * 2);
    const double start = ProcessorSeconds();
    int step = 0;
    for (int done = 0; done < totalFrames; done += block, ++step)
    {
        for (std::size_t c = 0; changeRates && c < channels.size(); ++c)
        {
            // Rates sweep between about 0.5x and 2x of 44.1 kHz.
            double phase = std::sin((step + 13.0 * c) * 0.01);
            int frequency = static_cast<int>(44100 * std::pow(2.0, phase));
            BASS_ChannelSetAttributes(channels[c], frequency, 50, static_cast<int>(c * 6) - 96);
        }
        AudioMixToBuffer(out.data(), std::min(block, totalFrames - done));
    }
    return ProcessorSeconds() - start;
}

bool PlayAll(const std::vector<std::uint32_t>& channels)
{
    for (std::uint32_t c : channels)
    {
        if (!c || !BASS_ChannelPlay(c, 1))
        {
            std::printf("FAILED: channel set-up: error %d\n", BASS_ErrorGetCode());
            return false;
        }
    }
    return true;
}

// Mixing processor time over audio time, median of several passes.
double RealTimeShare(const std::vector<std::uint32_t>& channels, double seconds, bool changeRates)
{
    const int frames = static_cast<int>(seconds * BASS_OUTPUT_FREQUENCY);
    MixSeconds(channels, static_cast<int>(BASS_OUTPUT_FREQUENCY), 1024, changeRates);  // warm-up
    std::vector<double> passes;
    for (int run = 0; run < 5; ++run)
        passes.push_back(MixSeconds(channels, frames, 1024, changeRates) / seconds);
    return BenchTiming::Median(passes);
}

// An Ogg file in memory, read by libsndfile as the mixer's streams read theirs.
class OggReader
{
public:
    explicit OggReader(const std::vector<unsigned char>& data) : bytes(data)
    {
        handle = sf_open_virtual(&io, SFM_READ, &info, this);
    }
    ~OggReader()
    {
        if (handle)
            sf_close(handle);
    }
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    bool IsOpen() const { return handle && info.channels == 2; }
    int Frames() const { return static_cast<int>(info.frames); }

    // frames stereo frames into out, from the start again at the end.
    void Read(float* out, int frames)
    {
        while (frames > 0)
        {
            const sf_count_t n = sf_readf_float(handle, out, frames);
            if (n <= 0)
            {
                if (sf_seek(handle, 0, SEEK_SET) != 0)
                    return;
                continue;
            }
            out += 2 * n;
            frames -= static_cast<int>(n);
        }
    }

private:
    static OggReader& Of(void* user) { return *static_cast<OggReader*>(user); }
    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user)
    {
        OggReader& reader = Of(user);
        const sf_count_t size = Length(user);
        const sf_count_t base = whence == SEEK_CUR ? reader.position : whence == SEEK_END ? size : 0;
        if (base + offset < 0 || base + offset > size)
            return -1;
        return reader.position = base + offset;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* user)
    {
        OggReader& reader = Of(user);
        const sf_count_t n = std::max<sf_count_t>(0, std::min(count, Length(user) - reader.position));
        std::memcpy(out, reader.bytes.data() + reader.position, static_cast<std::size_t>(n));
        reader.position += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* user) { return Of(user).position; }

    SF_VIRTUAL_IO io = {Length, Seek, Read, Write, Tell};
    const std::vector<unsigned char>& bytes;
    sf_count_t position = 0;
    SF_INFO info{};
    SNDFILE* handle = nullptr;
};

// The Ogg streams and the module decoded as the mixer's voices decode them, and nothing else: a
// block of each source into one buffer, block after block.
class DecodeAlone
{
public:
    DecodeAlone(const std::vector<unsigned char>& ogg, int streams, const std::vector<unsigned char>& module)
    {
        for (int i = 0; i < streams; ++i)
            readers.push_back(std::make_unique<OggReader>(ogg));
        int error = 0;
        tracker = openmpt_module_create_from_memory2(module.data(), module.size(), openmpt_log_func_silent, nullptr,
                                                     openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
        if (tracker)
            openmpt_module_set_repeat_count(tracker, 0);
    }
    ~DecodeAlone()
    {
        if (tracker)
            openmpt_module_destroy(tracker);
    }
    DecodeAlone(const DecodeAlone&) = delete;
    DecodeAlone& operator=(const DecodeAlone&) = delete;

    bool IsReady() const
    {
        return tracker && std::all_of(readers.begin(), readers.end(), [](const auto& r) { return r->IsOpen(); });
    }

    // Processor time of decoding totalFrames of every source, in blocks.
    double Seconds(int totalFrames, int block)
    {
        std::vector<float> out(static_cast<std::size_t>(block) * 2);
        const double start = ProcessorSeconds();
        for (int done = 0; done < totalFrames; done += block)
        {
            const int frames = std::min(block, totalFrames - done);
            for (const auto& reader : readers)
                reader->Read(out.data(), frames);
            for (int left = frames; left > 0;)
            {
                const std::size_t n = openmpt_module_read_interleaved_float_stereo(
                    tracker, static_cast<std::int32_t>(BASS_OUTPUT_FREQUENCY), static_cast<std::size_t>(left),
                    out.data());
                if (n == 0)
                    openmpt_module_set_position_order_row(tracker, 0, 0);
                left -= static_cast<int>(n);
            }
        }
        return ProcessorSeconds() - start;
    }

private:
    std::vector<std::unique_ptr<OggReader>> readers;
    openmpt_module* tracker = nullptr;
};

// Frequencies of the voices of the plain-mixing line, block by block: each sweeps between about
// 0.5x and 2x of 44.1 kHz, as in the WAV case.
std::vector<int> SweptRates(int voices, int blocks)
{
    std::vector<int> rates;
    for (int step = 0; step < blocks; ++step)
        for (int c = 0; c < voices; ++c)
            rates.push_back(static_cast<int>(44100 * std::pow(2.0, std::sin((step + 13.0 * c) * 0.01))));
    return rates;
}

// The voices' volume (50) and pan (c * 6 - 96) as the mixer's attributes give them.
int PanOf(int voice)
{
    return voice * 6 - 96;
}

// The mixing of looping stereo sounds held in memory written plainly, as a program would that
// needs no more: per voice a 32.32 fixed-point position stepped by its rate, linear
// interpolation between neighbouring frames, the last frame held until the position passes the
// end, then the start again; volume and pan as left and right gains; the block clamped.
class PlainMix
{
public:
    PlainMix(const std::vector<const std::vector<float>*>& sounds) : sounds(sounds), at(sounds.size(), 0) {}

    void Rewind() { std::fill(at.begin(), at.end(), 0); }

    // One block with the voices' rates for it.
    void Block(float* out, int frames, const int* rates)
    {
        std::fill(out, out + frames * 2, 0.0f);
        for (std::size_t v = 0; v < sounds.size(); ++v)
        {
            const float* d = sounds[v]->data();
            const auto count = static_cast<std::uint64_t>(sounds[v]->size() / 2);
            const float pan = PanOf(static_cast<int>(v)) / 100.0f;
            const float left = 0.5f * std::min(1.0f, 1.0f - pan), right = 0.5f * std::min(1.0f, 1.0f + pan);
            const std::uint64_t step = (static_cast<std::uint64_t>(rates[v]) << 32) / BASS_OUTPUT_FREQUENCY;
            const std::uint64_t end = (count - 1) << 32;
            std::uint64_t position = at[v];
            for (int done = 0; done < frames;)
            {
                if ((position >> 32) >= count)
                    position = 0;
                if (position < end)
                {
                    const int run =
                        static_cast<int>(std::min<std::uint64_t>(frames - done, (end - position - 1) / step + 1));
                    float* o = out + done * 2;
                    for (int k = 0; k < run; ++k, position += step, o += 2)
                    {
                        const float* a = d + (position >> 32) * 2;
                        const float f =
                            static_cast<float>(static_cast<std::uint32_t>(position)) * (1.0f / 4294967296.0f);
                        o[0] += (a[0] + (a[2] - a[0]) * f) * left;
                        o[1] += (a[1] + (a[3] - a[1]) * f) * right;
                    }
                    done += run;
                }
                else
                {
                    out[done * 2] += d[(count - 1) * 2] * left;
                    out[done * 2 + 1] += d[(count - 1) * 2 + 1] * right;
                    ++done;
                    position += step;
                }
            }
            at[v] = position;
        }
        for (int i = 0; i < frames * 2; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }

private:
    std::vector<const std::vector<float>*> sounds;
    std::vector<std::uint64_t> at;
};

}

int main()
{
    const double seconds = 10.0;
    std::printf("WAV case: median of 5 passes of %.0f s of audio\n", seconds);
    if (!BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr))
    {
        std::printf("FAILED: BASS_Init: error %d\n", BASS_ErrorGetCode());
        return 1;
    }
    {
        std::vector<std::vector<unsigned char>> files;
        std::vector<std::uint32_t> channels;
        for (unsigned i = 0; i < 16; ++i)
        {
            files.push_back(MakeStereoWav(i + 1));
            channels.push_back(BASS_StreamCreateFile(1, files.back().data(), 0, files.back().size(), BASS_SAMPLE_LOOP));
        }
        std::vector<unsigned char> sampleFile = MakeStereoWav(99);
        HSAMPLE sample = BASS_SampleLoad(1, sampleFile.data(), 0, static_cast<std::uint32_t>(sampleFile.size()), 16,
                                         BASS_SAMPLE_LOOP);
        for (int i = 0; i < 16; ++i)
            channels.push_back(BASS_SampleGetChannel(sample, 1));
        if (!PlayAll(channels))
            return 1;
        const double share = RealTimeShare(channels, seconds, true);
        std::printf("32 WAV streams and sample channels, rates changing: %.2f%% of real time\n", share * 100);
        BenchTiming::ReportInfo("mixer: 32 channels with rate changes / real time", share);
        for (std::size_t i = 0; i < 16; ++i)
            BASS_StreamFree(channels[i]);
        BASS_SampleFree(sample);
    }
    {
        // The mixer's own work: 32 sample voices of four looping sounds in memory, nothing to
        // decode, rates changing every block, against the same mixing written plainly.
        const int voices = 32, block = 1024, passBlocks = static_cast<int>(10 * BASS_OUTPUT_FREQUENCY) / block;
        std::vector<std::vector<unsigned char>> files;
        std::vector<std::vector<float>> decoded;
        std::vector<HSAMPLE> samples;
        for (unsigned i = 0; i < 4; ++i)
        {
            files.push_back(MakeStereoWav(101 + i));
            samples.push_back(BASS_SampleLoad(
                1, files.back().data(), 0, static_cast<std::uint32_t>(files.back().size()), voices, BASS_SAMPLE_LOOP));
            OggReader reader(files.back());
            decoded.emplace_back(static_cast<std::size_t>(std::max(reader.Frames(), 0)) * 2);
            if (reader.IsOpen())
                reader.Read(decoded.back().data(), reader.Frames());
        }
        std::vector<std::uint32_t> channels;
        std::vector<const std::vector<float>*> sounds;
        for (int c = 0; c < voices; ++c)
        {
            channels.push_back(BASS_SampleGetChannel(samples[c % 4], 1));
            sounds.push_back(&decoded[c % 4]);
        }
        // TAVRIN_BENCH_DOUBLE=mixer: a second voice beside each, the same sound at the same rate.
        const bool twice = DoubleWork::Announce("mixer", "every voice of the mixer's lines mixed twice");
        for (int c = 0; twice && c < voices; ++c)
            channels.push_back(BASS_SampleGetChannel(samples[c % 4], 1));
        if (!PlayAll(channels))
            return 1;
        const std::vector<int> rates = SweptRates(voices, passBlocks);
        const auto mixerPass = [&](std::vector<float>* kept) {
            std::vector<float> out(static_cast<std::size_t>(block) * 2);
            const double start = ProcessorSeconds();
            for (int b = 0; b < passBlocks; ++b)
            {
                for (std::size_t c = 0; c < channels.size(); ++c)
                    BASS_ChannelSetAttributes(channels[c], rates[b * voices + c % voices], 50, PanOf(int(c % voices)));
                AudioMixToBuffer(out.data(), block);
                if (kept)
                    kept->insert(kept->end(), out.begin(), out.end());
            }
            return ProcessorSeconds() - start;
        };
        PlainMix plain(sounds);
        const auto plainPass = [&](std::vector<float>* kept) {
            std::vector<float> out(static_cast<std::size_t>(block) * 2);
            const double start = ProcessorSeconds();
            for (int b = 0; b < passBlocks; ++b)
            {
                plain.Block(out.data(), block, &rates[b * voices]);
                if (kept)
                    kept->insert(kept->end(), out.begin(), out.end());
            }
            return ProcessorSeconds() - start;
        };
        // The first pass of each from the sounds' starts: both mix the same.
        std::vector<float> mixed, plainly;
        mixerPass(&mixed);
        plainPass(&plainly);
        float difference = mixed.size() == plainly.size() ? 0.0f : 1.0f;
        for (std::size_t i = 0; i < std::min(mixed.size(), plainly.size()); ++i)
            difference = std::max(difference, std::abs(mixed[i] - plainly[i]));
        BenchTiming::ReportCheck("mixer: 32 voices in memory mix as the plain mixing does",
                                 twice || difference < 1e-4f);
        std::vector<double> mixerTimes, plainTimes, ratios;
        for (int round = 0; round < 15; ++round)
        {
            double mix = 0.0, alone = 0.0;
            if (round % 2)
            {
                alone = plainPass(nullptr);
                mix = mixerPass(nullptr);
            }
            else
            {
                mix = mixerPass(nullptr);
                alone = plainPass(nullptr);
            }
            mixerTimes.push_back(mix / 10.0);
            plainTimes.push_back(alone / 10.0);
            ratios.push_back(mix / alone);
        }
        std::printf("32 sample voices in memory, rates changing every block: mixer %.3f%% of real time, plain mixing "
                    "%.3f%%; largest difference of the first pass %.2g; median of 15 passes of 10 s each\n",
                    BenchTiming::Median(mixerTimes) * 100, BenchTiming::Median(plainTimes) * 100, difference);
        BenchTiming::Report("mixer: 32 voices in memory vs plain mixing", BenchTiming::Median(ratios), false,
                            MixTarget);
        for (HSAMPLE sample : samples)
            BASS_SampleFree(sample);
    }
    {
        std::ifstream in(BENCH_DATA_DIR "/loop.ogg", std::ios::binary);
        const std::vector<unsigned char> ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (ogg.empty())
        {
            std::printf("FAILED: cannot read %s\n", BENCH_DATA_DIR "/loop.ogg");
            return 1;
        }
        std::vector<std::uint32_t> channels;
        for (int i = 0; i < 32; ++i)
            channels.push_back(BASS_StreamCreateFile(1, ogg.data(), 0, ogg.size(), BASS_SAMPLE_LOOP));
        const std::vector<unsigned char> module = MakeModule();
        channels.push_back(
            BASS_MusicLoad(1, module.data(), 0, static_cast<std::uint32_t>(module.size()), BASS_SAMPLE_LOOP, 0));
        // TAVRIN_BENCH_DOUBLE=mixer: beside each voice a second one mixes the same sound, decoded
        // once at load (a sample), so that the mixing doubles and the decoding does not.
        HSAMPLE twin = 0;
        if (DoubleWork::Doubled("mixer"))
        {
            const auto voices = static_cast<std::uint32_t>(channels.size());
            twin = BASS_SampleLoad(1, ogg.data(), 0, static_cast<std::uint32_t>(ogg.size()), voices, BASS_SAMPLE_LOOP);
            for (std::uint32_t i = 0; i < voices; ++i)
                channels.push_back(BASS_SampleGetChannel(twin, 1));
        }
        if (!PlayAll(channels))
            return 1;
        // The output must not be silence: the module and the streams really play.
        std::vector<float> probe(2048 * 2);
        AudioMixToBuffer(probe.data(), 2048);
        float peak = 0;
        for (float v : probe)
            peak = std::max(peak, std::abs(v));
        BenchTiming::ReportCheck("mixer: Ogg streams and module are heard", peak > 0.01f);
        DecodeAlone alone(ogg, 32, module);
        BenchTiming::ReportCheck("mixer: the decoders read the Ogg file and the module alone", alone.IsReady());
        if (!alone.IsReady())
            return BenchTiming::ExitStatus();
        // Passes of the mixer and of the decoding alone in turn, the order alternating.
        const int passFrames = static_cast<int>(2 * BASS_OUTPUT_FREQUENCY);
        MixSeconds(channels, passFrames, 1024, false);
        alone.Seconds(passFrames, 1024);
        std::vector<double> mixed, decoded, ratios;
        for (int round = 0; round < 15; ++round)
        {
            double mix = 0.0, decode = 0.0;
            if (round % 2)
            {
                decode = alone.Seconds(passFrames, 1024);
                mix = MixSeconds(channels, passFrames, 1024, false);
            }
            else
            {
                mix = MixSeconds(channels, passFrames, 1024, false);
                decode = alone.Seconds(passFrames, 1024);
            }
            mixed.push_back(mix / 2.0);
            decoded.push_back(decode / 2.0);
            ratios.push_back(mix / decode);
        }
        const double share = BenchTiming::Median(mixed);
        std::printf("32 Ogg Vorbis streams and a tracker module, decoded while mixed: %.2f%% of real time; decoded "
                    "alone: %.2f%%; median of 15 passes of 2 s each\n",
                    share * 100, BenchTiming::Median(decoded) * 100);
        // Information: the decoders take most of the time, so that the mixing doubled moves the
        // ratio less than the load on the machine does (0.97-1.22 today, 1.09-1.28 doubled);
        // the line above judges the mixer.
        BenchTiming::ReportInfo("mixer: 32 Ogg streams + module vs decoding them alone", BenchTiming::Median(ratios));
        BenchTiming::ReportInfo("mixer: 32 Ogg streams + module, decoding / real time", share);
        BenchTiming::ReportInfo("mixer: decoding them alone / real time", BenchTiming::Median(decoded));
    }
    BASS_Free();
    return BenchTiming::ExitStatus();
}
