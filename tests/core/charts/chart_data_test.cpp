/*
 * Tests how calculator results become chart points. YearResult and Comparisons build an AppState
 * by hand, standing in for a year table in WorkTable or a list in CompareNames and CompareValues.
 * PrepareFirstChart then picks the chart to show, and for year charts it fills WorkTable column 5.
 * YearChartPoints reads its bars from that column, so it must run after PrepareFirstChart.
 * ComparisonChartPoints reads names and column 5 of CompareValues. ChartPointCount and
 * IsComparisonChart decide the point count and the chart type from ResultRows, ChartKind and
 * AppMode.
 */
#include "core/charts/chart_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Parsing the text keeps cent amounts such as "97491.53" exact, with no rounding through a double
// literal.
Currency Money(const std::string& text) {
    return Currency::Parse(text);
}

// A calculator's result: years 1..rows with end values 1000, 2000, ..., and a totals row.
AppState YearResult(int16_t kind, int16_t rows, int lastRow = 101) {
    AppState s;
    s.ChartKind = kind;
    // Growth gets AppMode 1 because growth in mode 2 or 0 is drawn as a comparison (see
    // ChartWindows and ComparisonChartsLeaveTheWorkTableAlone). Other kinds get 0.
    s.AppMode = kind == kChartGrowth ? 1 : 0;
    s.ChartTitle = "Investment value at end of each Year";
    // The fixed-withdrawal cases pass 362 rows instead of the default 101.
    s.WorkTable.Redim(5, lastRow);
    s.InputValues.Redim(5);
    for (int16_t y = 1; y <= rows; ++y) {
        s.WorkTable(1, y) = y;
        s.WorkTable(4, y) = Currency::Units(1000 * y);
    }
    s.WorkTable(1, rows + 1) = rows;  // totals row
    // The totals row's column 4 holds 999999, which differs from every year's value, so a chart
    // that read it would show.
    s.WorkTable(4, rows + 1) = Currency::Units(999999);
    s.ResultRows = rows;
    return s;
}

// Entry i is named "Entry i" and has column-5 value i.25, so entry 3 is 3.25. AppMode 2 selects
// the savings title.
AppState Comparisons(int16_t kind, int16_t appMode, int16_t entries) {
    AppState s;
    s.ChartKind = kind;
    s.AppMode = appMode;
    s.CurrencySymbol = "$";
    s.ChartTitle = appMode == 2 ? "Savings Comparisons" : "Annual compound growth comparisons";
    s.CompareValues.Redim(6, 28);
    s.CompareNames.Redim(1, 28);
    s.WorkTable.Redim(5, 101);
    for (int i = 1; i <= entries; ++i) {
        s.CompareNames(0, i) = "Entry " + std::to_string(i);
        s.CompareValues(5, i) = Money(std::to_string(i) + ".25");
    }
    s.ResultRows = entries;
    return s;
}

// No rows give no points, one row is padded to two points, and from two rows on there is one point
// per row.
TEST(ChartPointCount, OneRowDrawsTwoPoints) {
    struct Case {
        int16_t rows;
        int points;
    };
    for (Case c : {Case{0, 0}, Case{1, 2}, Case{2, 2}, Case{25, 25}, Case{50, 50}}) {
        AppState s;
        s.ResultRows = c.rows;
        EXPECT_EQ(ChartPointCount(s), c.points) << "rows " << c.rows;
    }
}

// For every year kind, row y's end value (1000 * y in column 4) must appear in column 5 of the
// same row. Only rows 1..25 are copied.
TEST(PrepareFirstChart, YearChartsCopyEndValuesIntoColumnFive) {
    for (int16_t kind : {kChartGrowth, kChartIncomePercent, kChartCapital, kChart401k}) {
        AppState s = YearResult(kind, 25);
        EXPECT_EQ(PrepareFirstChart(s), kShownYear2D) << "kind " << kind;
        for (int y = 1; y <= 25; ++y)
            EXPECT_EQ(CellToCurrency(s.WorkTable(5, y)), Currency::Units(1000 * y)) << kind << " row " << y;
        // The totals row is not charted and keeps its column 5 empty.
        EXPECT_TRUE(IsEmpty(s.WorkTable(5, 26))) << "kind " << kind;
    }
}

