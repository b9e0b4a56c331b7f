#include "Graphics/Blitter.h"
#include "Platform/System/Profiler.h"
#include "Graphics/Image.h"
#include <algorithm>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TAVRIN_BLIT_AVX2 1
#define TAVRIN_AVX2 __attribute__((target("avx2")))
#endif
#if defined(__GNUC__)
#define TAVRIN_BLIT_INLINE inline __attribute__((always_inline))
// A row loop in a function of its own that starts on a cache line: how fast a loop runs depends on
// where it falls within the lines (up to a tenth on Zen), which code elsewhere in the unity build
// would otherwise move.
#define TAVRIN_BLIT_LOOP __attribute__((noinline, aligned(64)))
#else
#define TAVRIN_BLIT_INLINE inline
#define TAVRIN_BLIT_LOOP
#endif

namespace Tavrin::Graphics {

namespace {

BlitPath BestPath()
{
#if defined(TAVRIN_BLIT_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return BlitPath::AVX2;
#endif
#if defined(__SSE2__)
    return BlitPath::SSE2;
#else
    return BlitPath::Portable;
#endif
}

const BlitPath bestPath = BestPath();
BlitPath activePath = bestPath;

#if defined(TAVRIN_BLIT_AVX2)
const bool hasAvx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();
#endif

// Clears the upper halves of the vector registers on CPUs that have them. Code elsewhere in the
// process (a library, the dynamic linker's state restore) may leave them dirty, and every legacy
// SSE instruction after that pays for a merge: the SSE loops run at half speed or worse.
inline void CleanUpperHalves()
{
#if defined(TAVRIN_BLIT_AVX2)
    if (hasAvx)
        __asm__ volatile("vzeroupper");
#endif
}

bool Vectorised()
{
    return activePath != BlitPath::Portable;
}

struct RowParams
{
    int alpha;  // global alpha A, 1..255
    int tint[3];  // T for blue, green, red
};

// The visible part of one blit: rows of width pixels, each row stride pixels after the one before.
struct BlitBlock
{
    uint32_t* target;
    const uint32_t* source;
    size_t targetStride, sourceStride;
    int width, rows;
};

using RowFunction = void (*)(uint32_t*, const uint32_t*, int, const RowParams&);
using BlockFunction = void (*)(const BlitBlock&, const RowParams&);

// Every row of a block through one row loop, chosen once per call. Blends under a global alpha read
// the target: the next target row is fetched while this one is blended, so its loads do not wait.
template <RowFunction Row, bool Prefetch>
void Rows(const BlitBlock& b, const RowParams& p)
{
    uint32_t* d = b.target;
    const uint32_t* s = b.source;
    for (int row = 0; row < b.rows; ++row, d += b.targetStride, s += b.sourceStride)
    {
#if defined(__SSE2__)
        if (Prefetch && row + 1 < b.rows)
            for (int i = 0; i < b.width; i += 16)
                _mm_prefetch(reinterpret_cast<const char*>(d + b.targetStride + i), _MM_HINT_T0);
#endif
        Row(d, s, b.width, p);
    }
}

struct Box
{
    int64_t left, top, right, bottom;  // half-open
    bool Empty() const { return right <= left || bottom <= top; }
};

Box Intersect(const Box& a, const Box& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Box ToBox(const Rect<int>& r)
{
    return {r.x, r.y, int64_t(r.x) + r.width, int64_t(r.y) + r.height};
}

inline int Channel(uint32_t p, int c)
{
    return int((p >> (c * 8)) & 0xFF);
}

// d + (s - d) x w / 255, truncated toward zero, on red, green and blue; alpha 255.
inline uint32_t Mix255(uint32_t d, uint32_t s, int w)
{
    uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c)
    {
        const int dc = Channel(d, c), sc = Channel(s, c);
        out |= uint32_t(dc + (sc - dc) * w / 255) << (c * 8);
    }
    return out;
}

// d + k x (s - d) / 65535 on red, green and blue; alpha 255.
inline uint32_t Mix65535(uint32_t d, uint32_t s, int k)
{
    uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c)
    {
        const int dc = Channel(d, c), sc = Channel(s, c);
        out |= uint32_t(dc + k * (sc - dc) / 65535) << (c * 8);
    }
    return out;
}

// T_c x s_c / 255 on red, green and blue; alpha 255.
inline uint32_t Tint(uint32_t s, const RowParams& p)
{
    uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c)
        out |= uint32_t(p.tint[c] * Channel(s, c) / 255) << (c * 8);
    return out;
}

// One row of an inner loop, portable form. Mode 0 never reaches here (whole-array copy).
template <int Mode, bool Opaque>
void RowPortable(uint32_t* d, const uint32_t* s, int n, const RowParams& p)
{
    const int A = p.alpha;
    for (int i = 0; i < n; ++i)
    {
        const uint32_t sp = s[i];
        const int a = int(sp >> 24);
        if constexpr (Mode == 1)
        {
            if constexpr (Opaque)
                d[i] = sp;
            else
                d[i] = Mix255(d[i], sp, A);
        }
        else if constexpr (Mode == 2)
        {
            if (a > 0)
                d[i] = Opaque ? sp : Mix255(d[i], sp, A);
        }
        else if constexpr (Mode == 3)
        {
            if constexpr (Opaque)
            {
                if (a >= 240)
                    d[i] = sp;
                else if (a >= 16)
                    d[i] = Mix255(d[i], sp, a);
            }
            else if (a > 0)
                d[i] = Mix65535(d[i], sp, A * a);
        }
        else if constexpr (Mode == 4 || Mode == 5)
        {
            if (Mode == 4 || a > 0)
                d[i] = Opaque ? Tint(sp, p) : Mix255(d[i], Tint(sp, p), A);
        }
        else if constexpr (Mode == 6)
        {
            if (a > 0)
            {
                const uint32_t t = Tint(sp, p);
                if constexpr (Opaque)
                    d[i] = a == 255 ? t : Mix255(d[i], t, a);
                else
                    d[i] = Mix65535(d[i], t, A * a);
            }
        }
    }
}

#if defined(__SSE2__)

// floor(x / 255) for any unsigned 16-bit lane: x x 0x8081 / 2^23 stays below the next integer.
inline __m128i Div255(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// d + (s - d) x w / 255 truncated toward zero, in 16-bit lanes (all values 0..255). With
// X = d(255 - w) + s w (at most 65025) that is floor(X / 255) when s >= d and ceil(X / 255) when s < d.
inline __m128i Lerp255(__m128i d, __m128i s, __m128i w)
{
    const __m128i x = _mm_add_epi16(_mm_mullo_epi16(d, _mm_xor_si128(w, _mm_set1_epi16(255))), _mm_mullo_epi16(s, w));
    const __m128i up = _mm_and_si128(_mm_cmpgt_epi16(d, s), _mm_set1_epi16(254));
    return Div255(_mm_add_epi16(x, up));
}

// d + (s - d) x k / 65535 truncated toward zero, in 16-bit lanes (k up to 65025).
inline __m128i Lerp65535(__m128i d, __m128i s, __m128i k)
{
    const __m128i diff = _mm_sub_epi16(s, d);
    const __m128i neg = _mm_cmpgt_epi16(_mm_setzero_si128(), diff);
    const __m128i absDiff = _mm_sub_epi16(_mm_xor_si128(diff, neg), neg);
    const __m128i productLo = _mm_mullo_epi16(absDiff, k), productHi = _mm_mulhi_epu16(absDiff, k);
    const __m128i one = _mm_set1_epi32(1);
    __m128i x0 = _mm_unpacklo_epi16(productLo, productHi), x1 = _mm_unpackhi_epi16(productLo, productHi);
    // floor(x / 65535) = (x + 1 + (x >> 16)) >> 16 for x below 2^24
    x0 = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x0, one), _mm_srli_epi32(x0, 16)), 16);
    x1 = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x1, one), _mm_srli_epi32(x1, 16)), 16);
    const __m128i q = _mm_packs_epi32(x0, x1);
    return _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(q, neg), neg));
}

// Each pixel's alpha spread over its four 16-bit lanes.
inline __m128i SpreadAlpha(__m128i px16)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

