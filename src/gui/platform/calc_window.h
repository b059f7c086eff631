// The shell every calculator window shares: the result grid with the help view in its place,
// the strip and the row of buttons under them, and what those buttons do alike everywhere
// (the help toggle, print, print preview, CSV export, the chart, exit to the menu). A window
// describes its own part in a CalcShell and keeps its fields and its calculation.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calculator.h"
#include "core/base/result_csv.h"
#include "gui/platform/calc_chrome.h"
#include "gui/platform/controls.h"
#include "gui/platform/entry_fields.h"
#include "gui/platform/grid.h"
#include "gui/platform/qt_printer.h"
#include "gui/platform/window_model.h"

namespace qv {

struct CalcShell {
    WindowId window = WindowId::Menu;  // this window in the window model
    struct View {
        Grid** grid;
        const char* gridName;  // "" leaves the grid unnamed
        QPlainTextEdit** helpBox;
        Place place;  // the grid's, which the help view takes
        bool helpScrollBar = true;
    } view;
    LabelSpec strip{};                     // the strip under the buttons; none without a label
    std::vector<ButtonSpec> ownButtons{};  // the window's own, made ahead of the row
    ButtonSpec exit, print, graph, help, calc;
    QWidget* firstField;  // where Enter in the help view goes
    struct Jobs {
        QString print;  // names the print job and its PDF
        QString preview;
        QString exportStem;
    } jobs;

    std::function<CalcOutcome()> calculate;
    bool calcEndsEntry = false;             // "&Calculate" also ends the entry (EntryFlag 0)
    std::function<std::string()> helpText;  // the text with CR LF line ends
    ReportBody report;
    std::function<const GridLayout&()> layout;
    int16_t chartKind = 0;             // 0: the calculation has set it
    const char* chartTitle = nullptr;  // none: the calculation has set it
};

// An entry field with the value it shows when the window loads (whole units), in the load's
// own width and mask where they differ from the field's.
struct PresetField {
    EntryField field;
    int64_t preset;
    int loadWidth = 0;
    const char* loadMask = nullptr;
};

// A box showing one input of the calculator's description, which gives its slot, display,
// masks and value at load; the window gives the box, where Enter goes and the keys it takes.
struct InputBox {
    QWidget* control;
    const InputRow& input;
    QWidget* next;
    KeyFilter filter = KeyFilter::Number;
    bool signedEntry = false;  // "-" starts a negative entry, and the box also hears Enter
    bool deleteEmpties = false;
    bool hearsEnter = false;  // the box also hears Enter
};

// Whether the boxes show the inputs' values at load, or stay empty until typed in.
enum class AtLoad { ShowValues, Empty };

class CalcWindow : public Panel {
    Q_OBJECT
public:
    // Run on every change of an input: the results go, the help view closes.
    virtual void ClearResults();
    void SetupGrid();

    void Calc_Click();
    void Help_Click();
    void Graph_Click();
    void Print_Click();
    void Exit_Click();
    // "S&olve for…": the dialog finds an input of `calculator`; its box takes the value and the
    // grid is calculated again, then the answer is told in one line.
    void Solve_Click(const CalculatorDescription& calculator);

    // Where "To &Printer" prints (the system printer unless replaced).
    ReportPrinter printer;
    EntryFields* Fields = nullptr;
    QPushButton* SolveFor = nullptr;  // "S&olve for…" where the window has one

protected:
    CalcWindow(AppState& s, WindowModel& w, QWidget* parent);

    // Makes the grid, the help view, the strip and the buttons, in that order, connects the
    // buttons, the preview and the export, and gives the fields their protocol.
    void BuildShell(CalcShell shell);
    void AddFields(std::initializer_list<EntryField> rows);
    // Stores each preset in its field's slot, adds the field and shows the value.
    void AddPresetFields(std::initializer_list<PresetField> rows);
    void AddInputBoxes(std::initializer_list<InputBox> boxes, AtLoad load = AtLoad::ShowValues);
    // The "S&olve for…" button at `place`, with its click.
    void AddSolveButton(const CalculatorDescription& calculator, Place place);
    QString HelpText() const;
    bool HelpOpen() const;

    AppState& s_;
    WindowModel& w_;
    CalcChrome chrome_;
    ResultRows results_;  // the raw values of the grid's rows, for the export

private:
    CalcShell shell_;
};

}  // namespace qv
