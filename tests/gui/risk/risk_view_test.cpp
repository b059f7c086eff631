#include "gui/risk/risk_view.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <numeric>

#include "core/base/csv.h"
#include "core/base/sheet.h"
#include "core/growth/growth_sheet.h"
#include "core/retirement/income_sheet.h"
#include "gui/growth/calc_inpt_window.h"
#include "gui/platform/file_dialog.h"
#include "gui/retirement/income_window.h"
#include "gui/risk/risk_windows.h"
#include "support/calc_window_fixture.h"
#include "support/qtry.h"

namespace qv::test {
namespace {

class RiskViewTest : public CalcWindowTest {
protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        RegisterRiskWindows(s, w);
        s.CurrencySymbol = "$";
    }

    // "&Risk…" in the window on show; the risk view once its first run has ended.
    RiskView* OpenRisk(QPushButton* button) {
        EXPECT_TRUE(button->isVisible());
        Click(button);
        EXPECT_EQ(w.CurrentId(), WindowId::Risk);
        auto* view = qobject_cast<RiskView*>(w.Loaded(WindowId::Risk));
        if (view) Settle(view);
        return view;
    }
    static void Settle(RiskView* v) { QTRY_VERIFY_WITH_TIMEOUT(!v->Busy(), 20000); }

    // The verdict after a box is typed over, once the view has worked the figures out again.
    static QString AfterTyping(RiskView* v, QLineEdit* box, const QString& text) {
        TypeOver(box, text);
        EXPECT_TRUE(v->Busy());
        Settle(v);
        return v->Verdict();
    }

    CalcInpt* OpenPlanner() {
        s.AppMode = kGrowthPlanning;
        return Open<CalcInpt>(WindowId::Growth);
    }
};

// The view runs the plan on show: its verdict is the engine's own for the planner's figures at
// the planner's rate, and it changes as a box does; its exit shows the planner as it was.
TEST_F(RiskViewTest, FromThePlannerItRunsThePlanOnShowAndFollowsTheBoxes) {
    CalcInpt* planner = OpenPlanner();
    Enter(planner->InLumpInv, "20000");
    Enter(planner->InInvest, "3000");
    const QString lumpShown = TextOf(planner->InLumpInv);
    RiskView* v = OpenRisk(planner->RiskBut);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Origin(), WindowId::Growth);
    EXPECT_EQ(w.TopLevel()->windowTitle(), "Risk");

    RiskRequest rq;
    rq.plan.kind = RiskPlanKind::Growth;
    rq.plan.lump = Currency::Units(20000);
    rq.plan.annual = Currency::Units(3000);
    rq.plan.increase = Input(s, GrowthInput::Increase);
    rq.plan.inflation = Input(s, GrowthInput::Inflation);
    rq.plan.years = ToInt16(Input(s, GrowthInput::Years));
    rq.source.mean = Input(s, GrowthInput::Rate);
    const RiskResult expected = RunRisk(rq);
    ASSERT_FALSE(expected.error) << *expected.error;
    EXPECT_EQ(v->Verdict().toStdString(), expected.verdict);
    EXPECT_TRUE(v->Verdict().startsWith("The plan reaches ")) << v->Verdict().toStdString();
    EXPECT_EQ(v->Table->rowCount(), rq.plan.years);
    EXPECT_EQ(v->Chart->Model().p50.size(), static_cast<size_t>(rq.plan.years));
    EXPECT_EQ(v->Chart->Model().deterministic.size(), static_cast<size_t>(rq.plan.years));
    EXPECT_TRUE(v->Chart->Model().runOut.empty());  // a growth plan never runs out

    const QString before = v->Verdict();
    const QString wider = AfterTyping(v, v->InStdev, "30");
    EXPECT_NE(wider, before);
    rq.source.stdev = Currency::Units(30);
    EXPECT_EQ(wider.toStdString(), RunRisk(rq).verdict);
    // The same seed again gives the same figures; another seed others.
    EXPECT_NE(AfterTyping(v, v->InSeed, "2"), wider);
    EXPECT_EQ(AfterTyping(v, v->InSeed, "1"), wider);

    Click(v->ExitBut);
    EXPECT_EQ(w.CurrentId(), WindowId::Growth);
    EXPECT_EQ(w.Loaded(WindowId::Risk), nullptr);
    EXPECT_EQ(TextOf(planner->InLumpInv), lumpShown);
    EXPECT_TRUE(messages.empty());
}

