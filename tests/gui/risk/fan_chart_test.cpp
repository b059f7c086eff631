#include "gui/risk/fan_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "support/text_recorder.h"

namespace qv {
namespace {

// Ten flat years, so that each line is a row of pixels and each band a run of rows: 10–90 from
// 100,000 to 500,000, 25–75 from 200,000 to 400,000, the median at 300,000, the plan at the mean
// at 350,000, and paths running out in one year only.
FanChartModel Flat(size_t runOutYear = 7, bool deterministic = true) {
    FanChartModel m;
    m.title = "Value at the end of each year";
    m.valueAxisTitle = "Value";
    m.p10.assign(10, 100000);
    m.p25.assign(10, 200000);
    m.p50.assign(10, 300000);
    m.p75.assign(10, 400000);
    m.p90.assign(10, 500000);
    if (deterministic) m.deterministic.assign(10, 350000);
    m.runOut.assign(10, 0);
    if (runOutYear > 0) m.runOut[runOutYear - 1] = 42;
    return m;
}

// The rows of column x in the colour, top to bottom.
std::vector<int> RowsOf(const QImage& img, int x, const QColor& color, int from = 0) {
    std::vector<int> rows;
    for (int y = from; y < img.height(); ++y)
        if (img.pixelColor(x, y) == color) rows.push_back(y);
    return rows;
}

// The columns of row y in the colour.
std::vector<int> ColumnsOf(const QImage& img, int y, const QColor& color) {
    std::vector<int> columns;
    for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == color) columns.push_back(x);
    return columns;
}

// Separate runs of neighbouring columns.
int Runs(const std::vector<int>& columns) {
    int runs = 0;
    for (size_t i = 0; i < columns.size(); ++i)
        if (i == 0 || columns[i] != columns[i - 1] + 1) ++runs;
    return runs;
}

bool Has(const QImage& img, const QColor& color) {
    for (int y = 0; y < img.height(); ++y)
        if (!ColumnsOf(img, y, color).empty()) return true;
    return false;
}

double Mid(const std::vector<int>& v) {
    return (v.front() + v.back()) / 2.0;
}

TEST(FanChart, BandsMedianAndDashedPlanStandWhereTheValuesAreAtTwoSizes) {
    const FanChartColors& c = FanColors();
    for (const QSize size : {QSize(631, 393), QSize(1262, 786)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage img = RenderFanChart(Flat(), size);
        const int x = size.width() / 2;

        const std::vector<int> median = RowsOf(img, x, c.median);
        const std::vector<int> inner = RowsOf(img, x, c.innerBand);
        const std::vector<int> outer = RowsOf(img, x, c.outerBand);
        ASSERT_FALSE(median.empty());
        ASSERT_FALSE(inner.empty());
        ASSERT_FALSE(outer.empty());
        // Outer band above and below the inner one, the median line in the middle of both.
        EXPECT_LT(outer.front(), inner.front());
        EXPECT_GT(outer.back(), inner.back());
        const double m = Mid(median), spread = m - inner.front();
        EXPECT_GT(spread, size.height() / 20.0);
        EXPECT_NEAR(inner.back() - m, spread, 2.5);
        EXPECT_NEAR(m - outer.front(), 2 * spread, 3.5);
        EXPECT_NEAR(outer.back() - m, 2 * spread, 3.5);

        // The plan at the mean: a dashed row half-way between the median and the 75th percentile.
        std::vector<size_t> counts;
        for (int y = inner.front(); y < median.front(); ++y)
            counts.push_back(ColumnsOf(img, y, c.deterministic).size());
        const size_t most = *std::max_element(counts.begin(), counts.end());
        ASSERT_GT(most, 0u);
        std::vector<int> detRows;
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i] >= most * 9 / 10) detRows.push_back(inner.front() + static_cast<int>(i));
        const int detRow = detRows[detRows.size() / 2];
        EXPECT_NEAR(Mid(detRows), m - spread / 2, 2.5);
        EXPECT_GE(Runs(ColumnsOf(img, detRow, c.deterministic)), 10) << "not dashed";
        // ...and the median solid across the plot: one run as long as the band is wide.
        const int medianRow = median[median.size() / 2];
        const std::vector<int> band = ColumnsOf(img, inner.front() + 1, c.innerBand);
        const std::vector<int> medianColumns = ColumnsOf(img, medianRow, c.median);
        ASSERT_FALSE(band.empty());
        EXPECT_LE(Runs(medianColumns), 3);  // the legend's sample may stand on the same row
        EXPECT_GE(static_cast<int>(medianColumns.size()), (band.back() - band.front()) * 9 / 10);

        // Run-outs in year 7 only: a red mark under year 7 of the ten, below the plot.
        const std::vector<int> outerRow = ColumnsOf(img, outer.front() + 1, c.outerBand);
        const double year1 = outerRow.front(), year10 = outerRow.back();
        std::vector<int> red;
        int redTop = img.height();
        for (int y = outer.back() + 1; y < img.height(); ++y) {
            for (int col : ColumnsOf(img, y, c.runOut)) red.push_back(col), redTop = std::min(redTop, y);
        }
        ASSERT_FALSE(red.empty());
        std::sort(red.begin(), red.end());
        EXPECT_NEAR(Mid(red), year1 + 6 * (year10 - year1) / 9, 3.0);
        EXPECT_LT(red.back() - red.front(), (year10 - year1) / 9);
    }
}

