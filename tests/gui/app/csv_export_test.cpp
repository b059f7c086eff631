// Ctrl+E and "Export to CSV…" in the calculator windows write the same file as `calc --csv`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/csv.h"
#include "core/base/safe_file.h"
#include "core/cli/cli.h"
#include "core/growth/growth_sheet.h"
#include "gui/capital/calcaptl_window.h"
#include "gui/capital/capital_windows.h"
#include "gui/growth/calc_inpt_window.h"
#include "gui/growth/calcyear_dialog.h"
#include "gui/growth/findcomp_window.h"
#include "gui/growth/growth_windows.h"
#include "gui/platform/calc_chrome.h"
#include "gui/platform/file_dialog.h"
#include "gui/retirement/income_window.h"
#include "gui/retirement/plank_window.h"
#include "gui/retirement/retirement_windows.h"
#include "support/window_test_fixture.h"

namespace qv {
namespace {

using namespace test;

// Runs `quorvane calc <args> --csv` in this process and returns its standard output; an exit code
// other than 0 fails the test and shows the error stream.
std::string CliCsv(std::vector<std::string> args) {
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);  // the default symbol "$"
    args.insert(args.begin(), {"quorvane", "calc"});
    args.push_back("--csv");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // argv ends with a null entry as a C main expects, while the count passed stays args.size(),
    // so that entry is never read as a word.
    argv.push_back(nullptr);
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(static_cast<int>(args.size()), argv.data(), out, err), 0) << err.str();
    return out.str();
}

std::string ReadAll(const QString& path) {
    QFile f(path);
    // A missing file yields a marker naming the path instead of an empty string, so a comparison
    // fails showing which file was absent.
    if (!f.open(QIODevice::ReadOnly)) return "(no file " + path.toStdString() + ")";
    return f.readAll().toStdString();
}

// Registers all three calculator families on the fixture's s and w; dir holds each test's exports
// and is deleted with the fixture.
class CsvExport : public WindowFixture {
protected:
    void RegisterWindows() override {
        RegisterGrowthWindows(s, w);
        RegisterRetirementWindows(s, w);
        RegisterCapitalWindows(s, w);
    }
    // Ctrl+E where the focus is, answering the save dialog with `name` in the temporary folder.
    QString ExportByKey(const QString& name) {
        const QString path = dir.filePath(name);
        // The file name is queued before the key so the save dialog the shortcut opens takes it
        // without user input.
        SetNextFileName(path);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        // With no focus widget the EXPECT above fails once and no key is sent, rather than the
        // test crashing on a null pointer.
        if (focus) QTest::keyClick(focus, Qt::Key_E, Qt::ControlModifier);
        return path;
    }
    QTemporaryDir dir;
};

// One calculator window: its AppMode, the steps that calculate, and the words after calc that must
// give the same CSV.
struct Case {
    WindowId window;
    int16_t appMode;
    std::function<QWidget*(QWidget*)> calculate;  // the user's steps; the grid is returned
    std::vector<std::string> cli;
};