// With inflation the planner's values are in today's money: the chart and the verdict say so,
// and the median is given in both meanings; without it neither is named.
TEST_F(RiskViewTest, TheLabelsSayWhichValueTheyShow) {
    const struct {
        const char* inflation;
        const char* title;
        bool named;
    } cases[] = {{"2", "Value at the end of each year, in today's money", true},
                 {"0", "Value at the end of each year", false}};
    for (const auto& c : cases) {
        CalcInpt* planner = OpenPlanner();
        Enter(planner->InLumpInv, "10000");
        Enter(planner->InInvest, "5000");
        Enter(planner->inInflatRate, c.inflation);
        RiskView* v = OpenRisk(planner->RiskBut);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Chart->Model().title.toStdString(), c.title);
        EXPECT_EQ(v->Verdict().contains(" in today's money after "), c.named) << v->Verdict().toStdString();
        Click(v->ExitBut);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(RiskViewTest, TheComparisonsModeOffersNoRiskView) {
    s.AppMode = kGrowthComparisons;
    auto* planner = Open<CalcInpt>(WindowId::Growth);
    EXPECT_FALSE(planner->RiskBut->isVisible());
}

// From the fixed monthly income: paths run out, the chart marks the years, the verdict says by
// when; fewer years change it.
TEST_F(RiskViewTest, FromTheFixedIncomeItCountsThePathsThatRunOut) {
    Income* income = Open<Income>(WindowId::Income);
    Click(income->Option2);
    Enter(income->InInvest, "100000");
    Enter(income->InRate, "6");
    Enter(income->InRateDrawn, "700");
    RiskView* v = OpenRisk(income->RiskBut);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Origin(), WindowId::Income);
    EXPECT_EQ(v->Plan().kind, RiskPlanKind::IncomeFixed);
    EXPECT_EQ(v->Plan().monthly, Currency::Units(700));
    EXPECT_EQ(v->InMean->text(), "6");
    const QString thirty = v->Verdict();
    EXPECT_TRUE(thirty.startsWith("The money lasts 30 years in ")) << thirty.toStdString();
    EXPECT_TRUE(thirty.contains("runs out by year")) << thirty.toStdString();
    ASSERT_TRUE(v->ShownResult());
    const std::vector<int64_t>& runOut = v->ShownResult()->runOut;
    EXPECT_EQ(v->Chart->Model().runOut, runOut);
    EXPECT_GT(std::accumulate(runOut.begin(), runOut.end(), int64_t{0}), 0);
    EXPECT_EQ(v->Table->horizontalHeaderItem(v->Table->columnCount() - 1)->text(), "Ran out");

    const QString ten = AfterTyping(v, v->InYears, "10");
    EXPECT_TRUE(ten.startsWith("The money lasts 10 years in ")) << ten.toStdString();
    EXPECT_EQ(v->Table->rowCount(), 10);

    Click(v->ExitBut);
    EXPECT_EQ(w.CurrentId(), WindowId::Income);
    EXPECT_TRUE(income->Option2->isChecked());
}

TEST_F(RiskViewTest, FromThePercentageIncomeItShowsTheWithdrawals) {
    Income* income = Open<Income>(WindowId::Income);
    RiskView* v = OpenRisk(income->RiskBut);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Plan().kind, RiskPlanKind::IncomePercent);
    EXPECT_EQ(v->InYears->text(), "20");
    EXPECT_TRUE(v->Verdict().startsWith("The withdrawals last 20 years in every path"))
        << v->Verdict().toStdString();
    EXPECT_EQ(v->Table->horizontalHeaderItem(v->Table->columnCount() - 1)->text(), "Withdrawn median");
    const QString before = v->Verdict();
    EXPECT_NE(AfterTyping(v, v->InMean, "2"), before);
}

// A box the view cannot use is named in the verdict's place and marked; no message box comes
// up, however many keys are typed, and the figures come back once it is mended.
TEST_F(RiskViewTest, BadBoxesAreNamedInPlaceWithoutMessageBoxes) {
    RiskView* v = OpenRisk(OpenPlanner()->RiskBut);
    ASSERT_TRUE(v);
    const QString good = v->Verdict();
    const FanChartModel chart = v->Chart->Model();
    struct Case {
        QLineEdit* box;
        QString text;
        QString said;
    };
    for (const Case& c :
         {Case{v->InStdev, "-5", "Standard deviation: it may not be negative."},
          Case{v->InStdev, "abc", "Standard deviation: \"abc\" is no number."},
          Case{v->InMean, "-100", "Mean return: it must lie above -100 %."},
          Case{v->InTails, "2", "Tails: more than 2 degrees of freedom, or 0 for none."},
          Case{v->InYears, "51", "Years: a whole number from 1 to 50 is needed."},
          Case{v->InPaths, "0", "Paths: a whole number from 1 to 1,000,000 is needed."},
          Case{v->InSeed, "-1", "Seed: a whole number from 0 to 18,446,744,073,709,551,615 is needed."}}) {
        SCOPED_TRACE(c.said.toStdString());
        const QString was = c.box->text();
        EXPECT_EQ(AfterTyping(v, c.box, c.text), c.said);
        EXPECT_EQ(c.box->accessibleDescription(), "Refused");
        EXPECT_EQ(v->Chart->Model(), chart);  // the last good figures stay
        EXPECT_EQ(AfterTyping(v, c.box, was), good);
        EXPECT_TRUE(c.box->accessibleDescription().isEmpty());
    }
    EXPECT_TRUE(messages.empty());
}

