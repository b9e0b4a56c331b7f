/*
 * Checks the blitter's straight, stretched and run blits against oracles that recompute each pixel
 * from its rule: `Oracle` holds the per-mode table, `StretchOracle` the stretched sampling and
 * tint. Each test builds pictures with `MakeImage`, sets up `DrawSettings` (image colour, alpha,
 * clip, source rectangle, mirror, blending), then draws the same input under every CPU path the
 * machine supports and compares whole target buffers. The chosen path is global state set through
 * `SetBlitPath`, so `UsePath` sets it for one scope and restores it afterwards. `ChooseBlitMode`
 * is asserted first where a test targets one mode, so a wrong choice of loop fails the test
 * instead of quietly testing another loop.
 */
#include "Graphics/Blitter.h"
#include "GraphicsTestUtil.h"
#include "Platform/System/Profiler.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using namespace Tavrin;
using namespace Tavrin::Graphics;
using GraphicsTest::MakeImage;

namespace {

// The inner loops written out channel by channel, straight from the table, as the oracle.
int Ch(uint32_t p, int c)
{
    // Channel c is byte c counting from the low end, so 0 is blue and 3 would be alpha; for
    // example Ch(0x11223344, 1) = 0x33.
    return int((p >> (c * 8)) & 0xFF);
}

// The blend table for one mode: `mode` picks the row, `A` is the global alpha 0..255 taken from
// the image colour, and `T` is the tint per channel.
struct Oracle
{
    int mode;
    int A;
    // Indexed like `Ch`'s channel number; 255 leaves a channel as it is.
    int T[3];  // blue, green, red