inline __m128i Select(__m128i mask, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128i OpaqueAlpha()
{
    return _mm_set1_epi32(int(0xFF000000u));
}

// The per-pixel alpha rule on four pixels: alpha 240 and up copies the source pixel, 16..239 mixes
// with weight alpha (result alpha 255), below 16 keeps the target; a mixed channel moves by
// q = floor(|s - d| x a / 255) = floor(|s - d| x (257a + 1) / 2^16), exact for |s - d| and a up to 255,
// toward the source, which is d + (s - d) x a / 255 truncated toward zero. The per-pixel values
// come worked out beforehand: weight 257a + 1 in both 16-bit halves of a drawn pixel and 0 on a
// kept one, copy all ones on copied pixels, opaque 0xFF000000 on mixed ones. The saturating steps
// never clip since q stays within |s - d|. On copied pixels q is all ones, which the clamps to
// |s - d| turn into the whole distance: the source itself.
inline __m128i AlphaMix4(__m128i s, __m128i d, __m128i weight, __m128i copy, __m128i opaque)
{
    const __m128i up = _mm_subs_epu8(s, d), down = _mm_subs_epu8(d, s);
    const __m128i distance = _mm_or_si128(up, down);
    // The high byte times the weight, over 2^16, in place: the top byte of floor(256 h w / 2^16).
    const __m128i highByte = _mm_set1_epi16(short(0xFF00));
    const __m128i low = _mm_mulhi_epu16(_mm_andnot_si128(highByte, distance), weight);
    const __m128i high = _mm_and_si128(_mm_mulhi_epu16(_mm_and_si128(distance, highByte), weight), highByte);
    const __m128i q = _mm_or_si128(_mm_or_si128(low, high), copy);
    const __m128i moved = _mm_subs_epu8(_mm_adds_epu8(d, _mm_min_epu8(q, up)), _mm_min_epu8(q, down));
    return _mm_or_si128(moved, opaque);
}

// floor(x x k / 65535) in 16-bit lanes, for x up to 255 and k up to 65025: with N = x k below 2^24 that
// is floor((N + floor(N / 2^16) + 1) / 2^16), the high half of N plus one where the low and high halves
// reach 65535 together.
inline __m128i MulDiv65535(__m128i x, __m128i k)
{
    const __m128i high = _mm_mulhi_epu16(x, k);
    const __m128i carry = _mm_cmpeq_epi16(_mm_adds_epu16(_mm_mullo_epi16(x, k), high), _mm_set1_epi16(-1));
    return _mm_sub_epi16(high, carry);
}

// Mode 3 under a global alpha on four pixels: d + (s - d) x k / 65535 truncated toward zero with
// k = A x a, alpha 255; pixels with alpha 0 keep the target. Each channel moves from the target by
// q = floor(|s - d| x k / 65535) toward the source. weight holds k in both 16-bit halves of a pixel,
// opaque 0xFF000000 on pixels with alpha above 0. The alpha byte moves too, but is then set to 255
// or, with k = 0, has not moved.
TAVRIN_BLIT_INLINE __m128i GlobalMixWeighted4(__m128i s, __m128i d, __m128i weight, __m128i opaque)
{
    const __m128i up = _mm_subs_epu8(s, d), down = _mm_subs_epu8(d, s);
    const __m128i distance = _mm_or_si128(up, down);
    const __m128i low = MulDiv65535(_mm_and_si128(distance, _mm_set1_epi16(0xFF)), weight);
    const __m128i high = MulDiv65535(_mm_srli_epi16(distance, 8), weight);
    const __m128i q = _mm_or_si128(low, _mm_slli_epi16(high, 8));
    const __m128i moved = _mm_subs_epu8(_mm_adds_epu8(d, _mm_min_epu8(q, up)), _mm_min_epu8(q, down));
    return _mm_or_si128(moved, opaque);
}

// The same with k and opaque worked out from alpha (s >> 24) and hidden (all ones where it is 0).
inline __m128i GlobalAlphaMix4(__m128i s, __m128i d, __m128i alpha, __m128i hidden, __m128i global16)
{
    const __m128i k = _mm_mullo_epi16(alpha, global16);  // A x a in the low half, 0 in the high one
    return GlobalMixWeighted4(s, d, _mm_or_si128(k, _mm_slli_epi32(k, 16)), _mm_andnot_si128(hidden, OpaqueAlpha()));
}

// GlobalAlphaMix4 on eight pixels, the alphas of both halves packed into one register so that
// k = A x a and the transparency test take one instruction for eight pixels.
TAVRIN_BLIT_INLINE void GlobalAlphaStep8(uint32_t* d, __m128i s0, __m128i s1, __m128i global16)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i a16 = _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
    const __m128i hidden16 = _mm_cmpeq_epi16(a16, zero);
    if (_mm_movemask_epi8(hidden16) == 0xFFFF)
        return;
    const __m128i k16 = _mm_mullo_epi16(a16, global16);
    const __m128i opaque16 = _mm_andnot_si128(hidden16, _mm_set1_epi16(short(0xFF00)));
    __m128i* d0 = reinterpret_cast<__m128i*>(d);
    __m128i* d1 = reinterpret_cast<__m128i*>(d + 4);
    _mm_storeu_si128(d0, GlobalMixWeighted4(s0, _mm_loadu_si128(d0), _mm_unpacklo_epi16(k16, k16),
                                            _mm_unpacklo_epi16(zero, opaque16)));
    _mm_storeu_si128(d1, GlobalMixWeighted4(s1, _mm_loadu_si128(d1), _mm_unpackhi_epi16(k16, k16),
                                            _mm_unpackhi_epi16(zero, opaque16)));
}

// The four pixels of s (tint applied when Tinted), weighted by w16 over d; alpha 255.
template <bool Tinted>
inline __m128i Blend4(__m128i d, __m128i s, __m128i tint16, __m128i wLo, __m128i wHi)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    if (Tinted)
    {
        sLo = Div255(_mm_mullo_epi16(sLo, tint16));
        sHi = Div255(_mm_mullo_epi16(sHi, tint16));
    }
    const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    const __m128i r = _mm_packus_epi16(Lerp255(dLo, sLo, wLo), Lerp255(dHi, sHi, wHi));
    return _mm_or_si128(r, OpaqueAlpha());
}

template <bool Tinted>
inline __m128i Tint4(__m128i s, __m128i tint16)
{
    if (!Tinted)
        return s;
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint16));
    const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint16));
    return _mm_or_si128(_mm_packus_epi16(lo, hi), OpaqueAlpha());
}

// Rows of every mode but the copies and mode 3 at A = 255 (AlphaBlockSSE2), four pixels at a time
// (mode 3 under a global alpha eight first); the tail goes through the portable row.
template <int Mode, bool Opaque>
void RowSSE2(uint32_t* d, const uint32_t* s, int n, const RowParams& p)
{
    constexpr bool Tinted = Mode >= 4;
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint16 = _mm_setr_epi16(short(p.tint[0]), short(p.tint[1]), short(p.tint[2]), 255, short(p.tint[0]),
                                          short(p.tint[1]), short(p.tint[2]), 255);
    const __m128i global16 = _mm_set1_epi16(short(p.alpha));
    // Mode 1: the per-pixel rule's mix with one weight, 257A + 1, on every pixel. Set here: the
    // stores below may alias p, so in the loop it would be read and spread again every step.
    const __m128i weight257 = _mm_set1_epi16(short(257 * p.alpha + 1));
    const __m128i full254 = _mm_set1_epi32(254);
    int i = 0;
    if constexpr (Mode == 3 && !Opaque)
        for (; i + 8 <= n; i += 8)
            GlobalAlphaStep8(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4)), global16);
    for (; i + 4 <= n; i += 4)
    {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        if constexpr (Mode == 1 && !Opaque)
        {
            _mm_storeu_si128(dp, AlphaMix4(sv, _mm_loadu_si128(dp), weight257, zero, OpaqueAlpha()));
            continue;
        }
        else if constexpr (Mode == 3 && !Opaque)
        {
            const __m128i alpha = _mm_srli_epi32(sv, 24);
            const __m128i hidden = _mm_cmpeq_epi32(alpha, zero);
            if (_mm_movemask_epi8(hidden) == 0xFFFF)
                continue;
            _mm_storeu_si128(dp, GlobalAlphaMix4(sv, _mm_loadu_si128(dp), alpha, hidden, global16));
            continue;
        }
        const __m128i alpha = _mm_srli_epi32(sv, 24);
        const __m128i visible = _mm_cmpgt_epi32(alpha, zero);
        if constexpr (Mode == 6 && Opaque)
        {
            if (_mm_movemask_epi8(visible) == 0)
                continue;
            const __m128i dv = _mm_loadu_si128(dp);
            const __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
            const __m128i mixed = Blend4<true>(dv, sv, tint16, SpreadAlpha(sLo), SpreadAlpha(sHi));
            const __m128i full = _mm_cmpgt_epi32(alpha, full254);
            const __m128i tinted = Tint4<true>(sv, tint16);
            _mm_storeu_si128(dp, Select(visible, Select(full, tinted, mixed), dv));
        }
        else if constexpr (!Opaque && (Mode == 3 || Mode == 6))
        {
            // k = A x a per pixel, divisor 65535.
            if (_mm_movemask_epi8(visible) == 0)
                continue;
            const __m128i dv = _mm_loadu_si128(dp);
            __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
            const __m128i kLo = _mm_mullo_epi16(SpreadAlpha(sLo), global16);
            const __m128i kHi = _mm_mullo_epi16(SpreadAlpha(sHi), global16);
            if constexpr (Tinted)
            {
                sLo = Div255(_mm_mullo_epi16(sLo, tint16));
                sHi = Div255(_mm_mullo_epi16(sHi, tint16));
            }
            const __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
            const __m128i mixed =
                _mm_or_si128(_mm_packus_epi16(Lerp65535(dLo, sLo, kLo), Lerp65535(dHi, sHi, kHi)), OpaqueAlpha());
            _mm_storeu_si128(dp, Select(visible, mixed, dv));
        }
        else if constexpr (Opaque)
        {
            // Modes 2, 4, 5: copy or tint, only where visible for the keyed modes.
            const __m128i out = Tint4<Tinted>(sv, tint16);
            if constexpr (Mode == 4)
                _mm_storeu_si128(dp, out);
            else
                _mm_storeu_si128(dp, Select(visible, out, _mm_loadu_si128(dp)));
        }
        else
        {
            // Global-alpha loops of modes 1, 2, 4, 5.
            const __m128i dv = _mm_loadu_si128(dp);
            const __m128i mixed = Blend4<Tinted>(dv, sv, tint16, global16, global16);
            if constexpr (Mode == 1 || Mode == 4)
                _mm_storeu_si128(dp, mixed);
            else
                _mm_storeu_si128(dp, Select(visible, mixed, dv));
        }
    }
    RowPortable<Mode, Opaque>(d + i, s + i, n - i, p);
}

// The per-pixel alpha rule on four pixels through AlphaMix4, its values worked out here from kept
// and copy (all ones on the pixels with alpha below 16 and above 239). The alpha goes to both 16-bit
// halves of its pixel by two word shuffles and a shift, where the weight 257a + 1 takes two
// instructions.
TAVRIN_BLIT_INLINE __m128i AlphaOverChecked4(__m128i s, __m128i d, __m128i kept, __m128i copy)
{
    const __m128i alpha = _mm_srli_epi16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xF5), 0xF5), 8);
    const __m128i weight =
        _mm_andnot_si128(kept, _mm_add_epi16(_mm_mullo_epi16(alpha, _mm_set1_epi16(257)), _mm_set1_epi16(1)));
    return AlphaMix4(s, d, weight, copy, _mm_andnot_si128(_mm_or_si128(kept, copy), OpaqueAlpha()));
}

