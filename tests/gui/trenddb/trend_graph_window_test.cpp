// The trend chart: pages of 26 dated points, oldest on the left, paged with "&Back" and
// "&Forward"; its two looks, its printout and its way back to the window that opened it.
#include "gui/trenddb/trend_graph_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <deque>

#include "core/base/dates.h"
#include "gui/platform/message_box.h"
#include "gui/trenddb/trend_printouts.h"
#include "gui/trenddb/trenddb_windows.h"
#include "support/text_recorder.h"
#include "support/trend_window_fixture.h"

namespace qv {
namespace {

// Row 1 falls on 17 Jan 1997 and each later row a week earlier; row 2 is 10 Jan 1997, as the label
// checks below show.
Date RowDate(int row) {
    return test::WeekBack(Date::FromYmd(1997, 1, 17), row);
}

using namespace test;

// Shares the records, the caller setup and a beep counter among all chart tests.
class TrendGraphWindowTest : public TrendWindowFixture {
protected:
    // n records, newest first, a week apart back from 17 Jan 1997; record i has the value i.
    // Every other date is kept as typed text, as the entry window stores it.
    void PutRecords(int n) {
        std::vector<std::pair<Cell, double>> records;
        for (int row = 1; row <= n; ++row) {
            // Even rows store their date as formatted text and odd rows as a Date, so the chart
            // must label both kinds alike.
            const Cell date = row % 2 == 0 ? Cell(FormatShortDate(RowDate(row))) : Cell(RowDate(row));
            records.emplace_back(date, static_cast<double>(row));
        }
        PutTrendRecords(s, records);
        s.DatabaseName = "Sample Fund";
    }
    // "Show Trend &Graph" of the trend menu.
    TrendGraph* OpenFromMenu() {
        // Sets the caller as the menu does, so that Exit returns to the menu and clears this value
        // to 0.
        s.TrendGraphCaller = 2;
        auto* g = qobject_cast<TrendGraph*>(w.Show(WindowId::TrendGraph));
        // The menu is hidden so that the chart is the window on show.
        w.Hide(WindowId::TrendMenu);
        if (g) {
            // Beeps are counted instead of sounded, so the paging cases can expect how many there
            // were.
            g->Beep = [this] { ++beeps; };
        }
        return g;
    }

