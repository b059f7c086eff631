// The trend line renderer: a scale fitted to the values, the lines where the values put them.
#include "gui/trenddb/trend_line_chart.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>

#include "core/trenddb/averages.h"

namespace qv {
namespace {

TrendLineChart Chart(const std::vector<double>& values) {
    TrendLineChart c;
    c.title = "Sample Fund";
    TrendLine data{"Values", Qt::blue, {}};
    for (size_t i = 0; i < values.size(); ++i) {
        data.values.push_back(values[i]);
        c.pointLabels.push_back(QString::number(i + 1));
    }
    c.lines.push_back(data);
    return c;
}

// Whether a pixel near (x, y) has the colour.
bool Near(const QImage& image, double x, double y, QColor colour) {
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (image.pixelColor(int(std::lround(x)) + dx, int(std::lround(y)) + dy) == colour) return true;
    return false;
}

TEST(TrendLineChart, ANarrowRangeGetsAScaleAboveZero) {
    const TrendLineChart c = Chart({100.2, 100.9, 100.4, 101.3});
    const ValueScale s = FitScale(c);
    EXPECT_GT(s.low, 99.0);
    EXPECT_LE(s.low, 100.2);
    EXPECT_GE(s.high, 101.3);
    EXPECT_LT(s.high, 102.0);
    // Values near zero keep zero in sight; values across it go below.
    EXPECT_EQ(FitScale(Chart({0.5, 3, 9})).low, 0.0);
    EXPECT_LT(FitScale(Chart({-2, 3})).low, -2.0);
}

TEST(TrendLineChart, TheLinesAreDrawnAtTheirValues) {
    TrendLineChart c = Chart({100.2, 100.9, 100.4, 101.3});
    c.lines.push_back({"2 weeks", Qt::red, {std::nullopt, 100.55, 100.65, 100.85}});
    const QSize size(600, 400);
    const QImage image = RenderTrendLines(c, size);
    const QRectF plot = PlotArea(QRectF(QPointF(0, 0), QSizeF(size)));
    const ValueScale s = FitScale(c);
    // The lowest and highest values sit well inside the plot, not squashed against its top.
    EXPECT_TRUE(Near(image, PointX(plot, 0, 4), ValueY(plot, s, 100.2), Qt::blue));
    EXPECT_TRUE(Near(image, PointX(plot, 3, 4), ValueY(plot, s, 101.3), Qt::blue));
    EXPECT_GT(ValueY(plot, s, 101.3), plot.top() + 5);
    EXPECT_LT(ValueY(plot, s, 100.2), plot.bottom() - 5);
    // The average starts at its first full window.
    EXPECT_TRUE(Near(image, PointX(plot, 3, 4), ValueY(plot, s, 100.85), Qt::red));
    EXPECT_FALSE(Near(image, PointX(plot, 0, 4), ValueY(plot, s, 100.2) - 20, Qt::red));
}

TEST(TrendLineChart, APageCarriesTheAveragesOfTheWholeRecord) {
    TrendData data;
    data.name = "Sample Fund";
    RatiosInput in;
    for (int row = 1; row <= 60; ++row) {
        data.records.push_back({Cell{static_cast<int16_t>(row)},
                                Cell{Date::FromYmd(2024, 1, 1).AddDays(-7 * row)},
                                Cell{50.0 + 0.37 * ((row * 5) % 11)}});
        in.values.push_back(data.records.back().value);
    }
    const TrendRatios r = ComputeAveragesAndRatios(in).ratios;
    // The newest page: its last point is the newest record, where the lines end on the averages
    // window's figures.
    const auto read = ReadTrendPage(data, {1, 26, 26}, TrendLook::Lines, {4, 13, 26, 52});
    ASSERT_FALSE(read.badValue);
    const TrendLineChart page = LineChartOf(read.page);
    ASSERT_EQ(page.lines.size(), 5u);
    EXPECT_EQ(page.title, "Sample Fund");
    EXPECT_EQ(page.lines[0].values.back(), CellToDouble(data.records[0].value));
    EXPECT_EQ(page.lines[1].values.back(), r.Average4);
    EXPECT_EQ(page.lines[3].values.back(), r.Average26);
    EXPECT_EQ(page.lines[4].values.back(), r.Average52);
    EXPECT_EQ(page.lines[2].label, "13 weeks");
    EXPECT_EQ(page.lines[2].colour, AverageColour(13));
    EXPECT_EQ(page.pointLabels.back(), "25-12-23");
    // The page's own scale is the one its lines are drawn on.
    ASSERT_TRUE(page.scale);
    EXPECT_EQ(page.scale->low, FitScale(page).low);
    EXPECT_EQ(page.scale->high, FitScale(page).high);
    // An older page: the 26-week line starts at the first record with a full window.
    const auto oldest = LineChartOf(ReadTrendPage(data, {27, 52, 26}, TrendLook::Lines, {26}).page);
    EXPECT_FALSE(oldest.lines[1].values.front().has_value());  // row 52 has 8 records behind it
    EXPECT_FALSE(oldest.lines[1].values[16].has_value());      // row 36: 25 records from it
    EXPECT_TRUE(oldest.lines[1].values[17].has_value());       // row 35: rows 35..60
}

// Dates under the points never overlap: when they cannot all stand side by side every n-th is
// written, counted back from the newest, which is always written.
TEST(TrendLineChart, PointLabelsThinOutRatherThanOverlap) {
    std::vector<QString> labels;
    for (int i = 0; i < 26; ++i) labels.push_back(QString("%1-12-96").arg(i + 1));
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    const QFontMetricsF fm(font);
    for (double spacing : {200.0, 60.0, 21.0, 8.0}) {
        SCOPED_TRACE(spacing);
        const std::vector<size_t> shown = LabelledPoints(labels, fm, spacing);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 25u);
        if (spacing >= 200) {
            EXPECT_EQ(shown.size(), 26u);
        }
        for (size_t k = 1; k < shown.size(); ++k) {
            const double gap = (shown[k] - shown[k - 1]) * spacing;
            EXPECT_GT(gap, fm.horizontalAdvance(labels[shown[k]])) << shown[k];
        }
    }
}

}  // namespace
}  // namespace qv
