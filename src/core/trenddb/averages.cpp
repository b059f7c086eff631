/*
 * Turns a trend database's values, newest first, into the averages window's figures and then into
 * display rows. ComputeAveragesAndRatios sums the values once, keeping the running sum at each
 * period length. It then derives highs, lows, differences, direction, earnings changes and risk,
 * and appends every screen line in order to the outcome's rows. Any exception it catches instead
 * yields a data-error message and no rows. ComputedTexts, AveragesCsv and RatiosOutcome::Row read
 * those rows afterwards, while ShowPeriodCaptions and ClearRatiosDisplay build texts without a
 * computation.
 */
#include "core/trenddb/averages.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/base/csv.h"
#include "core/base/format.h"
#include "core/base/result_csv.h"
#include "core/trenddb/qrx_file.h"
#include "core/trenddb/trend_records.h"

namespace qv {

namespace {

// Period lengths in records; index p matches kPeriodLines[p] and both averages arrays, so all of
// them must keep the same order and their count of seven.
constexpr int kPeriods[] = {2, 4, 6, 8, 26, 52, 104};
constexpr RatiosLine kPeriodLines[] = {RatiosLine::Period2,  RatiosLine::Period4,  RatiosLine::Period6,
                                       RatiosLine::Period8,  RatiosLine::Period26, RatiosLine::Period52,
                                       RatiosLine::Period104};
// Indexed by change number minus one, the same way as TrendRatios::EarningsChanges.
constexpr RatiosLine kChangeLines[] = {RatiosLine::Change1, RatiosLine::Change2, RatiosLine::Change3,
                                       RatiosLine::Change4};

// What a computation writes, in the window's order: the averages, the count, the figures of the
// ratios column, the earnings rows, then risk and target.
constexpr std::pair<RatiosLine, RatiosPart> kComputedOrder[] = {
    {RatiosLine::Period2, RatiosPart::Value},       {RatiosLine::Period4, RatiosPart::Value},
    {RatiosLine::Period6, RatiosPart::Value},       {RatiosLine::Period8, RatiosPart::Value},
    {RatiosLine::Period26, RatiosPart::Value},      {RatiosLine::Period52, RatiosPart::Value},
    {RatiosLine::Period104, RatiosPart::Value},     {RatiosLine::AllValues, RatiosPart::Value},
    {RatiosLine::AllValues, RatiosPart::Caption},   {RatiosLine::Direction, RatiosPart::Value},
    {RatiosLine::LastValue, RatiosPart::Value},     {RatiosLine::HighValue, RatiosPart::Value},
    {RatiosLine::LowValue, RatiosPart::Value},      {RatiosLine::HighLow, RatiosPart::Value},
    {RatiosLine::HighLast, RatiosPart::Value},      {RatiosLine::LowLast, RatiosPart::Value},
    {RatiosLine::Earnings, RatiosPart::Caption},    {RatiosLine::Earnings, RatiosPart::Value},
    {RatiosLine::Change1, RatiosPart::Caption},     {RatiosLine::Change1, RatiosPart::Value},
    {RatiosLine::Change2, RatiosPart::Caption},     {RatiosLine::Change2, RatiosPart::Value},
    {RatiosLine::Change3, RatiosPart::Caption},     {RatiosLine::Change3, RatiosPart::Value},
    {RatiosLine::Change4, RatiosPart::Caption},     {RatiosLine::Change4, RatiosPart::Value},
    {RatiosLine::Risk, RatiosPart::Value},          {RatiosLine::Target, RatiosPart::Caption},
    {RatiosLine::Target, RatiosPart::Value},        {RatiosLine::Risk, RatiosPart::Caption},
    {RatiosLine::PriceEarnings, RatiosPart::Value},
};

// Example: period 26 gives " 26 Weeks", or " 26 Data values" when the captions follow data values.
std::string PeriodCaption(int period, bool byValues) {
    return " " + std::to_string(period) + (byValues ? " Data values" : " Weeks");
}

std::string CountCaption(int16_t recordCount, bool byValues) {
    return StrNum(int64_t{recordCount}) + (byValues ? " Values (All)" : " Weeks (All)");
}

// Relies on the enum order: every line up to and including Direction belongs to the averages
// column, every line after it to the ratios column.
RatiosSection SectionOf(RatiosLine line) {
    return line <= RatiosLine::Direction ? RatiosSection::Averages : RatiosSection::Ratios;
}

// The old program stopped on an overflow where doubles go infinite.
double Finite(double v) {
    if (!std::isfinite(v)) throw RuntimeError("Overflow");
    return v;
}

// A cell that holds no number aborts the computation with "Type mismatch", which
// ComputeAveragesAndRatios turns into its data-error message.
double Number(const Cell& c) {
    const auto n = CellNumber(c);
    if (!n) throw RuntimeError("Type mismatch");
    return *n;
}

}  // namespace

// Only the first five earnings rows fit the arrays, each read as year then earnings, but
// earningsCount keeps the full count; the computation caps its own loop at four changes, so it
// never indexes past the arrays.
RatiosInput RatiosInputFromData(const TrendData& data, const std::string& currencySymbol,
                                int16_t ratiosByDataValues) {
    RatiosInput in;
    for (const auto& r : data.records) in.values.push_back(r.value);
    for (size_t k = 0; k < data.earnings.size() && k < 5; ++k) {
        in.years[k] = data.earnings[k][0];
        in.earnings[k] = data.earnings[k][1];
    }
    in.earningsCount = static_cast<int>(data.earnings.size());
    in.factor = data.factor;
    in.databaseName = data.name;
    in.currencySymbol = currencySymbol;
    in.ratiosByDataValues = ratiosByDataValues;
    return in;
}

// Linear search: the first row for the line, or nullptr when the outcome holds none, as it does
// when nothing was computed.
const RatiosRow* RatiosOutcome::Row(RatiosLine line) const {
    for (const RatiosRow& r : rows)
        if (r.line == line) return &r;
    return nullptr;
}

// Each window is summed afresh through Finite, so an infinite sum throws. Example: five values
// with period 2 fill entries 0 to 3 and leave entry 4 empty; a period of 0 or less leaves every
// entry empty.
std::vector<std::optional<double>> MovingAverages(const std::vector<double>& newestFirst, int period) {
    const int n = static_cast<int>(newestFirst.size());
    std::vector<std::optional<double>> out(newestFirst.size());
    for (int i = 0; period > 0 && i + period <= n; ++i) {
        double sum = 0;
        for (int k = i; k < i + period; ++k) sum = Finite(sum + newestFirst[static_cast<size_t>(k)]);
        out[static_cast<size_t>(i)] = DivDbl(sum, period);
    }
    return out;
}

RatiosOutcome ComputeAveragesAndRatios(const RatiosInput& in) {
    RatiosOutcome out;
    out.title = in.databaseName;
    const int n = static_cast<int>(in.values.size());
    // With one value or none, the outcome carries only the title, computed stays false and riskRed
    // stays unset, so the window leaves the risk colour as it was.
    if (n <= 1) return out;
    // From here on even a failed computation resets the risk colour to window text.
    out.riskRed = false;

    TrendRatios r;
    std::array<double, 5> years{};
    int reached = 0;  // the record the running sum is at; 0 once the sum is complete
    try {
        double sum = 0;
        std::array<double, 7> periodSums{};
        double allSum = 0;
        r.HighValue = 1;
        // One pass, newest first: the running sum is copied into periodSums when i reaches a
        // period length, so a period longer than the data keeps a sum of 0. LastValue and the
        // starting LowValue come from v(1), the newest value.
        for (int i = 1; i <= n; ++i) {
            reached = i;
            const double v = Number(in.values[i - 1]);
            sum = Finite(sum + v);
            if (i == 1) r.LowValue = r.LastValue = v;
            if (v > r.HighValue) r.HighValue = v;
            if (v < r.LowValue) r.LowValue = v;
            for (int p = 0; p < 7; ++p)
                if (i == kPeriods[p]) periodSums[p] = sum;
            if (i == n) allSum = sum;
        }
        // The sums are complete, so a later failure (earnings or years) gives a message without a
        // record value.
        reached = 0;
        double* averages[] = {&r.Average2,  &r.Average4,  &r.Average6,  &r.Average8,
                              &r.Average26, &r.Average52, &r.Average104};
        for (int p = 0; p < 7; ++p) *averages[p] = DivDbl(periodSums[p], kPeriods[p]);
        r.AverageAll = DivDbl(allSum, n);

        // Each difference is a ratio minus one: a HighValue of 120 and a LowValue of 80 give a
        // HighLowDifference of 0.5.
        r.HighLowDifference = Finite(DivDbl(r.HighValue, r.LowValue) - 1);
        r.HighLastDifference = Finite(DivDbl(r.LastValue, r.HighValue) - 1);
        r.LowLastDifference = Finite(DivDbl(r.LastValue, r.LowValue) - 1);

        const double e1 = Number(in.earnings[0]);
        // Only the latest earnings e(1) decide whether price/earnings, risk and target are
        // computed; when it is zero they stay at 0.
        r.HasEarnings = e1 != 0;
        const double factor = in.factor;
        if (r.HasEarnings) {
            r.LatestEarnings = e1;
            r.PriceEarnings = Finite(DivDbl(r.LastValue, e1));
            // RiskChange works out to factor / PE - 1. Example: LastValue 100 and e(1) 5 give PE
            // 20. With factor 10 the risk is -0.5, and the target below becomes 100 - 50 = 50.
            r.RiskChange = Finite(-1 * DivDbl(r.PriceEarnings - factor, r.PriceEarnings));
        }
        // Change k-1 is e(k) / e(k+1) - 1, computed only while a following year's earnings exist
        // and for at most four changes; earnings of 6 then 5 give 0.2.
        for (int k = 1; k <= in.earningsCount - 1 && k <= 4; ++k)
            r.EarningsChanges[k - 1] =
                Currency::FromDouble(Finite(DivDbl(Number(in.earnings[k - 1]), Number(in.earnings[k])) - 1));

        // Compares the 2-record and 8-record averages. The check after it must stay last: a zero
        // 8-record average (fewer than eight values, or values summing to 0) overrides whichever
        // direction was chosen.
        if (r.Average2 > r.Average8)
            r.Direction = "Upswing";
        else if (r.Average2 < r.Average8)
            r.Direction = "Downswing";
        else
            r.Direction = "Sideways";
        if (r.Average8 == 0) r.Direction = "Need 8 Points";

        if (r.HasEarnings) r.TargetValue = Finite(r.LastValue + r.RiskChange * r.LastValue);
        // Every year cell must be numeric, even where no earnings exist, or the whole computation
        // fails.
        for (int k = 0; k < 5; ++k) years[k] = Number(in.years[k]);
    } catch (const std::exception&) {
        // reached is nonzero only when the failure came from the summing loop, so the message
        // names the offending value; otherwise the message ends with an empty value.
        const std::string value = reached > 0 ? CellPlainText(in.values[reached - 1]) : std::string();
        out.message =
            Message{"Check data values for this error: " + value, "Data Error", Buttons::Ok, Icon::None};
        return out;
    }

    out.computed = true;
    out.ratios = r;
    // Rows are appended in the order of the put calls, which is the screen order that
    // RatiosOutcome::rows promises.
    const bool byValues = in.ratiosByDataValues == 1;
    auto put = [&out](RatiosLine line, std::string caption, std::string value, std::optional<double> figure) {
        out.rows.push_back({line, SectionOf(line), std::move(caption), std::move(value), figure});
    };
    const double averages[] = {r.Average2,  r.Average4,  r.Average6,  r.Average8,
                               r.Average26, r.Average52, r.Average104};
    for (int p = 0; p < 7; ++p)
        put(kPeriodLines[p], PeriodCaption(kPeriods[p], byValues), Format(averages[p], "####,,###.00") + " ",
            averages[p]);
    put(RatiosLine::AllValues, CountCaption(static_cast<int16_t>(n), byValues),
        Format(r.AverageAll, "####,,###.00") + " ", r.AverageAll);
    put(RatiosLine::Direction, " Market Direction", r.Direction + " ", std::nullopt);
    put(RatiosLine::LastValue, " Last Data Value", Format(r.LastValue, "####,,###.00") + "  ", r.LastValue);
    put(RatiosLine::DifferenceHeading, " Difference between:", "", std::nullopt);
    put(RatiosLine::HighLast, " High and Last Data Value", Format(r.HighLastDifference, "#,,###.00%"),
        r.HighLastDifference);
    put(RatiosLine::LowLast, " Low and Last Data Value", Format(r.LowLastDifference, "####.00%"),
        r.LowLastDifference);
    put(RatiosLine::HighValue, " High Value from all Data", Format(r.HighValue, "####,,###.00") + "  ",
        r.HighValue);
    put(RatiosLine::LowValue, " Low Value from all Data", Format(r.LowValue, "####,,###.00") + "  ",
        r.LowValue);
    put(RatiosLine::HighLow, " Difference        =", Format(r.HighLowDifference, "###,,###.00%"),
        r.HighLowDifference);
    // The earnings line depends on year y(1), not on whether the earnings are nonzero; with no
    // year, its value and figure stay empty.
    if (years[0] != 0)
        put(RatiosLine::Earnings, " Annual Earnings " + CellPlainText(in.years[0]),
            in.currencySymbol + Format(r.LatestEarnings, "#,,###.00") + "  ", r.LatestEarnings);
    else
        put(RatiosLine::Earnings, " Annual Earnings ", "", std::nullopt);
    // Change line k-2 is captioned with years y(k) and y(k-1) and shown only when y(k) is nonzero;
    // otherwise both of its texts are blank.
    for (int k = 2; k <= 5; ++k) {
        if (years[k - 1] != 0)
            put(kChangeLines[k - 2],
                " Change " + CellPlainText(in.years[k - 1]) + " - " + CellPlainText(in.years[k - 2]),
                Format(r.EarningsChanges[k - 2], "###.00%"), r.EarningsChanges[k - 2].ToDouble());
        else
            put(kChangeLines[k - 2], "", "", std::nullopt);
    }
    // Without earnings the last three lines are still added, blank, so that each line exists in
    // rows for ComputedTexts; riskRed stays false.
    if (!r.HasEarnings) {
        // No earnings: the risk row stays empty rather than showing a made-up .00%.
        put(RatiosLine::PriceEarnings, " Price/Earnings Ratio", "", std::nullopt);
        put(RatiosLine::Risk, "", "", std::nullopt);
        put(RatiosLine::Target, "", "", std::nullopt);
        return out;
    }
    // A negative risk, meaning price/earnings above the factor, is drawn in red.
    out.riskRed = r.RiskChange < 0;
    put(RatiosLine::PriceEarnings, " Price/Earnings Ratio", Format(r.PriceEarnings, "###,,###.00") + "  ",
        r.PriceEarnings);
    // Written as the old Str() did: a blank where the sign of a positive number goes.
    put(RatiosLine::Risk,
        " Risk at" + std::string(in.factor < 0 ? "" : " ") + PlainNumber(in.factor) + " times Earnings",
        Format(r.RiskChange, "###.00%"), r.RiskChange);
    // The caption follows the sign of RiskChange, so a risk of exactly 0 reads " Could Remain
    // at:".
    put(RatiosLine::Target,
        r.RiskChange > 0   ? " Could Rise to:"
        : r.RiskChange < 0 ? " Could Drop to:"
                           : " Could Remain at:",
        Format(r.TargetValue, "##,,###.00") + "  ", r.TargetValue);
    return out;
}

// Each line in kComputedOrder is put by every successful computation, so Row never returns nullptr
// here. An outcome without rows yields no texts, and DifferenceHeading is not listed, so it keeps
// its text.
std::vector<RatiosText> ComputedTexts(const RatiosOutcome& outcome) {
    std::vector<RatiosText> out;
    if (outcome.rows.empty()) return out;
    for (const auto& [line, part] : kComputedOrder) {
        const RatiosRow* row = outcome.Row(line);
        out.push_back({line, part, part == RatiosPart::Caption ? row->caption : row->value});
    }
    return out;
}

// The check box offers the other mode: "Change to Weeks" while the captions are in data values.
PeriodCaptions ShowPeriodCaptions(int16_t ratiosByDataValues, int16_t recordCount) {
    const bool byValues = ratiosByDataValues == 1;
    PeriodCaptions out;
    out.checkBox = byValues ? "Change to Weeks" : "Change to Data Values";
    for (int p = 0; p < 7; ++p)
        out.texts.push_back({kPeriodLines[p], RatiosPart::Caption, PeriodCaption(kPeriods[p], byValues)});
    out.texts.push_back({RatiosLine::AllValues, RatiosPart::Caption, CountCaption(recordCount, byValues)});
    return out;
}

// The count caption is always reset in weeks and the Target caption is blanked; the change lines
// become empty rather than a masked 0.
std::vector<RatiosText> ClearRatiosDisplay(int16_t recordCount, const std::string& currencySymbol) {
    // An empty figure shows as the mask applied to 0.
    std::vector<RatiosText> out;
    const auto value = [&out](RatiosLine line, std::string text) {
        out.push_back({line, RatiosPart::Value, std::move(text)});
    };
    for (RatiosLine line : kPeriodLines) value(line, Format(0.0, "####,,###.00") + " ");
    value(RatiosLine::AllValues, Format(0.0, "####,,###.00") + " ");
    out.push_back({RatiosLine::AllValues, RatiosPart::Caption, CountCaption(recordCount, false)});
    value(RatiosLine::Direction, " ");
    for (RatiosLine line : {RatiosLine::LastValue, RatiosLine::HighValue, RatiosLine::LowValue})
        value(line, Format(0.0, "####,,###.00") + "   ");
    value(RatiosLine::HighLow, Format(0.0, "###,,###.00%"));
    value(RatiosLine::HighLast, Format(0.0, "#,,###.00%"));
    value(RatiosLine::LowLast, Format(0.0, "#,,###.00%"));
    value(RatiosLine::Earnings, currencySymbol + Format(0.0, "#,,###.00") + "   ");
    for (RatiosLine line : kChangeLines) value(line, "");
    value(RatiosLine::Risk, Format(0.0, "###.00%"));
    out.push_back({RatiosLine::Target, RatiosPart::Caption, ""});
    value(RatiosLine::Target, Format(0.0, "##,,###.00") + "   ");
    value(RatiosLine::PriceEarnings, Format(0.0, "###,,###.00") + "   ");
    return out;
}

// The heading is always written; a row without a figure leaves its Value field empty.
std::string AveragesCsv(const RatiosOutcome& outcome) {
    std::string out = CsvLine({"Caption", "Shown", "Value"});
    for (const RatiosRow& row : outcome.rows)
        out += CsvLine({OneLine(row.caption), OneLine(row.value), row.figure ? CsvNumber(*row.figure) : ""});
    return out;
}

}  // namespace qv