// Four pixels of the per-pixel alpha rule: a kept or a copied step (alpha's high four bits all
// clear or all set) takes one test each, only a mixed one reads the target (target, when given,
// holds it) and works out the weights. CopiedFirst tests for a copied step first (inside sprites,
// where copied steps outnumber kept ones).
template <bool CopiedFirst = false>
TAVRIN_BLIT_INLINE void AlphaStep4(uint32_t* d, __m128i s, const __m128i* target = nullptr)
{
    const __m128i high = _mm_set1_epi32(int(0xF0000000u));
    __m128i* to = reinterpret_cast<__m128i*>(d);
    const __m128i top = _mm_and_si128(s, high);
    if (CopiedFirst)
    {
        const __m128i copy = _mm_cmpeq_epi32(top, high);
        if (_mm_movemask_epi8(copy) == 0xFFFF)
        {
            _mm_storeu_si128(to, s);
            return;
        }
        const __m128i kept = _mm_cmpeq_epi32(top, _mm_setzero_si128());
        if (_mm_movemask_epi8(kept) != 0xFFFF)
            _mm_storeu_si128(to, AlphaOverChecked4(s, target != nullptr ? *target : _mm_loadu_si128(to), kept, copy));
        return;
    }
    const __m128i kept = _mm_cmpeq_epi32(top, _mm_setzero_si128());
    if (_mm_movemask_epi8(kept) == 0xFFFF)
        return;
    const __m128i copy = _mm_cmpeq_epi32(top, high);
    if (_mm_movemask_epi8(copy) == 0xFFFF)
        _mm_storeu_si128(to, s);
    else
        _mm_storeu_si128(to, AlphaOverChecked4(s, target != nullptr ? *target : _mm_loadu_si128(to), kept, copy));
}

// AlphaMix4 on four mixed pixels (no copied or kept one). Each channel moves from the target by q,
// which never exceeds the distance |s - d|: min(q, up) up and the rest of q down (one of the two is
// 0). Neither the source nor the distance down is needed once the distance is formed, so SSE2's
// two-operand instructions overwrite them (fewer register copies than clamping q to both).
TAVRIN_BLIT_INLINE __m128i AlphaMixed4(__m128i s, __m128i d, __m128i weight)
{
    const __m128i highByte = _mm_set1_epi16(short(0xFF00));
    const __m128i down = _mm_subs_epu8(d, s), up = _mm_subs_epu8(s, d);
    const __m128i distance = _mm_or_si128(down, up);
    const __m128i high = _mm_and_si128(_mm_mulhi_epu16(_mm_and_si128(distance, highByte), weight), highByte);
    const __m128i low = _mm_mulhi_epu16(_mm_and_si128(distance, _mm_set1_epi16(0xFF)), weight);
    const __m128i q = _mm_or_si128(high, low);
    const __m128i moveUp = _mm_min_epu8(up, q);
    const __m128i moved = _mm_subs_epu8(_mm_adds_epu8(moveUp, d), _mm_sub_epi8(q, moveUp));
    return _mm_or_si128(moved, OpaqueAlpha());
}

// 257a + 1 on each of eight 16-bit alphas, by one multiply where the compiler would shift and add.
TAVRIN_BLIT_INLINE __m128i AlphaWeights(__m128i a16)
{
    __m128i by257 = _mm_set1_epi16(257);
    __asm__("" : "+x"(by257));
    return _mm_add_epi16(_mm_mullo_epi16(a16, by257), _mm_set1_epi16(1));
}

// A bit for each alpha byte of a8 that is mixed (16..239): alpha + 0x70 as a signed byte is below 96
// on those only, so less 96 (saturated) it is negative.
TAVRIN_BLIT_INLINE int MixedBits(__m128i a8)
{
    return _mm_movemask_epi8(_mm_subs_epi8(_mm_add_epi8(a8, _mm_set1_epi8(0x70)), _mm_set1_epi8(96)));
}

// Eight pixels of the per-pixel alpha rule, their alphas in the 16-bit lanes of a16 (so that their
// weights and masks take one instruction for eight pixels) and their MixedBits in mixed. A step that
// is all mixed needs no copy or keep masks; one without a mixed pixel is all copied, all kept, or
// kept and copied (hard edges: a select). True when the step was all kept or all copied.
TAVRIN_BLIT_INLINE bool AlphaStep8(uint32_t* d, __m128i s0, __m128i s1, __m128i a16, int mixed)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i* d0 = reinterpret_cast<__m128i*>(d);
    __m128i* d1 = reinterpret_cast<__m128i*>(d + 4);
    if (mixed == 0xFF)
    {
        const __m128i weight16 = AlphaWeights(a16);
        _mm_storeu_si128(d0, AlphaMixed4(s0, _mm_loadu_si128(d0), _mm_unpacklo_epi16(weight16, weight16)));
        _mm_storeu_si128(d1, AlphaMixed4(s1, _mm_loadu_si128(d1), _mm_unpackhi_epi16(weight16, weight16)));
        return false;
    }
    const __m128i copy16 = _mm_cmpgt_epi16(a16, _mm_set1_epi16(239));
    if (mixed == 0)
    {
        const int copied = _mm_movemask_epi8(copy16);
        if (copied == 0xFFFF)
        {
            _mm_storeu_si128(d0, s0);
            _mm_storeu_si128(d1, s1);
            return true;
        }
        if (copied == 0)
            return true;
        // Kept and copied pixels only (a hard edge): the copied ones over the target.
        _mm_storeu_si128(d0, Select(_mm_unpacklo_epi16(copy16, copy16), s0, _mm_loadu_si128(d0)));
        _mm_storeu_si128(d1, Select(_mm_unpackhi_epi16(copy16, copy16), s1, _mm_loadu_si128(d1)));
        return false;
    }
    const __m128i draw16 = _mm_cmpgt_epi16(a16, _mm_set1_epi16(15));
    // 257a + 1 on drawn pixels, 0 on kept ones (they then move by nothing).
    const __m128i w16 = _mm_and_si128(AlphaWeights(a16), draw16);
    const __m128i opaque16 = _mm_and_si128(_mm_andnot_si128(copy16, draw16), _mm_set1_epi16(short(0xFF00)));
    _mm_storeu_si128(d0, AlphaMix4(s0, _mm_loadu_si128(d0), _mm_unpacklo_epi16(w16, w16),
                                   _mm_unpacklo_epi16(copy16, copy16), _mm_unpacklo_epi16(zero, opaque16)));
    _mm_storeu_si128(d1, AlphaMix4(s1, _mm_loadu_si128(d1), _mm_unpackhi_epi16(w16, w16),
                                   _mm_unpackhi_epi16(copy16, copy16), _mm_unpackhi_epi16(zero, opaque16)));
    return false;
}

// The alphas of eight pixels in 16-bit lanes.
TAVRIN_BLIT_INLINE __m128i Alphas8(__m128i s0, __m128i s1)
{
    return _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
}

// AlphaStep8 on the eight pixels at s.
TAVRIN_BLIT_INLINE bool AlphaStep8(uint32_t* d, const uint32_t* s)
{
    const __m128i* from = reinterpret_cast<const __m128i*>(s);
    const __m128i s0 = _mm_loadu_si128(from), s1 = _mm_loadu_si128(from + 1);
    const __m128i a16 = Alphas8(s0, s1);
    return AlphaStep8(d, s0, s1, a16, MixedBits(_mm_packus_epi16(a16, a16)) & 0xFF);
}

// The sixteen pixels at s all kept: the high four bits of their alphas' OR are clear, so adding
// 0x70 to it leaves its top bit clear.
TAVRIN_BLIT_INLINE bool Kept16(const uint32_t* s)
{
    const __m128i* from = reinterpret_cast<const __m128i*>(s);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(from), _mm_loadu_si128(from + 1)),
                                     _mm_or_si128(_mm_loadu_si128(from + 2), _mm_loadu_si128(from + 3)));
    return (_mm_movemask_epi8(_mm_adds_epu8(any, _mm_set1_epi32(0x70000000))) & 0x8888) == 0;
}

// The sixteen pixels at s all copied: the high four bits of their alphas' AND are set, so
// subtracting 0x70 from it leaves its top bit set.
TAVRIN_BLIT_INLINE bool Copied16(const uint32_t* s)
{
    const __m128i* from = reinterpret_cast<const __m128i*>(s);
    const __m128i all = _mm_and_si128(_mm_and_si128(_mm_loadu_si128(from), _mm_loadu_si128(from + 1)),
                                      _mm_and_si128(_mm_loadu_si128(from + 2), _mm_loadu_si128(from + 3)));
    return (_mm_movemask_epi8(_mm_subs_epu8(all, _mm_set1_epi32(0x70000000))) & 0x8888) == 0x8888;
}

TAVRIN_BLIT_INLINE void Copy16(uint32_t* d, const uint32_t* s)
{
    const __m128i* from = reinterpret_cast<const __m128i*>(s);
    __m128i* to = reinterpret_cast<__m128i*>(d);
    const __m128i s0 = _mm_loadu_si128(from), s1 = _mm_loadu_si128(from + 1), s2 = _mm_loadu_si128(from + 2),
                  s3 = _mm_loadu_si128(from + 3);
    _mm_storeu_si128(to, s0);
    _mm_storeu_si128(to + 1, s1);
    _mm_storeu_si128(to + 2, s2);
    _mm_storeu_si128(to + 3, s3);
}

