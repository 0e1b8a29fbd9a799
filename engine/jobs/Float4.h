#pragma once
// Four floats worked on together, for the ray kernels that test four rays at once.
// On x86 this is SSE2 (always present on x86-64); elsewhere (an ARM phone build) it is a
// plain array whose loops the compiler vectorises. Both give the same results: min/max
// are written as `a < b ? a : b` in both, and nothing here fuses multiply and add.
//
// Mask4, the result of a comparison, lives here too: it only exists to feed Select.
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#define EF_FLOAT4_SSE 1
#include <emmintrin.h>
#else
#define EF_FLOAT4_SSE 0
#endif

namespace ef {

#if EF_FLOAT4_SSE

struct Mask4 {
    __m128 v;
    friend Mask4 operator&(Mask4 a, Mask4 b) { return {_mm_and_ps(a.v, b.v)}; }
    friend Mask4 operator|(Mask4 a, Mask4 b) { return {_mm_or_ps(a.v, b.v)}; }
    /// Lanes true in b and not in a.
    static Mask4 AndNot(Mask4 a, Mask4 b) { return {_mm_andnot_ps(a.v, b.v)}; }
    /// The first `count` lanes true (0..4).
    static Mask4 FirstLanes(int count) {
        return {_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_set1_epi32(count), _mm_setr_epi32(0, 1, 2, 3)))};
    }
    bool Any() const { return _mm_movemask_ps(v) != 0; }
    int Bits() const { return _mm_movemask_ps(v); }  ///< bit i set when lane i is true
};

class Float4 {
public:
    __m128 v;

    static Float4 Load(const float* p) { return {_mm_loadu_ps(p)}; }
    /// The 16 bytes at p, whatever p holds (a struct of floats and ints).
    static Float4 LoadBytes(const void* p) { return {_mm_loadu_ps(static_cast<const float*>(p))}; }
    static Float4 Broadcast(float x) { return {_mm_set1_ps(x)}; }
    /// Lanes a, b, c, d in order.
    static Float4 Set(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
    /// Lanes holding the bit pattern of `bits` (for carrying an index through Select).
    static Float4 BroadcastBits(int32_t bits) { return {_mm_castsi128_ps(_mm_set1_epi32(bits))}; }
    static Float4 LoadBits(const int32_t* p) {
        return {_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))};
    }
    void Store(float* p) const { _mm_storeu_ps(p, v); }
    void StoreBits(int32_t* p) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v)); }
    /// The four lanes' bytes to p, whatever p holds (a struct of floats and ints).
    void StoreBytes(void* p) const { _mm_storeu_ps(static_cast<float*>(p), v); }

    friend Float4 operator+(Float4 a, Float4 b) { return {_mm_add_ps(a.v, b.v)}; }
    friend Float4 operator-(Float4 a, Float4 b) { return {_mm_sub_ps(a.v, b.v)}; }
    friend Float4 operator*(Float4 a, Float4 b) { return {_mm_mul_ps(a.v, b.v)}; }
    friend Float4 operator/(Float4 a, Float4 b) { return {_mm_div_ps(a.v, b.v)}; }
    friend Mask4 operator<(Float4 a, Float4 b) { return {_mm_cmplt_ps(a.v, b.v)}; }
    friend Mask4 operator<=(Float4 a, Float4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
    friend Mask4 operator>(Float4 a, Float4 b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
    friend Mask4 operator>=(Float4 a, Float4 b) { return {_mm_cmpge_ps(a.v, b.v)}; }
    friend Mask4 operator==(Float4 a, Float4 b) { return {_mm_cmpeq_ps(a.v, b.v)}; }
    friend Mask4 operator!=(Float4 a, Float4 b) { return {_mm_cmpneq_ps(a.v, b.v)}; }
    /// Lanes where a and b hold the same bit pattern.
    static Mask4 BitsEqual(Float4 a, Float4 b) {
        return {_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(a.v), _mm_castps_si128(b.v)))};
    }
    /// Lanes where the bit patterns of a and b share a set bit.
    static Mask4 BitsIntersect(Float4 a, Float4 b) {
        const __m128i both = _mm_and_si128(_mm_castps_si128(a.v), _mm_castps_si128(b.v));
        const __m128i none = _mm_cmpeq_epi32(both, _mm_setzero_si128());
        return {_mm_castsi128_ps(_mm_xor_si128(none, _mm_set1_epi32(-1)))};
    }
    /// 1/a to about 23 bits (an estimate refined by one Newton step): for approximations only.
    static Float4 ApproxReciprocal(Float4 a) {
        const __m128 r = _mm_rcp_ps(a.v);
        return {_mm_mul_ps(r, _mm_sub_ps(_mm_set1_ps(2.0f), _mm_mul_ps(a.v, r)))};
    }
    /// Rounded toward zero to a whole number (|a| below 2^31).
    static Float4 Truncate(Float4 a) { return {_mm_cvtepi32_ps(_mm_cvttps_epi32(a.v))}; }
    /// The lanes, whole numbers below 2^31 in magnitude, as ints.
    void StoreInts(int32_t* p) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_cvttps_epi32(v)); }
    /// Correctly rounded, as std::sqrt.
    static Float4 Sqrt(Float4 a) { return {_mm_sqrt_ps(a.v)}; }

    /// a < b ? a : b per lane (the second operand when either is NaN).
    static Float4 Min(Float4 a, Float4 b) { return {_mm_min_ps(a.v, b.v)}; }
    /// a > b ? a : b per lane (the second operand when either is NaN).
    static Float4 Max(Float4 a, Float4 b) { return {_mm_max_ps(a.v, b.v)}; }
    static Float4 Abs(Float4 a) { return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)}; }
    /// Per lane: the mask's lane true takes `ifTrue`, else `ifFalse`.
    static Float4 Select(Mask4 m, Float4 ifTrue, Float4 ifFalse) {
        return {_mm_or_ps(_mm_and_ps(m.v, ifTrue.v), _mm_andnot_ps(m.v, ifFalse.v))};
    }
    /// x with the sign of y per lane.
    static Float4 CopySign(Float4 x, Float4 y) {
        const __m128 sign = _mm_set1_ps(-0.0f);
        return {_mm_or_ps(_mm_andnot_ps(sign, x.v), _mm_and_ps(sign, y.v))};
    }
    /// Lanes of a where the mask is true, +0 elsewhere.
    static Float4 KeepIf(Mask4 m, Float4 a) { return {_mm_and_ps(m.v, a.v)}; }
    /// Lanes of a where the mask is false, +0 elsewhere.
    static Float4 KeepIfNot(Mask4 m, Float4 a) { return {_mm_andnot_ps(m.v, a.v)}; }
    /// a with its sign flipped where the mask is true.
    static Float4 NegateIf(Mask4 m, Float4 a) { return {_mm_xor_ps(a.v, _mm_and_ps(m.v, _mm_set1_ps(-0.0f)))}; }
    /// Rows a, b, c, d become the columns: a holds the first lanes of the four, and so on.
    static void Transpose(Float4& a, Float4& b, Float4& c, Float4& d) { _MM_TRANSPOSE4_PS(a.v, b.v, c.v, d.v); }
    float Lane(int i) const {
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, v);
        return lanes[i];
    }
};

