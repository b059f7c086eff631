/*
 * Drives the calculator-window shell through a minimal Probe subclass that declares one amount
 * field and one button of its own and takes every other control, and its calculate, help, report
 * and chart behaviour, from BuildShell. The fixture registers the probe under WindowId::Capital
 * and plain captioned panels for the menu and chart windows, so the shell's navigation lands on
 * known windows. ProbeSetup scripts what the probe's lambdas return and counts report runs. Tests
 * fill it before OpenProbe, because several of its values are read only while the probe is being
 * built. Each test then clicks a button and checks the widgets and the shared AppState.
 */
#include "gui/platform/calc_window.h"

#include <QTest>
#include <algorithm>

#include "core/base/printing.h"
#include "core/capital/capital_sheet.h"
#include "gui/platform/message_box.h"
#include "support/gui_fixture.h"

namespace qv::test {
namespace {

// What the test lets the small calculator do.
struct ProbeSetup {
    // Every Calculate click returns this unchanged: its writes land in the grid and its message
    // among the recorded messages.
    CalcOutcome outcome;
    bool endsEntry = false;
    // Zero with a null title names no chart, which leaves whatever chart settings the calculation
    // put in AppState untouched.
    int16_t chartKind = 0;
    const char* chartTitle = nullptr;
    // Counts runs of the report lambda, so a test can see that Print reached the window's own
    // report and not only the printer.
    int reports = 0;
};

// The smallest calculator: one field, one button of its own, everything else from the shell.
class Probe : public CalcWindow {
public:
    // The lambdas hold setup by reference, so it must outlive the probe, which the fixture member
    // does. endsEntry, chartKind and chartTitle are read into the shell description here, so
    // changing them after construction has no effect.
    Probe(AppState& s, WindowModel& w, ProbeSetup& setup) : CalcWindow(s, w, nullptr) {
        MakeLabels(this, {{&Label1, "Label1", " Amount of  Capital.", {0, 60, 2265, 825}}});
        MakeLabelledCombos(this, {{&InAmount, "InAmount", {270, 510, 1700, 315}, {"1", "2"}, Label1}});
        BuildShell({
            .window = WindowId::Capital,
            .view = {&Grid9, "", &TxtBox, {2295, 60, 7170, 5835}},
            .strip = {&Label7, "Label7", "", {0, 5940, 9480, 420}},
            .ownButtons = {{&Own, "Own", "&Own", {630, 5520, 1005, 330}}},
            .exit = {&ExitButton, "ExitButton", "E&xit to Menu", {225, 6000, 1500, 325}},
            .print = {&Prt, "Prt", "To &Printer", {2340, 6000, 1320, 325}},
            .graph = {&Graphs, "Graphs", "&Show Graph", {4050, 6000, 1445, 325}},
            .help = {&Help1, "Help1", "&Help", {6030, 6000, 1445, 325}},
            .calc = {&Calc, "Calc", "&Calculate", {7830, 6000, 1445, 325}},
            .firstField = InAmount,
            .jobs = {"probe", "probe", "probe"},
            .calculate = [&setup] { return setup.outcome; },
            .calcEndsEntry = setup.endsEntry,
            .helpText = [] { return std::string("First line\r\nSecond line"); },
            .report =
                [&setup](PrintDevice&, const Asker&) {
                    ++setup.reports;
                    return ReportStatus::Printed;
                },
            .layout = &CapitalGrid,
            .chartKind = setup.chartKind,
            .chartTitle = setup.chartTitle,
        });
        CreateCapitalTables(s_);
        SetCaption("Probe");
        SetupGrid();
        AddFields({{InAmount, KeyFilter::Number, 0, FieldKind::Money, "####,,###.00", 13, Calc}});
    }

