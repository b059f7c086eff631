// What the calculator chart shows, decided from the shared record without any window: which
// chart comes first, the values copied into WorkTable column 5, and every point's label and
// value, the title and the value-axis title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/window_id.h"

namespace qv {

// ChartShown: the chart on show in the chart window.
enum ChartShownValue : int16_t {
    kShownYear2D = 3,
    kShownYear3D = 5,
    kShownComparison2D = 6,
    kShownComparison3D = 7,
};

struct ChartPoints {
    std::string title;
    std::string valueAxisTitle;  // year charts have none
    std::vector<std::string> labels;
    std::vector<double> values;
};

// Number of points: ResultRows, but a one-row result draws two points (the second from row 2).
int ChartPointCount(const AppState& s);
// The first chart on load: fills WorkTable column 5 for the year charts and returns
// ChartShown (kShownYear2D or kShownComparison2D).
int16_t PrepareFirstChart(AppState& s);
// Whether the look and print buttons treat the chart as a comparison chart.
bool IsComparisonChart(const AppState& s);
// Year chart: labels from WorkTable column 1, values from column 5, title ChartTitle.
ChartPoints YearChartPoints(const AppState& s);
// Comparison chart: names from CompareNames column 0, values from CompareValues column 5.
ChartPoints ComparisonChartPoints(const AppState& s);
// "Value " and the currency symbol for the planner's comparisons, "Gain %" for compound growth.
std::string ComparisonAxisTitle(const AppState& s);
// The calculator window the chart returns to; none for a ChartKind no calculator sets.
std::optional<WindowId> CalculatorWindowFor(int16_t chartKind);

}  // namespace qv