TEST_F(CsvExport, EachCalculatorWritesWhatTheCommandLineWrites) {
    const Case cases[] = {
        {WindowId::Growth,
         kGrowthPlanning,
         [](QWidget* p) {
             auto* g = qobject_cast<CalcInpt*>(p);
             Click(g->Calc);
             return g->Grid1;
         },
         {"growth", "--lump", "0", "--annual", "1000", "--rate", "20", "--years", "25"}},
        {WindowId::Compound,
         0,
         [](QWidget* p) {
             auto* f = qobject_cast<FindComp*>(p);
             Enter(f->InCost, "1000");
             Enter(f->InValNow, "2000");
             Enter(f->InTerm, "5");
             // The name holds a comma and quotes, so the window's export and the command line must
             // quote that field the same way for the files to match.
             QTest::keyClicks(f->NamInv, "Mutual, \"Fund\"");
             Click(f->Calc1);
             return f->Grid3;
         },
         {"compound", "--cost", "1000", "--value", "2000", "--years", "5", "--name", "Mutual, \"Fund\""}},
        {WindowId::Income,
         0,
         [](QWidget* p) {
             auto* in = qobject_cast<Income*>(p);
             Click(in->Calc);
             return in->Grid2;
         },
         {"income", "--capital", "500000", "--rate", "10", "--percent", "8", "--years", "20"}},
        {WindowId::Plan401k,
         0,
         [](QWidget* p) {
             auto* k = qobject_cast<PlanK*>(p);
             Click(k->Calc);
             return k->Grid7;
         },
         {"401k", "--balance", "10000", "--salary", "50000", "--contribution", "5", "--company", "4",
          "--raise", "4", "--return", "10", "--years", "25"}},
        {WindowId::Capital,
         0,
         [](QWidget* p) {
             auto* c = qobject_cast<CalCaptl*>(p);
             Click(c->Calc);
             return c->Grid1;
         },
         {"capital", "--capital", "100000", "--rate", "20", "--years", "25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        s.AppMode = c.appMode;
        QWidget* window = ShowActive<QWidget>(w, c.window);
        ASSERT_NE(window, nullptr);
        QWidget* grid = c.calculate(window);
        // messages.front() is only evaluated when the assertion fails, so an empty list is never
        // indexed.
        ASSERT_TRUE(messages.empty()) << messages.front().text;
        const QString path = ExportByKey(QString("window%1.csv").arg(static_cast<int>(c.window)));
        EXPECT_EQ(ReadAll(path), CliCsv(c.cli));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Exported to\n" + path.toStdString());
        EXPECT_EQ(LastFileDialogRequest()->filter, "CSV files (*.csv)");
        EXPECT_EQ(LastFileDialogRequest()->mode, FileDialogMode::Save);

        // The grid's context menu offers the same export, and the print preview.
        QStringList offered;
        QAction* exportAction = nullptr;
        for (QAction* a : grid->actions()) {
            offered << a->text();
            if (a->objectName() == "ExportCsv") exportAction = a;
        }
        EXPECT_EQ(offered, (QStringList{QString::fromUtf8("Print Preview\u2026"),
                                        QString::fromUtf8("Export to CSV\u2026")}));
        ASSERT_NE(exportAction, nullptr);
        EXPECT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
        SetNextFileName(dir.filePath("menu"));  // no suffix: .csv is added
        exportAction->trigger();
        // The menu's file is compared with the Ctrl+E file rather than with the command line
        // again; both must be the same bytes.
        EXPECT_EQ(ReadAll(dir.filePath("menu.csv")), ReadAll(path));
        // Cleared because the menu export added its own confirmation, and the next case asserts an
        // empty list after calculating.
        messages.clear();
        // Ctrl+Shift+P previews what "To &Printer" prints.
        bool preview = false;
        for (const QAction* a : window->actions())
            preview = preview || a->shortcut() == QKeySequence("Ctrl+Shift+P");
        EXPECT_TRUE(preview);
        // The state is reset and the window unloaded so the next case shows its own window anew
        // with the AppMode it sets.
        CalculatorExitReset(s);
        UnloadWindow(c.window);
    }
}

TEST_F(CsvExport, TheDepositDialogWritesWhatTheCommandLineWrites) {
    CreateGrowthTables(s);  // as the planner does before it opens the dialog
    Calcyear d(s, w);
    ASSERT_TRUE(ShowActive(&d));
    Enter(d.inDeposit, "100");
    Enter(d.inRate, "10");
    Click(d.Calc);
    const QString path = ExportByKey("deposit.csv");
    EXPECT_EQ(ReadAll(path), CliCsv({"deposit", "--deposit", "100", "--rate", "10", "--every", "month"}));
}

TEST_F(CsvExport, ComparisonsExportTheirRowsAsTheGridShowsThem) {
    // In comparisons mode each Calc adds a row: the first with the defaults, the second after the
    // rate becomes 12.5, so the file holds a heading row and two data rows.
    s.AppMode = kGrowthComparisons;
    auto* p = ShowActive<CalcInpt>(w, WindowId::Growth);
    Click(p->Calc);
    TypeOver(p->InRate, "12.5");
    Click(p->Calc);
    ASSERT_TRUE(messages.empty());
    const CsvTable t = ReadCsv(ReadAll(ExportByKey("comparisons.csv")));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(
        t.rows[0].fields,
        (std::vector<std::string>{"End Year", "Lump Sum Investment", "Annual Investment", "Interest/ Growth",
                                  "Increase Rate", "Inflation Rate", "Total Invested", "Current Value"}));
    // The first comparison is the planner's own result: its totals are the command line's.
    const CsvTable planning =
        ReadCsv(CliCsv({"growth", "--lump", "0", "--annual", "1000", "--rate", "20", "--years", "25"}));
    // Fields 1 and 3 of the command line's last row must equal the Total Invested and Current
    // Value of the first comparison.
    const std::vector<std::string>& totals = planning.rows.back().fields;
    EXPECT_EQ(t.rows[1].fields, (std::vector<std::string>{"25", "0.00", "1000.00", "20.00", "0.00", "0.00",
                                                          totals[1], totals[3]}));
    EXPECT_EQ(t.rows[2].fields[3], "12.50");
}

TEST_F(CsvExport, CtrlEReachesTheWindowFromAnEntryBox) {
    auto* c = ShowActive<CalCaptl>(w, WindowId::Capital);
    c->InLumpInv->setFocus();
    // The focus is in an editable combo box, yet Ctrl+E still reaches the window's export, which
    // has no results yet and says so.
    QTest::keyClick(c->InLumpInv, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"There are no results to export yet."}));
    // The box's other editing keys are its own still.
    c->InLumpInv->setEditText("12345");
    // Ctrl+A still selects the box's text, so the window's shortcut takes Ctrl+E alone from the
    // box.
    QTest::keyClick(c->InLumpInv, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(c->InLumpInv->lineEdit()->hasSelectedText());
}

TEST_F(CsvExport, NothingToExportBeforeACalculationAndCancelWritesNothing) {
    auto* c = ShowActive<CalCaptl>(w, WindowId::Capital);
    c->Calc->setFocus();
    QTest::keyClick(c->Calc, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"There are no results to export yet."}));
    messages.clear();

    Click(c->Calc);
    // nullopt answers the save dialog as a cancel: no message and no file may follow.
    SetNextFileName(std::nullopt);
    QTest::keyClick(c->Calc, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A path whose folders do not exist must fail with the could-not-be-written message; rfind at
    // position 0 tests that the text starts with it.
    SetNextFileName(dir.filePath("missing/folder/x.csv"));
    QTest::keyClick(c->Calc, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.rfind("The file could not be written:\n", 0), 0u) << messages[0].text;
}

