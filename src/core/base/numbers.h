// Money and the old program's mixed-type arithmetic.
//
// Every calculation step names the rule it uses: Currency (fixed point, 1/10,000), double,
// single (float) and 16-bit integers never convert into each other implicitly. Any overflow
// or invalid operation throws RuntimeError, which the window handlers turn into their
// message ("Wrong entry, try again" and the like).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace qv {

// The old program's trappable run-time error (overflow, division by zero, bad subscript).
struct RuntimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a rounding is decided. By a branch where the processor guesses it right, as in a
// calculator's own steps one after the other; by arithmetic where it cannot, as on paths of
// random returns run side by side, where a missed guess costs more than the longer chain.
// Both give the same figures.
enum class Rounding { Branch, Arithmetic };

// The money primitives are inline: the risk paths and the solver's trials run millions of them.
namespace numbers_detail {

[[noreturn]] void Overflow();
[[noreturn]] void DivisionByZero(bool zeroByZero);

inline int64_t CheckedAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) Overflow();
    return r;
}

inline int64_t CheckedSub(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) Overflow();
    return r;
}

template <Rounding R, typename T>
T DivRoundHalfEvenAs(T n, T d) {
    T q = n / d;
    T r = n % d;
    if (r < 0) r = -r;
    // r < d, so 2r cannot overflow when d fits in half the range, as the scale does.
    const T twice = 2 * r;
    if constexpr (R == Rounding::Branch) {
        if (twice > d || (twice == d && (q % 2 != 0))) q += (n < 0) ? -1 : 1;
        return q;
    } else {
        const T away = static_cast<T>(twice > d) | (static_cast<T>(twice == d) & (q & 1));
        const T negative = -static_cast<T>(n < 0);  // all ones or none
        return q + ((away ^ negative) - negative);
    }
}

// Rounds n / d to the nearest integer, halves to even (d > 0). Most products of money fit in
// 64 bits, where the division is a single instruction instead of a library call.
template <Rounding R = Rounding::Branch>
inline __int128 DivRoundHalfEven(__int128 n, __int128 d) {
    constexpr __int128 kLimit = static_cast<__int128>(1) << 62;
    if (n > -kLimit && n < kLimit && d < kLimit)
        return DivRoundHalfEvenAs<R, int64_t>(static_cast<int64_t>(n), static_cast<int64_t>(d));
    return DivRoundHalfEvenAs<R, __int128>(n, d);
}

// The nearest whole number, halves to even, as nearbyint gives it in the default rounding
// mode, without the library call: below 2^52 adding and taking away 2^52 leaves the rounded
// value (the doubles there are whole numbers apart); from 2^52 on every double is whole.
inline double RoundHalfEven(double x) {
    constexpr double kTwo52 = 4503599627370496.0;
    if (!(std::fabs(x) < kTwo52)) return x;
    // The sign by a mask, not a branch: a risk run's returns go either way.
    const double c = std::copysign(kTwo52, x);
    return (x + c) - c;
}

inline int64_t Narrow(__int128 v) {
    if (v > INT64_MAX || v < INT64_MIN) Overflow();
    return static_cast<int64_t>(v);
}

}  // namespace numbers_detail

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // Whole units, exact (e.g. Currency::Units(100) is 100.0000).
    static Currency Units(int64_t units) {
        int64_t r;
        if (__builtin_mul_overflow(units, kScale, &r)) numbers_detail::Overflow();
        return FromRaw(r);
    }
    // double -> Currency: times 10,000, rounded half to even; out of range throws.
    static Currency FromDouble(double value) {
        if (!std::isfinite(value)) numbers_detail::Overflow();
        const double rounded = numbers_detail::RoundHalfEven(value * static_cast<double>(kScale));
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0) numbers_detail::Overflow();
        return FromRaw(static_cast<int64_t>(rounded));
    }
    // single -> Currency, through its exact double value.
    static Currency FromSingle(float value) { return FromDouble(static_cast<double>(value)); }
    // Parses a plain decimal text ("1573.4226", "-5", ".5"); throws on anything else.
    static Currency Parse(const std::string& text);

    constexpr int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / kScale; }
    // Exact decimal text with four decimals, e.g. "1573.4226", "-0.5000".
    // The value with four decimals into buf (at least 24 bytes); its length.
    size_t ToChars(char* buf) const;
    std::string ToString() const;

    friend Currency operator+(Currency a, Currency b) {
        return FromRaw(numbers_detail::CheckedAdd(a.raw_, b.raw_));
    }
    friend Currency operator-(Currency a, Currency b) {
        return FromRaw(numbers_detail::CheckedSub(a.raw_, b.raw_));
    }
    Currency operator-() const { return FromRaw(numbers_detail::CheckedSub(0, raw_)); }
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }
    friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.raw_ <=> b.raw_; }