    int beeps = 0;
};

// The chart on show holds rows last down to first, then points left as the chart had them.
void ExpectPage(const TrendGraph& g, int records, int first, int last, int points) {
    // Points run from `last` down to `first`, so the oldest row comes first. Rows past `records`
    // must be empty with value 0, and any points after the page must be default BarPoints.
    EXPECT_EQ(g.PageFirst(), first);
    EXPECT_EQ(g.PageLast(), last);
    const auto& shown = g.Graph1->Shown().points;
    ASSERT_EQ(static_cast<int>(shown.size()), points);
    int j = 0;
    for (int row = last; row >= first; --row, ++j) {
        const bool record = row <= records;
        EXPECT_EQ(shown[j].label, record ? QString::fromStdString(FormatDmyy(RowDate(row))) : QString())
            << row;
        EXPECT_EQ(shown[j].value, record ? row : 0.0) << row;
    }
    for (; j < points; ++j) EXPECT_EQ(shown[j], BarPoint{}) << j;
}

// `Load` clicks nothing; it checks the page shown on opening.
enum class Step { Load, Back, Forward };
// These are the expected page bounds, point count, button states and the running total of beeps
// after one step.
struct Expect {
    Step step;
    int first, last, points;
    bool backEnabled, forwardEnabled;
    int beeps;
};
struct PagingCase {
    int records;
    std::vector<Expect> steps;
};

class TrendGraphPaging : public TrendGraphWindowTest, public ::testing::WithParamInterface<PagingCase> {};

// Back moves to older records and Forward to newer ones. At the oldest page Back stays enabled
// until it is pressed once more; that press keeps the page, beeps and disables Back, and Forward
// at the newest page does the same.
TEST_P(TrendGraphPaging, PagesMoveTwentySixRecordsAtATime) {
    const PagingCase& c = GetParam();
    PutRecords(c.records);
    TrendGraph* g = OpenFromMenu();
    ASSERT_NE(g, nullptr);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Expect& e = c.steps[i];
        SCOPED_TRACE(testing::Message() << c.records << " records, step " << i);
        if (e.step == Step::Back) Click(g->Prev);
        if (e.step == Step::Forward) Click(g->Forward);
        ExpectPage(*g, c.records, e.first, e.last, e.points);
        EXPECT_EQ(g->Prev->isEnabled(), e.backEnabled);
        EXPECT_EQ(g->Forward->isEnabled(), e.forwardEnabled);
        EXPECT_EQ(beeps, e.beeps);
    }
    // No message box may appear while paging.
    EXPECT_TRUE(seen.empty());
}

// A short last page is padded to an even count of points. With 27 records, page 27..28 has 2
// points and row 28 is empty; with 30 records, page 27..30 has 4 points. With 26 or fewer records,
// Back is disabled from the start, so clicking it neither moves nor beeps.
INSTANTIATE_TEST_SUITE_P(
    Records, TrendGraphPaging,
    ::testing::Values(
        PagingCase{1, {{Step::Load, 1, 1, 2, false, false, 0}}},
        PagingCase{26, {{Step::Load, 1, 26, 26, false, false, 0}, {Step::Back, 1, 26, 26, false, false, 0}}},
        PagingCase{30,
                   {{Step::Load, 1, 26, 26, true, false, 0},
                    {Step::Back, 27, 30, 4, true, true, 0},
                    {Step::Back, 27, 30, 4, false, true, 1},
                    {Step::Forward, 1, 26, 26, true, true, 1},
                    {Step::Forward, 1, 26, 26, true, false, 2}}},
        PagingCase{27, {{Step::Load, 1, 26, 26, true, false, 0}, {Step::Back, 27, 28, 2, true, true, 0}}},
        PagingCase{53,
                   {{Step::Load, 1, 26, 26, true, false, 0},
                    {Step::Back, 27, 52, 26, true, true, 0},
                    {Step::Back, 53, 54, 2, true, true, 0},
                    {Step::Back, 53, 54, 2, false, true, 1},
                    {Step::Forward, 27, 52, 26, true, true, 1}}}),
    [](const testing::TestParamInfo<PagingCase>& info) { return std::to_string(info.param.records); });

TEST_F(TrendGraphWindowTest, FirstPageIsDatedOldestFirstUnderTheTitle) {
    PutRecords(30);
    TrendGraph* g = OpenFromMenu();
    const BarChartModel& shown = g->Graph1->Shown();
    EXPECT_EQ(shown.title, "Sample Fund");
    EXPECT_EQ(shown.style, BarStyle::Bars2D);
    EXPECT_EQ(shown.colorSetting, 0);
    // The leftmost point is row 26, the oldest of the first page.
    EXPECT_EQ(shown.points.front().label, "26-7-96");  // row 26
    EXPECT_EQ(shown.points[23].label, "3-1-97");       // row 3
    EXPECT_EQ(shown.points[24].label, "10-1-97");      // row 2, typed as text
    EXPECT_EQ(shown.points.back().label, "17-1-97");   // row 1, the newest
    // ChartMode 1 goes with the 2D look: Oned is disabled and ThreeD can be clicked.
    EXPECT_EQ(g->ChartMode(), 1);
    EXPECT_FALSE(g->Oned->isEnabled());
    EXPECT_TRUE(g->ThreeD->isEnabled());
    EXPECT_EQ(w.TopLevel()->windowTitle(), "Charts");
}

// A thousand records: every page's dates are written whole, inside the chart.
TEST_F(TrendGraphWindowTest, EveryPageOfAThousandRecordsShowsWholeDates) {
    // 1000 records make 38 full pages of 26 (988 records) and a 39th page of 12.
    PutRecords(1000);
    TrendGraph* g = OpenFromMenu();
    int pages = 0;
    for (;;) {
        ++pages;
        const BarChartModel& shown = g->Graph1->Shown();
        // TextRecorder keeps each text drawn with its box. Each box must stay within half a pixel
        // of the left and bottom edges, and each non-empty label must be drawn whole.
        TextRecorder page(g->Graph1->size());
        {
            QPainter p(&page);
            DrawBarChart(p, QRectF(QPointF(0, 0), QSizeF(g->Graph1->size())), shown);
        }
        QSet<QString> written;
        for (const DrawnText& t : page.texts) {
            written.insert(t.text);
            EXPECT_GE(t.box.left(), -0.5) << t.text.toStdString();
            EXPECT_LE(t.box.bottom(), g->Graph1->height() + 0.5) << t.text.toStdString();
        }
        for (const BarPoint& point : shown.points) {
            if (point.label.isEmpty()) continue;
            EXPECT_TRUE(written.contains(point.label))
                << "page " << pages << ": " << point.label.toStdString();
        }
        // The loop stops when Back is disabled or the page reaches the oldest record.
        if (!g->Prev->isEnabled() || g->PageLast() >= 1000) break;
        Click(g->Prev);
    }
    EXPECT_EQ(pages, 39);  // 38 full pages and 12 records
}

// Thirty records put rows 27..30 on the older page (4 points), and both looks keep that page.
TEST_F(TrendGraphWindowTest, LooksSwitchAndPagingKeepsTheLookOnShow) {
    PutRecords(30);
    TrendGraph* g = OpenFromMenu();
    Click(g->ThreeD);
    EXPECT_EQ(g->ChartMode(), 2);
    EXPECT_EQ(g->Graph1->Shown().style, BarStyle::Bars3D);
    EXPECT_FALSE(g->ThreeD->isEnabled());
    EXPECT_TRUE(g->Oned->isEnabled());
    Click(g->Prev);
    EXPECT_EQ(g->Graph1->Shown().style, BarStyle::Bars3D);
    EXPECT_EQ(g->Graph1->Shown().points.size(), 4u);
    Click(g->Oned);
    EXPECT_EQ(g->ChartMode(), 1);
    EXPECT_EQ(g->Graph1->Shown().style, BarStyle::Bars2D);
    EXPECT_EQ(g->Graph1->Shown().points.size(), 4u);
    EXPECT_TRUE(g->ThreeD->isEnabled());
    EXPECT_FALSE(g->Oned->isEnabled());
}

// One record opens with ChartMode 0, yet both buttons still switch the look and keep the padded
// page of 2 points.
TEST_F(TrendGraphWindowTest, OneRecordStillSwitchesLooks) {
    PutRecords(1);
    TrendGraph* g = OpenFromMenu();
    EXPECT_EQ(g->ChartMode(), 0);
    Click(g->ThreeD);
    EXPECT_EQ(g->Graph1->Shown().style, BarStyle::Bars3D);
    ExpectPage(*g, 1, 1, 1, 2);
    Click(g->Oned);
    EXPECT_EQ(g->Graph1->Shown().style, BarStyle::Bars2D);
    ExpectPage(*g, 1, 1, 1, 2);
}

// Exit goes back to the caller, whether the menu or the averages window, closes the chart and
// resets the caller to 0.
TEST_F(TrendGraphWindowTest, ExitReturnsToTheWindowThatOpenedIt) {
    PutRecords(5);
    TrendGraph* g = OpenFromMenu();
    Click(g->ExitBut);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::TrendMenu));
    EXPECT_EQ(w.Loaded(WindowId::TrendGraph), nullptr);
    EXPECT_EQ(s.TrendGraphCaller, 0);

    OpenAveratios(s, w);
    Panel* averages = w.Current();
    ASSERT_EQ(averages, w.Loaded(WindowId::Averages));
    QTest::mouseClick(averages->findChild<QPushButton*>("Graphshow"), Qt::LeftButton);
    auto* again = qobject_cast<TrendGraph*>(w.Current());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ChartMode(), 1);
    Click(again->ExitBut);
    EXPECT_EQ(w.Current(), averages);
    EXPECT_EQ(s.TrendGraphCaller, 0);
}

