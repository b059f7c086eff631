/*
 * Builds the compound growth finder: four labelled text boxes for cost, value, years and a name, a
 * plain label below them, and the shared window shell with grid, strip and buttons. "&Calculate"
 * passes gridRowCount_, the typed name and the caption to CompoundCalculate, and the shell is told
 * that it ends the entry. The name box is not an input box and has its own key handler. Loading
 * recreates the compound tables, resets the help flag and row count, and ClearResults keeps the
 * list once it holds an entry.
 */
#include "gui/growth/findcomp_window.h"

#include "core/growth/compound_growth.h"
#include "core/growth/compound_report.h"
#include "core/growth/compound_sheet.h"
#include "core/growth/findcomp_help.h"
#include "core/growth/growth_description.h"
#include "gui/platform/csv_export.h"
#include "gui/platform/form_events.h"
#include "gui/platform/message_box.h"

namespace qv {

namespace {

// Used both as the window caption and as the title handed to CompoundCalculate.
const char* const kCaption = "Find Annual Compound Rate";

}  // namespace

FindComp::FindComp(AppState& s, WindowModel& w, QWidget* parent) : CalcWindow(s, w, parent) {
    SetCaption(kCaption);
    // This window uses a bold Arial face, where the planner uses SansFont.
    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    const CalculatorDescription& d = CompoundDescription();
    const auto caption = [&d](const char* option) { return d.InputNamed(option)->caption.c_str(); };

    MakeLabelledTextBoxes(this,
                          {
                              {&Label1, "Label1", caption("cost"), {0, 60, 1905, 900}},
                              {&Label2, "Label2", caption("value"), {0, 960, 1905, 900}},
                              {&Label3, "Label3", caption("years"), {0, 1860, 1905, 900}},
                              {&Label4, "Label4", caption("name"), {0, 2760, 1905, 900}},
                          },
                          {
                              {&InCost, "InCost", {90, 570, 1700, 315}},
                              {&InValNow, "InValNow", {90, 1470, 1700, 315}},
                              {&InTerm, "InTerm", {120, 2370, 1700, 315}},
                              {&NamInv, "NamInv", {90, 3270, 1700, 315}},
                          });
    // The window colour lets Label6 and the bottom strip blend into the background.
    const QColor plain = palette().window().color();
    MakeLabels(this, {{&Label6, "Label6", "", {0, 3660, 1905, 2235}, plain}});
    BuildShell({
        .window = WindowId::Compound,
        .view = {&Grid3, "Grid3", &TxtBox, {1935, 60, 7530, 5835}, false},
        .strip = {&Label5, "Label5", "", {0, 5940, 9475, 420}, plain},
        .exit = {&ExitButton, "ExitButton", "E&xit to Menu", {270, 6000, 1545, 325}},
        .print = {&Printr, "Printr", "To &Printer ", {2160, 6000, 1635, 325}},
        .graph = {&Graph, "Graph", "&Show Graph", {4095, 6000, 1500, 325}},
        .help = {&Help8, "Help8", "&Help", {5940, 6000, 1410, 325}},
        .calc = {&Calc1, "Calc1", "&Calculate", {7650, 6000, 1590, 325}},
        .firstField = InCost,
        .jobs = {"Compound", "compound", "compound"},
        .calculate =
            [this] { return CompoundCalculate(s_, gridRowCount_, NamInv->text().toStdString(), kCaption); },
        .calcEndsEntry = true,
        .helpText = [this] { return FindCompHelpText(s_.CurrencySymbol); },
        .report = [this](PrintDevice& d, const Asker& ask) { return PrintCompoundReport(s_, d, ask); },
        .layout = &CompoundGrid,
        .chartKind = kChartCompound,
        .chartTitle = "Annual compound growth comparisons",
    });

    // The boxes stay empty until typed in.
    AddInputBoxes({{InCost, d.Input(CompoundInput::Cost), InValNow},
                   {InValNow, d.Input(CompoundInput::Value), InTerm},
                   {InTerm, d.Input(CompoundInput::Years), NamInv, KeyFilter::Digits}},
                  AtLoad::Empty);
    // The name is no number: it takes every key as typed and is read only by "&Calculate".
    (new FormEvents(this))->For(NamInv).KeyPress = [this](int& key) {
        // Key 13 is Enter. It moves the focus to Calc1, beeps, and is swallowed by setting the key
        // to 0, so no newline or further handling follows.
        if (key == 13) {
            Calc1->setFocus(Qt::TabFocusReason);
            SystemBeep();  // the name field hears the Enter too
            key = 0;
            return;
        }
        // Every typed key, backspace included, is a change; Delete and Tab type nothing.
        if (key != 127 && key != 9) ClearResults();
    };

    // Load.
    CreateCompoundTables(s_);
    s_.HelpShown = 0;
    SetupGrid();
    // Set after SetupGrid, so the first ClearResults clears the whole grid.
    gridRowCount_ = 0.0f;
}

// The common clear runs in full only while gridRowCount_ is 0. Afterwards s_.ResultRows is put
// back, so after three entries the count stays 3 whatever the clear does to it.
void FindComp::ClearResults() {
    // The list of entries stays once it has one, and so does its count.
    const int16_t entries = s_.ResultRows;
    ClearResultsCommon(s_, chrome_, gridRowCount_ == 0.0f);
    s_.ResultRows = entries;
}

}  // namespace qv
