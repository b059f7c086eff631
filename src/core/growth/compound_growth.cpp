/*
 * Finds the annual compound rate from a cost, a value and a term, and carries out the finder's
 * Calculate on the shared AppState. CompoundCalculate reads the three input slots and checks them,
 * then computes through CompoundRate and formats the report line with CompoundReportRecord. It
 * returns the grid writes and the result row, and it changes the shared record only after every
 * step that can throw has succeeded.
 */
#include "core/growth/compound_growth.h"

#include <cmath>

#include "core/base/format.h"
#include "core/base/printing.h"
#include "core/growth/compound_sheet.h"

namespace qv {

namespace {

// The cap on entries, matching the "Limit of 22 entries" message.
constexpr int16_t kMaxEntries = 22;
constexpr const char* kCrLf = "\r\n";

// The term as the grid shows a number without a mask: 5, or 5.5 for a fraction.
std::string PlainNumber(Currency v) {
    std::string text = v.ToString();
    // Trailing zeros go first, then a decimal point left bare: a text such as "5.5000" becomes
    // "5.5".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

double Checked(double v) {
    // Turns an infinite or NaN result into RuntimeError, which CompoundCalculate catches as a
    // wrong entry.
    if (!std::isfinite(v)) throw RuntimeError("Overflow");
    return v;
}

}  // namespace

CompoundResult CompoundRate(Currency C, Currency V, Currency N) {
    // The rate is (V / C)^(1 / N) - 1, taken as exp(ln(V / C) / N); a ratio that is not positive,
    // NaN included, is refused before the log. For C = 1000, V = 2000, N = 5: exp(ln 2 / 5) - 1 =
    // 0.148698, and the gain is (2000 - 1000) / 1000 = 1.0.
    const double ratio = DivDbl(V.ToDouble(), C.ToDouble());
    if (!(ratio > 0.0)) throw RuntimeError("Invalid procedure call");
    const double perYear = DivDbl(1.0, N.ToDouble());
    CompoundResult r;
    r.rate = Checked(std::exp(std::log(ratio) * perYear)) - 1.0;
    r.gain = DivDbl((V - C).ToDouble(), C.ToDouble());
    return r;
}

std::string CompoundReportRecord(const std::string& name, Currency C, Currency V, Currency N,
                                 const CompoundResult& r, const std::string& currencySymbol) {
    std::string text;
    if (!name.empty()) text += kCrLf + (" " + name);
    text += kCrLf;
    std::string row;
    // Field widths 5, 20, 19, 19 and 16 match the compound report's column table. The report shows
    // the rate and gain to four decimals, while the grid shows three and two.
    AppendField(row, Format(N, "###"), 5);
    AppendField(row, currencySymbol + Format(C, "####,,###.00"), 14 + 6);
    AppendField(row, currencySymbol + Format(V, "####,,###.00"), 14 + 5);
    AppendField(row, Format(r.rate, "#,,###.0000%"), 12 + 7);
    AppendField(row, Format(r.gain, "#,,###.0000%"), 12 + 4);
    text += row + kCrLf;
    text += " " + std::string(78, '_') + " " + kCrLf;
    return text;
}

CalcOutcome CompoundCalculate(AppState& s, float& gridRowCount, const std::string& name,
                              const std::string& caption) {
    CalcOutcome out;
    // Both flags are cleared on every Calculate, even one that ends in a message.
    s.HelpShown = 0;
    s.EntryFlag = 0;
    try {
        const Currency C = Input(s, CompoundInput::Cost);
        const Currency V = Input(s, CompoundInput::Value);
        const Currency N = Input(s, CompoundInput::Years);
        const Currency zero{};

        // 60 years passes and 61 does not. This test comes before the empty-box test, so a term of
        // 70 with a blank cost still gets the year message.
        if (N >= Currency::Units(61)) {
            out.message = Message{"Wrong entry, 60 Years limit.", caption};
            return out;
        }
        // Any zero figure counts as an empty box.
        if (C == zero || V == zero || N == zero) {
            out.message = Message{"All three boxes must contain figures", "Help"};
            return out;
        }
        if (s.ResultRows >= kMaxEntries) {
            out.message = Message{"Limit of 22 entries", "Help"};
            return out;
        }

        // Everything that can fail is computed before the entry is counted or shown, so a
        // failure adds no empty entry and no stray grid row (the chart value overflows for
        // absurd rates).
        const CompoundResult r = CompoundRate(C, V, N);
        const Currency chartValue = Currency::FromDouble(100.0 * r.rate);
        // The new entry's 1-based number; ResultRows holds the count of entries so far.
        const int16_t k = static_cast<int16_t>(s.ResultRows + 1);

        // With no entries yet (a count of 0, or NaN), the outcome asks for the grid to be cleared
        // and laid out afresh before the writes.
        if (!(gridRowCount > 0.0f)) {
            out.gridRows = CompoundGrid().rows;
            out.clearGrid = true;
        }
        const float nextRow = gridRowCount + 1.0f;
        const int row = ToInt16(static_cast<double>(nextRow));
        // Columns 0 to 5 follow the order of CompoundGrid's six columns.
        out.writes.push_back({row, 0, name});
        out.writes.push_back({row, 1, PlainNumber(N)});
        out.writes.push_back({row, 2, s.CurrencySymbol + Format(C, "####,,###.00")});
        out.writes.push_back({row, 3, s.CurrencySymbol + Format(V, "####,,###.00")});
        out.writes.push_back({row, 4, Format(r.rate, "#,,###.000%")});
        out.writes.push_back({row, 5, Format(r.gain, "#,,###.00%")});

        // Entries 1 to 12 go to ReportTitles[1] and entries 13 to 22 to ReportTitles[2], which the
        // report prints on a second page.
        s.CompareNames(0, k) = "Row " + StrNum(int64_t{k});
        s.CompareValues(5, k) = chartValue;
        s.ReportTitles[k < 13 ? 1 : 2] += CompoundReportRecord(name, C, V, N, r, s.CurrencySymbol);
        // The row counter and the entry count change last, after the writes and records are in
        // place.
        gridRowCount = nextRow;
        s.ResultRows = k;
        out.results.rows.push_back({N, C, V, r.rate, r.gain});
        out.results.names.push_back(OneLine(name));
    } catch (const RuntimeError&) {
        // A failure while reading or computing comes here before any shared state has changed.
        out.message = Message{"Wrong entry, try again", "Help"};
    }
    return out;
}

}  // namespace qv