private:
    int64_t raw_ = 0;
};

// --- The mixed-arithmetic rules, one function per rule ---

// Currency + double and Currency - double: the double becomes Currency first (half even).
inline Currency AddCurDbl(Currency a, double b) {
    return a + Currency::FromDouble(b);
}
inline Currency SubCurDbl(Currency a, double b) {
    return a - Currency::FromDouble(b);
}
// Currency x double gives double.
inline double MulCurDbl(Currency a, double b) {
    return a.ToDouble() * b;
}
// Currency::FromDouble(MulCurDbl(a, b)): (a / 10,000 x b) x 10,000 rounded to a whole ten-
// thousandth. One product a x b lies within four roundings of that chain, so where it is further
// than that from a half it rounds the same, without the division; near a half or beyond 2^50
// the chain itself decides.
inline Currency ProductAsCurrency(Currency a, double b) {
    const double x = static_cast<double>(a.Raw()) * b;
    const double n = numbers_detail::RoundHalfEven(x);
    const double ax = std::fabs(x);
    if (ax < 0x1p50 && 0.5 - std::fabs(x - n) > ax * 0x1p-50)
        return Currency::FromRaw(static_cast<int64_t>(n));
    return Currency::FromDouble(MulCurDbl(a, b));
}
// Currency x Currency, rounded to four decimals (half even), computed exactly.
template <Rounding R = Rounding::Branch>
inline Currency MulCurCur(Currency a, Currency b) {
    const __int128 p = static_cast<__int128>(a.Raw()) * b.Raw();
    return Currency::FromRaw(
        numbers_detail::Narrow(numbers_detail::DivRoundHalfEven<R>(p, Currency::kScale)));
}
// Currency x single: the single is made Currency, the product rounded to four decimals.
inline Currency MulCurSgl(Currency a, float b) {
    return MulCurCur(a, Currency::FromSingle(b));
}
// Currency x integer, exact.
inline Currency MulCurInt(Currency a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a.Raw(), b, &r)) numbers_detail::Overflow();
    return Currency::FromRaw(r);
}
// "/" with any Currency or double operand gives double; dividing by zero throws.
inline double DivDbl(double a, double b) {
    if (b == 0.0) numbers_detail::DivisionByZero(a == 0.0);
    const double r = a / b;
    if (!std::isfinite(r)) numbers_detail::Overflow();
    return r;
}
// "/" with two integers or singles gives single.
float DivSgl(float a, float b);
// "^" gives double.
double PowDbl(double base, double exponent);
// double -> single; out of the single range throws.
inline float ToSingle(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        numbers_detail::Overflow();
    return static_cast<float>(value);
}
// Conversion to a 16-bit integer: nearest, halves to even; out of range throws.
int16_t ToInt16(double value);
int16_t ToInt16(Currency value);
// Integer part (largest whole number not above the value), same type.
inline double IntPart(double value) {
    return std::floor(value);
}
inline Currency IntPart(Currency value) {
    const int64_t raw = value.Raw();
    int64_t rem = raw % Currency::kScale;
    if (rem < 0) rem += Currency::kScale;
    // Just above the minimum the whole number below is out of range.
    return Currency::FromRaw(numbers_detail::CheckedSub(raw, rem));
}
// 16-bit integer arithmetic with overflow detection.
int16_t AddInt16(int16_t a, int16_t b);

// --- Text ---

// Exactly n characters: right-aligned with leading blanks, or the first n characters.
std::string RightJustify(const std::string& text, int n);
// Blanks before the text up to n characters; a longer text is kept whole (for figures on
// screen, which must never lose digits).
std::string PadLeft(const std::string& text, int n);
// The number at the start of a text (blanks, tabs and line feeds removed first); 0 if none.
double ReadNumber(const std::string& text);
// Shortest text that reads back as the same double, at most 15 significant digits.
std::string ShortestDecimal(double value);

// Key filters: the key code to pass on, or 0 (after a beep) to drop the key.
int DigitsKey(int key);
int NumberKey(int key);
// The beep the key filters sound; the windows install the real one.
void SetBeepHandler(void (*handler)());
void Beep();

}  // namespace qv
