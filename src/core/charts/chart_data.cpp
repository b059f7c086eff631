/*
 * Turns the shared record into chart content without touching any window. Year charts read their
 * values from WorkTable column 5, which PrepareFirstChart fills from column 4 (for fixed income
 * shifted one row down, with the capital in row 1), so that fill has to happen before
 * YearChartPoints. Comparison charts read CompareNames and CompareValues instead. ChartPointCount
 * sets how many rows every point list takes.
 */
#include "core/charts/chart_data.h"

namespace qv {

int ChartPointCount(const AppState& s) {
    // A single point would not draw a line, so one result row gives two points, taken from rows 1
    // and 2; a zero or negative count gives none.
    if (s.ResultRows == 1) return 2;
    return s.ResultRows > 0 ? s.ResultRows : 0;
}

int16_t PrepareFirstChart(AppState& s) {
    switch (s.ChartKind) {
        case kChartGrowth:
            // Growth in any mode other than 1 is shown as a comparison and leaves column 5
            // untouched; mode 1 falls through to the plain column 4 copy.
            if (s.AppMode != 1) return kShownComparison2D;
            [[fallthrough]];
        case kChartIncomePercent:
        case kChartCapital:
        case kChart401k:
            for (int i = 1; i <= s.ResultRows; ++i) s.WorkTable(5, i) = s.WorkTable(4, i);
            break;
        case kChartCompound:
            return kShownComparison2D;
        case kChartIncomeFixed:
            // Start-of-year values: the capital first, then each year's end value one row on.
            for (int i = 1; i <= s.ResultRows; ++i) s.WorkTable(5, i + 1) = s.WorkTable(4, i);
            s.WorkTable(5, 1) = s.InputValues[1];
            break;
        default:
            break;
    }
    return kShownYear2D;
}

bool IsComparisonChart(const AppState& s) {
    return s.ChartKind == kChartCompound || (s.ChartKind == kChartGrowth && s.AppMode == 2);
}

ChartPoints YearChartPoints(const AppState& s) {
    ChartPoints p;
    p.title = s.ChartTitle;
    const int n = ChartPointCount(s);
    for (int i = 1; i <= n; ++i) {
        p.labels.push_back(CellToText(s.WorkTable(1, i)));
        p.values.push_back(CellToDouble(s.WorkTable(5, i)));
    }
    return p;
}

ChartPoints ComparisonChartPoints(const AppState& s) {
    ChartPoints p;
    p.title = s.ChartTitle;
    p.valueAxisTitle = ComparisonAxisTitle(s);
    const int n = ChartPointCount(s);
    for (int i = 1; i <= n; ++i) {
        p.labels.push_back(s.CompareNames(0, i));
        p.values.push_back(s.CompareValues(5, i).ToDouble());
    }
    return p;
}

std::string ComparisonAxisTitle(const AppState& s) {
    return s.AppMode == 2 ? "Value " + s.CurrencySymbol : "Gain %";
}

std::optional<WindowId> CalculatorWindowFor(int16_t chartKind) {
    switch (chartKind) {
        case kChartGrowth:
            return WindowId::Growth;
        case kChartIncomePercent:
        case kChartIncomeFixed:
            return WindowId::Income;
        case kChartCapital:
            return WindowId::Capital;
        case kChartCompound:
            return WindowId::Compound;
        case kChart401k:
            return WindowId::Plan401k;
        default:
            return std::nullopt;
    }
}

}  // namespace qv