TEST(FanChart, DrawsNoPlanLineAndNoRunOutMarkWhereThereAreNone) {
    const FanChartColors& c = FanColors();
    const QImage without = RenderFanChart(Flat(0, false), QSize(631, 393));
    EXPECT_FALSE(Has(without, c.deterministic));
    EXPECT_FALSE(Has(without, c.runOut));
    EXPECT_TRUE(Has(without, c.median));

    // A year of run-outs moves its mark: year 3 stands left of year 7.
    const auto redCentre = [&c](const QImage& img) {
        std::vector<int> all;
        for (int y = img.height() / 2; y < img.height(); ++y)
            for (int col : ColumnsOf(img, y, c.runOut)) all.push_back(col);
        std::sort(all.begin(), all.end());
        return all.empty() ? -1.0 : Mid(all);
    };
    const double at3 = redCentre(RenderFanChart(Flat(3), QSize(631, 393)));
    const double at7 = redCentre(RenderFanChart(Flat(7), QSize(631, 393)));
    EXPECT_GT(at3, 0);
    EXPECT_GT(at7, at3 + 100);
}

TEST(FanChart, FollowsGrowingValuesYearByYear) {
    // A fan that widens: at the last year the bands reach higher than at the first.
    FanChartModel m;
    for (int year = 1; year <= 30; ++year) {
        const double v = 10000.0 * year;
        m.p10.push_back(v * 0.5), m.p25.push_back(v * 0.8), m.p50.push_back(v);
        m.p75.push_back(v * 1.25), m.p90.push_back(v * 1.6), m.deterministic.push_back(v * 0.65);
    }
    const QImage img = RenderFanChart(m, QSize(631, 393));
    const FanChartColors& c = FanColors();
    // Below the title and the legend.
    const int below = img.height() / 5;
    std::vector<int> columns;
    for (int y = below; y < img.height(); ++y)
        for (int col : ColumnsOf(img, y, c.outerBand)) columns.push_back(col);
    std::sort(columns.begin(), columns.end());
    const int left = columns.front() + 3, right = columns.back() - 3;
    const auto top = [&](int x) {
        std::vector<int> rows = RowsOf(img, x, c.outerBand, below);
        return rows.empty() ? img.height() : rows.front();
    };
    EXPECT_LT(top(right), top(left) - 100);
    // The median stays inside the inner band in every column of the plot.
    for (int x = left + (right - left) / 5; x < right - 10; x += 17) {
        SCOPED_TRACE(x);
        const std::vector<int> inner = RowsOf(img, x, c.innerBand, below);
        const std::vector<int> median = RowsOf(img, x, c.median, below);
        ASSERT_FALSE(median.empty());
        ASSERT_FALSE(inner.empty());
        EXPECT_GT(Mid(median), inner.front());
        EXPECT_LT(Mid(median), inner.back());
    }
}

// Every text at 8 points or more, inside the chart and clear of the others, from a small pane
// to a large one, for ten and for fifty years.
TEST(FanChart, TextsStayReadableAndApartAtAnySize) {
    using test::DrawnText;
    constexpr double kEightPoints = 8 * 96.0 / 72.0;
    for (const QSize size : {QSize(260, 170), QSize(455, 220), QSize(631, 393), QSize(1262, 786)}) {
        for (size_t years : {10, 50}) {
            SCOPED_TRACE(testing::Message() << years << " years at " << size.width() << "x" << size.height());
            FanChartModel m = Flat();
            for (auto* row : {&m.p10, &m.p25, &m.p50, &m.p75, &m.p90, &m.deterministic})
                row->resize(years, row->back());
            m.runOut.resize(years, 1);
            test::TextRecorder page(size);
            {
                QPainter p(&page);
                DrawFanChart(p, QRectF(QPointF(0, 0), QSizeF(size)), m);
            }
            ASSERT_GE(page.texts.size(), 4u);
            bool lastYear = false;
            for (size_t i = 0; i < page.texts.size(); ++i) {
                const DrawnText& t = page.texts[i];
                SCOPED_TRACE(t.text.toStdString());
                lastYear = lastYear || t.text == QString::number(years);
                EXPECT_GE(t.font.pixelSize(), kEightPoints - 0.5);
                EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-1, -1, 1, 1).contains(t.box));
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(t.box.adjusted(1, 1, -1, -1).intersects(page.texts[j].box))
                        << page.texts[j].text.toStdString();
            }
            EXPECT_TRUE(lastYear) << "the last year is labelled";
        }
    }
}

}  // namespace
}  // namespace qv