    QLabel *Label1, *Label7;
    QComboBox* InAmount;
    Grid* Grid9;
    QPlainTextEdit* TxtBox;
    QPushButton *Own, *ExitButton, *Prt, *Graphs, *Help1, *Calc;
};

class CalcWindowShellTest : public GuiFixture {
protected:
    void SetUp() override {
        // The probe stands in the place of a calculator window.
        w.Register(WindowId::Capital, "Probe", [this] { return new Probe(s, w, setup); });
        for (auto [id, other] : {std::pair{WindowId::Menu, "MenuMain"}, std::pair{WindowId::Chart, "Form1"}})
            w.Register(id, other, [other] {
                auto* p = new Panel;
                p->SetCaption(other);
                return p;
            });
    }
    // The probe declares no meta-object of its own, so no qobject_cast.
    Probe* OpenProbe() {
        auto* p = static_cast<Probe*>(w.Show(WindowId::Capital));
        EXPECT_TRUE(ShowActive(w.TopLevel()));
        return p;
    }

    ProbeSetup setup;
};

TEST_F(CalcWindowShellTest, MakesTheDescribedControlsInTheirTabOrder) {
    Probe* p = OpenProbe();
    // The field, then the window's own button ahead of the row, then the row in its order.
    const std::vector<QWidget*> expected = {p->InAmount, p->Own,   p->ExitButton, p->Prt,
                                            p->Graphs,   p->Help1, p->Calc};
    std::vector<QWidget*> chain;
    QWidget* c = p->InAmount;
    // The walk is capped at 200 steps, so a focus chain that cycles without reaching every
    // expected widget fails the comparison instead of looping forever. Widgets outside the list
    // are passed over.
    for (int step = 0; step < 200 && chain.size() < expected.size(); ++step, c = c->nextInFocusChain())
        if (std::find(expected.begin(), expected.end(), c) != expected.end()) chain.push_back(c);
    EXPECT_EQ(chain, expected);

    // The view's empty name leaves the grid unnamed, while the help text box is named, hidden and
    // laid exactly over the grid.
    EXPECT_TRUE(p->Grid9->objectName().isEmpty());
    EXPECT_EQ(p->TxtBox->objectName(), "TxtBox");
    EXPECT_FALSE(p->TxtBox->isVisibleTo(p));
    EXPECT_EQ(p->TxtBox->geometry(), p->Grid9->geometry());
    EXPECT_EQ(p->Grid9->geometry(), QRect(Tw(2295), Tw(60), Tw(7170), Tw(5835)));
    EXPECT_EQ(p->Label7->objectName(), "Label7");
    EXPECT_EQ(p->Calc->objectName(), "Calc");
    EXPECT_EQ(p->Calc->text(), "&Calculate");
    EXPECT_EQ(p->Calc->accessibleName(), "Calculate");
    EXPECT_EQ(p->Own->geometry(), QRect(Tw(630), Tw(5520), Tw(1005), Tw(330)));
    // The accessible name comes from Label1's caption with its leading and doubled spaces
    // collapsed: " Amount of  Capital." becomes "Amount of Capital.", just as "&Calculate" loses
    // its ampersand.
    EXPECT_EQ(p->InAmount->accessibleName(), "Amount of Capital.");
}

TEST_F(CalcWindowShellTest, HelpTakesTheGridsPlaceUntilClosed) {
    Probe* p = OpenProbe();
    Click(p->Help1);
    EXPECT_EQ(p->Help1->text(), "Close &Help");
    EXPECT_EQ(p->Help1->accessibleName(), "Close Help");
    EXPECT_FALSE(p->Prt->isEnabled());
    EXPECT_FALSE(p->Graphs->isEnabled());
    EXPECT_FALSE(p->Grid9->isVisible());
    EXPECT_TRUE(p->TxtBox->isVisible());
    // The help text's CRLF line breaks arrive as plain newlines.
    EXPECT_EQ(p->TxtBox->toPlainText(), "First line\nSecond line");
    EXPECT_EQ(s.HelpShown, 1);
    // Entering the help box sends the focus on to the window's first field, InAmount.
    Enter(p->TxtBox);
    EXPECT_TRUE(p->InAmount->hasFocus());

    Click(p->Help1);
    EXPECT_EQ(p->Help1->text(), "&Help");
    EXPECT_TRUE(p->Prt->isEnabled());
    EXPECT_TRUE(p->Graphs->isEnabled());
    EXPECT_TRUE(p->Grid9->isVisible());
    EXPECT_FALSE(p->TxtBox->isVisible());
    EXPECT_EQ(s.HelpShown, 0);
}

TEST_F(CalcWindowShellTest, CalculateWritesTheOutcomeAndShowsItsMessage) {
    for (const bool endsEntry : {false, true}) {
        // Each pass resets the setup and unloads the probe at its end, so the next OpenProbe
        // builds a fresh probe that reads the new endsEntry.
        setup = {};
        setup.endsEntry = endsEntry;
        // The write names row 1, column 1 of the grid and the text put there.
        setup.outcome.writes = {{1, 1, "    1,234.00"}};
        setup.outcome.message = Message{"Wrong entry, try again", "Help"};
        messages.clear();
        Probe* p = OpenProbe();
        Click(p->Calc);
        EXPECT_EQ(p->Grid9->Text(1, 1), "    1,234.00");
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Wrong entry, try again"});
        // The results were cleared first, which starts an entry unless the calculation ends it.
        EXPECT_EQ(s.EntryFlag, endsEntry ? 0 : 1) << endsEntry;
        UnloadWindow(WindowId::Capital);
    }
}

TEST_F(CalcWindowShellTest, GraphRefusesBeforeACalculationThenShowsTheChart) {
    setup.chartKind = 4;
    setup.chartTitle = "Value at end of each Year";
    Probe* p = OpenProbe();
    Click(p->Graphs);
    // With ResultRows at zero there is nothing to chart, so an Advisory message appears, the probe
    // stays current and ChartKind keeps its old value.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "No Data to work with. Calculate.");
    EXPECT_EQ(messages[0].title, "Advisory");
    EXPECT_EQ(w.Current(), p);
    EXPECT_EQ(s.ChartKind, 0);

    // A positive row count lets the graph through. The window's kind and title are then copied
    // into AppState, and the chart window replaces the probe.
    s.ResultRows = 5;
    Click(p->Graphs);
    EXPECT_EQ(s.ChartKind, 4);
    EXPECT_EQ(s.ChartTitle, "Value at end of each Year");
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Chart));
    EXPECT_FALSE(p->isVisible());
}