    // Gives the pixel written for source `s` over target `d`. It returns `d` untouched when a
    // pixel is skipped and `s` whole, alpha byte included, when a pixel is copied. Every mixed
    // result has alpha 0xFF.
    uint32_t operator()(uint32_t s, uint32_t d) const
    {
        // The source pixel's own alpha, as opposed to the global `A`.
        const int a = int(s >> 24);
        // Builds a pixel from three channel values with alpha forced to 0xFF; `fn` must return
        // 0..255, or it would spill into the next byte.
        auto mix = [&](auto fn) {
            uint32_t out = 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                out |= uint32_t(fn(c)) << (c * 8);
            return out;
        };
        // Tinted source channel, truncated: T = 127 and a channel of 200 give 25400 / 255 = 99.
        auto t = [&](int c) { return T[c] * Ch(s, c) / 255; };
        // A of 255 means no global fade, which lets the opaque shortcuts apply.
        const bool opaque = A == 255;
        switch (mode)
        {
        case 0:
        // Modes 0 and 1 ignore the source alpha. At full A they copy; otherwise they mix toward
        // the source by A, and C++ division truncates toward zero. With d = 100, s = 200 and A =
        // 127: 100 + 100 x 127 / 255 = 149.
        case 1: return opaque ? s : mix([&](int c) { return Ch(d, c) + (Ch(s, c) - Ch(d, c)) * A / 255; });
        // Mode 2 is the colour-keyed picture: a pixel whose alpha is 0 leaves the target, and any
        // other alpha is treated as in mode 1.
        case 2:
            if (a == 0)
                return d;
            return opaque ? s : mix([&](int c) { return Ch(d, c) + (Ch(s, c) - Ch(d, c)) * A / 255; });
        // Mode 3 is per-pixel alpha. At full A it has thresholds: alpha below 16 is skipped and
        // 240 or more is copied whole. Only the band between them mixes by the pixel's alpha. With
        // a = 100, d = 200 and s = 0: 200 - 78 = 122.
        case 3:
            if (opaque)
            {
                if (a < 16)
                    return d;
                if (a >= 240)
                    return s;
                return mix([&](int c) { return Ch(d, c) + a * (Ch(s, c) - Ch(d, c)) / 255; });
            }
            // With a global alpha the thresholds go away: only alpha 0 is skipped, so alpha 10 is
            // drawn faintly.
            if (a == 0)
                return d;
            // The weight is A x a out of 65535, not 65025. With A = 127, a = 255, s = 255 and d =
            // 0: 32385 x 255 / 65535 = 126.
            return mix([&](int c) { return Ch(d, c) + A * a * (Ch(s, c) - Ch(d, c)) / 65535; });
        // Modes 4 and 5 draw the tinted source. Mode 5 also skips key pixels of alpha 0. At full A
        // the tinted colour replaces the target; otherwise it mixes by A.
        case 4:
        case 5:
            if (mode == 5 && a == 0)
                return d;
            return opaque ? mix(t) : mix([&](int c) { return Ch(d, c) + (t(c) - Ch(d, c)) * A / 255; });
        // Mode 6 is tint plus per-pixel alpha. Unlike mode 3 it has no 16 / 240 thresholds: at
        // full A, only alpha 255 takes the tint outright, and every other nonzero alpha mixes by
        // a.
        default:
            if (a == 0)
                return d;
            if (opaque)
                return a == 255 ? mix(t) : mix([&](int c) { return Ch(d, c) + a * (t(c) - Ch(d, c)) / 255; });
            return mix([&](int c) { return Ch(d, c) + (t(c) - Ch(d, c)) * (A * a) / 65535; });
        }
    }
};

// Settings and image flags that select each mode.
struct ModeSetup
{
    int mode;
    bool hasAlpha, hasColorKey, blending;
    // Colour the picture is multiplied by; each case replaces its alpha with the alpha under test.
    ColorF tint;
};

// Indexed so that entry i selects mode i. Modes 0 and 1 share flags and differ only by where the
// picture lies: mode 0 needs a picture covering the whole target at the origin. Modes 4 to 6 share
// one tint whose three channels differ, so channel mix-ups show.
const ModeSetup modeSetups[] = {
    {0, false, false, true, ColorF(1, 1, 1, 1)},
    {1, false, false, true, ColorF(1, 1, 1, 1)},
    {2, true, true, true, ColorF(1, 1, 1, 1)},
    {3, true, false, true, ColorF(1, 1, 1, 1)},
    {4, false, false, true, ColorF(0.5f, 0.8f, 0.25f, 1)},
    {5, true, true, true, ColorF(0.5f, 0.8f, 0.25f, 1)},
    {6, true, false, true, ColorF(0.5f, 0.8f, 0.25f, 1)},
};

// Every path is instantiated; cases for a path the CPU lacks skip at run time.
const BlitPath allPaths[] = {BlitPath::Portable, BlitPath::SSE2, BlitPath::AVX2};

// Used both in failure messages and in generated test names, so it must stay a valid identifier
// part.
const char* PathName(BlitPath path)
{
    return path == BlitPath::Portable ? "Portable" : path == BlitPath::SSE2 ? "SSE2" : "AVX2";
}

// The paths this CPU runs, portable first.
std::vector<BlitPath> SupportedPaths()
{
    std::vector<BlitPath> paths;
    // `BlitPathSupported` filters out paths this CPU cannot run, so the loops over
    // `SupportedPaths` never select such a path.
    for (BlitPath path : allPaths)
        if (BlitPathSupported(path))
            paths.push_back(path);
    return paths;
}

// Runs with one path selected, restoring the previous one afterwards.
class UsePath
{
public:
    // `SetBlitPath` returns the previous selection; keeping it lets the destructor undo the change
    // even when an ASSERT returns early from the test.
    explicit UsePath(BlitPath path) : saved(SetBlitPath(path)) {}
    ~UsePath() { SetBlitPath(saved); }

private:
    BlitPath saved;
};

struct BlitCase
{
    int setup;  // index into modeSetups
    float alpha;  // imageColor alpha
    // May name a path the CPU lacks; the test then skips.
    BlitPath path;
};

// Lets gtest print a readable case in failure output instead of raw bytes.
void PrintTo(const BlitCase& c, std::ostream* os)
{
    *os << "mode " << modeSetups[c.setup].mode << ", alpha " << c.alpha << ", " << PathName(c.path);
}

class BlitLoopTest : public ::testing::TestWithParam<BlitCase>
{};

// Every loop, opaque and global alpha, both code paths: random 9 x 7 source over a random 12 x 10
// target at (2, 1) (mode 0: a same-size image at the origin), compared pixel by pixel with the table.
TEST_P(BlitLoopTest, MatchesTableOnRandomPixels)
{
    const BlitCase param = GetParam();
    const ModeSetup& setup = modeSetups[param.setup];
    // Skipping is needed because the instantiation lists every path regardless of CPU.
    if (!BlitPathSupported(param.path))
        GTEST_SKIP() << PathName(param.path) << " is not available on this CPU";
    const UsePath use(param.path);
    // Seeded by setup alone, so every alpha and path of one mode draws the same pixels and a
    // path's failure is reproducible.
    std::mt19937 rng(1234 + param.setup);
    const int tw = 12, th = 10;
    // Mode 0 needs the picture to fill the 12 x 10 target exactly at the origin. The others use 9
    // x 7 at (2, 1), which ends at column 11 and row 8, inside the target, leaving a border that
    // must stay untouched.
    const int sw = setup.mode == 0 ? tw : 9, sh = setup.mode == 0 ? th : 7;
    const int x = setup.mode == 0 ? 0 : 2, y = setup.mode == 0 ? 0 : 1;
    for (int round = 0; round < 20; ++round)
    {
        auto image =
            MakeImage(sw, sh, GraphicsTest::RandomPixels(rng, size_t(sw) * sh), setup.hasAlpha, setup.hasColorKey);
        std::vector<uint32_t> target = GraphicsTest::RandomPixels(rng, size_t(tw) * th);
        // Kept to feed the oracle and to check that pixels outside the picture stay unchanged.
        const std::vector<uint32_t> before = target;
        DrawSettings settings;
        ColorF tint = setup.tint;
        tint.a = param.alpha;
        settings.SetImageColor(tint);
        const BlitTarget blitTarget{target.data(), tw, th};
        // Makes sure the settings and flags above really reach the mode under test before its
        // output is judged.
        ASSERT_EQ(setup.mode, ChooseBlitMode(image.get(), x, y, blitTarget, settings));
        ASSERT_EQ(0, BlitImage(image.get(), x, y, blitTarget, settings));

        // Truncated like the blitter: alpha 0.5 gives 127, 0.8 gives 204 and 0.01 gives 2. The
        // tint 0.5, 0.8, 0.25 gives 127, 204, 63.
        const Oracle oracle{
            setup.mode, int(param.alpha * 255.0f), {int(tint.b * 255.0f), int(tint.g * 255.0f), int(tint.r * 255.0f)}};
        for (int ty = 0; ty < th; ++ty)
            for (int tx = 0; tx < tw; ++tx)
            {
                const size_t i = size_t(ty) * tw + tx;
                // True for target pixels the picture covers.
                const bool inside = tx >= x && ty >= y && tx < x + sw && ty < y + sh;
                // Pixels outside the picture must come out exactly as they went in.
                const uint32_t expected = inside ? oracle(image->GetPixel(tx - x, ty - y), before[i]) : before[i];
                ASSERT_EQ(expected, target[i])
                    << "mode " << setup.mode << " A " << oracle.A << " at " << tx << "," << ty << " source " << std::hex
                    << image->GetPixel(tx - x, ty - y) << " target " << before[i];
            }
    }
}

std::vector<BlitCase> AllBlitCases()
{
    // 7 setups x 4 alphas x 3 paths gives 84 cases; alpha 0.01 gives A = 2, the smallest global
    // alpha that still draws.
    std::vector<BlitCase> cases;
    for (int setup = 0; setup < 7; ++setup)
        for (float alpha : {1.0f, 0.5f, 0.8f, 0.01f})
            for (BlitPath path : allPaths)
                cases.push_back({setup, alpha, path});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllModes, BlitLoopTest, ::testing::ValuesIn(AllBlitCases()),
                         [](const ::testing::TestParamInfo<BlitCase>& info) {
                             // Gives names such as Mode3_A127_SSE2; the truncated A keeps the
                             // float out of the name.
                             return "Mode" + std::to_string(modeSetups[info.param.setup].mode) + "_A" +
                                    std::to_string(int(info.param.alpha * 255.0f)) + "_" + PathName(info.param.path);
                         });

// Exhaustive: every source byte, target byte and alpha through the per-pixel-alpha, global-alpha
// and tint loops, on every path the CPU has, against the table, so the vector divisions by 255 and
// 65535 are exact everywhere.
TEST(BlitImageTest, EveryPathMatchesTheTableOnEveryValue)
{
    struct Sweep
    {
        int setup;
        // With a negative value, the loop variable `a` drives the global alpha; the source alpha
        // byte then equals the same `a`.
        float globalAlpha;  // below 0: the global alpha is swept instead of the source alpha
    };
    std::vector<uint32_t> source(256 * 256), target(256 * 256);
    // Mode 3 at four global alphas, sweeping the source alpha; mode 6 at full alpha; modes 4 and 1
    // sweeping the global alpha.
    for (const Sweep sweep : {Sweep{3, 1.0f}, Sweep{3, 0.5f}, Sweep{3, 0.8f}, Sweep{3, 0.01f}, Sweep{6, 1.0f},
                              Sweep{4, -1.0f}, Sweep{1, -1.0f}})
        for (int a = 0; a < 256; ++a)
        {
            const int setup = sweep.setup;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    source[size_t(y) * 256 + x] = (uint32_t(a) << 24) | uint32_t(x) * 0x010101u;
            auto image = MakeImage(256, 256, source, modeSetups[setup].hasAlpha, false);
            DrawSettings settings;
            ColorF tint = modeSetups[setup].tint;
            // The added 0.001 keeps a / 255 x 255 from landing just below `a` and truncating to a
            // - 1.
            tint.a = sweep.globalAlpha < 0 ? float(a) / 255.0f + 0.001f : sweep.globalAlpha;
            settings.SetImageColor(tint);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    target[size_t(y) * 256 + x] = 0x80000000u | uint32_t(y) * 0x010101u;
            // Drawn at (1, 0) into a wider target so the rows are not one whole-array copy.
            std::vector<uint32_t> start(257 * 256), expected(257 * 256);
            // `min` caps A at 255, since 255 / 255 + 0.001 times 255 just exceeds it.
            const Oracle oracle{modeSetups[setup].mode,
                                std::min(255, int(tint.a * 255.0f)),
                                {int(tint.b * 255.0f), int(tint.g * 255.0f), int(tint.r * 255.0f)}};
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 257; ++x)
                {
                    const size_t i = size_t(y) * 257 + x;
                    // Column 0 is outside the blit at x = 1 and must stay 0.
                    start[i] = x == 0 ? 0u : target[size_t(y) * 256 + x - 1];
                    // Global alpha 0 draws nothing.
                    expected[i] =
                        x == 0 || oracle.A == 0 ? start[i] : oracle(source[size_t(y) * 256 + x - 1], start[i]);
                }
            // Each path must produce the same exact buffer.
            for (BlitPath path : SupportedPaths())
            {
                const UsePath use(path);
                std::vector<uint32_t> wide = start;
                BlitImage(image.get(), 1, 0, BlitTarget{wide.data(), 257, 256}, settings);
                ASSERT_EQ(expected, wide)
                    << "mode " << modeSetups[setup].mode << " alpha " << a << " " << PathName(path);
            }
        }
}

