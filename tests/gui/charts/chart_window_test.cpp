// The chart window opened from each calculator: what it draws, its look buttons, its printout
// and its way back.
#include "gui/charts/chart_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <deque>

#include "core/capital/capital_requirement.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

using test::Click;

// What a case's chart must show, and the calculator it must return to; comparison chooses which
// ChartShown codes apply.
struct Expected {
    QString title, axisTitle;
    std::vector<QString> labels;
    std::vector<double> values;
    bool comparison;
    WindowId calculator;
};

// prepare fills AppState the way its calculator would before handing over to the chart.
struct Case {
    const char* name;
    std::function<void(AppState&)> prepare;
    Expected expected;
};

// Labels for the years from and to, both included; empty when from is above to.
std::vector<QString> Numbers(int from, int to) {
    std::vector<QString> v;
    for (int i = from; i <= to; ++i) v.push_back(QString::number(i));
    return v;
}

// Puts year numbers in column 1 and values in column 4 of rows 1 to n, then repeats n in column 1
// of row n + 1; for three values row 4 holds 3 and ResultRows is 3. lastRow only sizes the table.
void YearRows(AppState& s, int16_t kind, int lastRow, std::vector<double> values, const char* title) {
    s.ChartKind = kind;
    s.ChartTitle = title;
    s.WorkTable.Redim(5, lastRow);
    // Eight inputs leave room for a case to set InputValues[1] after this call.
    s.InputValues.Redim(8);
    const int16_t n = static_cast<int16_t>(values.size());
    for (int16_t y = 1; y <= n; ++y) {
        s.WorkTable(1, y) = y;
        s.WorkTable(4, y) = Currency::FromDouble(values[y - 1]);
    }
    s.WorkTable(1, n + 1) = n;
    s.ResultRows = n;
}

// Names go to CompareNames column 0 and values to CompareValues column 5, starting at row 1, with
// room for 28 entries; ResultRows is the entry count.
void CompareRows(AppState& s, int16_t kind, int16_t appMode,
                 std::vector<std::pair<std::string, double>> entries, const char* title) {
    s.ChartKind = kind;
    s.AppMode = appMode;
    s.ChartTitle = title;
    s.WorkTable.Redim(5, 101);
    s.CompareValues.Redim(6, 28);
    s.CompareNames.Redim(1, 28);
    for (size_t i = 0; i < entries.size(); ++i) {
        s.CompareNames(0, static_cast<int>(i + 1)) = entries[i].first;
        s.CompareValues(5, static_cast<int>(i + 1)) = Currency::FromDouble(entries[i].second);
    }
    s.ResultRows = static_cast<int16_t>(entries.size());
}

// The capital window's defaults, calculated: 100,000.00 wanted after 25 years at 20 %.
void CapitalDefaults(AppState& s) {
    s.WorkTable.Redim(5, 101);
    s.InputValues.Redim(3);
    s.InputValues[1] = Currency::Units(100000);
    s.InputValues[2] = Currency::Units(20);
    s.InputValues[3] = Currency::Units(25);
    // This fills the work table the way the capital window's Calculate does; the test below relies
    // on it leaving 25 result rows.
    CapitalCalculate(s, "Amount of Annual Investment Required");
    // Set after calculating, since the capital window test shows a calculation leaves ChartKind at
    // 0.
    s.ChartKind = kChartCapital;
}