// Sixteen pixels of the per-pixel alpha rule: their alphas as bytes of one register tell by one
// test whether all are mixed (inside soft edges and glows), which then mix with no copy or keep
// masks; any others go in two steps of eight. True when both of those came out all kept or all
// copied.
TAVRIN_BLIT_INLINE bool AlphaStep16(uint32_t* d, const uint32_t* s)
{
    const __m128i* from = reinterpret_cast<const __m128i*>(s);
    __m128i* to = reinterpret_cast<__m128i*>(d);
    const __m128i s0 = _mm_loadu_si128(from), s1 = _mm_loadu_si128(from + 1), s2 = _mm_loadu_si128(from + 2),
                  s3 = _mm_loadu_si128(from + 3);
    const __m128i a01 = Alphas8(s0, s1), a23 = Alphas8(s2, s3);
    const int mixed = MixedBits(_mm_packus_epi16(a01, a23));
    if (mixed == 0xFFFF)
    {
        const __m128i w01 = AlphaWeights(a01), w23 = AlphaWeights(a23);
        _mm_storeu_si128(to, AlphaMixed4(s0, _mm_loadu_si128(to), _mm_unpacklo_epi16(w01, w01)));
        _mm_storeu_si128(to + 1, AlphaMixed4(s1, _mm_loadu_si128(to + 1), _mm_unpackhi_epi16(w01, w01)));
        _mm_storeu_si128(to + 2, AlphaMixed4(s2, _mm_loadu_si128(to + 2), _mm_unpacklo_epi16(w23, w23)));
        _mm_storeu_si128(to + 3, AlphaMixed4(s3, _mm_loadu_si128(to + 3), _mm_unpackhi_epi16(w23, w23)));
        return false;
    }
    const bool first = AlphaStep8(d, s0, s1, a01, mixed & 0xFF);
    return AlphaStep8(d + 8, s2, s3, a23, mixed >> 8) && first;
}

// Mode 3 with A = 255 on the first blocks pixels of a row (a whole number of sixteen, at least
// sixteen). Runs of kept blocks are skipped and runs of copied ones copied, each in a loop of its own
// that makes one test a block. Any other block goes through AlphaStep16, and so do the blocks after
// it until both steps of eight of one come out all kept or all copied: inside soft edges and glows
// the kept and copied tests would fail every time.
TAVRIN_BLIT_INLINE void AlphaBlocksSSE2(uint32_t* d, const uint32_t* s, ptrdiff_t blocks)
{
    ptrdiff_t i = 0;
    for (;;)
    {
        while (Kept16(s + i))
        {
            i += 16;
            if (i == blocks)
                return;
        }
        while (Copied16(s + i))
        {
            Copy16(d + i, s + i);
            i += 16;
            if (i == blocks)
                return;
        }
        for (;;)
        {
            const bool quiet = AlphaStep16(d + i, s + i);
            i += 16;
            if (i == blocks)
                return;
            if (quiet)
                break;
        }
    }
}

// Mode 3 with A = 255 on rows of 32 pixels and more, through AlphaBlocksSSE2. A kept or copied
// pixel comes out the same when worked out twice, so the pixels short of a whole block at the row's
// end are first tested as the row's last sixteen. Otherwise they go in steps of eight and four, and
// a ragged row ends with one step over its last four pixels worked out from the target as it was
// before the row.
TAVRIN_BLIT_INLINE void AlphaWideRowSSE2(uint32_t* d, const uint32_t* s, int n)
{
    // Read before the row's stores: a load that overlaps a store just made waits until it is written.
    const __m128i lastTarget = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + n - 4));
    const int blocks = n & ~15;
    AlphaBlocksSSE2(d, s, blocks);
    if (blocks == n || Kept16(s + n - 16))
        return;
    if (Copied16(s + n - 16))
    {
        Copy16(d + n - 16, s + n - 16);
        return;
    }
    int i = blocks;
    if (n - i >= 8)
    {
        AlphaStep8(d + i, s + i);
        i += 8;
    }
    if (n - i >= 4)
    {
        AlphaStep4(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
        i += 4;
    }
    if (i < n)
        AlphaStep4(d + n - 4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 4)), &lastTarget);
}

// Mode 3 with A = 255 on rows under 32 pixels (small sprites), which rarely hold a run of sixteen
// and change between kept, copied and mixed within eight pixels: four pixels a step, each tested on
// its own (kept, then copied, by the high four bits; only a mixed step works out the masks). A row
// that is not a whole number of steps ends with one step over its last four pixels, worked out
// from the target as it was before the row (the pixels it shares with the last whole step get the
// same values twice).
TAVRIN_BLIT_INLINE void AlphaNarrowRowSSE2(uint32_t* d, const uint32_t* s, int n, const RowParams& p)
{
    if (n < 4)
    {
        RowPortable<3, true>(d, s, n, p);
        return;
    }
    const __m128i lastTarget = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + n - 4));
    int i = 0;
    for (; i + 4 <= n; i += 4)
        AlphaStep4(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    if (i < n)
        AlphaStep4(d + n - 4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 4)), &lastTarget);
}

// Plain copy of n pixels (the opaque loops of modes 0 and 1) by the C library's copy, which
// takes the machine's widest moves or its string copy. The next destination row, when there is
// one, is fetched first, a cache line at a time, so that its stores do not wait.
inline void CopyRow(uint32_t* d, const uint32_t* s, int n, const uint32_t* next)
{
#if defined(__SSE2__)
    if (next != nullptr && Vectorised())
        for (int i = 0; i < n; i += 16)
            _mm_prefetch(reinterpret_cast<const char*>(next + i), _MM_HINT_T0);
#else
    (void)next;
#endif
    std::memcpy(d, s, size_t(n) * 4);
}

// Every row of a narrow block of mode 3 with A = 255, four to 31 pixels wide, as AlphaNarrowRowSSE2
// does it. The block's sizes are read once (the row's stores may alias them); a ragged row's last
// step, over the row's last four pixels, tests for a kept step first (a picture's right edge).
TAVRIN_BLIT_INLINE void AlphaNarrowRows(const BlitBlock& b)
{
    uint32_t* d = b.target;
    const uint32_t* s = b.source;
    const size_t targetStride = b.targetStride, sourceStride = b.sourceStride;
    const int last = b.width - 4;
    const bool ragged = (b.width & 3) != 0;
    for (int row = b.rows; row > 0; --row, d += targetStride, s += sourceStride)
    {
        __m128i lastTarget = _mm_setzero_si128();
        if (ragged)
            lastTarget = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + last));
        for (int i = 0; i <= last; i += 4)
            AlphaStep4<true>(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
        if (ragged)
            AlphaStep4(d + last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + last)), &lastTarget);
    }
}

TAVRIN_BLIT_LOOP void AlphaNarrowBlockSSE2(const BlitBlock& b)
{
    AlphaNarrowRows(b);
}

// The wide rows of mode 3 with A = 255, a call of their own: inlined beside the narrow loop they
// take more instructions (callgrind, 256 x 256 gradient). The block's sizes are read once.
TAVRIN_BLIT_LOOP void AlphaWideBlockSSE2(const BlitBlock& b)
{
    uint32_t* d = b.target;
    const uint32_t* s = b.source;
    const size_t targetStride = b.targetStride, sourceStride = b.sourceStride;
    const int width = b.width;
    for (int row = b.rows; row > 0; --row, d += targetStride, s += sourceStride)
        AlphaWideRowSSE2(d, s, width);
}

// Every row of mode 3 with A = 255: wide blocks through AlphaWideRowSSE2, narrow ones in a loop of
// their own.
inline void AlphaBlockSSE2(const BlitBlock& b, const RowParams& p)
{
    if (b.width >= 32)
        AlphaWideBlockSSE2(b);
    else if (b.width >= 4)
        AlphaNarrowBlockSSE2(b);
    else
        Rows<AlphaNarrowRowSSE2, false>(b, p);
}

// Tint modulation and blend of four gathered pixels of the stretched blit.
inline __m128i StretchPixels4(__m128i sv, __m128i dv, __m128i tintPlusOne16, bool modulate, bool blended)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i sLo = _mm_unpacklo_epi8(sv, zero), sHi = _mm_unpackhi_epi8(sv, zero);
    if (modulate)
    {
        sLo = _mm_srli_epi16(_mm_mullo_epi16(sLo, tintPlusOne16), 8);
        sHi = _mm_srli_epi16(_mm_mullo_epi16(sHi, tintPlusOne16), 8);
    }
    if (!blended)
        return _mm_packus_epi16(sLo, sHi);
    const __m128i dLo = _mm_unpacklo_epi8(dv, zero), dHi = _mm_unpackhi_epi8(dv, zero);
    const __m128i aLo = SpreadAlpha(sLo), aHi = SpreadAlpha(sHi);
    const __m128i one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
    const __m128i rLo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(sLo, _mm_add_epi16(aLo, one)), _mm_mullo_epi16(dLo, _mm_sub_epi16(full, aLo))),
        8);
    const __m128i rHi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(sHi, _mm_add_epi16(aHi, one)), _mm_mullo_epi16(dHi, _mm_sub_epi16(full, aHi))),
        8);
    const __m128i packedS = _mm_packus_epi16(sLo, sHi);
    const __m128i transparent = _mm_cmpeq_epi32(_mm_srli_epi32(packedS, 24), zero);
    return Select(transparent, dv, _mm_packus_epi16(rLo, rHi));
}

// The whole steps of four of one row of the stretched blit, every column inside the picture;
// returns the pixels done.
template <bool Modulate, bool Blended>
TAVRIN_BLIT_LOOP int64_t StretchRowSSE2(uint32_t* out, const uint32_t* sourceRow, const int32_t* column, int64_t width,
                                        __m128i tintPlusOne16)
{
    int64_t i = 0;
    for (; i + 4 <= width; i += 4)
    {
        const __m128i sv = _mm_setr_epi32(int(sourceRow[column[i]]), int(sourceRow[column[i + 1]]),
                                          int(sourceRow[column[i + 2]]), int(sourceRow[column[i + 3]]));
        __m128i* dp = reinterpret_cast<__m128i*>(out + i);
        const __m128i dv = Blended ? _mm_loadu_si128(dp) : _mm_setzero_si128();
        _mm_storeu_si128(dp, StretchPixels4(sv, dv, tintPlusOne16, Modulate, Blended));
    }
    return i;
}