TEST_F(CalcWindowShellTest, GraphLeavesTheChartToTheCalculationWhenTheWindowNamesNone) {
    Probe* p = OpenProbe();
    s.ResultRows = 5;
    s.ChartKind = 3;
    s.ChartTitle = "Set by the calculation";
    Click(p->Graphs);
    EXPECT_EQ(s.ChartKind, 3);
    EXPECT_EQ(s.ChartTitle, "Set by the calculation");
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Chart));
}

TEST_F(CalcWindowShellTest, PrintRunsTheReportOnTheWindowsPrinter) {
    Probe* p = OpenProbe();
    int printed = 0;
    p->printer = [&](const ReportBody& report, QWidget* parent) {
        EXPECT_EQ(parent, p);
        TextPrinter device;
        EXPECT_EQ(report(device, MessageAsker()), ReportStatus::Printed);
        ++printed;
    };
    Click(p->Prt);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(setup.reports, 1);
}

TEST_F(CalcWindowShellTest, ExitEmptiesTheTablesAndShowsTheMenu) {
    Probe* p = OpenProbe();
    s.AppMode = 1;
    s.ResultRows = 5;
    s.ChartKind = 4;
    Click(p->ExitButton);
    // Deferred deletions are flushed first, so Loaded reports the probe as gone.
    FlushDeletes();
    EXPECT_EQ(s.AppMode, 0);
    EXPECT_EQ(s.ResultRows, 0);
    EXPECT_EQ(s.ChartKind, 0);
    EXPECT_TRUE(s.InputValues.Empty());
    EXPECT_EQ(w.Loaded(WindowId::Capital), nullptr);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::Menu));
}

}  // namespace
}  // namespace qv::test