const std::vector<Case>& Cases() {
    // Built once on the first call, then shared by every later call.
    static const std::vector<Case> cases = {
        {"planner, planning mode",
         [](AppState& s) {
             YearRows(s, kChartGrowth, 101, {1100, 2310, 3641}, "Investment value at end of each Year");
             s.AppMode = 1;
         },
         {"Investment value at end of each Year",
          "",
          Numbers(1, 3),
          {1100, 2310, 3641},
          false,
          WindowId::Growth}},
        {"planner, comparison mode",
         [](AppState& s) {
             CompareRows(s, kChartGrowth, 2, {{"Savings 1", 16105.1}, {"Savings 2", 25937.42}},
                         "Savings Comparisons");
         },
         {"Savings Comparisons",
          "Value $",
          {"Savings 1", "Savings 2"},
          {16105.1, 25937.42},
          true,
          WindowId::Growth}},
        {"retirement income, percentage",
         [](AppState& s) {
             YearRows(s, kChartIncomePercent, 362, {99000, 98010, 97029.9, 96059.6},
                      "Retirement value at end of each Year");
         },
         {"Retirement value at end of each Year",
          "",
          Numbers(1, 4),
          {99000, 98010, 97029.9, 96059.6},
          false,
          WindowId::Income}},
        {"retirement income, fixed monthly amount",
         [](AppState& s) {
             // The fixed-amount chart starts from the 100,000 in InputValues[1] and draws each
             // year's value one year late, so the points are 100,000, 97,491.53 and 94,731.21, and
             // the last row's 91,694.86 is not drawn.
             YearRows(s, kChartIncomeFixed, 362, {97491.53, 94731.21, 91694.86},
                      "Retirement value at start of each Year");
             s.AppMode = 2;
             s.InputValues[1] = Currency::Units(100000);
         },
         {"Retirement value at start of each Year",
          "",
          Numbers(1, 3),
          {100000, 97491.53, 94731.21},
          false,
          WindowId::Income}},
        {"capital requirement, one year",
         [](AppState& s) { YearRows(s, kChartCapital, 101, {1200}, "Investment value at end of each Year"); },
         {"Investment value at end of each Year", "", {"1", "1"}, {1200, 0}, false, WindowId::Capital}},
        {"compound growth",
         [](AppState& s) {
             // A negative gain is included to check it is charted as it is.
             CompareRows(s, kChartCompound, 0, {{"Stock A", 12.25}, {"Stock B", -3.5}, {"Stock C", 7}},
                         "Annual compound growth comparisons");
         },
         {"Annual compound growth comparisons",
          "Gain %",
          {"Stock A", "Stock B", "Stock C"},
          {12.25, -3.5, 7},
          true,
          WindowId::Compound}},
        {"401(k) plan",
         [](AppState& s) {
             YearRows(s, kChart401k, 101, {5400, 11394, 18047.34}, "Investment value at end of each Year");
         },
         {"Investment value at end of each Year",
          "",
          Numbers(1, 3),
          {5400, 11394, 18047.34},
          false,
          WindowId::Plan401k}},
    };
    return cases;
}

class ChartWindow : public test::GuiFixture {
protected:
    void SetUp() override {
        // Every calculator is a plain captioned Panel, so the chart can be shown from and returned
        // to each id without the real calculators.
        for (WindowId id : {WindowId::Menu, WindowId::Growth, WindowId::Income, WindowId::Capital,
                            WindowId::Compound, WindowId::Plan401k}) {
            w.Register(id, QString(), [] {
                auto* p = new Panel;
                p->SetCaption("Calculator");
                return p;
            });
        }
        w.Register(WindowId::Chart, "Form1", [this] { return new Form1(s, w); });
        strict = true;  // every message is expected and answered from `answers`
        ASSERT_TRUE(test::ShowActive(w.TopLevel()));
    }

    // The calculator's "&Show Graph": it hides itself and shows the chart window.
    Form1* OpenFrom(WindowId calculator) {
        // Shown then hidden, as the calculator does before the chart appears.
        w.Show(calculator);
        w.Hide(calculator);
        return qobject_cast<Form1*>(w.Show(WindowId::Chart));
    }
};

void ExpectPoints(const BarChartModel& m, const Expected& e) {
    EXPECT_EQ(m.title, e.title);
    EXPECT_EQ(m.valueAxisTitle, e.axisTitle);
    ASSERT_EQ(m.points.size(), e.labels.size());
    for (size_t i = 0; i < e.labels.size(); ++i) {
        EXPECT_EQ(m.points[i].label, e.labels[i]) << "point " << i + 1;
        // The tolerance absorbs the change from Currency to double.
        EXPECT_NEAR(m.points[i].value, e.values[i], 0.00005) << "point " << i + 1;
    }
}

