#include "gui/platform/bar_chart_widget.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <climits>

#include "support/gui_fixture.h"
#include "support/text_recorder.h"

namespace qv {
namespace {

BarChartModel Model(std::vector<double> values, BarStyle style = BarStyle::Bars2D, int color = 1) {
    BarChartModel m;
    m.title = "Investment value at end of each Year";
    for (size_t i = 0; i < values.size(); ++i) m.points.push_back({QString::number(i + 1), values[i]});
    m.style = style;
    m.colorSetting = color;
    return m;
}

// Topmost and bottommost row in column x whose pixel has the colour.
std::pair<int, int> Extent(const QImage& img, int x, QColor color) {
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        if (img.pixelColor(x, y) == color) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    return {top, bottom};
}

bool HasColor(const QImage& img, QColor color) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == color) return true;
    return false;
}

const QColor kBarBlue(40, 100, 210), kBarRed(205, 45, 45), kSideBlue(20, 60, 140);

TEST(AxisScale, RoundStepsCoverTheValuesAndZero) {
    struct Case {
        double lo, hi;
        double min, max, step;
        int decimals;
    };
    for (const Case& c :
         {Case{0, 100000, 0, 100000, 20000, 0}, Case{1200, 97491.53, 0, 100000, 20000, 0},
          Case{0, 7.3, 0, 8, 2, 0}, Case{-3, 10, -5, 10, 5, 0}, Case{0, 12.5, 0, 12.5, 2.5, 1},
          Case{0, 0, 0, 1, 0.2, 1}, Case{-40, -10, -40, 0, 10, 0}, Case{0, 0.043, 0, 0.05, 0.01, 2}}) {
        const AxisScale s = ChooseAxisScale(c.lo, c.hi);
        EXPECT_DOUBLE_EQ(s.min, c.min) << c.lo << ".." << c.hi;
        EXPECT_DOUBLE_EQ(s.max, c.max) << c.lo << ".." << c.hi;
        EXPECT_DOUBLE_EQ(s.step, c.step) << c.lo << ".." << c.hi;
        EXPECT_EQ(s.decimals, c.decimals) << c.lo << ".." << c.hi;
    }
}

TEST(AxisScale, TickLabelsAreGroupedByThousands) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    for (const Case& c : {Case{100000, 0, "100,000"}, Case{999, 0, "999"}, Case{-1000, 0, "-1,000"},
                          Case{1234567.25, 2, "1,234,567.25"}, Case{-2.5, 1, "-2.5"}, Case{-0.0001, 0, "0"},
                          Case{0.2 * 3, 1, "0.6"}}) {
        EXPECT_EQ(FormatAxisNumber(c.value, c.decimals), QString(c.text)) << c.value;
    }
}

TEST(BarChartWidget, SettingsShowOnlyAfterTheDrawCommand) {
    BarChartWidget w;
    w.SetCurrentPoint(1);
    w.SetPointCount(3);
    w.SetTitle("Savings Comparisons");
    w.SetAutoAdvance(true);
    for (const char* name : {"A", "B", "C"}) w.SetPointLabel(name);
    w.SetPointCount(3);
    w.SetCurrentPoint(1);
    for (double v : {1.0, 2.0, 3.0}) w.SetPointValue(v);
    w.SetStyle(BarStyle::Bars3D);
    EXPECT_FALSE(w.HasDrawn());
    EXPECT_TRUE(w.Shown().points.empty());

    w.Draw();
    ASSERT_TRUE(w.HasDrawn());
    const BarChartModel& m = w.Shown();
    EXPECT_EQ(m.title, "Savings Comparisons");
    EXPECT_EQ(m.style, BarStyle::Bars3D);
    EXPECT_EQ(m.points, (std::vector<BarPoint>{{"A", 1.0}, {"B", 2.0}, {"C", 3.0}}));

    // A later setting waits for the next draw; points that remain keep their data.
    w.SetPointCount(2);
    w.SetStyle(BarStyle::Bars2D);
    EXPECT_EQ(w.Shown().points.size(), 3u);
    w.Draw();
    EXPECT_EQ(w.Shown().points, (std::vector<BarPoint>{{"A", 1.0}, {"B", 2.0}}));
    EXPECT_EQ(w.Shown().style, BarStyle::Bars2D);
}

TEST(BarChartWidget, WithoutAutoAdvanceSettingsStayOnTheCurrentPoint) {
    BarChartWidget w;
    w.SetPointCount(2);
    w.SetCurrentPoint(2);
    w.SetPointLabel("x");
    w.SetPointValue(7);
    w.SetCurrentPoint(5);  // beyond the points: ignored
    w.SetPointValue(9);
    w.Draw();
    EXPECT_EQ(w.Shown().points, (std::vector<BarPoint>{{"", 0.0}, {"x", 7.0}}));
}