#else

struct Mask4 {
    uint32_t v[4];
    friend Mask4 operator&(Mask4 a, Mask4 b) {
        Mask4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] & b.v[i];
        return r;
    }
    friend Mask4 operator|(Mask4 a, Mask4 b) {
        Mask4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] | b.v[i];
        return r;
    }
    static Mask4 AndNot(Mask4 a, Mask4 b) {
        Mask4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = ~a.v[i] & b.v[i];
        return r;
    }
    static Mask4 FirstLanes(int count) {
        Mask4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = i < count ? ~0u : 0u;
        return r;
    }
    bool Any() const { return (v[0] | v[1] | v[2] | v[3]) != 0; }
    int Bits() const {
        int bits = 0;
        for (int i = 0; i < 4; ++i) bits |= (v[i] ? 1 : 0) << i;
        return bits;
    }
};

class Float4 {
public:
    float v[4];

    static Float4 Load(const float* p) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = p[i];
        return r;
    }
    static Float4 Broadcast(float x) { return {{x, x, x, x}}; }
    static Float4 Set(float a, float b, float c, float d) { return {{a, b, c, d}}; }
    static Float4 BroadcastBits(int32_t bits) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return Broadcast(f);
    }
    static Float4 LoadBits(const int32_t* p) {
        Float4 r;
        std::memcpy(r.v, p, sizeof r.v);
        return r;
    }
    static Float4 LoadBytes(const void* p) {
        Float4 r;
        std::memcpy(r.v, p, sizeof r.v);
        return r;
    }
    void Store(float* p) const {
        for (int i = 0; i < 4; ++i) p[i] = v[i];
    }
    void StoreBits(int32_t* p) const { std::memcpy(p, v, sizeof v); }
    void StoreBytes(void* p) const { std::memcpy(p, v, sizeof v); }