// A history file: every window of consecutive years is a path; a missing file is named.
TEST_F(RiskViewTest, HistoryFilesAreReadAndAMissingOneIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("returns.csv");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("year,return %\n2001,5\n2002,-10\n2003,12\n2004,3\n2005,7\n2006,-2\n");
    }
    Income* income = Open<Income>(WindowId::Income);
    RiskView* v = OpenRisk(income->RiskBut);
    ASSERT_TRUE(v);
    TypeOver(v->InYears, "4");
    v->InSource->setCurrentIndex(1);
    EXPECT_FALSE(v->InStdev->isEnabled());
    EXPECT_TRUE(v->InFile->isEnabled());
    Settle(v);
    EXPECT_EQ(v->Verdict(), "History file: choose a file.");

    SetNextFileName(dir.filePath("missing.csv"));
    Click(v->Browse);
    Settle(v);
    EXPECT_TRUE(v->Verdict().startsWith("History file: ")) << v->Verdict().toStdString();
    EXPECT_TRUE(v->Verdict().contains(dir.filePath("missing.csv"))) << v->Verdict().toStdString();
    EXPECT_EQ(v->InFile->accessibleDescription(), "Refused");

    // Too short for the years asked: said, and the file's box marked.
    const QString shortPath = dir.filePath("short.csv");
    {
        QFile f(shortPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2001,5\n2002,-10\n");
    }
    SetNextFileName(shortPath);
    Click(v->Browse);
    Settle(v);
    EXPECT_TRUE(v->Verdict().startsWith("The figures cannot be worked out: ")) << v->Verdict().toStdString();
    EXPECT_EQ(v->InFile->accessibleDescription(), "Refused");

    SetNextFileName(path);
    Click(v->Browse);
    Settle(v);
    ASSERT_TRUE(v->ShownResult());
    EXPECT_EQ(v->ShownResult()->cycles, 3);  // 2001-2004, 2002-2005, 2003-2006
    EXPECT_EQ(v->ShownResult()->paths, 3);
    EXPECT_TRUE(v->Verdict().startsWith("The withdrawals last 4 years in every path"))
        << v->Verdict().toStdString();
    EXPECT_TRUE(v->Chart->Model().deterministic.empty());  // the plan at the mean: simulated only
    EXPECT_TRUE(v->PlanLabel->text().contains("3 cycles")) << v->PlanLabel->text().toStdString();
    EXPECT_TRUE(messages.empty());
}

// A pipe with no writer in the history box is refused at once; the view keeps answering.
TEST_F(RiskViewTest, AHistoryBoxNamingAPipeIsRefusedAndTheViewKeepsAnswering) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.csv");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString path = dir.filePath("returns.csv");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("2001,5\n2002,-10\n2003,12\n");
    }
    Income* income = Open<Income>(WindowId::Income);
    RiskView* v = OpenRisk(income->RiskBut);
    ASSERT_TRUE(v);
    TypeOver(v->InYears, "2");
    v->InSource->setCurrentIndex(1);
    Settle(v);
    SetNextFileName(fifo);
    Click(v->Browse);
    Settle(v);
    EXPECT_EQ(v->Verdict(), "History file: " + fifo + ": is a pipe (FIFO), not a file of yearly returns");
    EXPECT_EQ(v->InFile->accessibleDescription(), "Refused");

    SetNextFileName(path);
    Click(v->Browse);
    Settle(v);
    ASSERT_TRUE(v->ShownResult());
    EXPECT_EQ(v->ShownResult()->cycles, 2);
    EXPECT_TRUE(messages.empty());
}

// The table as CSV (Ctrl+E and the button), the page printed, and F1's section.
TEST_F(RiskViewTest, ExportsPrintsAndHelps) {
    RiskView* v = OpenRisk(OpenPlanner()->RiskBut);
    ASSERT_TRUE(v);
    TypeOver(v->InYears, "5");
    Settle(v);

    QTemporaryDir dir;
    SetNextFileName(dir.filePath("risk.csv"));
    Click(v->CsvBut);
    QFile f(dir.filePath("risk.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const CsvTable csv = ReadCsv(f.readAll().toStdString());
    ASSERT_EQ(csv.rows.size(), 6u);
    EXPECT_EQ(csv.rows[0].fields[0], "Year");
    EXPECT_EQ(csv.rows[0].fields[3], "Median");
    EXPECT_EQ(csv.rows[5].fields[0], "5");
    EXPECT_EQ(csv.rows[5].fields[3], CsvNumber(v->ShownResult()->percentiles[4][2]));

    messages.clear();
    Click(v->Ptr);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().text, "Continue with Printout.");
    EXPECT_TRUE(messages.back().text.find("risk view") != std::string::npos) << messages.back().text;
    EXPECT_FALSE(QDir(qEnvironmentVariable("QUORVANE_DOCUMENTS_DIR") + "/Quorvane")
                     .entryList({"Risk-*.pdf"}, QDir::Files)
                     .isEmpty());

    std::optional<WindowId> helped;
    w.onHelpKey = [&helped](std::optional<WindowId> window, const QString&) { helped = window; };
    Click(v->HelpBut);
    EXPECT_EQ(helped, WindowId::Risk);
}

}  // namespace
}  // namespace qv::test