#endif

// floor(k x numerator / denominator) for k = first, first + 1, ... (k >= 0, both terms above 0), the
// quotient and remainder stepped: one division a call instead of one a pixel or row.
class StepDivision
{
public:
    StepDivision(int64_t first, int64_t numerator, int64_t denominator)
        : quotient(first * numerator / denominator),
          remainder(first * numerator % denominator),
          stepQuotient(numerator / denominator),
          stepRemainder(numerator % denominator),
          denominator(denominator)
    {
    }

    int64_t Get() const { return quotient; }

    void Next()
    {
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= denominator)
        {
            remainder -= denominator;
            ++quotient;
        }
    }

private:
    int64_t quotient, remainder;
    const int64_t stepQuotient, stepRemainder, denominator;
};

#if defined(TAVRIN_BLIT_AVX2)

// Up to eight neighbouring target pixels of a stretched row whose source columns lie within one
// window of eight source pixels: one load and one permute give them all, whatever the scale.
struct StretchGroup
{
    alignas(32) int32_t index[8];  // the window's pixel each target pixel takes; lanes past the group repeat its last
    int32_t window;  // the window's first source column
    int32_t first;  // the group's first target pixel
};

// Splits a row's columns (all inside a picture at least eight pixels wide) into groups, each as long as
// its columns fit one window, starting where the one before ends. False when that takes more than
// maxGroups.
bool GroupColumns(const int32_t* columns, int64_t width, int64_t imageWidth, size_t maxGroups,
                  std::vector<StretchGroup>& groups)
{
    groups.clear();
    for (int64_t i = 0; i < width;)
    {
        if (groups.size() == maxGroups)
            return false;
        int32_t low = columns[i], high = columns[i];
        int64_t end = i + 1;
        for (; end < width && end - i < 8; ++end)
        {
            const int32_t c = columns[end];
            if (std::max(high, c) - std::min(low, c) >= 8)
                break;
            low = std::min(low, c);
            high = std::max(high, c);
        }
        StretchGroup group;
        group.window = int32_t(std::min<int64_t>(low, imageWidth - 8));
        group.first = int32_t(i);
        for (int lane = 0; lane < 8; ++lane)
            group.index[lane] = columns[std::min(i + lane, end - 1)] - group.window;
        groups.push_back(group);
        i = end;
    }
    return true;
}

// The constants of the per-pixel alpha loops, made once a block and opaque to the compiler, which
// would otherwise build some of them again inside the loops (three instructions each).
struct AlphaConstantsAVX2
{
    __m256i high;  // 0xF0000000: the high four bits of the alphas
    __m256i spread;  // each pixel's alpha byte to all four of its bytes
    __m256i one;  // 1 in each 16-bit lane
    __m256i lowByte;  // 0x00FF in each 16-bit lane
    __m256i opaque;  // 0xFF000000
    __m256i bias;  // 0x70000000: BiasedAlphas8
    __m256i limit;  // 0x60000000: a mixed pixel's biased alpha less this is negative
    __m256i copiedAbove;  // 0x5FFFFFFF: copied and kept pixels' biased alphas are above
    __m256i keptAbove;  // 0x6FFFFFFF: kept pixels' biased alphas are above

    TAVRIN_AVX2 AlphaConstantsAVX2()
        : high(_mm256_set1_epi32(int(0xF0000000u))),
          spread(_mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7, 7, 11,
                                  11, 11, 11, 15, 15, 15, 15)),
          one(_mm256_set1_epi16(1)),
          lowByte(_mm256_set1_epi16(0xFF)),
          opaque(_mm256_set1_epi32(int(0xFF000000u))),
          bias(_mm256_set1_epi32(0x70000000)),
          limit(_mm256_set1_epi32(0x60000000)),
          copiedAbove(_mm256_set1_epi32(0x5FFFFFFF)),
          keptAbove(_mm256_set1_epi32(0x6FFFFFFF))
    {
        __asm__(""
                : "+x"(high), "+x"(spread), "+x"(one), "+x"(lowByte), "+x"(opaque), "+x"(bias), "+x"(limit),
                  "+x"(copiedAbove), "+x"(keptAbove));
    }
};

// AlphaMixed4 on eight pixels, the weights 257a + 1 spread by one shuffle. The low bytes of q come
// from the low bytes' product, the high ones from the high bytes', by one blend.
TAVRIN_AVX2 TAVRIN_BLIT_INLINE __m256i AlphaMixed8(__m256i s, __m256i d, const AlphaConstantsAVX2& c)
{
    const __m256i weight = _mm256_add_epi16(_mm256_shuffle_epi8(s, c.spread), c.one);
    const __m256i down = _mm256_subs_epu8(d, s), up = _mm256_subs_epu8(s, d);
    const __m256i distance = _mm256_or_si256(down, up);
    const __m256i low = _mm256_mulhi_epu16(_mm256_and_si256(distance, c.lowByte), weight);
    const __m256i high = _mm256_mulhi_epu16(_mm256_andnot_si256(c.lowByte, distance), weight);
    const __m256i q = _mm256_blendv_epi8(high, low, c.lowByte);
    const __m256i moveUp = _mm256_min_epu8(up, q);
    const __m256i moved = _mm256_subs_epu8(_mm256_adds_epu8(moveUp, d), _mm256_sub_epi8(q, moveUp));
    return _mm256_or_si256(moved, c.opaque);
}

// Each pixel's alpha + 0x70 as the signed top byte of its 32 bits: below 96 on mixed pixels
// (alpha 16..239), 96..111 on copied ones (240 and up), 112 and above on kept ones (below 16).
TAVRIN_AVX2 TAVRIN_BLIT_INLINE __m256i BiasedAlphas8(__m256i s, const AlphaConstantsAVX2& c)
{
    return _mm256_add_epi8(s, c.bias);
}

// The sign bits of the mixed pixels' biased alphas less 96, the other bits clear.
TAVRIN_AVX2 TAVRIN_BLIT_INLINE unsigned MixedBits8(__m256i biased, const AlphaConstantsAVX2& c)
{
    return unsigned(_mm256_movemask_epi8(_mm256_subs_epi8(biased, c.limit))) & 0x88888888u;
}

// The per-pixel alpha rule on any eight pixels: all mixed, then the source taken on copied pixels
// and the target on kept ones.
TAVRIN_AVX2 TAVRIN_BLIT_INLINE __m256i AlphaOver8(__m256i s, __m256i d, __m256i biased, const AlphaConstantsAVX2& c)
{
    const __m256i mixedOrCopied =
        _mm256_blendv_epi8(AlphaMixed8(s, d, c), s, _mm256_cmpgt_epi32(biased, c.copiedAbove));
    return _mm256_blendv_epi8(mixedOrCopied, d, _mm256_cmpgt_epi32(biased, c.keptAbove));
}

// Eight pixels of the per-pixel alpha rule, given their BiasedAlphas8 and MixedBits8: a step of mixed
// pixels only mixes; one without a mixed pixel skips, copies or takes the source where not kept (a
// hard edge); any other goes through AlphaOver8. True when the step was all kept or all copied.
TAVRIN_AVX2 TAVRIN_BLIT_INLINE bool AlphaStep8AVX2(uint32_t* d, __m256i s, __m256i biased, unsigned mixed,
                                                   const AlphaConstantsAVX2& c)
{
    __m256i* to = reinterpret_cast<__m256i*>(d);
    if (mixed == 0x88888888u)
    {
        _mm256_storeu_si256(to, AlphaMixed8(s, _mm256_loadu_si256(to), c));
        return false;
    }
    if (mixed != 0)
    {
        _mm256_storeu_si256(to, AlphaOver8(s, _mm256_loadu_si256(to), biased, c));
        return false;
    }
    const __m256i kept = _mm256_cmpgt_epi32(biased, c.keptAbove);
    const unsigned keptBits = unsigned(_mm256_movemask_epi8(kept));
    if (keptBits == 0xFFFFFFFFu)
        return true;
    if (keptBits == 0)
    {
        _mm256_storeu_si256(to, s);
        return true;
    }
    _mm256_storeu_si256(to, _mm256_blendv_epi8(s, _mm256_loadu_si256(to), kept));
    return false;
}

// Sixteen pixels of the per-pixel alpha rule: all mixed (inside soft edges and glows) mixed with no
// further tests, any others in two steps of eight. True when both of those came out all kept or all
// copied.
TAVRIN_AVX2 TAVRIN_BLIT_INLINE bool AlphaStep16AVX2(uint32_t* d, const uint32_t* s, const AlphaConstantsAVX2& c)
{
    const __m256i* from = reinterpret_cast<const __m256i*>(s);
    __m256i* to = reinterpret_cast<__m256i*>(d);
    const __m256i s0 = _mm256_loadu_si256(from), s1 = _mm256_loadu_si256(from + 1);
    const __m256i biased0 = BiasedAlphas8(s0, c), biased1 = BiasedAlphas8(s1, c);
    const unsigned mixed0 = MixedBits8(biased0, c), mixed1 = MixedBits8(biased1, c);
    if ((mixed0 & mixed1) == 0x88888888u)
    {
        _mm256_storeu_si256(to, AlphaMixed8(s0, _mm256_loadu_si256(to), c));
        _mm256_storeu_si256(to + 1, AlphaMixed8(s1, _mm256_loadu_si256(to + 1), c));
        return false;
    }
    const bool first = AlphaStep8AVX2(d, s0, biased0, mixed0, c);
    return AlphaStep8AVX2(d + 8, s1, biased1, mixed1, c) && first;
}