#define EF_FLOAT4_BINARY(op)                                   \
    friend Float4 operator op(Float4 a, Float4 b) {            \
        Float4 r;                                              \
        for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] op b.v[i]; \
        return r;                                              \
    }
    EF_FLOAT4_BINARY(+)
    EF_FLOAT4_BINARY(-)
    EF_FLOAT4_BINARY(*)
    EF_FLOAT4_BINARY(/)
#undef EF_FLOAT4_BINARY
#define EF_FLOAT4_COMPARE(op)                                                  \
    friend Mask4 operator op(Float4 a, Float4 b) {                             \
        Mask4 r;                                                               \
        for (int i = 0; i < 4; ++i) r.v[i] = (a.v[i] op b.v[i]) ? ~0u : 0u;    \
        return r;                                                              \
    }
    EF_FLOAT4_COMPARE(<)
    EF_FLOAT4_COMPARE(<=)
    EF_FLOAT4_COMPARE(>)
    EF_FLOAT4_COMPARE(>=)
    EF_FLOAT4_COMPARE(==)
    EF_FLOAT4_COMPARE(!=)
#undef EF_FLOAT4_COMPARE

    static Mask4 BitsEqual(Float4 a, Float4 b) {
        Mask4 m;
        for (int i = 0; i < 4; ++i) m.v[i] = std::memcmp(&a.v[i], &b.v[i], 4) == 0 ? ~0u : 0u;
        return m;
    }
    static Mask4 BitsIntersect(Float4 a, Float4 b) {
        Mask4 m;
        for (int i = 0; i < 4; ++i) {
            uint32_t x, y;
            std::memcpy(&x, &a.v[i], 4);
            std::memcpy(&y, &b.v[i], 4);
            m.v[i] = (x & y) ? ~0u : 0u;
        }
        return m;
    }
    static Float4 ApproxReciprocal(Float4 a) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = 1.0f / a.v[i];
        return r;
    }
    static Float4 Truncate(Float4 a) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = static_cast<float>(static_cast<int32_t>(a.v[i]));
        return r;
    }
    void StoreInts(int32_t* p) const {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<int32_t>(v[i]);
    }
    static Float4 Sqrt(Float4 a) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = std::sqrt(a.v[i]);
        return r;
    }

    static Float4 Min(Float4 a, Float4 b) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] < b.v[i] ? a.v[i] : b.v[i];
        return r;
    }
    static Float4 Max(Float4 a, Float4 b) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] > b.v[i] ? a.v[i] : b.v[i];
        return r;
    }
    static Float4 Abs(Float4 a) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] < 0 ? -a.v[i] : a.v[i];
        return r;
    }
    static Float4 Select(Mask4 m, Float4 ifTrue, Float4 ifFalse) {
        Float4 r;
        for (int i = 0; i < 4; ++i) {
            uint32_t t, f;
            std::memcpy(&t, &ifTrue.v[i], 4);
            std::memcpy(&f, &ifFalse.v[i], 4);
            const uint32_t bits = (m.v[i] & t) | (~m.v[i] & f);
            std::memcpy(&r.v[i], &bits, 4);
        }
        return r;
    }
    static Float4 CopySign(Float4 x, Float4 y) {
        Float4 r;
        for (int i = 0; i < 4; ++i) {
            uint32_t a, b;
            std::memcpy(&a, &x.v[i], 4);
            std::memcpy(&b, &y.v[i], 4);
            const uint32_t bits = (a & 0x7fffffffu) | (b & 0x80000000u);
            std::memcpy(&r.v[i], &bits, 4);
        }
        return r;
    }
    static Float4 KeepIf(Mask4 m, Float4 a) { return Select(m, a, Broadcast(0.0f)); }
    static Float4 KeepIfNot(Mask4 m, Float4 a) { return Select(m, Broadcast(0.0f), a); }
    static Float4 NegateIf(Mask4 m, Float4 a) {
        Float4 r;
        for (int i = 0; i < 4; ++i) {
            uint32_t bits;
            std::memcpy(&bits, &a.v[i], 4);
            bits ^= m.v[i] & 0x80000000u;
            std::memcpy(&r.v[i], &bits, 4);
        }
        return r;
    }
    static void Transpose(Float4& a, Float4& b, Float4& c, Float4& d) {
        Float4* rows[4] = {&a, &b, &c, &d};
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) {
                const float x = rows[i]->v[j];
                rows[i]->v[j] = rows[j]->v[i];
                rows[j]->v[i] = x;
            }
    }
    float Lane(int i) const { return v[i]; }
};

