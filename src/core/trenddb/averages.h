// The averages window's figures and texts: moving averages of the newest values, highs and
// lows, market direction, earnings changes, price/earnings and risk at the times-earnings
// factor. Computed without the window, so the command line prints the same texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/cell.h"
#include "core/base/messages.h"
#include "core/base/numbers.h"

namespace qv {

struct TrendData;

// What the figures are computed from.
struct RatiosInput {
    std::vector<Cell> values;      // data values v(1)..v(n), the newest first
    std::array<Cell, 5> years;     // y(1)..y(5), the latest year first
    std::array<Cell, 5> earnings;  // e(1)..e(5)
    int earningsCount = 0;
    float factor = 10.0f;
    std::string databaseName;
    std::string currencySymbol;
    int16_t ratiosByDataValues = 0;  // the period captions in data values rather than weeks
};
// The windows read the shared record through TrendDataFromState, so the figures have one source.
RatiosInput RatiosInputFromData(const TrendData& data, const std::string& currencySymbol,
                                int16_t ratiosByDataValues = 0);

struct TrendRatios {
    double Average2 = 0, Average4 = 0, Average6 = 0, Average8 = 0, Average26 = 0, Average52 = 0,
           Average104 = 0;
    double AverageAll = 0;
    double LastValue = 0, HighValue = 0, LowValue = 0;
    double HighLowDifference = 0, HighLastDifference = 0, LowLastDifference = 0;
    std::string Direction;
    bool HasEarnings = false;
    double LatestEarnings = 0, PriceEarnings = 0, RiskChange = 0, TargetValue = 0;
    std::array<Currency, 4> EarningsChanges{};  // changes 1..4: e(k) / e(k + 1) - 1
};

// The lines of the averages screen, top to bottom: the averages column, then the ratios column.
enum class RatiosLine {
    Period2,
    Period4,
    Period6,
    Period8,
    Period26,
    Period52,
    Period104,
    AllValues,
    Direction,
    LastValue,
    DifferenceHeading,  // a heading without a value
    HighLast,
    LowLast,
    HighValue,
    LowValue,
    HighLow,
    Earnings,
    Change1,  // the changes of earnings, the latest year first
    Change2,
    Change3,
    Change4,
    PriceEarnings,
    Risk,
    Target,
};
inline constexpr int kRatiosLines = static_cast<int>(RatiosLine::Target) + 1;

enum class RatiosSection { Averages, Ratios };
enum class RatiosPart { Caption, Value };

// One line as shown: texts with their blanks kept, and the number behind the value where the
// value shows one.
struct RatiosRow {
    RatiosLine line;
    RatiosSection section;
    std::string caption;
    std::string value;
    std::optional<double> figure;
    friend bool operator==(const RatiosRow&, const RatiosRow&) = default;
};

// A new text for a caption or a value; what is not listed keeps its text.
struct RatiosText {
    RatiosLine line;
    RatiosPart part;
    std::string text;
    friend bool operator==(const RatiosText&, const RatiosText&) = default;
};

struct RatiosOutcome {
    bool computed = false;  // false: fewer than two records, or a failure
    std::string title;      // always shown, even when nothing was computed
    TrendRatios ratios;
    std::vector<RatiosRow> rows;  // every line in screen order; empty unless computed
    std::optional<bool> riskRed;  // the risk figure's colour: red, window text, or left as it is
    std::optional<Message> message;
    const RatiosRow* Row(RatiosLine line) const;
};

RatiosOutcome ComputeAveragesAndRatios(const RatiosInput& in);
// The `period`-record moving average at each record, summed newest first as the averages above
// are: entry i (0 the newest) averages records i .. i + period - 1, so entry 0 is the window's
// figure. Nothing where fewer than `period` records are left: a line starts at the first record
// with a full window. Throws RuntimeError on overflow.
std::vector<std::optional<double>> MovingAverages(const std::vector<double>& newestFirst, int period);
// The computed lines as CSV (Caption, Shown, Value): the caption and the shown text on one line
// each, and the number behind the value where there is one. Only the heading when nothing was
// computed.
std::string AveragesCsv(const RatiosOutcome& outcome);
// The texts a computation changes on the screen, in the order the window fills them: every
// value, and the captions that follow the data (the count, the years, risk and target).
std::vector<RatiosText> ComputedTexts(const RatiosOutcome& outcome);

// The period captions and the count caption follow the check box.
struct PeriodCaptions {
    std::string checkBox;
    std::vector<RatiosText> texts;
};
PeriodCaptions ShowPeriodCaptions(int16_t ratiosByDataValues, int16_t recordCount);
// The values reset to empty figures.
std::vector<RatiosText> ClearRatiosDisplay(int16_t recordCount, const std::string& currencySymbol);

}  // namespace qv