// Every row length from 1 to 40 on every path: the wide loops, the narrow ones and their tails.
TEST(BlitImageTest, EveryPathMatchesTheTableAtEveryRowLength)
{
    std::mt19937 rng(77);
    // Setup 0 is left out because its mode needs a picture covering the whole target.
    for (int setup = 1; setup < 7; ++setup)
        for (float alpha : {1.0f, 0.6f})
            for (int width = 1; width <= 40; ++width)
            {
                const ModeSetup& m = modeSetups[setup];
                auto image =
                    MakeImage(width, 2, GraphicsTest::RandomPixels(rng, size_t(width) * 2), m.hasAlpha, m.hasColorKey);
                // Drawn at column 2 with one spare column at the right, so writes past either end
                // of a row show up as changed pixels.
                const int tw = width + 3;
                const std::vector<uint32_t> start = GraphicsTest::RandomPixels(rng, size_t(tw) * 2);
                DrawSettings settings;
                ColorF tint = m.tint;
                tint.a = alpha;
                settings.SetImageColor(tint);
                const Oracle oracle{
                    m.mode, int(alpha * 255.0f), {int(tint.b * 255.0f), int(tint.g * 255.0f), int(tint.r * 255.0f)}};
                std::vector<uint32_t> expected = start;
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < width; ++x)
                    {
                        // The picture starts at target column 2.
                        uint32_t& e = expected[size_t(y) * tw + x + 2];
                        e = oracle(image->GetPixel(x, y), e);
                    }
                for (BlitPath path : SupportedPaths())
                {
                    const UsePath use(path);
                    std::vector<uint32_t> target = start;
                    // Checked on every path, because each width must still choose the same mode.
                    ASSERT_EQ(m.mode, ChooseBlitMode(image.get(), 2, 0, BlitTarget{target.data(), tw, 2}, settings));
                    BlitImage(image.get(), 2, 0, BlitTarget{target.data(), tw, 2}, settings);
                    ASSERT_EQ(expected, target)
                        << "mode " << m.mode << " alpha " << alpha << " width " << width << " " << PathName(path);
                }
            }
}

// Rows of two runs: every pair of alphas (kept, soft, copied) split at every place, at two
// alignments, on every path, in wide and narrow rows of whole steps and ending in one to three past
// the last whole step. The shortcuts for a step that is all kept, all copied or all mixed must hold
// only when the whole step is, and the last step must leave the pixels before it as they are.
TEST(BlitImageTest, EveryPathMatchesTheTableOnRowsOfTwoRuns)
{
    std::mt19937 rng(91);
    // The edges of mode 3's thresholds: 15 and 16 either side of the skip limit, 239 and 240
    // either side of the copy limit, plus 0, 128 and 255.
    const uint32_t alphas[] = {0, 15, 16, 128, 239, 240, 255};
    // Row widths both whole and ragged, in wide and narrow rows.
    for (const int sw : {40, 37, 38, 39, 13, 14, 15})
    {
        // Split 0 puts every pixel in the second run and split sw every pixel in the first, so
        // each boundary position appears.
        const int splits = sw + 1;
        // One row per (first, second, split) triple: 7 x 7 x 41 = 2009 rows for width 40.
        const int sh = int(std::size(alphas) * std::size(alphas)) * splits;
        std::vector<uint32_t> source;
        for (uint32_t first : alphas)
            for (uint32_t second : alphas)
                for (int split = 0; split < splits; ++split)
                    for (int i = 0; i < sw; ++i)
                        source.push_back(((i < split ? first : second) << 24) | (rng() & 0xFFFFFF));
        for (int setup = 1; setup < 7; ++setup)
            for (float alpha : {1.0f, 0.5f})
                for (int x : {0, 3})
                {
                    const ModeSetup& m = modeSetups[setup];
                    auto image = MakeImage(sw, sh, source, m.hasAlpha, m.hasColorKey);
                    // Leaves room for x = 3 plus one untouched column on the right.
                    const int tw = sw + 4;
                    const std::vector<uint32_t> start = GraphicsTest::RandomPixels(rng, size_t(tw) * sh);
                    DrawSettings settings;
                    ColorF tint = m.tint;
                    tint.a = alpha;
                    settings.SetImageColor(tint);
                    const Oracle oracle{m.mode,
                                        int(alpha * 255.0f),
                                        {int(tint.b * 255.0f), int(tint.g * 255.0f), int(tint.r * 255.0f)}};
                    std::vector<uint32_t> expected = start;
                    for (int y = 0; y < sh; ++y)
                        for (int i = 0; i < sw; ++i)
                        {
                            uint32_t& e = expected[size_t(y) * tw + x + i];
                            e = oracle(source[size_t(y) * sw + i], e);
                        }
                    for (BlitPath path : SupportedPaths())
                    {
                        const UsePath use(path);
                        std::vector<uint32_t> target = start;
                        BlitImage(image.get(), x, 0, BlitTarget{target.data(), tw, sh}, settings);
                        ASSERT_EQ(expected, target) << "mode " << m.mode << " alpha " << alpha << " width " << sw
                                                    << " at " << x << " " << PathName(path);
                    }
                }
    }
}