// Text in row 3's value stops the chart with one message naming the text, and nothing is drawn.
TEST_F(TrendGraphWindowTest, TextForADataValueStopsTheDrawing) {
    PutRecords(5);
    s.WorkTable(2, 3) = std::string("n/a");
    TrendGraph* g = OpenFromMenu();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Message{"Cannot complete graph, check data values for this error: n/a", "Graph Error",
                                Buttons::Ok, Icon::None}));
    EXPECT_FALSE(g->Graph1->HasDrawn());
}

// No records: one advisory message and no drawing.
TEST_F(TrendGraphWindowTest, NoRecordsNoDrawing) {
    TrendGraph* g = OpenFromMenu();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Message{"No Data to work with.", "Advisory", Buttons::Ok, Icon::None}));
    EXPECT_FALSE(g->Graph1->HasDrawn());
}

// The documents folder is emptied first, so the existence and PDF count checks see only this
// test's output.
TEST_F(TrendGraphWindowTest, PrintoutAsksTwiceAndDrawsInTheColourChosen) {
    const QString documents = qEnvironmentVariable("QUORVANE_DOCUMENTS_DIR") + "/Quorvane";
    QDir(documents).removeRecursively();
    PutRecords(30);
    TrendGraph* g = OpenFromMenu();
    Click(g->ThreeD);

    // Answering No to the first question prints nothing and leaves no folder.
    answers = {Answer::No};
    Click(g->Ptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Message{"Continue with Printout.", "Printer", Buttons::YesNo, Icon::None}));
    EXPECT_FALSE(QDir(documents).exists());

    // Yes, Yes adds three messages to the one before: the continue question, the colour question
    // and the saved-file notice. One PDF is written in the 3D look.
    answers = {Answer::Yes, Answer::Yes};
    Click(g->Ptr);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2], (Message{"Print in Color.", "Printer", Buttons::YesNo, Icon::None}));
    EXPECT_TRUE(seen[3].text.starts_with("The report was saved as ")) << seen[3].text;
    EXPECT_EQ(g->PrintInColor(), 1);
    EXPECT_EQ(g->Graph1->Shown().colorSetting, 1);
    EXPECT_EQ(g->Graph1->Shown().style, BarStyle::Bars3D);
    EXPECT_EQ(QDir(documents).entryList({"trend-chart-*.pdf"}).size(), 1);

    // The colour chosen stays for the screen until the window is left.
    Click(g->Prev);
    // The colour chosen for the printout stays on screen after paging.
    EXPECT_EQ(g->Graph1->Shown().colorSetting, 1);
}