TEST_F(ChartWindow, EachCalculatorsChartLooksAndReturns) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh state with the "$" symbol, so nothing carries over between
        // charts.
        s = AppState{};
        s.CurrencySymbol = "$";
        c.prepare(s);
        // Kept to check the chart leaves ChartKind as it found it on the way back.
        const int16_t kind = s.ChartKind;
        Form1* f = OpenFrom(c.expected.calculator);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(w.TopLevel()->windowTitle(), "Charts");

        // First drawing: 2D, the 2D button shown but disabled.
        ASSERT_TRUE(f->Graph1->HasDrawn());
        ExpectPoints(f->Graph1->Shown(), c.expected);
        EXPECT_EQ(f->Graph1->Shown().style, BarStyle::Bars2D);
        EXPECT_EQ(f->Graph1->Shown().colorSetting, 0);
        // ChartShown reads 3 for a 2D year chart and 5 in 3D, and 6 and 7 for a comparison chart.
        EXPECT_EQ(f->ChartShown(), c.expected.comparison ? 6 : 3);
        EXPECT_TRUE(f->Sav2D->isVisible());
        EXPECT_FALSE(f->Sav2D->isEnabled());
        EXPECT_TRUE(f->ThreeDee->isEnabled());

        Click(f->ThreeDee);
        ExpectPoints(f->Graph1->Shown(), c.expected);
        EXPECT_EQ(f->Graph1->Shown().style, BarStyle::Bars3D);
        EXPECT_EQ(f->ChartShown(), c.expected.comparison ? 7 : 5);
        EXPECT_TRUE(f->Sav2D->isEnabled());
        EXPECT_FALSE(f->ThreeDee->isEnabled());
        EXPECT_TRUE(f->Sav2D->hasFocus());

        Click(f->Sav2D);
        ExpectPoints(f->Graph1->Shown(), c.expected);
        EXPECT_EQ(f->Graph1->Shown().style, BarStyle::Bars2D);
        EXPECT_EQ(f->ChartShown(), c.expected.comparison ? 6 : 3);
        EXPECT_FALSE(f->Sav2D->isEnabled());
        EXPECT_TRUE(f->ThreeDee->isEnabled());
        EXPECT_TRUE(f->ThreeDee->hasFocus());

        Click(f->ExitBut);
        EXPECT_EQ(w.Loaded(WindowId::Chart), nullptr);
        ASSERT_NE(w.Current(), nullptr);
        EXPECT_EQ(w.CurrentId(), c.expected.calculator);
        EXPECT_EQ(s.ChartKind, kind);
        EXPECT_TRUE(messages.empty());
        // Unloading and flushing deletions lets the next case open a new chart and calculator.
        w.Unload(c.expected.calculator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChartWindow, CapitalDefaultsDrawTwentyFiveYears) {
    CapitalDefaults(s);
    ASSERT_EQ(s.ResultRows, 25);
    Form1* f = OpenFrom(WindowId::Capital);
    const BarChartModel& m = f->Graph1->Shown();
    EXPECT_EQ(m.title, "Investment value at end of each Year");
    EXPECT_EQ(m.valueAxisTitle, "");
    ASSERT_EQ(m.points.size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(m.points[i].label, QString::number(i + 1));
    // The first point equals row 1's current value in the capital window's grid, 211.87.
    EXPECT_NEAR(m.points[0].value, 211.87, 0.005);
    EXPECT_NEAR(m.points[24].value, 100000.00, 0.005);

    // Pictures to look at, beside the test program.
    const QDir out(QCoreApplication::applicationDirPath());
    EXPECT_TRUE(f->Graph1->grab().save(out.filePath("capital_chart_2d.png")));
    Click(f->ThreeDee);
    EXPECT_TRUE(f->Graph1->grab().save(out.filePath("capital_chart_3d.png")));

    // Back at the calculator, its table still holds the years and the charted copy.
    Click(f->ExitBut);
    EXPECT_EQ(w.CurrentId(), WindowId::Capital);
    EXPECT_EQ(s.ResultRows, 25);
    // Column 5 of year 25 holds the same 100,000.00 that the grid shows as the final value.
    EXPECT_NEAR(CellToDouble(s.WorkTable(5, 25)), 100000.0, 0.005);
}

TEST_F(ChartWindow, PrintsTheChartOnShowIn2DAfter3D) {
    CapitalDefaults(s);
    Form1* f = OpenFrom(WindowId::Capital);
    Click(f->ThreeDee);
    Click(f->Sav2D);
    // strict mode answers in order: Yes to continue, No to colour, Ok to the saved-file notice.
    answers = {Answer::Yes, Answer::No, Answer::Ok};
    Click(f->Ptr);

    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], (Message{"Continue with Printout.", "Printer", Buttons::YesNo, Icon::None}));
    EXPECT_EQ(messages[1], (Message{"Print in Color.", "Printer", Buttons::YesNo, Icon::None}));
    // The third message names the file that was written.
    EXPECT_NE(messages[2].text.find(f->LastPrintoutPath().toStdString()), std::string::npos);
    ASSERT_TRUE(f->LastPrintout().has_value());
    EXPECT_EQ(f->LastPrintout()->style, BarStyle::Bars2D);
    EXPECT_EQ(f->LastPrintout()->colorSetting, 0);
    EXPECT_EQ(f->LastPrintout()->points.size(), 25u);
    EXPECT_TRUE(f->LastPrintoutPath().startsWith(qEnvironmentVariable("QUORVANE_DOCUMENTS_DIR")));
    EXPECT_GT(QFileInfo(f->LastPrintoutPath()).size(), 0);
    // Kept beside the test program, to look at.
    const QString copy = QDir(QCoreApplication::applicationDirPath()).filePath("capital_chart_printout.pdf");
    // QFile::copy does not overwrite, so an older copy is removed first.
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(f->LastPrintoutPath(), copy));
    // The buttons are as they were after the 2D drawing.
    EXPECT_FALSE(f->Sav2D->isEnabled());
    EXPECT_TRUE(f->ThreeDee->isEnabled());
}