TEST(DrawBarChart, NegativeValuesHangBelowTheAxis) {
    const QImage img = RenderBarChart(Model({10, -10}), QSize(600, 400));
    // Bar centres: each point owns half of the plot's width.
    int blueX = -1, redX = -1;
    for (int x = 0; x < img.width(); ++x) {
        if (blueX < 0 && Extent(img, x, kBarBlue).first >= 0) blueX = x + 5;
        if (redX < 0 && Extent(img, x, kBarRed).first >= 0) redX = x + 5;
    }
    ASSERT_GE(blueX, 0);
    ASSERT_GT(redX, blueX);
    const auto blue = Extent(img, blueX, kBarBlue);
    const auto red = Extent(img, redX, kBarRed);
    EXPECT_LE(blue.second, red.first);
    // Equal sizes either way from zero.
    EXPECT_NEAR(blue.second - blue.first, red.second - red.first, 3);
}

TEST(DrawBarChart, BarHeightsFollowTheValues) {
    const QImage img = RenderBarChart(Model({50000, 100000}), QSize(600, 400));
    std::vector<int> heights;
    for (int x = 0; x < img.width(); ++x) {
        const auto e = Extent(img, x, kBarBlue);
        if (e.first >= 0 && (heights.empty() || Extent(img, x - 1, kBarBlue).first < 0))
            heights.push_back(e.second - e.first);
    }
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(heights[1], 2 * heights[0], 3);
}

TEST(DrawBarChart, ThreeDBarsHaveSideFacesAndPlainChartsNoColour) {
    EXPECT_TRUE(HasColor(RenderBarChart(Model({1, 2, 3}, BarStyle::Bars3D), QSize(500, 300)), kSideBlue));
    EXPECT_FALSE(HasColor(RenderBarChart(Model({1, 2, 3}, BarStyle::Bars2D), QSize(500, 300)), kSideBlue));
    for (BarStyle style : {BarStyle::Bars2D, BarStyle::Bars3D}) {
        const QImage img = RenderBarChart(Model({1, -2, 3}, style, 0), QSize(500, 300));
        int coloured = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 8)
                    ++coloured;
            }
        EXPECT_EQ(coloured, 0);
    }
}