// Column 4 of row 1 is given a value, so any copy into column 5 would make that cell non-empty.
TEST(PrepareFirstChart, ComparisonChartsLeaveTheWorkTableAlone) {
    struct Case {
        int16_t kind, appMode;
    };
    // The planner draws comparisons in any mode other than planning (1).
    for (Case c : {Case{kChartGrowth, 2}, Case{kChartGrowth, 0}, Case{kChartCompound, 0}}) {
        AppState s = Comparisons(c.kind, c.appMode, 3);
        s.WorkTable(4, 1) = Currency::Units(5);
        EXPECT_EQ(PrepareFirstChart(s), kShownComparison2D) << c.kind << "/" << c.appMode;
        EXPECT_TRUE(IsEmpty(s.WorkTable(5, 1)));
    }
}

// Here column 5 is shifted one year. Row 1 takes the starting capital from InputValues[1], and row
// y takes the end value of year y - 1.
TEST(PrepareFirstChart, FixedWithdrawalShowsStartOfYearValues) {
    // Capital 100,000.00, 1,000.00 a month at 10 %: year 1 ends at 97,491.53.
    AppState s = YearResult(kChartIncomeFixed, 17, 362);
    s.ChartTitle = "Retirement value at start of each Year";
    s.InputValues[1] = Money("100000");
    s.WorkTable(4, 1) = Money("97491.53");
    // Row 17's end value is reset to a default Currency. The shift still writes it into row 18, as
    // the last check shows.
    s.WorkTable(4, 17) = Currency();
    EXPECT_EQ(PrepareFirstChart(s), kShownYear2D);

    const ChartPoints p = YearChartPoints(s);
    ASSERT_EQ(p.values.size(), 17u);
    EXPECT_EQ(p.title, "Retirement value at start of each Year");
    // Year charts leave the value-axis title empty, whatever the kind.
    EXPECT_EQ(p.valueAxisTitle, "");
    // The first bar is the starting capital of 100,000.00, not year 1's end. The second bar is
    // year 1's end, 97,491.53.
    EXPECT_DOUBLE_EQ(p.values[0], 100000.0);
    EXPECT_DOUBLE_EQ(p.values[1], 97491.53);
    for (int i = 3; i <= 17; ++i)  // bar i: the value at the end of year i - 1
        EXPECT_DOUBLE_EQ(p.values[i - 1], CellToDouble(s.WorkTable(4, i - 1))) << "bar " << i;
    // The labels keep the year numbers 1..17 while the values move one year later.
    EXPECT_EQ(p.labels.front(), "1");
    EXPECT_EQ(p.labels.back(), "17");
    // The last year's end value lands in the totals row, beyond the chart.
    EXPECT_FALSE(IsEmpty(s.WorkTable(5, 18)));
}