// Pictures of the last page of a 53-record chart beside the test program, to look at.
TEST_F(TrendGraphWindowTest, WritesPicturesOfAPageInBothLooks) {
    // 53 records; the page shown after each look's button is clicked holds 26 points.
    PutRecords(53);
    TrendGraph* g = OpenFromMenu();
    const QString folder = QCoreApplication::applicationDirPath();
    for (auto [button, name] :
         {std::pair{g->Oned, "trend_chart_2d.png"}, std::pair{g->ThreeD, "trend_chart_3d.png"}}) {
        Click(button);
        ASSERT_EQ(g->Graph1->Shown().points.size(), 26u);
        // The window is drawn at twice its size on a white image and saved beside the test
        // program.
        QImage image(g->size() * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            PaintWindowImage(p, g, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        const QString path = QDir(folder).filePath(name);
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        // Bars are drawn: the chart area is not a single colour.
        const QImage chart = image.copy(0, 0, image.width(), image.height() * 5 / 6);
        QSet<QRgb> colours;
        for (int y = 0; y < chart.height(); y += 4)
            for (int x = 0; x < chart.width(); x += 4) colours.insert(chart.pixel(x, y));
        EXPECT_GT(colours.size(), 3);
    }
}

// Values of a line of the chart on show, oldest first; nothing where the line is not drawn.
std::vector<std::optional<double>> LineValues(const TrendGraph& g, const QString& label) {
    // A missing label records a failure and returns an empty vector.
    for (const TrendLine& line : g.Lines->Model().lines)
        if (line.label == label) return line.values;
    ADD_FAILURE() << "no line " << label.toStdString();
    return {};
}

TEST_F(TrendGraphWindowTest, LineLookFollowsThePagesWithTheAveragesChosen) {
    // The n-week average at row r is the mean of rows r..r+n-1. For 13 weeks at row 26 that is
    // (26+38)/2 = 32.
    PutRecords(60);  // record r holds r, so the n-week average at r is r + (n - 1) / 2
    TrendGraph* g = OpenFromMenu();
    for (QCheckBox* box : g->Averages) EXPECT_FALSE(box->isVisible());

    // An access key clicks its box as a mouse would, a moment later.
    QTest::keyClick(g->ExitBut, Qt::Key_L, Qt::AltModifier);
    // The access key's click is delivered later, so the check is retried until the line look is
    // on.
    QTRY_VERIFY(g->LineMode());
    EXPECT_TRUE(g->Lines->isVisible());
    EXPECT_FALSE(g->Graph1->isVisible());
    EXPECT_TRUE(g->Oned->isEnabled());
    EXPECT_TRUE(g->ThreeD->isEnabled());
    const TrendLineChart& chart = g->Lines->Model();
    EXPECT_EQ(chart.title, "Sample Fund");
    ASSERT_EQ(chart.pointLabels.size(), 26u);
    EXPECT_EQ(chart.pointLabels.front(), "26-7-96");
    EXPECT_EQ(chart.pointLabels.back(), "17-1-97");
    ASSERT_EQ(chart.lines.size(), 1u);
    // The only line is the values themselves, oldest first, so it starts with row 26's value 26.
    EXPECT_EQ(chart.lines[0].values.front(), 26.0);

    QTest::keyClick(g->ExitBut, Qt::Key_3, Qt::AltModifier);  // "1&3 weeks"
    QTRY_VERIFY(g->Averages[1]->isChecked());
    QTest::keyClick(g->ExitBut, Qt::Key_2, Qt::AltModifier);  // "5&2 weeks"
    QTRY_VERIFY(g->Averages[3]->isChecked());
    // Three lines: the values plus the 13- and 52-week averages.
    ASSERT_EQ(g->Lines->Model().lines.size(), 3u);
    // Index i on the first page is row 26-i. Row 1 averages rows 1..13, giving 7.
    auto thirteen = LineValues(*g, "13 weeks");
    ASSERT_EQ(thirteen.size(), 26u);
    EXPECT_EQ(thirteen.front(), 32.0);  // row 26
    EXPECT_EQ(thirteen.back(), 7.0);    // row 1
    // 52 weeks back from row 10 and older reach past the 60th record: the line starts at row 9.
    auto fiftyTwo = LineValues(*g, "52 weeks");
    for (size_t i = 0; i < 17; ++i) EXPECT_FALSE(fiftyTwo[i]) << i;
    EXPECT_EQ(fiftyTwo[17], 34.5);
    EXPECT_EQ(fiftyTwo.back(), 26.5);

    // The older page holds rows 52..27. A 13-week average needs r+12 ≤ 60, so indexes 0..3 (rows
    // 52..49) are empty, and row 48 gives 48+6 = 54.
    Click(g->Prev);
    EXPECT_TRUE(g->LineMode());
    EXPECT_EQ(g->Lines->Model().pointLabels.size(), 26u);
    thirteen = LineValues(*g, "13 weeks");
    // Rows 52 to 49 lack 13 records back; row 48 averages rows 48 to 60.
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(thirteen[i]) << i;
    EXPECT_EQ(thirteen[4], 54.0);
    for (auto v : LineValues(*g, "52 weeks")) EXPECT_FALSE(v);

    // The printout draws the lines as shown, with their colours.
    QImage image(g->size() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        PaintWindowImage(p, g, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    image.save(QDir(QCoreApplication::applicationDirPath()).filePath("trend_chart_lines.png"));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
    EXPECT_TRUE(colours.contains(AverageColour(13).rgb() & 0xFFFFFF));
    EXPECT_TRUE(colours.contains(QColor(0, 0, 192).rgb() & 0xFFFFFF));

    // A bar look ends the lines and keeps the page.
    Click(g->ThreeD);
    EXPECT_FALSE(g->LineMode());
    EXPECT_FALSE(g->Lines->isVisible());
    for (QCheckBox* box : g->Averages) EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(g->Graph1->Shown().style, BarStyle::Bars3D);
    ExpectPage(*g, 60, 27, 52, 26);
    EXPECT_TRUE(seen.empty());
}

// Row 30 lies on the second page, but the first page's 13- and 52-week averages already reach it.
// The line look is therefore refused at once, with one message, and the bars stay.
TEST_F(TrendGraphWindowTest, LineLookRefusesTextAmongTheValues) {
    PutRecords(40);
    s.WorkTable(2, 30) = std::string("n/a");  // on the second page: the averages reach it
    TrendGraph* g = OpenFromMenu();
    Click(g->LineStyle);
    EXPECT_FALSE(g->LineMode());
    EXPECT_TRUE(g->Graph1->isVisible());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Cannot complete graph, check data values for this error: n/a");
}

// Ctrl+Shift+P answers Yes to continue and No to colour. It shows one preview page and leaves the
// line look on.
TEST_F(TrendGraphWindowTest, PreviewShowsThePrintoutAfterItsQuestions) {
    PutRecords(30);
    TrendGraph* g = OpenFromMenu();
    Click(g->LineStyle);
    const auto pages = CountPreviewPages();
    answers = {Answer::Yes, Answer::No};
    QTest::keyClick(g->ExitBut, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(*pages, 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Print in Color.");
    EXPECT_TRUE(g->LineMode());
}

// Without records the list is refused with one advisory. With three records, one Yes gives a
// saved-file notice as the third message and one PDF, and no override cursor is left set.
TEST_F(TrendGraphWindowTest, RecordListGoesToPaperFromTheEntryWindow) {
    const QString documents = qEnvironmentVariable("QUORVANE_DOCUMENTS_DIR") + "/Quorvane";
    QDir(documents).removeRecursively();
    PrintRecordListFromWindow(s, w.TopLevel());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Message{"No Data to Print", "Advisory", Buttons::Ok, Icon::None}));

    PutRecords(3);
    answers = {Answer::Yes};
    PrintRecordListFromWindow(s, w.TopLevel());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[2].text.starts_with("The report was saved as ")) << seen[2].text;
    EXPECT_EQ(QDir(documents).entryList({"records-*.pdf"}).size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace qv