// Pictures made of runs, as drawn art is: long kept and copied stretches with soft pixels between
// them, every run length from 1 to 40, at odd and even widths (the steps' ragged last step among
// them) including a 27 x 36 sprite, drawn inside the target and across its left and right edges, on
// every path against the table. Each kept or copied run may hold any alpha of its class, so the
// tests of whole runs must look at every pixel's alpha, not at one of them.
TEST(BlitImageTest, EveryPathMatchesTheTableOnPicturesOfRuns)
{
    std::mt19937 rng(4321);
    // Kind 0 gives alpha 0..15 (skipped by mode 3), kind 1 gives 240..255 (copied) and kind 2
    // gives 16..239 (mixed). Runs are 1 to 40 long, and the last is cut to fit w x h.
    auto runPixels = [&](int w, int h) {
        std::vector<uint32_t> pixels;
        while (pixels.size() < size_t(w) * h)
        {
            const int kind = int(rng() % 3), length = 1 + int(rng() % 40);
            for (int i = 0; i < length; ++i)
            {
                const uint32_t a = kind == 0 ? rng() % 16 : kind == 1 ? 240 + rng() % 16 : 16 + rng() % 224;
                pixels.push_back((a << 24) | (rng() & 0xFFFFFF));
            }
        }
        pixels.resize(size_t(w) * h);
        return pixels;
    };
    struct Size
    {
        int w, h;
    };
    // Widths sit either side of 16, 32 and 64, with odd sizes between, plus a 27 x 36 sprite.
    const Size sizes[] = {{1, 3},   {3, 5},  {4, 4},  {7, 6},  {9, 5},  {15, 4}, {16, 4}, {17, 4},
                          {27, 36}, {31, 6}, {32, 6}, {33, 6}, {47, 5}, {64, 4}, {101, 9}};
    for (const Size size : sizes)
        for (float alpha : {1.0f, 0.5f})
        {
            const std::vector<uint32_t> source = runPixels(size.w, size.h);
            // Alpha without a colour key selects mode 3, which is why the oracle is built for mode
            // 3.
            auto image = MakeImage(size.w, size.h, source, true, false);
            const int tw = size.w + 12, th = size.h + 2;
            const std::vector<uint32_t> start = GraphicsTest::RandomPixels(rng, size_t(tw) * th);
            DrawSettings settings;
            // Only the alpha changes, so the tint stays white and the oracle's T is 255.
            settings.SetImageAlpha(alpha);
            const Oracle oracle{3, int(alpha * 255.0f), {255, 255, 255}};
            // Inside, across the left edge, across the right edge.
            for (const int x : {5, -size.w / 2 - 1, tw - size.w / 2})
            {
                std::vector<uint32_t> expected = start;
                for (int y = 0; y < size.h; ++y)
                    for (int i = 0; i < size.w; ++i)
                        if (x + i >= 0 && x + i < tw)
                        {
                            // Row y + 1, since the picture is drawn at row 1 inside a target two
                            // rows taller.
                            uint32_t& e = expected[size_t(y + 1) * tw + size_t(x + i)];
                            e = oracle(source[size_t(y) * size.w + i], e);
                        }
                for (BlitPath path : SupportedPaths())
                {
                    const UsePath use(path);
                    std::vector<uint32_t> target = start;
                    BlitImage(image.get(), x, 1, BlitTarget{target.data(), tw, th}, settings);
                    ASSERT_EQ(expected, target)
                        << size.w << " x " << size.h << " at " << x << ", alpha " << alpha << " " << PathName(path);
                }
            }
        }
}

// Worked values of the table, each naming the rule it pins.
struct PixelCase
{
    const char* rule;
    bool hasAlpha;
    ColorF imageColor;
    // Pixels are written as 0xAARRGGBB, alpha in the top byte.
    uint32_t source, target, expected;
};

void PrintTo(const PixelCase& c, std::ostream* os)
{
    *os << c.rule;
}

class BlitPixelTest : public ::testing::TestWithParam<PixelCase>
{};

TEST_P(BlitPixelTest, GivesTheWorkedValue)
{
    const PixelCase c = GetParam();
    for (BlitPath path : SupportedPaths())
    {
        const UsePath use(path);
        // Five identical pixels so the vector loop and its tail both see the case.
        auto image = MakeImage(5, 1, std::vector<uint32_t>(5, c.source), c.hasAlpha);
        // Drawn from column 1, so the loop below checks columns 1 to 5 only.
        std::vector<uint32_t> target(6, c.target);
        DrawSettings settings;
        settings.SetImageColor(c.imageColor);
        BlitImage(image.get(), 1, 0, BlitTarget{target.data(), 6, 1}, settings);
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(c.expected, target[size_t(i)]) << c.rule << " (" << PathName(path) << ")";
    }
}

// Each row is drawn over five equal pixels. For example, "alpha 16 blends" gives 0 + 16 x 255 /
// 255 = 16 in red, and "alpha 239 blends" gives 239 in green. "Alpha 10 is drawn" under global
// alpha 0.5 gives 255 x 127 x 10 / 65535 = 4 per channel.
INSTANTIATE_TEST_SUITE_P(
    Table, BlitPixelTest,
    ::testing::Values(
        // rule                                 alpha  imageColor            source       target       expected
        PixelCase{"mode 3: alpha 10 is skipped", true, ColorF(1, 1, 1, 1), 0x0AFFFFFFu, 0x11223344u, 0x11223344u},
        PixelCase{"mode 3: alpha 250 copied with it", true, ColorF(1, 1, 1, 1), 0xFA102030u, 0x11223344u, 0xFA102030u},
        PixelCase{"mode 3: alpha 16 blends", true, ColorF(1, 1, 1, 1), 0x10FF0000u, 0x00000000u, 0xFF100000u},
        PixelCase{"mode 3: alpha 239 blends", true, ColorF(1, 1, 1, 1), 0xEF00FF00u, 0x00000000u, 0xFF00EF00u},
        // 200 + 100 x (0 - 200) / 255 = 200 - 78 (toward zero, not -79)
        PixelCase{"mode 3: truncates toward zero", true, ColorF(1, 1, 1, 1), 0x64000000u, 0x00C8C8C8u, 0xFF7A7A7Au},
        // k = 127 x 255 = 32385; 32385 x 255 / 65535 = 126 (65025 would give 127)
        PixelCase{"mode 3 global: divisor 65535", true, ColorF(1, 1, 1, 0.5f), 0xFFFFFFFFu, 0x00000000u, 0xFF7E7E7Eu},
        PixelCase{"mode 3 global: alpha 10 is drawn", true, ColorF(1, 1, 1, 0.5f), 0x0AFFFFFFu, 0x00000000u,
                  0xFF040404u},
        // 100 + (200 - 100) x 127 / 255 = 149
        PixelCase{"mode 1 global: half mix", false, ColorF(1, 1, 1, 0.5f), 0x00C8C8C8u, 0x00646464u, 0xFF959595u},
        PixelCase{"mode 1: alpha bytes copied", false, ColorF(1, 1, 1, 1), 0x12345678u, 0xFFFFFFFFu, 0x12345678u},
        // 127 x 200 / 255 = 99
        PixelCase{"mode 4: tint", false, ColorF(0.5f, 0.5f, 0.5f, 1), 0x00C8C8C8u, 0u, 0xFF636363u},
        PixelCase{"mode 6: alpha 255 takes the tint", true, ColorF(0.5f, 1, 1, 1), 0xFFC8FFFFu, 0u, 0xFF63FFFFu},
        PixelCase{"mode 6: alpha 0 leaves", true, ColorF(0.5f, 1, 1, 1), 0x00C8FFFFu, 0x01020304u, 0x01020304u}));

