// Money and the old program's mixed-type arithmetic.
//
// Every calculation step names the rule it uses: Currency (fixed point, 1/10,000), double,
// single (float) and 16-bit integers never convert into each other implicitly. Any overflow
// or invalid operation throws RuntimeError, which the window handlers turn into their
// message ("Wrong entry, try again" and the like).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace qv {

// The old program's trappable run-time error (overflow, division by zero, bad subscript).
struct RuntimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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
    static Currency Units(int64_t units);
    // double -> Currency: times 10,000, rounded half to even; out of range throws.
    static Currency FromDouble(double value);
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

    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    Currency operator-() const;
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }
    friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.raw_ <=> b.raw_; }

private:
    int64_t raw_ = 0;
};

// --- The mixed-arithmetic rules, one function per rule ---

// Currency + double and Currency - double: the double becomes Currency first (half even).
Currency AddCurDbl(Currency a, double b);
Currency SubCurDbl(Currency a, double b);
// Currency x double gives double.
double MulCurDbl(Currency a, double b);
// Currency x single: the single is made Currency, the product rounded to four decimals.
Currency MulCurSgl(Currency a, float b);
// Currency x Currency, rounded to four decimals (half even), computed exactly.
Currency MulCurCur(Currency a, Currency b);
// Currency x integer, exact.
Currency MulCurInt(Currency a, int64_t b);
// "/" with any Currency or double operand gives double; dividing by zero throws.
double DivDbl(double a, double b);
// "/" with two integers or singles gives single.
float DivSgl(float a, float b);
// "^" gives double.
double PowDbl(double base, double exponent);
// double -> single; out of the single range throws.
float ToSingle(double value);
// Conversion to a 16-bit integer: nearest, halves to even; out of range throws.
int16_t ToInt16(double value);
int16_t ToInt16(Currency value);
// Integer part (largest whole number not above the value), same type.
double IntPart(double value);
Currency IntPart(Currency value);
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