TEST_F(ChartWindow, ColourAnswerRedrawsTheScreenChartToo) {
    CompareRows(s, kChartCompound, 0, {{"A", 5}, {"B", 6}}, "Annual compound growth comparisons");
    Form1* f = OpenFrom(WindowId::Compound);
    Click(f->ThreeDee);
    // Yes to colour sets PrintInColor and redraws the screen chart in colour as well as the
    // printout.
    answers = {Answer::Yes, Answer::Yes, Answer::Ok};
    Click(f->Ptr);
    EXPECT_EQ(f->PrintInColor(), 1);
    ASSERT_TRUE(f->LastPrintout().has_value());
    EXPECT_EQ(f->LastPrintout()->style, BarStyle::Bars3D);
    EXPECT_EQ(f->LastPrintout()->colorSetting, 1);
    EXPECT_EQ(f->Graph1->Shown().colorSetting, 1);
    // A comparison chart in 3D keeps its 3D button disabled.
    EXPECT_FALSE(f->ThreeDee->isEnabled());
    EXPECT_EQ(f->ChartShown(), 7);

    // The colour stays for later drawings until the window is left.
    Click(f->Sav2D);
    EXPECT_EQ(f->Graph1->Shown().colorSetting, 1);
}

TEST_F(ChartWindow, NoToContinuePrintsNothing) {
    CapitalDefaults(s);
    Form1* f = OpenFrom(WindowId::Capital);
    // With No to continue there is just one message, nothing printed and the colour flag still 0.
    answers = {Answer::No};
    Click(f->Ptr);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(f->LastPrintout().has_value());
    EXPECT_EQ(f->PrintInColor(), 0);
}

TEST_F(ChartWindow, PreviewShowsThePageAndWritesNothing) {
    const QDir documents(qEnvironmentVariable("QUORVANE_DOCUMENTS_DIR") + "/Quorvane");
    const QStringList before = documents.entryList({"Chart-*.pdf"});
    CapitalDefaults(s);
    Form1* f = OpenFrom(WindowId::Capital);
    // The counter is read through the returned handle after the preview has run.
    const auto pages = CountPreviewPages();
    answers = {Answer::Yes, Answer::Yes};
    // Ctrl+Shift+P on the exit button opens the preview; it asks the same two questions but writes
    // no Chart-*.pdf into the documents folder.
    QTest::keyClick(f->ExitBut, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(*pages, 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Print in Color.");
    EXPECT_EQ(f->Graph1->Shown().colorSetting, 1);
    EXPECT_EQ(documents.entryList({"Chart-*.pdf"}), before);
}

TEST_F(ChartWindow, EveryControlHasAnAccessibleName) {
    CapitalDefaults(s);
    Form1* f = OpenFrom(WindowId::Capital);
    // Only direct children are checked, so widgets nested inside them are not.
    for (QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    EXPECT_EQ(f->Ptr->accessibleName(), "To Printer");
}

}  // namespace
}  // namespace qv