TEST(BlitImageTest, ModeChoice)
{
    // A 4 x 4 target; the choice depends on whether the picture covers it exactly.
    std::vector<uint32_t> target(4 * 4);
    const BlitTarget t{target.data(), 4, 4};
    DrawSettings blend, noBlend;
    noBlend.SetAlphaBlending(false);
    // Same pixels, but only `alphaImage` has alpha, which decides between the copy and per-pixel
    // modes.
    auto alphaImage = GraphicsTest::FilledImage(4, 4, 0x80FFFFFFu, true);
    auto opaqueImage = GraphicsTest::FilledImage(4, 4, 0x80FFFFFFu, false);
    auto small = GraphicsTest::FilledImage(2, 2, 0x80FFFFFFu, false);
    EXPECT_EQ(0, ChooseBlitMode(opaqueImage.get(), 0, 0, t, blend));
    EXPECT_EQ(1, ChooseBlitMode(opaqueImage.get(), 1, 0, t, blend)) << "moved: rows";
    EXPECT_EQ(1, ChooseBlitMode(small.get(), 0, 0, t, blend)) << "smaller than the target";
    // With blending off, the picture's alpha is ignored and an exact cover is still a whole copy.
    EXPECT_EQ(0, ChooseBlitMode(alphaImage.get(), 0, 0, t, noBlend)) << "alpha image, blending off: copied";
    DrawSettings clipped;
    clipped.SetClipRect(Rect<int>(0, 0, 3, 4));
    EXPECT_EQ(1, ChooseBlitMode(opaqueImage.get(), 0, 0, t, clipped)) << "clipped: rows";
    EXPECT_EQ(3, ChooseBlitMode(alphaImage.get(), 0, 0, t, blend));
    DrawSettings transparent;
    transparent.SetImageColor(ColorF(1, 1, 1, 0));
    // Image alpha 0 selects no mode (-1), and `BlitImage` then reports 1, as it does for a null or
    // empty picture.
    EXPECT_EQ(-1, ChooseBlitMode(alphaImage.get(), 0, 0, t, transparent));
    EXPECT_EQ(1, BlitImage(alphaImage.get(), 0, 0, t, transparent)) << "A = 0 draws nothing";
    EXPECT_EQ(1, BlitImage(nullptr, 0, 0, t, blend));
    Image empty;
    EXPECT_EQ(1, BlitImage(&empty, 0, 0, t, blend)) << "a missing picture draws nothing";
}

TEST(BlitImageTest, WholeTargetCopyWithHalfAlphaMixes)
{
    // Mode 0's whole-target copy still mixes when A is 127: 100 + 100 x 127 / 255 = 149 = 0x95,
    // with alpha 0xFF.
    auto image = GraphicsTest::FilledImage(3, 2, 0x00C8C8C8u, false);
    std::vector<uint32_t> target(6, 0x00646464u);
    DrawSettings settings;
    settings.SetImageAlpha(0.5f);
    ASSERT_EQ(0, ChooseBlitMode(image.get(), 0, 0, BlitTarget{target.data(), 3, 2}, settings));
    BlitImage(image.get(), 0, 0, BlitTarget{target.data(), 3, 2}, settings);
    EXPECT_EQ(std::vector<uint32_t>(6, 0xFF959595u), target);
}

// Source rectangles, clip rectangles and positions off the target, on a 40 x 3 picture whose
// pixel is its column number.
struct RectCase
{
    const char* what;
    int x, y;
    Rect<int> clip;
    // When false, `source` is not set and the whole picture is drawn.
    bool useSource;
    Rect<int> source;
    // Expected: target columns [from, to) of row 0 hold picture columns starting at firstColumn.
    int from, to, firstColumn;
};

void PrintTo(const RectCase& c, std::ostream* os)
{
    *os << c.what;
}

class BlitRectTest : public ::testing::TestWithParam<RectCase>
{};

TEST_P(BlitRectTest, DrawsTheRightColumns)
{
    const RectCase c = GetParam();
    std::vector<uint32_t> pixels(40 * 3);
    // Column n holds n + 1, never 0, so a drawn pixel always differs from the cleared target.
    for (int i = 0; i < 40 * 3; ++i)
        pixels[size_t(i)] = 0xFF000000u | uint32_t(i % 40 + 1);
    auto image = MakeImage(40, 3, pixels, false);
    // 50 wide, so the 40-column picture can be placed with room on both sides.
    std::vector<uint32_t> target(50 * 3, 0u);
    DrawSettings settings;
    settings.SetClipRect(c.clip);
    if (c.useSource)
        settings.SetSourceRect(c.source);
    BlitImage(image.get(), c.x, c.y, BlitTarget{target.data(), 50, 3}, settings);
    for (int x = 0; x < 50; ++x)
    {
        // Target column `from` must hold picture column `firstColumn`, and each following column
        // the next picture column.
        const uint32_t expected =
            (x >= c.from && x < c.to) ? 0xFF000000u | uint32_t(c.firstColumn + x - c.from + 1) : 0u;
        EXPECT_EQ(expected, target[size_t(x)]) << c.what << " at column " << x;
    }
}

// Starts at -2^30 with width INT_MAX, so its right end is 1073741823: far past any target without
// overflowing int.
const Rect<int> noClip(-1073741824, -1073741824, 2147483647, 2147483647);