TEST(YearChartPoints, CapitalDefaultsGiveTwentyFiveLabelledBars) {
    AppState s = YearResult(kChartCapital, 25);
    // Year 25's end is set to 100,000.00, so the last of the 25 bars must show exactly that.
    s.WorkTable(4, 25) = Money("100000");
    PrepareFirstChart(s);
    const ChartPoints p = YearChartPoints(s);
    ASSERT_EQ(p.labels.size(), 25u);
    ASSERT_EQ(p.values.size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(p.labels[i], std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(p.values[24], 100000.0);
    EXPECT_EQ(p.title, "Investment value at end of each Year");
    EXPECT_EQ(p.valueAxisTitle, "");
}

// With one year, the second point comes from row 2, which is the totals row.
TEST(YearChartPoints, OneYearAddsTheTotalsRowAsSecondPoint) {
    struct Case {
        int16_t kind;
        double second;  // whatever column 5 of row 2 holds
    };
    // For capital, PrepareFirstChart leaves row 2's column 5 empty, so the point reads 0.0. The
    // fixed withdrawal shifts year 1's end (1000) into row 2.
    for (Case c : {Case{kChartCapital, 0.0}, Case{kChartIncomeFixed, 1000.0}}) {
        AppState s = YearResult(c.kind, 1, 362);
        s.InputValues[1] = Money("5000");
        PrepareFirstChart(s);
        const ChartPoints p = YearChartPoints(s);
        ASSERT_EQ(p.values.size(), 2u) << "kind " << c.kind;
        // The label "1" comes from the totals row's column 1, which holds the count of years (rows
        // = 1).
        EXPECT_EQ(p.labels[1], "1") << "the totals row holds the count of years";
        // Fixed withdrawal starts from InputValues[1] (5000). Capital starts from year 1's end
        // (1000).
        EXPECT_DOUBLE_EQ(p.values[0], c.kind == kChartIncomeFixed ? 5000.0 : 1000.0);
        EXPECT_DOUBLE_EQ(p.values[1], c.second) << "kind " << c.kind;
    }
}

// Savings mode (AppMode 2) titles the axis "Value " plus the currency symbol, so "DM" gives "Value
// DM". The compound finder uses "Gain %".
TEST(ComparisonChartPoints, NamesValuesAndAxisTitle) {
    struct Case {
        int16_t kind, appMode;
        std::string symbol, axisTitle;
    };
    for (const Case& c : {Case{kChartGrowth, 2, "$", "Value $"}, Case{kChartGrowth, 2, "DM", "Value DM"},
                          Case{kChartCompound, 0, "$", "Gain %"}}) {
        AppState s = Comparisons(c.kind, c.appMode, 22);
        s.CurrencySymbol = c.symbol;
        const ChartPoints p = ComparisonChartPoints(s);
        EXPECT_EQ(p.valueAxisTitle, c.axisTitle);
        EXPECT_EQ(p.title, s.ChartTitle);
        ASSERT_EQ(p.labels.size(), 22u);
        EXPECT_EQ(p.labels[0], "Entry 1");
        EXPECT_EQ(p.labels[21], "Entry 22");
        EXPECT_DOUBLE_EQ(p.values[0], 1.25);
        EXPECT_DOUBLE_EQ(p.values[21], 22.25);
    }
}

// A single entry is padded with a second point that has an empty label and the value 0.0, like the
// one-year case.
TEST(ComparisonChartPoints, OneEntryAddsAnEmptySecondPoint) {
    AppState s = Comparisons(kChartCompound, 0, 1);
    const ChartPoints p = ComparisonChartPoints(s);
    ASSERT_EQ(p.labels.size(), 2u);
    EXPECT_EQ(p.labels[1], "");
    EXPECT_DOUBLE_EQ(p.values[1], 0.0);
}

// Growth is a comparison in mode 2 but not in mode 1. Compound is a comparison in mode 0. The
// fixed income is never one, even in mode 2. kChartNone has no calculator window.
TEST(ChartWindows, ComparisonKindsAndReturnWindows) {
    struct Case {
        int16_t kind, appMode;
        bool comparison;
        std::optional<WindowId> window;
    };
    for (const Case& c :
         {Case{kChartGrowth, 1, false, WindowId::Growth}, Case{kChartGrowth, 2, true, WindowId::Growth},
          Case{kChartIncomePercent, 0, false, WindowId::Income},
          Case{kChartIncomeFixed, 2, false, WindowId::Income},
          Case{kChartCapital, 0, false, WindowId::Capital}, Case{kChartCompound, 0, true, WindowId::Compound},
          Case{kChart401k, 0, false, WindowId::Plan401k}, Case{kChartNone, 0, false, std::nullopt}}) {
        AppState s;
        s.ChartKind = c.kind;
        s.AppMode = c.appMode;
        EXPECT_EQ(IsComparisonChart(s), c.comparison) << c.kind << "/" << c.appMode;
        EXPECT_EQ(CalculatorWindowFor(c.kind), c.window) << c.kind;
    }
}

}  // namespace
}  // namespace qv