// The sixteen pixels at s all kept (their alphas' high four bits all clear) or, below, all copied
// (all set).
TAVRIN_AVX2 TAVRIN_BLIT_INLINE bool Kept16AVX2(const uint32_t* s, __m256i high)
{
    const __m256i* from = reinterpret_cast<const __m256i*>(s);
    return _mm256_testz_si256(_mm256_or_si256(_mm256_loadu_si256(from), _mm256_loadu_si256(from + 1)), high);
}

TAVRIN_AVX2 TAVRIN_BLIT_INLINE bool Copied16AVX2(const uint32_t* s, __m256i high)
{
    const __m256i* from = reinterpret_cast<const __m256i*>(s);
    return _mm256_testc_si256(_mm256_and_si256(_mm256_loadu_si256(from), _mm256_loadu_si256(from + 1)), high);
}

TAVRIN_AVX2 TAVRIN_BLIT_INLINE void Copy16AVX2(uint32_t* d, const uint32_t* s)
{
    const __m256i* from = reinterpret_cast<const __m256i*>(s);
    __m256i* to = reinterpret_cast<__m256i*>(d);
    const __m256i s0 = _mm256_loadu_si256(from), s1 = _mm256_loadu_si256(from + 1);
    _mm256_storeu_si256(to, s0);
    _mm256_storeu_si256(to + 1, s1);
}

// AlphaBlocksSSE2 with 256-bit tests, copies and steps.
TAVRIN_AVX2 TAVRIN_BLIT_INLINE void AlphaBlocksAVX2(uint32_t* d, const uint32_t* s, ptrdiff_t blocks,
                                                    const AlphaConstantsAVX2& c)
{
    ptrdiff_t i = 0;
    for (;;)
    {
        while (Kept16AVX2(s + i, c.high))
        {
            i += 16;
            if (i == blocks)
                return;
        }
        while (Copied16AVX2(s + i, c.high))
        {
            Copy16AVX2(d + i, s + i);
            i += 16;
            if (i == blocks)
                return;
        }
        for (;;)
        {
            const bool quiet = AlphaStep16AVX2(d + i, s + i, c);
            i += 16;
            if (i == blocks)
                return;
            if (quiet)
                break;
        }
    }
}

// Mode 3 with A = 255 on rows of 32 pixels and more, as AlphaWideRowSSE2; a row that is not a whole
// number of steps of eight ends with one step over its last eight pixels.
TAVRIN_AVX2 TAVRIN_BLIT_INLINE void AlphaRowAVX2(uint32_t* d, const uint32_t* s, int n, const AlphaConstantsAVX2& c)
{
    const __m256i lastTarget = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + n - 8));
    const __m256i high = c.high;
    const int blocks = n & ~15;
    AlphaBlocksAVX2(d, s, blocks, c);
    if (blocks == n || Kept16AVX2(s + n - 16, high))
        return;
    if (Copied16AVX2(s + n - 16, high))
    {
        Copy16AVX2(d + n - 16, s + n - 16);
        return;
    }
    int i = blocks;
    if (n - i >= 8)
    {
        const __m256i step = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i biased = BiasedAlphas8(step, c);
        AlphaStep8AVX2(d + i, step, biased, MixedBits8(biased, c), c);
        i += 8;
    }
    if (i < n)
    {
        const __m256i step = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 8),
                            AlphaOver8(step, lastTarget, BiasedAlphas8(step, c), c));
    }
}

// The wide rows of mode 3 with A = 255 on the AVX2 path. The block's sizes are read once.
TAVRIN_AVX2 TAVRIN_BLIT_LOOP void AlphaWideBlockAVX2(const BlitBlock& b)
{
    const AlphaConstantsAVX2 c;
    uint32_t* d = b.target;
    const uint32_t* s = b.source;
    const size_t targetStride = b.targetStride, sourceStride = b.sourceStride;
    const int width = b.width;
    for (int row = b.rows; row > 0; --row, d += targetStride, s += sourceStride)
        AlphaRowAVX2(d, s, width, c);
    // Clean upper halves for whatever runs next: the compiler leaves them dirty, and legacy SSE
    // code after dirty upper halves runs several times slower.
    _mm256_zeroupper();
}

// AlphaNarrowRows where AVX2 is there: its four-pixel steps, which skip and copy more of a small
// sprite than steps of eight, encoded with three operands (no register copies).
TAVRIN_AVX2 TAVRIN_BLIT_LOOP void AlphaNarrowBlockAVX2(const BlitBlock& b)
{
    AlphaNarrowRows(b);
}

// Every row of mode 3 with A = 255 on the AVX2 path.
TAVRIN_AVX2 void AlphaBlockAVX2(const BlitBlock& b, const RowParams& p)
{
    if (b.width >= 32)
        AlphaWideBlockAVX2(b);
    else if (b.width >= 4)
        AlphaNarrowBlockAVX2(b);
    else
        Rows<AlphaNarrowRowSSE2, false>(b, p);
}

// floor(x x k / 65535) in 16-bit lanes, as MulDiv65535.
TAVRIN_AVX2 inline __m256i MulDiv65535x16(__m256i x, __m256i k)
{
    const __m256i high = _mm256_mulhi_epu16(x, k);
    const __m256i carry = _mm256_cmpeq_epi16(_mm256_adds_epu16(_mm256_mullo_epi16(x, k), high), _mm256_set1_epi16(-1));
    return _mm256_sub_epi16(high, carry);
}

// The global-alpha mixes on eight pixels, as AlphaMix4 (mode 1: weight 257A + 1 on every pixel) and
// GlobalAlphaMix4 (mode 3: k = A x a, divisor 65535, alpha-0 pixels kept). Each channel moves from
// the target by q toward the source; q never exceeds |s - d|, so the saturating steps never clip.
template <int Mode>
TAVRIN_AVX2 inline __m256i GlobalMix8(__m256i s, __m256i d, __m256i global)
{
    const __m256i up = _mm256_subs_epu8(s, d), down = _mm256_subs_epu8(d, s);
    const __m256i distance = _mm256_or_si256(up, down);
    const __m256i highByte = _mm256_set1_epi16(short(0xFF00));
    __m256i q, opaque = _mm256_set1_epi32(int(0xFF000000u));
    if constexpr (Mode == 1)
    {
        const __m256i low = _mm256_mulhi_epu16(_mm256_andnot_si256(highByte, distance), global);
        const __m256i high =
            _mm256_and_si256(_mm256_mulhi_epu16(_mm256_and_si256(distance, highByte), global), highByte);
        q = _mm256_or_si256(low, high);
    }
    else
    {
        // The source alpha in both 16-bit halves of its pixel, times A.
        const __m256i spread = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1, 3,
                                                -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
        const __m256i alpha = _mm256_shuffle_epi8(s, spread);
        const __m256i k = _mm256_mullo_epi16(alpha, global);
        const __m256i color = _mm256_andnot_si256(opaque, distance);
        const __m256i low = MulDiv65535x16(_mm256_andnot_si256(highByte, color), k);
        const __m256i high = MulDiv65535x16(_mm256_srli_epi16(color, 8), k);
        q = _mm256_or_si256(low, _mm256_slli_epi16(high, 8));
        opaque = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), _mm256_setzero_si256()), opaque);
    }
    const __m256i moved = _mm256_subs_epu8(_mm256_adds_epu8(d, _mm256_min_epu8(q, up)), _mm256_min_epu8(q, down));
    return _mm256_or_si256(moved, opaque);
}

// Modes 1 and 3 under a global alpha, sixteen pixels a step; the tail goes through the SSE2 row.
// Mode 3 skips runs of sixteen fully transparent pixels.
template <int Mode>
TAVRIN_AVX2 void GlobalAlphaRowAVX2(uint32_t* d, const uint32_t* s, int n, const RowParams& p)
{
    const __m256i global = Mode == 1 ? _mm256_set1_epi16(short(257 * p.alpha + 1)) : _mm256_set1_epi16(short(p.alpha));
    const __m256i alphaBits = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const __m256i s0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i s1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 8));
        __m256i* d0 = reinterpret_cast<__m256i*>(d + i);
        __m256i* d1 = reinterpret_cast<__m256i*>(d + i + 8);
        if (Mode == 3 && _mm256_testz_si256(_mm256_or_si256(s0, s1), alphaBits))
            continue;
        _mm256_storeu_si256(d0, GlobalMix8<Mode>(s0, _mm256_loadu_si256(d0), global));
        _mm256_storeu_si256(d1, GlobalMix8<Mode>(s1, _mm256_loadu_si256(d1), global));
    }
    _mm256_zeroupper();
    RowSSE2<Mode, false>(d + i, s + i, n - i, p);
}

// CopyRow with 32-byte moves, the next row fetched a cache line per step.
TAVRIN_AVX2 void CopyRowAVX2(uint32_t* d, const uint32_t* s, int n, const uint32_t* next)
{
    int i = 0;
    for (; i + 16 <= n; i += 16)
    {
        if (next != nullptr)
            _mm_prefetch(reinterpret_cast<const char*>(next + i), _MM_HINT_T0);
        // Stores in address order: they stream into the destination's cache lines one by one.
        const __m256i* from = reinterpret_cast<const __m256i*>(s + i);
        __m256i* to = reinterpret_cast<__m256i*>(d + i);
        _mm256_storeu_si256(to, _mm256_loadu_si256(from));
        _mm256_storeu_si256(to + 1, _mm256_loadu_si256(from + 1));
    }
    if (i < n)
        std::memcpy(d + i, s + i, size_t(n - i) * 4);
}

// The groups of a stretched row from its source row: each group's window loaded once and its pixels
// permuted into place. A group's store covers eight pixels; the next group's store overwrites those
// past its end.
TAVRIN_AVX2 TAVRIN_BLIT_LOOP void StretchGroupsAVX2(uint32_t* out, const uint32_t* sourceRow, const StretchGroup* group,
                                                    const StretchGroup* end)
{
    for (; group != end; ++group)
    {
        const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sourceRow + group->window));
        const __m256i index = _mm256_load_si256(reinterpret_cast<const __m256i*>(group->index));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + group->first), _mm256_permutevar8x32_epi32(window, index));
    }
}