// "source rect left of the picture" cuts its five columns before column 0 and shifts the draw to
// target column 5. "Past the picture" keeps only columns 30 to 39. "Below the target" draws
// nothing on row 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlitRectTest,
    ::testing::Values(RectCase{"whole picture", 5, 0, noClip, false, {}, 5, 45, 0},
                      RectCase{"source rect at (16, 0), width 16", 3, 0, noClip, true, {16, 0, 16, 3}, 3, 19, 16},
                      RectCase{"left of the target", -10, 0, noClip, false, {}, 0, 30, 10},
                      RectCase{"past the right edge", 30, 0, noClip, false, {}, 30, 50, 0},
                      RectCase{"clip rectangle", 0, 0, Rect<int>(4, 0, 6, 3), false, {}, 4, 10, 4},
                      RectCase{"source rect past the picture", 0, 0, noClip, true, {30, 0, 20, 3}, 0, 10, 30},
                      RectCase{"source rect left of the picture", 0, 0, noClip, true, {-5, 0, 10, 3}, 5, 10, 0},
                      RectCase{"below the target", 0, 3, noClip, false, {}, 0, 0, 0}));

// Stretched blits on a 4 x 2 picture whose pixel encodes its position.
uint32_t At(int x, int y)
{
    // Every position gets a distinct nonzero value, so each output pixel shows which source pixel
    // it sampled.
    return 0xFF000000u | uint32_t(y * 16 + x + 1);
}

// Row-major 4 x 2; opaque unless asked otherwise.
std::unique_ptr<Image> Grid4x2(bool hasAlpha = false)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.push_back(At(x, y));
    return MakeImage(4, 2, pixels, hasAlpha);
}

// Each output pixel samples source x = (px - dest.x) x src.width / dest.width + src.x, truncated.
// Doubling 4 to 8 maps px 3 to 3 x 4 / 8 = 1. Shrinking to 2 maps px 1 to 2. Mirroring reflects
// within the source rectangle: px 0 of source (2, 0, 2, 1) samples 2, then maps to 2 + (3 - 2) =
// 3.
TEST(BlitStretchedImageTest, SamplesByIntegerDivisionAndMirrors)
{
    auto image = Grid4x2();
    struct Case
    {
        const char* what;
        Rect<int> dest;
        int mirror;
        bool useSource;
        Rect<int> source;
        // expected source pixel (x, y) for each destination pixel, row by row
        std::vector<std::pair<int, int>> samples;
    } cases[] = {
        {"2x up", {0, 0, 8, 1}, 0, false, {}, {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}, {3, 0}}},
        {"down to 2 x 1", {0, 0, 2, 1}, 0, false, {}, {{0, 0}, {2, 0}}},
        {"same size, mirror left-right",
         {0, 0, 4, 2},
         1,
         false,
         {},
         {{3, 0}, {2, 0}, {1, 0}, {0, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}},
        {"same size, mirror top-bottom",
         {0, 0, 4, 2},
         2,
         false,
         {},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"source rect (2, 0, 2, 1) mirrored stays inside it", {0, 0, 2, 1}, 1, true, {2, 0, 2, 1}, {{3, 0}, {2, 0}}},
        {"source rect 3x across 6",
         {0, 0, 6, 1},
         0,
         true,
         {1, 1, 2, 1},
         {{1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {2, 1}}},
    };
    for (const Case& c : cases)
    {
        // The target is exactly the destination's size, so its pixel i follows `samples[i]`.
        std::vector<uint32_t> target(size_t(c.dest.width) * c.dest.height, 0u);
        DrawSettings settings;
        settings.SetMirror(c.mirror);
        if (c.useSource)
            settings.SetSourceRect(c.source);
        // 0 reports that something was drawn.
        ASSERT_EQ(0, BlitStretchedImage(image.get(), c.dest, BlitTarget{target.data(), c.dest.width, c.dest.height},
                                        settings))
            << c.what;
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_EQ(At(c.samples[i].first, c.samples[i].second), target[i]) << c.what << " pixel " << i;
    }
}

TEST(BlitStretchedImageTest, TintBlendClipAndNothingCases)
{
    // Alpha 0x80, red 200, green 100, blue 50.
    auto image = GraphicsTest::FilledImage(2, 2, 0x80C86432u, true);
    std::vector<uint32_t> target(4 * 4, 0xFF000000u);
    const BlitTarget t{target.data(), 4, 4};
    DrawSettings settings;
    settings.SetAlphaBlending(false);
    settings.SetImageColor(ColorF(128 / 255.0f, 1, 1, 1));  // packs as 0xFF80FFFF
    // Keeps columns 0 to 2 only.
    settings.SetClipRect(Rect<int>(0, 0, 3, 4));
    // Not a same-size draw (2 x 2 into 4 x 4), so the stretched loop runs.
    ASSERT_EQ(0, BlitStretchedImage(image.get(), Rect<int>(0, 0, 4, 4), t, settings));
    // red 200 x (128 + 1) >> 8 = 100; others x 256 >> 8 unchanged; not blended: replaces
    EXPECT_EQ(0x80646432u, target[0]);
    EXPECT_EQ(0xFF000000u, target[3]) << "column 3 lies outside the clip rectangle";

    DrawSettings blended;
    std::fill(target.begin(), target.end(), 0xFF000000u);
    BlitStretchedImage(image.get(), Rect<int>(0, 0, 4, 4), t, blended);
    // Default settings blend with `BlendPixel`; pixel 5 is row 1, column 1, inside the stretched
    // picture.
    EXPECT_EQ(BlendPixel(0x80C86432u, 0xFF000000u), target[5]);

    DrawSettings black;
    black.SetImageColor(ColorF(0, 0, 0, 0));
    // An image colour that packs to 0 draws nothing and reports 1, like a null picture, an empty
    // one or a zero-width destination below.
    EXPECT_EQ(1, BlitStretchedImage(image.get(), Rect<int>(0, 0, 4, 4), t, black));
    EXPECT_EQ(1, BlitStretchedImage(nullptr, Rect<int>(0, 0, 4, 4), t, blended));
    Image empty;
    EXPECT_EQ(1, BlitStretchedImage(&empty, Rect<int>(0, 0, 4, 4), t, blended));
    EXPECT_EQ(1, BlitStretchedImage(image.get(), Rect<int>(0, 0, 0, 4), t, blended));
}

TEST(BlitStretchedImageTest, SameSizeWithoutMirrorIsTheStraightBlit)
{
    // The straight blit's opaque per-pixel loop skips alpha 10; the stretched loop would blend it.
    auto image = GraphicsTest::FilledImage(2, 2, 0x0AFFFFFFu, true);
    std::vector<uint32_t> target(4, 0xFF000000u);
    DrawSettings settings;
    // Same size and no mirror hands the draw to the straight blit, which skips alpha 10, so the
    // target stays black.
    EXPECT_EQ(0, BlitStretchedImage(image.get(), Rect<int>(0, 0, 2, 2), BlitTarget{target.data(), 2, 2}, settings));
    EXPECT_EQ(std::vector<uint32_t>(4, 0xFF000000u), target);
}

TEST(PackAndBlendTest, PackTruncatesAndBlendUsesAlphaPlusOne)
{
    // Packed as 0xAARRGGBB.
    EXPECT_EQ(0xFFFFFFFFu, PackColor(ColorF(1, 1, 1, 1)));
    // 0.5 x 255 = 127.5 truncates to 127.
    EXPECT_EQ(0x7F7F7F7Fu, PackColor(ColorF(0.5f, 0.5f, 0.5f, 0.5f)));
    // Red 2.0 clamps to 255 and green -1 clamps to 0.
    EXPECT_EQ(0x00FF0000u, PackColor(ColorF(2.0f, -1.0f, 0.0f, 0.0f))) << "clamped";
    // Source alpha 0 leaves the target whole, alpha byte included.
    EXPECT_EQ(0x11223344u, BlendPixel(0x00FFFFFFu, 0x11223344u));
    // Source alpha 255 replaces the target whole.
    EXPECT_EQ(0xFF102030u, BlendPixel(0xFF102030u, 0x11223344u));
    // colour: (255 x 129 + 0 x 127) >> 8 = 128; alpha blends too: (128 x 129) >> 8 = 64
    EXPECT_EQ(0x40808080u, BlendPixel(0x80FFFFFFu, 0x00000000u));
}

}

