// The trend line renderer: a scale fitted to the values, the lines where the values put them.
#include "gui/trenddb/trend_line_chart.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace qv