// Columns [first, last] of each run of columns holding the colour, left to right.
std::vector<std::pair<int, int>> ColumnRuns(const QImage& img, QColor color) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < img.width(); ++x) {
        if (Extent(img, x, color).first < 0) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// Whether any pixel of rows [top, bottom) is other than white.
bool InkInRows(const QImage& img, int top, int bottom) {
    for (int y = std::max(0, top); y < std::min(img.height(), bottom); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
}

// Values that are no number or that no scale holds, and sizes no chart fits: the chart shows
// what it can and never fails.
TEST(DrawBarChart, ShowsWhatItCanOfDegenerateInput) {
    // Not a number has no bar; the others stand on the one zero line, under a title far too
    // long for the width.
    BarChartModel m = Model({std::nan(""), 50, -50});
    m.title = QString(500, 'x');
    const QImage img = RenderBarChart(m, QSize(600, 400));
    ASSERT_EQ(img.size(), QSize(600, 400));
    EXPECT_TRUE(InkInRows(img, 0, 40)) << "the title";
    const auto blue = ColumnRuns(img, kBarBlue), red = ColumnRuns(img, kBarRed);
    ASSERT_EQ(blue.size(), 1u) << "one bar above zero";
    ASSERT_EQ(red.size(), 1u) << "one bar below zero";
    const int slot = red[0].first - blue[0].first;
    EXPECT_GT(slot, 0) << "the bars keep the points' order";
    EXPECT_GT(blue[0].first, slot) << "the first slot, not a number, stays empty";
    const auto up = Extent(img, (blue[0].first + blue[0].second) / 2, kBarBlue);
    const auto down = Extent(img, (red[0].first + red[0].second) / 2, kBarRed);
    EXPECT_NEAR(up.second, down.first, 3) << "both bars start at the zero line";
    EXPECT_NEAR(up.second - up.first, down.second - down.first, 3) << "equal and opposite";

    // Values beyond any scale: the title still shows, and drawing them does not fail.
    BarChartModel huge = Model({std::nan(""), 1e300, -1e300});
    const QImage hugeImg = RenderBarChart(huge, QSize(600, 400));
    EXPECT_EQ(hugeImg.size(), QSize(600, 400));
    EXPECT_TRUE(InkInRows(hugeImg, 0, 40)) << "the title";

    // Too small for a chart: the image is left as it was.
    const QImage tiny = RenderBarChart(m, QSize(3, 3));
    ASSERT_EQ(tiny.size(), QSize(3, 3));
    EXPECT_FALSE(InkInRows(tiny, 0, 3));
    EXPECT_EQ(RenderBarChart(m, QSize(20, 10)).size(), QSize(20, 10));

    // No points: the title and the empty plot, no bars.
    const QImage empty = RenderBarChart(Model({}), QSize(300, 200));
    EXPECT_TRUE(InkInRows(empty, 0, 20)) << "the title";
    EXPECT_TRUE(InkInRows(empty, 40, 180)) << "the plot area";
    EXPECT_FALSE(HasColor(empty, kBarBlue));
    EXPECT_FALSE(HasColor(empty, kBarRed));

    // More points than pixels: the bars, thinner than their outlines, still fill the plot above
    // zero and nothing goes below it.
    const QImage many = RenderBarChart(Model(std::vector<double>(400, 1.0)), QSize(300, 200));
    EXPECT_EQ(many.size(), QSize(300, 200));
    EXPECT_NE(many.pixelColor(150, 100), QColor(Qt::white));
    EXPECT_FALSE(HasColor(many, kBarRed));
}

// On a printer page the chart is drawn as vectors, so its texts are text in the page.
TEST(DrawBarChart, PrintsAsVectorsOnAPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.pdf");
    BarChartModel m = Model({25000, 50000, 100000}, BarStyle::Bars3D);
    m.points[0].label = "Alpha";
    m.valueAxisTitle = "Value $";
    {
        QPdfWriter pdf(path);
        pdf.setResolution(600);
        QPainter p(&pdf);
        DrawBarChart(p, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height() / 2.0)), m);
    }
    QProcess tool;
    tool.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    for (const char* expected : {"Investment value at end of each Year", "Alpha", "100,000", "Value $"})
        EXPECT_TRUE(text.contains(expected)) << expected << " not in\n" << text.toStdString();
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(BarChartLabels, ALabelTooLongForItsRoomIsShownWholeInASmallerFont) {
    QImage page(400, 400, QImage::Format_RGB32);
    QFont font("DejaVu Sans");
    font.setPointSizeF(8.25);
    const QString date = "12/31/2026";
    const double natural = QFontMetricsF(font, &page).horizontalAdvance(date);
    struct Case {
        double room;
        bool smaller;
    };
    for (const Case c : {Case{natural * 2, false}, Case{natural, false}, Case{natural * 0.6, true}}) {
        const QFont fitted = LabelFontToFit(font, date, c.room, &page);
        EXPECT_LE(QFontMetricsF(fitted, &page).horizontalAdvance(date), c.room) << c.room;
        EXPECT_EQ(fitted.pointSizeF() < font.pointSizeF(), c.smaller) << c.room;
    }
}

// 50 and 100 years (the growth and capital charts) on the chart window at its smallest size
// and twice that: either every year is labelled, readably and apart, or every fifth one (with
// the first and the last); the value axis stays at 8 points or more.
using test::DrawnText;
using test::TextRecorder;

TEST(BarChartLabels, ManyYearsAreLabelledReadablyAtAnySize) {
    constexpr double kPoint = 96.0 / 72.0;  // pixels
    struct Case {
        int years;
        QSize size;
        BarStyle style;
    };
    for (const Case& c : {Case{50, {631, 393}, BarStyle::Bars2D}, Case{50, {631, 393}, BarStyle::Bars3D},
                          Case{100, {631, 393}, BarStyle::Bars2D}, Case{50, {1262, 786}, BarStyle::Bars3D}}) {
        SCOPED_TRACE(testing::Message()
                     << c.years << " years at " << c.size.width() << "x" << c.size.height());
        std::vector<double> values;
        for (int i = 1; i <= c.years; ++i) values.push_back(1000.0 * i * i);
        const BarChartModel m = Model(values, c.style);
        TextRecorder page(c.size);
        {
            QPainter p(&page);
            DrawBarChart(p, QRectF(QPointF(0, 0), QSizeF(c.size)), m);
        }
        const AxisScale scale = ChooseAxisScale(0, values.back());
        QStringList tickTexts;
        for (double v = scale.min; v <= scale.max + scale.step / 2; v += scale.step)
            tickTexts << FormatAxisNumber(v, scale.decimals);
        std::vector<DrawnText> ticks, labels;
        for (const DrawnText& t : page.texts) {
            if (tickTexts.contains(t.text))
                ticks.push_back(t);
            else if (t.text != m.title)
                labels.push_back(t);
        }

        ASSERT_EQ(static_cast<qsizetype>(ticks.size()), tickTexts.size());
        for (const DrawnText& t : ticks) EXPECT_GE(t.font.pixelSize(), 8 * kPoint) << t.text.toStdString();

        QStringList shown, everyFifth;
        for (const DrawnText& t : labels) shown << t.text;
        for (int year = 1; year <= c.years; ++year)
            if (year == 1 || year % 5 == 0 || year == c.years) everyFifth << QString::number(year);
        if (shown.size() != c.years) {
            EXPECT_EQ(shown, everyFifth);
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(labels[i].text.toStdString());
            EXPECT_GE(labels[i].font.pixelSize(), 8 * kPoint);
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(c.size)).contains(labels[i].box));
            for (size_t j = 0; j < i; ++j) EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << j;
        }
    }
}

}  // namespace
}  // namespace qv