namespace {

// Stretched blit, pixel by pixel from its rule, as the oracle for random cases.
void StretchOracle(const Image& image, const Rect<int>& dest, std::vector<uint32_t>& target, int tw, int th,
                   const DrawSettings& settings)
{
    // Flag bit 1 selects the settings' source rectangle; without it the whole picture is sampled.
    const Rect<int> src =
        (settings.flags & 1) ? settings.sourceRect : Rect<int>(0, 0, image.GetWidth(), image.GetHeight());
    // 0xFFFFFFFF means no tint, so pixels go through unscaled.
    const uint32_t P = PackColor(settings.imageColor);
    // Blending needs both an alpha picture and flag bit 2; otherwise pixels replace the target.
    const bool blended = image.HasAlpha() && (settings.flags & 2);
    const Rect<int>& clip = settings.clipRect;
    // Only target pixels inside both the destination and the target are visited.
    for (int py = std::max(0, dest.y); py < std::min(th, dest.y + dest.height); ++py)
        for (int px = std::max(0, dest.x); px < std::min(tw, dest.x + dest.width); ++px)
        {
            // Widened to 64 bits because clip.x + clip.width can exceed int for very wide clip
            // rectangles.
            if (px < clip.x || py < clip.y || int64_t(px) >= int64_t(clip.x) + clip.width ||
                int64_t(py) >= int64_t(clip.y) + clip.height)
                continue;
            // Integer-division sampling, as in the worked cases above.
            int sx = (px - dest.x) * src.width / dest.width + src.x;
            int sy = (py - dest.y) * src.height / dest.height + src.y;
            // Bit 4 mirrors left-right and bit 8 top-bottom, both within the source rectangle.
            if (settings.flags & 4)
                sx = src.x + (src.x + src.width - 1 - sx);
            if (settings.flags & 8)
                sy = src.y + (src.y + src.height - 1 - sy);
            uint32_t p = image.GetPixel(sx, sy);
            if (P != 0xFFFFFFFFu)
            {
                uint32_t m = 0;
                for (int b = 0; b < 4; ++b)
                    m |= ((((p >> (8 * b)) & 0xFF) * (((P >> (8 * b)) & 0xFF) + 1)) >> 8) << (8 * b);
                p = m;
            }
            uint32_t& d = target[size_t(py) * tw + px];
            d = blended ? BlendPixel(p, d) : p;
        }
}

// The stretched blit of image into dest on a tw x th target that starts as start, on every path,
// against the oracle; what names the case in a failure.
void ExpectStretchOnEveryPath(const Image& image, const Rect<int>& dest, const std::vector<uint32_t>& start, int tw,
                              int th, const DrawSettings& settings, const std::string& what)
{
    std::vector<uint32_t> expected = start;
    // A colour that packs to 0 draws nothing, so the expected buffer stays `start`.
    if (PackColor(settings.imageColor) != 0)
        StretchOracle(image, dest, expected, tw, th, settings);
    for (BlitPath path : SupportedPaths())
    {
        const UsePath use(path);
        std::vector<uint32_t> target = start;
        BlitStretchedImage(&image, dest, BlitTarget{target.data(), tw, th}, settings);
        ASSERT_EQ(expected, target) << what << ", " << PathName(path);
    }
}

}

TEST(BlitStretchedImageTest, BothPathsMatchTheRuleOnRandomStretches)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 400; ++round)
    {
        const int sw = 1 + int(rng() % 9), sh = 1 + int(rng() % 7), tw = 17, th = 13;
        // About three pictures in four have alpha.
        auto image = MakeImage(sw, sh, GraphicsTest::RandomPixels(rng, size_t(sw) * sh), rng() % 4 != 0);
        DrawSettings settings;
        // 0 to 3 cover no mirror, each single mirror and both.
        settings.SetMirror(int(rng() % 4));
        settings.SetAlphaBlending(rng() % 3 != 0);
        const float tints[] = {1.0f, 0.5f, 0.0f, 0.9f};
        // Alpha is 1.0 or 0.5, and blue stays 1.
        settings.SetImageColor(ColorF(tints[rng() % 4], tints[rng() % 4], 1.0f, tints[rng() % 2]));
        if (rng() % 3 == 0)
            settings.SetSourceRect(
                Rect<int>(int(rng() % sw), int(rng() % sh), 1 + int(rng() % sw), 1 + int(rng() % sh)));
        // The destination may start up to 4 columns left of and 3 rows above the target.
        const Rect<int> dest(int(rng() % 20) - 4, int(rng() % 16) - 3, 1 + int(rng() % 19), 1 + int(rng() % 14));
        if ((settings.flags & 12) == 0 && settings.sourceRect.width == dest.width &&
            settings.sourceRect.height == dest.height)
            continue;  // the straight blit, tested above
        const std::vector<uint32_t> start = GraphicsTest::RandomPixels(rng, size_t(tw) * th);
        const Rect<int> src = (settings.flags & 1) ? settings.sourceRect : Rect<int>(0, 0, sw, sh);
        // An unmirrored same-size draw goes to the straight blit, whose results differ from this
        // oracle.
        if ((settings.flags & 12) == 0 && src.width == dest.width && src.height == dest.height)
            continue;
        ASSERT_NO_FATAL_FAILURE(
            ExpectStretchOnEveryPath(*image, dest, start, tw, th, settings, "round " + std::to_string(round)));
    }
}

