// Dbase, "Entry Form for Database": the title, the yearly earnings, the times-earnings factor
// and, in one top entry row, one record after another; the records are listed in Grid8.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "core/base/app_state.h"
#include "gui/platform/form_events.h"
#include "gui/platform/grid.h"
#include "gui/platform/window_model.h"
#include "gui/trenddb/trend_undo.h"

namespace qv {

// The key rules of the trend windows' boxes: which characters a box lets through (others beep
// and are dropped), what Enter does (it is always consumed) and what losing the focus does.
struct BoxKeys {
    QWidget* box = nullptr;
    QString allowed;              // characters let through, besides backspace and 127
    std::function<void()> enter;  // none: Enter is refused
    std::function<void()> lostFocus;
    bool any = false;               // every character passes
    bool editKeys = true;           // backspace and 127 pass
    bool emptyOnBackspace = false;  // backspace or 127 empties the box (and is then refused)
    bool silent = false;            // refused keys make no beep

    BoxKeys& AnyCharacter() { return any = true, *this; }
    BoxKeys& NoEditKeys() { return editKeys = false, *this; }
    BoxKeys& EmptyOnBackspace() { return emptyOnBackspace = true, *this; }
    BoxKeys& Silent() { return silent = true, *this; }
};

inline BoxKeys Keys(QWidget* box, const QString& allowed, std::function<void()> enter = {},
                    std::function<void()> lostFocus = {}) {
    BoxKeys k;
    k.box = box;
    k.allowed = allowed;
    k.enter = std::move(enter);
    k.lostFocus = std::move(lostFocus);
    return k;
}

// Gives the box its key rules and its LostFocus.
void AddBoxKeys(FormEvents& events, const BoxKeys& keys);

// The help text of the entry window.
std::string DbaseHelpText();

class Dbase : public Panel {
    Q_OBJECT
public:
    Dbase(AppState& s, WindowModel& w, QWidget* parent = nullptr);
    ~Dbase() override;

    void SetupRecordGrid();
    void ShowDatabase();
    void FillRecordRows();
    void SetNextDate();

    void AddRecord_Click();
    void CorrRecord_Click();
    void NewFile_Click();
    void ToRatios_Click();
    void Exitbut_Click();
    void InDate_LostFocus();

    QLineEdit* DBName;
    QLabel* Label2;
    QLabel* InNew;
    QLineEdit* InDate;
    QLineEdit* InValue;
    QPlainTextEdit* HelpText;
    QLabel* Label3;
    QLabel* Label4;
    std::array<QLineEdit*, 5> InDatext;
    std::array<QLineEdit*, 5> InEarnTxt;
    Grid* Grid8;
    QLabel* Label6;
    QLineEdit* TEFName;
    QLabel* Label1;
    QPushButton* Exitbut;
    QPushButton* Printit;
    QPushButton* ToRatios;
    QPushButton* NewFile;
    QPushButton* CorrRecord;
    QPushButton* AddRecord;
    // Ctrl+Z, Ctrl+Shift+Z, also on the records' context menu.
    UndoActions Undo;

private:
    // The boxes and the records again after an undo or redo.
    void ShowUndoneData();
    void InstallKeys();
    // Commits an earnings box (column 0 the year, 1 the earnings) of row k.
    void CommitEarnings(QLineEdit* box, int column, int k);
    AppState& s_;
    WindowModel& w_;
    FormEvents* keys_;
    // Whether a character was typed into the date box since it last had the focus: the first
    // one replaces the date shown.
    bool dateTyped_ = false;
};

}  // namespace qv