// StretchPixels4 on eight pixels.
TAVRIN_AVX2 inline __m256i StretchPixels8(__m256i sv, __m256i dv, __m256i tintPlusOne16, bool modulate, bool blended)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i sLo = _mm256_unpacklo_epi8(sv, zero), sHi = _mm256_unpackhi_epi8(sv, zero);
    if (modulate)
    {
        sLo = _mm256_srli_epi16(_mm256_mullo_epi16(sLo, tintPlusOne16), 8);
        sHi = _mm256_srli_epi16(_mm256_mullo_epi16(sHi, tintPlusOne16), 8);
    }
    if (!blended)
        return _mm256_packus_epi16(sLo, sHi);
    const __m256i dLo = _mm256_unpacklo_epi8(dv, zero), dHi = _mm256_unpackhi_epi8(dv, zero);
    const __m256i aLo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xFF), 0xFF);
    const __m256i aHi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xFF), 0xFF);
    const __m256i one = _mm256_set1_epi16(1), full = _mm256_set1_epi16(255);
    const __m256i rLo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sLo, _mm256_add_epi16(aLo, one)),
                                                           _mm256_mullo_epi16(dLo, _mm256_sub_epi16(full, aLo))),
                                          8);
    const __m256i rHi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sHi, _mm256_add_epi16(aHi, one)),
                                                           _mm256_mullo_epi16(dHi, _mm256_sub_epi16(full, aHi))),
                                          8);
    const __m256i packedS = _mm256_packus_epi16(sLo, sHi);
    const __m256i transparent = _mm256_cmpeq_epi32(_mm256_srli_epi32(packedS, 24), zero);
    return _mm256_blendv_epi8(_mm256_packus_epi16(rLo, rHi), dv, transparent);
}

// Tint and blend of a stretched row already gathered into stretched, eight pixels a step; returns the
// pixels done.
template <bool Modulate, bool Blended>
TAVRIN_AVX2 TAVRIN_BLIT_LOOP int64_t StretchMixRowAVX2(uint32_t* out, const uint32_t* stretched, int64_t width,
                                                       __m128i tintPlusOne16)
{
    const __m256i tint = _mm256_broadcastsi128_si256(tintPlusOne16);
    int64_t i = 0;
    for (; i + 8 <= width; i += 8)
    {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(stretched + i));
        __m256i* dp = reinterpret_cast<__m256i*>(out + i);
        const __m256i dv = Blended ? _mm256_loadu_si256(dp) : _mm256_setzero_si256();
        _mm256_storeu_si256(dp, StretchPixels8(sv, dv, tint, Modulate, Blended));
    }
    return i;
}

#endif

template <int Mode, bool Opaque>
BlockFunction PickBlock()
{
#if defined(TAVRIN_BLIT_AVX2)
    if (Mode == 3 && Opaque && activePath == BlitPath::AVX2)
        return &AlphaBlockAVX2;
    if constexpr (Mode == 1 || Mode == 3)
        if (!Opaque && activePath == BlitPath::AVX2)
            return &Rows<GlobalAlphaRowAVX2<Mode>, true>;
#endif
#if defined(__SSE2__)
    if constexpr (Mode == 3 && Opaque)
        if (Vectorised())
            return &AlphaBlockSSE2;
    if constexpr (!(Mode == 1 && Opaque) && !(Mode == 3 && Opaque))
        if (Vectorised())
            return &Rows<RowSSE2<Mode, Opaque>, !Opaque>;
#endif
    return &Rows<RowPortable<Mode, Opaque>, !Opaque>;
}

BlockFunction BlockFor(int mode, bool opaque)
{
    switch (mode)
    {
    case 0:
    case 1: return opaque ? PickBlock<1, true>() : PickBlock<1, false>();
    case 2: return opaque ? PickBlock<2, true>() : PickBlock<2, false>();
    case 3: return opaque ? PickBlock<3, true>() : PickBlock<3, false>();
    case 4: return opaque ? PickBlock<4, true>() : PickBlock<4, false>();
    case 5: return opaque ? PickBlock<5, true>() : PickBlock<5, false>();
    default: return opaque ? PickBlock<6, true>() : PickBlock<6, false>();
    }
}

int ToByte(float value)
{
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255 : int(scaled);
}

// Everything BlitImage decides before its loops.
struct BlitPlan
{
    int mode = -1;  // -1: nothing to draw
    Box visible{};
    int64_t sourceX = 0, sourceY = 0;  // image pixel under the visible corner
    RowParams params{};
};

// What the pictures drawn under one set of settings share: global alpha, tint and clip.
struct BlitShared
{
    int alpha = 0;  // 0: nothing is drawn
    Box clip{};
    RowParams params{};
    bool tinted = false;
    bool blending = false;
};

[[gnu::always_inline]] inline BlitShared Share(const BlitTarget& target, const DrawSettings& settings,
                                               const ColorF& tint)
{
    BlitShared shared;
    if (target.pixels == nullptr)
        return shared;
    shared.alpha = ToByte(tint.a);
    if (shared.alpha == 0)
        return shared;
    shared.clip = Intersect(Box{0, 0, target.width, target.height}, ToBox(settings.clipRect));
    const int tintR = ToByte(tint.r), tintG = ToByte(tint.g), tintB = ToByte(tint.b);
    shared.params = RowParams{shared.alpha, {tintB, tintG, tintR}};
    shared.tinted = tintR < 255 || tintG < 255 || tintB < 255;
    shared.blending = (settings.flags & DrawAlphaBlending) != 0;
    return shared;
}

// The plan of one picture (source, when given, a rectangle of it) at (x, y).
[[gnu::always_inline]] inline BlitPlan Place(const Image* image, int x, int y, const Rect<int>* source,
                                             const BlitTarget& target, const BlitShared& shared)
{
    BlitPlan plan;
    if (shared.alpha == 0 || image == nullptr || image->GetPixels() == nullptr)
        return plan;
    int64_t originX = x, originY = y;
    Box drawn{x, y, int64_t(x) + image->GetWidth(), int64_t(y) + image->GetHeight()};
    if (source != nullptr)
    {
        drawn = Intersect(drawn, Box{x, y, int64_t(x) + source->width, int64_t(y) + source->height});
        originX = int64_t(x) - source->x;
        originY = int64_t(y) - source->y;
        // Keep the source rectangle inside the image.
        drawn = Intersect(drawn, Box{originX, originY, originX + image->GetWidth(), originY + image->GetHeight()});
    }
    plan.visible = Intersect(drawn, shared.clip);
    if (plan.visible.Empty())
        return plan;
    plan.sourceX = plan.visible.left - originX;
    plan.sourceY = plan.visible.top - originY;
    plan.params = shared.params;
    const bool blended = shared.blending && image->HasAlpha();
    if (shared.tinted)
        plan.mode = blended ? (image->HasColorKey() ? 5 : 6) : 4;
    else if (blended)
        plan.mode = image->HasColorKey() ? 2 : 3;
    else
    {
        const bool whole = image->GetWidth() == target.width && image->GetHeight() == target.height &&
                           plan.sourceX == 0 && plan.sourceY == 0 && plan.visible.left == 0 && plan.visible.top == 0 &&
                           plan.visible.right == target.width && plan.visible.bottom == target.height;
        plan.mode = whole ? 0 : 1;
    }
    return plan;
}

[[gnu::always_inline]] inline BlitPlan Plan(const Image* image, int x, int y, const BlitTarget& target,
                                            const DrawSettings& settings)
{
    if (image == nullptr || image->GetPixels() == nullptr)
        return BlitPlan{};
    return Place(image, x, y, (settings.flags & DrawUseSourceRect) ? &settings.sourceRect : nullptr, target,
                 Share(target, settings, settings.imageColor));
}

// Runs a plan's loops (the upper vector halves already clean).
[[gnu::always_inline]] inline int Execute(const BlitPlan& plan, const Image* image, const BlitTarget& target)
{
    if (plan.mode < 0)
        return DrawNothing;
    const bool opaque = plan.params.alpha == 255;
    if (plan.mode == 0 && opaque)
    {
        std::memcpy(target.pixels, image->GetPixels(), size_t(target.width) * size_t(target.height) * 4);
        return DrawDone;
    }
    const int width = int(plan.visible.right - plan.visible.left);
    const size_t imageWidth = size_t(image->GetWidth());
    const uint32_t* source = image->GetPixels() + size_t(plan.sourceY) * imageWidth + size_t(plan.sourceX);
    uint32_t* destination = target.pixels + size_t(plan.visible.top) * size_t(target.width) + size_t(plan.visible.left);
    if (plan.mode <= 1 && opaque)
    {
        for (int64_t y0 = plan.visible.top; y0 < plan.visible.bottom; ++y0)
        {
            const uint32_t* next = y0 + 1 < plan.visible.bottom ? destination + target.width : nullptr;
#if defined(TAVRIN_BLIT_AVX2)
            if (activePath == BlitPath::AVX2)
                CopyRowAVX2(destination, source, width, next);
            else
#endif
                CopyRow(destination, source, width, next);
            source += imageWidth;
            destination += target.width;
        }
        return DrawDone;
    }
    const BlitBlock block{destination, source, size_t(target.width),
                          imageWidth,  width,  int(plan.visible.bottom - plan.visible.top)};
    BlockFor(plan.mode, opaque)(block, plan.params);
    return DrawDone;
}

// The stretched blit's tables, kept from call to call on each thread.
struct StretchScratch
{
    std::vector<int32_t> columns;  // the source column of each visible target column; -1 off the picture
#if defined(TAVRIN_BLIT_AVX2)
    std::vector<StretchGroup> groups;
    std::vector<uint32_t> row;  // a source row stretched, with room for the last group's whole store
#endif
};

StretchScratch& GetStretchScratch()
{
    thread_local StretchScratch scratch;
    return scratch;
}