TEST_F(CsvExport, AFullDiskIsToldAndKeepsTheOldFile) {
    auto* c = ShowActive<CalCaptl>(w, WindowId::Capital);
    Click(c->Calc);
    const QString path = dir.filePath("kept.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Every write but the last hundred bytes lands: too few for a buffered writer to notice.
    SetWriteLimitHook([](size_t n) { return n > 100 ? n - 100 : 0; });
    SetNextFileName(path);
    QTest::keyClick(c->Calc, Qt::Key_E, Qt::ControlModifier);
    SetWriteLimitHook(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "The file could not be written:\n" + path.toStdString() +
                                    "\nCannot write in " + dir.path().toStdString() + " (the disk is full)");
    EXPECT_EQ(ReadAll(path), "old");
    // One file only, hidden ones included: the failed export left nothing beside kept.csv.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A file with a second name: replaced, and the user told that the other name keeps the old one.
    messages.clear();
    // POSIX link gives kept.csv a second name, other.csv, for the same file; 0 means it was made.
    ASSERT_EQ(::link(path.toLocal8Bit().constData(), dir.filePath("other.csv").toLocal8Bit().constData()), 0);
    SetNextFileName(path);
    QTest::keyClick(c->Calc, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Exported to\n" + path.toStdString() +
                                    "\n(this file had other names; they keep the old version)");
    // other.csv still reads old, so the export made a new file under path instead of writing into
    // the shared one.
    EXPECT_EQ(ReadAll(dir.filePath("other.csv")), "old");
}

}  // namespace
}  // namespace qv