// Wider stretches: pictures from a little over eight pixels wide, shrunk to a third up to stretched
// tenfold, so that rows run in groups of neighbouring pixels of various lengths and end in every
// remainder, with the last source columns at the picture's right edge, mirrored, clipped, from
// source rectangles, with rows repeated, in every mode. Each round prints its seed.
TEST(BlitStretchedImageTest, WideStretchesMatchTheRuleOnEveryPath)
{
    // 150 columns leave room for tenfold stretches.
    constexpr int tw = 150, th = 20;
    for (uint32_t seed = 1; seed <= 400; ++seed)
    {
        std::mt19937 rng(seed);
        // Widths 8 to 63.
        const int sw = 8 + int(rng() % 56), sh = 1 + int(rng() % 9);
        auto image = MakeImage(sw, sh, GraphicsTest::RandomPixels(rng, size_t(sw) * sh), rng() % 4 != 0);
        DrawSettings settings;
        settings.SetMirror(int(rng() % 4));
        settings.SetAlphaBlending(rng() % 3 != 0);
        const float tints[] = {1.0f, 0.5f, 0.0f, 0.9f};
        const bool tinted = rng() % 2 == 0;
        settings.SetImageColor(tinted ? ColorF(tints[rng() % 4], tints[rng() % 4], 1.0f, tints[rng() % 2])
                                      : ColorF(1, 1, 1, 1));
        Rect<int> src(0, 0, sw, sh);
        if (rng() % 3 == 0)
        {
            // Mostly inside the picture; now and then past its right edge.
            src.x = int(rng() % unsigned(sw));
            // One time in four the width may run up to four columns past the picture's right edge.
            src.width = 1 + int(rng() % unsigned(sw - src.x + (rng() % 4 == 0 ? 4 : 0)));
            src.y = int(rng() % unsigned(sh));
            src.height = 1 + int(rng() % unsigned(sh - src.y));
            settings.SetSourceRect(src);
        }
        // Scales the source width by 0.1 to 3.0 and jitters it by -2..2, with 1 as the floor.
        // Source width 9 at factor 25 gives 22, so 20 to 24.
        const int width = std::max(1, src.width * int(1 + rng() % 30) / 10 + int(rng() % 5) - 2);
        // Heights up to 24 can overrun the 20-row target.
        const Rect<int> dest(int(rng() % 24) - 8, int(rng() % 6) - 2, width, 1 + int(rng() % 24));
        if (rng() % 4 == 0)
            settings.SetClipRect(Rect<int>(int(rng() % 20), 1, 60 + int(rng() % 80), th - 2));
        // Same-size unmirrored draws take the straight blit, which is tested above.
        if ((settings.flags & DrawMirrorMask) == 0 && src.width == dest.width && src.height == dest.height)
            continue;  // the straight blit
        const std::vector<uint32_t> start = GraphicsTest::RandomPixels(rng, size_t(tw) * th);
        ASSERT_NO_FATAL_FAILURE(ExpectStretchOnEveryPath(
            *image, dest, start, tw, th, settings,
            "seed " + std::to_string(seed) + ", " + std::to_string(sw) + " x " + std::to_string(sh) + " to " +
                std::to_string(dest.width) + " x " + std::to_string(dest.height)));
    }
}

// A run draws what BlitImage draws item by item with the item's source rectangle: across the
// edges and the clip, with a missing picture, under every kind of settings, on every path.
TEST(BlitImageRunTest, DrawsWhatBlitImageDrawsItemByItem)
{
    std::mt19937 rng(7);
    auto sheet = MakeImage(40, 12, GraphicsTest::RandomPixels(rng, 40 * 12));
    auto keyed = MakeImage(40, 12, GraphicsTest::RandomPixels(rng, 40 * 12), true, true);
    auto opaque = MakeImage(40, 12, GraphicsTest::RandomPixels(rng, 40 * 12), false);
    // Covers every edge case named, a null picture and a keyed picture, so one run mixes modes.
    const std::vector<BlitItem> items = {
        {sheet.get(), {0, 0, 5, 12}, -3, 2},  // across the left edge
        {sheet.get(), {5, 0, 5, 12}, 2, -4},  // across the top
        {keyed.get(), {10, 2, 9, 8}, 7, 3},    {nullptr, {0, 0, 5, 12}, 12, 3},
        {opaque.get(), {36, 0, 8, 12}, 20, 5},  // source past the picture's right edge
        {sheet.get(), {-2, 0, 6, 12}, 27, 9},  // source left of the picture
        {sheet.get(), {0, 0, 5, 12}, 60, 0},  // outside
        {sheet.get(), {0, 0, 40, 12}, 25, 10},  // across the right edge and the bottom
    };
    struct SettingsCase
    {
        const char* what;
        float alpha, red;
        bool blend, clip;
    } cases[] = {{"plain copy", 1.0f, 1.0f, false, false},       {"blended", 1.0f, 1.0f, true, false},
                 {"half alpha", 0.5f, 1.0f, true, false},        {"tinted", 1.0f, 0.4f, true, false},
                 {"tinted, no blend", 0.7f, 0.4f, false, false}, {"clipped", 1.0f, 1.0f, true, true},
                 {"alpha zero", 0.0f, 1.0f, true, false}};
    const std::vector<uint32_t> background = GraphicsTest::RandomPixels(rng, 48 * 20);
    for (BlitPath path : SupportedPaths())
        for (const SettingsCase& c : cases)
        {
            UsePath use(path);
            DrawSettings settings;
            // Assigned directly, and also passed to `BlitImageRun` as its own argument below.
            settings.imageColor = ColorF(c.red, 1.0f, 1.0f, c.alpha);
            settings.SetAlphaBlending(c.blend);
            if (c.clip)
                settings.SetClipRect(Rect<int>(4, 3, 30, 10));
            std::vector<uint32_t> expected = background, actual = background;
            // A null item counts as drawing nothing, matching what the run must report for it.
            int lastExpected = DrawNothing;
            bool anyExpected = false;
            for (const BlitItem& item : items)
            {
                DrawSettings one = settings;
                // Each item draws with its own source rectangle over the shared settings, item by
                // item, into `expected`.
                one.SetSourceRect(item.source);
                lastExpected =
                    item.image ? BlitImage(item.image, item.x, item.y, {expected.data(), 48, 20}, one) : DrawNothing;
                // True once any item drew; the run's `any` must match.
                anyExpected = anyExpected || lastExpected == DrawDone;
            }
            // The profile counter must rise by one per item, including the null and off-target
            // items, so the run reports each item as one `BlitImage` call.
            const int callsBefore = GetBlitImageProfileCounter().GetCalls();
            bool any = false;
            // Returns the last item's result and sets `any` if any item drew.
            const int last =
                BlitImageRun(items.data(), items.size(), {actual.data(), 48, 20}, settings, settings.imageColor, any);
            EXPECT_EQ(int(items.size()), GetBlitImageProfileCounter().GetCalls() - callsBefore) << c.what;
            EXPECT_EQ(expected, actual) << c.what << ", " << PathName(path);
            EXPECT_EQ(lastExpected, last) << c.what;
            EXPECT_EQ(anyExpected, any) << c.what;
        }
}