ProfileCounter& BlitImageCounter()
{
    static ProfileCounter counter("Graphics::BlitImage");
    return counter;
}

}

bool BlitPathSupported(BlitPath path)
{
    return int(path) <= int(bestPath);
}

BlitPath SetBlitPath(BlitPath path)
{
    const BlitPath old = activePath;
    activePath = BlitPathSupported(path) ? path : bestPath;
    return old;
}

bool SetBlitVectorised(bool on)
{
    return SetBlitPath(on ? bestPath : BlitPath::Portable) != BlitPath::Portable;
}

const ProfileCounter& GetBlitImageProfileCounter()
{
    return BlitImageCounter();
}

int ChooseBlitMode(const Image* image, int x, int y, const BlitTarget& target, const DrawSettings& settings)
{
    return Plan(image, x, y, target, settings).mode;
}

int BlitImage(const Image* image, int x, int y, const BlitTarget& target, const DrawSettings& settings)
{
    SampledProfileTimer timer(BlitImageCounter(), 16);
    const BlitPlan plan = Plan(image, x, y, target, settings);
    if (plan.mode < 0)
        return DrawNothing;
    if (Vectorised())
        CleanUpperHalves();
    return Execute(plan, image, target);
}

int BlitImageRun(const BlitItem* items, std::size_t count, const BlitTarget& target, const DrawSettings& settings,
                 const ColorF& tint, bool& anyDrawn)
{
    // Each item counts as a call of BlitImage, one in 16 timed as there; the untimed ones are
    // added at the end in one step.
    ProfileCounter& counter = BlitImageCounter();
    const unsigned first = unsigned(counter.GetCalls());
    int untimed = 0;
    anyDrawn = false;
    int result = DrawNothing;
    const BlitShared shared = Share(target, settings, tint);
    for (std::size_t i = 0; i < count; ++i)
    {
        const bool timed = ((first + unsigned(i)) & 15u) == 0;
        const std::uint64_t start = timed ? GetMicroseconds() : 0;
        const BlitItem& item = items[i];
        const BlitPlan plan = Place(item.image, item.x, item.y, &item.source, target, shared);
        result = DrawNothing;
        if (plan.mode >= 0)
        {
            if (Vectorised())
                CleanUpperHalves();
            result = Execute(plan, item.image, target);
            anyDrawn = true;
        }
        if (timed)
            counter.Add(GetMicroseconds() - start);
        else
            ++untimed;
    }
    if (untimed > 0)
        counter.AddUntimed(untimed);
    return result;
}

int BlitStretchedImage(const Image* image, const Rect<int>& destination, const BlitTarget& target,
                       const DrawSettings& settings)
{
    TAVRIN_PROFILE_SAMPLED("Graphics::BlitStretchedImage", 16);
    if (image == nullptr || target.pixels == nullptr)
        return DrawNothing;
    const Rect<int> source = (settings.flags & DrawUseSourceRect)
                                 ? settings.sourceRect
                                 : Rect<int>(0, 0, image->GetWidth(), image->GetHeight());
    const int mirror = settings.flags & DrawMirrorMask;
    if (mirror == 0 && destination.width == source.width && destination.height == source.height)
        return BlitImage(image, destination.x, destination.y, target, settings);
    if (destination.width <= 0 || destination.height <= 0 || source.width <= 0 || source.height <= 0)
        return DrawNothing;

    const Box visible =
        Intersect(Intersect(ToBox(destination), Box{0, 0, target.width, target.height}), ToBox(settings.clipRect));
    if (visible.Empty())
        return DrawNothing;
    const uint32_t tint = PackColor(settings.imageColor);
    if (tint == 0)
        return DrawNothing;
    const bool blended = image->HasAlpha() && (settings.flags & DrawAlphaBlending);
    const bool modulate = tint != 0xFFFFFFFFu;
    const uint32_t t0 = (tint & 0xFF) + 1, t1 = ((tint >> 8) & 0xFF) + 1, t2 = ((tint >> 16) & 0xFF) + 1,
                   t3 = (tint >> 24) + 1;

    const int64_t imageW = image->GetWidth(), imageH = image->GetHeight();
    const uint32_t* pixels = image->GetPixels();
    const int64_t width = visible.right - visible.left;
    // Source columns for the visible span, computed once per call; -1 marks columns off the picture.
    StretchScratch& scratch = GetStretchScratch();
    if (scratch.columns.size() < size_t(width))
        scratch.columns.resize(size_t(width));
    int32_t* const columns = scratch.columns.data();
    bool allColumnsInside = true;
    StepDivision columnStep(visible.left - destination.x, source.width, destination.width);
    for (int64_t i = 0; i < width; ++i, columnStep.Next())
    {
        int64_t sx = columnStep.Get() + source.x;
        if (mirror & DrawMirrorLeftRight)
            sx = int64_t(source.width) + source.x - sx - 1 + source.x;
        const bool inside = sx >= 0 && sx < imageW;
        allColumnsInside = allColumnsInside && inside;
        columns[i] = inside ? int32_t(sx) : -1;
    }
#if defined(TAVRIN_BLIT_AVX2)
    // On the AVX2 path the columns in groups of one window each, when a group holds three pixels or
    // more on average (the picture shrunk by less than about 2.7; at two a group the SSE2 loop is
    // faster: 256 to 64 copy, 0.85 against 1.05 times SDL's scaled copy). Copies store the groups
    // straight into the target up to the first whose store would pass the row's end, and the few
    // pixels after it through the row buffer; other modes gather the whole row into the buffer first.
    const StretchGroup* groups = nullptr;
    size_t groupCount = 0, groupsInside = 0;
    int64_t groupedWidth = 0;
    if (activePath == BlitPath::AVX2 && allColumnsInside && pixels != nullptr && imageW >= 8 &&
        GroupColumns(columns, width, imageW, size_t(width) / 3, scratch.groups))
    {
        groups = scratch.groups.data();
        groupCount = scratch.groups.size();
        while (groupsInside < groupCount && groups[groupsInside].first + 8 <= width)
            ++groupsInside;
        groupedWidth = groupsInside < groupCount ? groups[groupsInside].first : width;
        if (scratch.row.size() < size_t(width) + 8)
            scratch.row.resize(size_t(width) + 8);
    }
    int64_t stretchedRow = -1;  // the source row in scratch.row
#endif
#if defined(__SSE2__)
    const __m128i tintPlusOne16 =
        _mm_setr_epi16(short(t0), short(t1), short(t2), short(t3), short(t0), short(t1), short(t2), short(t3));
#endif
    if (Vectorised())
        CleanUpperHalves();
    StepDivision rowStep(visible.top - destination.y, source.height, destination.height);
    int64_t rowAbove = -1;  // the source row the target row above was drawn from
    for (int64_t py = visible.top; py < visible.bottom; ++py, rowStep.Next())
    {
        int64_t sy = rowStep.Get() + source.y;
        if (mirror & DrawMirrorTopBottom)
            sy = int64_t(source.height) + source.y - sy - 1 + source.y;
        const bool rowInside = sy >= 0 && sy < imageH && pixels != nullptr;
        const uint32_t* sourceRow = rowInside ? pixels + size_t(sy) * size_t(imageW) : nullptr;
        uint32_t* out = target.pixels + size_t(py) * size_t(target.width) + size_t(visible.left);
        // Unblended, a row drawn from the same source row as the one above is that row again.
        if (rowInside && !blended && sy == rowAbove)
        {
            std::memcpy(out, out - target.width, size_t(width) * 4);
            continue;
        }
        rowAbove = rowInside ? sy : -1;
        int64_t i = 0;
        [[maybe_unused]] bool grouped = false;
#if defined(TAVRIN_BLIT_AVX2)
        grouped = groups != nullptr && sourceRow != nullptr;
        if (grouped)
        {
            uint32_t* const stretched = scratch.row.data();
            if (!modulate && !blended)
            {
                StretchGroupsAVX2(out, sourceRow, groups, groups + groupsInside);
                StretchGroupsAVX2(stretched, sourceRow, groups + groupsInside, groups + groupCount);
                for (i = groupedWidth; i < width; ++i)
                    out[i] = stretched[i];
            }
            else
            {
                if (sy != stretchedRow)
                    StretchGroupsAVX2(stretched, sourceRow, groups, groups + groupCount);
                stretchedRow = sy;
                i = modulate ? (blended ? StretchMixRowAVX2<true, true>(out, stretched, width, tintPlusOne16)
                                        : StretchMixRowAVX2<true, false>(out, stretched, width, tintPlusOne16))
                             : StretchMixRowAVX2<false, true>(out, stretched, width, tintPlusOne16);
            }
        }
#endif
#if defined(__SSE2__)
        if (!grouped && Vectorised() && sourceRow != nullptr && allColumnsInside)
        {
            const int32_t* column = columns;
            i = modulate ? (blended ? StretchRowSSE2<true, true>(out, sourceRow, column, width, tintPlusOne16)
                                    : StretchRowSSE2<true, false>(out, sourceRow, column, width, tintPlusOne16))
                         : (blended ? StretchRowSSE2<false, true>(out, sourceRow, column, width, tintPlusOne16)
                                    : StretchRowSSE2<false, false>(out, sourceRow, column, width, tintPlusOne16));
        }
#endif
        for (; i < width; ++i)
        {
            const int32_t sx = columns[i];
            uint32_t p = (sourceRow != nullptr && sx >= 0) ? sourceRow[sx] : 0u;
            if (modulate)
                p = (((p & 0xFF) * t0) >> 8) | (((((p >> 8) & 0xFF) * t1) >> 8) << 8) |
                    (((((p >> 16) & 0xFF) * t2) >> 8) << 16) | ((((p >> 24) * t3) >> 8) << 24);
            out[i] = blended ? BlendPixel(p, out[i]) : p;
        }
    }
    return DrawDone;
}

}
