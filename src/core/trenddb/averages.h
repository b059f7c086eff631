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
};
RatiosInput RatiosInputFromState(const AppState& s);
RatiosInput RatiosInputFromData(const TrendData& data, const std::string& currencySymbol);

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

// One label's new text, named as in the window (Label11, WeekPoints ...).
struct LabelText {
    std::string label;
    std::string text;
    friend bool operator==(const LabelText&, const LabelText&) = default;
};

struct RatiosOutcome {
    bool computed = false;  // false: fewer than two records, or a failure
    TrendRatios ratios;
    std::vector<LabelText> labels;  // in filling order; labels not listed keep their text
    std::optional<bool> riskRed;    // the risk figure's colour: red, window text, or left as it is
    std::optional<Message> message;
    // The new text of a label, if it gets one.
    std::optional<std::string> Text(const std::string& label) const;
};

RatiosOutcome ComputeAveragesAndRatios(const RatiosInput& in);

// The period captions, the check box caption and the count caption.
std::vector<LabelText> ShowPeriodCaptions(int16_t ratiosByDataValues, int16_t recordCount);
// The value labels reset to empty figures.
std::vector<LabelText> ClearRatiosDisplay(int16_t recordCount, const std::string& currencySymbol);

}  // namespace qv