#endif

namespace Simd {

inline constexpr float Pi = 3.14159265358979f;

/// atan2(y, x) per lane in radians, (−π, π], absolute error below 2e-5 rad; 0 for (0, 0).
/// Used only where a conservative margin covers the error (angular culling of the fans).
inline Float4 FastAtan2(Float4 y, Float4 x) {
    const Float4 ax = Float4::Abs(x);
    const Float4 ay = Float4::Abs(y);
    const Float4 hi = Float4::Max(ax, ay);
    const Float4 lo = Float4::Min(ax, ay);
    // 1e-30 keeps 0/0 out; lo is then 0 too and the ratio is 0.
    const Float4 a = lo * Float4::ApproxReciprocal(Float4::Max(hi, Float4::Broadcast(1e-30f)));
    const Float4 s = a * a;
    // Minimax polynomial for atan on [0, 1].
    Float4 p = Float4::Broadcast(-0.0117212f);
    p = p * s + Float4::Broadcast(0.05265332f);
    p = p * s + Float4::Broadcast(-0.11643287f);
    p = p * s + Float4::Broadcast(0.19354346f);
    p = p * s + Float4::Broadcast(-0.33262347f);
    p = p * s + Float4::Broadcast(0.99997726f);
    Float4 r = p * a;
    r = Float4::Select(ay > ax, Float4::Broadcast(Pi * 0.5f) - r, r);
    r = Float4::Select(x < Float4::Broadcast(0.0f), Float4::Broadcast(Pi) - r, r);
    return Float4::CopySign(r, y);
}

inline float FastAtan2(float y, float x) {
    return FastAtan2(Float4::Broadcast(y), Float4::Broadcast(x)).Lane(0);
}

/// floor of four floats of magnitude below 2^31.
inline Float4 Floor(Float4 x) {
    const Float4 t = Float4::Truncate(x);
    return t - Float4::KeepIf(t > x, Float4::Broadcast(1.0f));
}

/// Sine and cosine per lane of angles in radians of magnitude below 1e4, four at a time,
/// each within 1e-7 of the exact value (the maths library's single-precision ones are
/// within 6e-8). The angle is brought within ±π/4 by a whole number of quarter
/// turns, taken off in three parts so that the remainder keeps its precision, and each
/// function is a short polynomial there.
inline void SinCos(Float4 x, Float4& sine, Float4& cosine) {
    // π/2 = QuarterHigh + QuarterMiddle + QuarterLow; the first two have so few bits that
    // their products with a quarter count below 2^13 are exact.
    constexpr float QuarterHigh = 1.5703125f, QuarterMiddle = 4.837512969970703125e-4f,
                    QuarterLow = 7.54978995489188216e-8f;
    const Float4 quarters = Floor(x * Float4::Broadcast(0.636619772367581f) + Float4::Broadcast(0.5f));
    const Float4 r = ((x - quarters * Float4::Broadcast(QuarterHigh)) - quarters * Float4::Broadcast(QuarterMiddle)) -
                     quarters * Float4::Broadcast(QuarterLow);
    const Float4 r2 = r * r;
    // Minimax polynomials on [−π/4, π/4].
    const Float4 s = ((Float4::Broadcast(-1.9515295891e-4f) * r2 + Float4::Broadcast(8.3321608736e-3f)) * r2 +
                      Float4::Broadcast(-1.6666654611e-1f)) * r2 * r + r;
    const Float4 c = ((Float4::Broadcast(2.443315711809948e-5f) * r2 + Float4::Broadcast(-1.388731625493765e-3f)) * r2 +
                      Float4::Broadcast(4.166664568298827e-2f)) * r2 * r2 - Float4::Broadcast(0.5f) * r2 + Float4::Broadcast(1.0f);
    // Which quarter turn, 0 to 3: sin(r + kπ/2) is sin r, cos r, −sin r, −cos r.
    const Float4 quarter = quarters - Float4::Broadcast(4.0f) * Floor(quarters * Float4::Broadcast(0.25f));
    const Float4 one = Float4::Broadcast(1.0f), two = Float4::Broadcast(2.0f), three = Float4::Broadcast(3.0f);
    const Mask4 odd = (quarter == one) | (quarter == three);
    sine = Float4::NegateIf(quarter >= two, Float4::Select(odd, c, s));
    cosine = Float4::NegateIf((quarter == one) | (quarter == two), Float4::Select(odd, s, c));
}

}  // namespace Simd

}  // namespace ef
