// Trend files as on any desktop: Save without a dialog, Save As with a titled dialog, the recent
// files, the changed mark after open and discard, undo and redo of the record steps, and the
// keys that reach the window from every box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "gui/platform/desktop.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/qt_printer.h"
#include "gui/trenddb/averatios_window.h"
#include "gui/trenddb/dbase_window.h"
#include "gui/trenddb/file_dir_dialog.h"
#include "gui/trenddb/in_rec_num_dialog.h"
#include "gui/trenddb/trend_menu_window.h"
#include "support/trend_test_util.h"
#include "support/trend_window_fixture.h"

namespace qv {
namespace {

using namespace test;

const char kSample[] =
    "3,2,\"Sample Fund\",10\r\n1996,1.25\r\n1995,1.1\r\n"
    "1,#1997-01-17#,12.5\r\n2,#1997-01-10#,12.25\r\n3,#1997-01-03#,12\r\n";
const char kOther[] = "2,0,\"Other Fund\",12\r\n1,#1998-02-06#,20\r\n2,#1998-01-30#,19.5\r\n";

class TrendFiles : public TrendWindowFixture {
protected:
    void SetUp() override {
        // Nothing kept from another test: no folder last used, no recent files.
        QSettings(ProgramStateFile(), QSettings::IniFormat).remove("trendFiles");
        TrendWindowFixture::SetUp();
        Write("sample.qrx", kSample);
        Write("other.qrx", kOther);
    }
    Trendmenu* Menu() { return qobject_cast<Trendmenu*>(w.Loaded(WindowId::TrendMenu)); }
    Dbase* Entry() { return qobject_cast<Dbase*>(w.Loaded(WindowId::TrendEntry)); }
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // "&Open a File from Disk", then back to the menu.
    void Open(const QString& name) {
        SetNextFileName(Path(name));
        Click(Menu()->LoadaFile);
        ASSERT_NE(Entry(), nullptr);
        Click(Entry()->Exitbut);
    }
    void Keys(QWidget* where, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        where->setFocus();
        QTest::keyClick(where, key, modifiers);
    }
    // The next dialog's request, told apart from the one before by a fresh caption.
    void ForgetDialog() {
        FileDialogRequest none;
        none.caption = "none";
        SetNextFileName(std::nullopt);
        AskFileName(nullptr, none);
    }
    QString DialogCaption() const { return LastFileDialogRequest() ? LastFileDialogRequest()->caption : ""; }

    QTemporaryDir dir;
};

TEST_F(TrendFiles, CtrlSWritesTheLoadedFileWithoutADialog) {
    Open("sample.qrx");
    // A change, then Ctrl+S on the menu.
    Click(Menu()->SortDBase);
    s.WorkTable(2, 1) = 13.5;
    s.FileChanged = 1;
    ForgetDialog();
    Keys(Menu()->OpenDbase, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(DialogCaption(), "none");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Read("sample.qrx"), QByteArray(kSample).replace("12.5\r\n", "13.5\r\n"));
    EXPECT_EQ(Read("sample.qrx.bak"), QByteArray(kSample));  // the version it replaced
    EXPECT_EQ(s.FileChanged, 0);
    EXPECT_EQ(Menu()->StatusLine->text(),
              "Saved Sample Fund as " + QDir::toNativeSeparators(Path("sample.qrx")));

    // A database with no file yet: Ctrl+S asks as Save As does, offering the title as the name
    // in the documents folder; a name typed without extension gets .qrx.
    Click(Menu()->OpenDbase);
    answers = {Answer::No};
    Click(Entry()->NewFile);
    Click(Entry()->Exitbut);
    QSettings(ProgramStateFile(), QSettings::IniFormat).remove("trendFiles");
    s.DatabaseName = "Growth: 2024/25";
    PutTrendRecords(s, WeeklyRecords(Date::FromYmd(1997, 1, 17), {12.5}));
    SetNextFileName(Path("growth"));
    Keys(Menu()->OpenDbase, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(LastFileDialogRequest());
    EXPECT_EQ(DialogCaption(), "Save Trend Database");
    EXPECT_EQ(LastFileDialogRequest()->presetName, "Growth_ 2024_25.qrx");
    EXPECT_EQ(LastFileDialogRequest()->directory, DocumentsFolder());
    EXPECT_TRUE(QFile::exists(Path("growth.qrx")));
    EXPECT_FALSE(QFile::exists(Path("growth")));
    EXPECT_EQ(s.LoadedFileName, "growth.qrx");
}

TEST_F(TrendFiles, SaveAsAsksInTheFolderLastUsedAndOpenIsTitledForWhatItDoes) {
    SetNextFileName(Path("sample.qrx"));
    Click(Menu()->LoadaFile);
    EXPECT_EQ(DialogCaption(), "Open Trend Database");
    EXPECT_EQ(LastFileDialogRequest()->directory, DocumentsFolder());  // nothing used before
    Click(Entry()->Exitbut);

    const struct {
        std::function<void()> ask;
        const char* typed;
        const char* written;
    } cases[] = {
        {[this] { Keys(Menu()->OpenDbase, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }, "copy",
         "copy.qrx"},
        {[this] { Click(Menu()->Saveafile); }, "copy2.QRX", "copy2.QRX"},
        {[this] { Menu()->SaveAsAction->trigger(); }, "copy3.txt", "copy3.txt"},
    };
    for (const auto& c : cases) {
        SetNextFileName(Path(c.typed));
        c.ask();
        EXPECT_EQ(DialogCaption(), "Save Trend Database") << c.typed;
        EXPECT_EQ(LastFileDialogRequest()->directory, dir.path()) << c.typed;
        EXPECT_EQ(Read(c.written), QByteArray(kSample)) << c.typed;
        EXPECT_EQ(s.LoadedFileName, c.written);
    }
    // The file in memory is offered under its own name.
    SetNextFileName(std::nullopt);
    Click(Menu()->Saveafile);
    EXPECT_EQ(LastFileDialogRequest()->presetName, "copy3.txt");
}

// Save and Save As from every control of the entry form and the averages window: the window
// stays, what the boxes hold is saved with the records.
TEST_F(TrendFiles, CtrlSSavesFromEveryControlOfTheTrendWindows) {
    Open("sample.qrx");
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    const QByteArray changed = QByteArray(kSample).replace("\"Sample Fund\"", "\"Sample Fund 2\"");
    for (QWidget* control :
         std::initializer_list<QWidget*>{e->DBName, e->InValue, e->InDate, e->InDatext[2], e->InEarnTxt[4],
                                         e->TEFName, e->Grid8, e->AddRecord, e->HelpText}) {
        SCOPED_TRACE(control->objectName().toStdString());
        Write("sample.qrx", kSample);
        // The title typed in its box and not yet left goes into the file.
        TypeOver(e->DBName, "Sample Fund 2");
        ForgetDialog();
        Keys(control, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(DialogCaption(), "none");
        EXPECT_EQ(Read("sample.qrx"), changed);
        EXPECT_EQ(s.FileChanged, 0);
        EXPECT_EQ(w.CurrentId(), WindowId::TrendEntry);
        EXPECT_EQ(QApplication::focusWidget(), control);
        TypeOver(e->DBName, "Sample Fund");
        Keys(e->InValue, Qt::Key_S, Qt::ControlModifier);
    }
    SetNextFileName(Path("copy"));
    Keys(e->InValue, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(DialogCaption(), "Save Trend Database");
    EXPECT_EQ(Read("copy.qrx"), QByteArray(kSample));
    EXPECT_EQ(w.CurrentId(), WindowId::TrendEntry);

    Click(e->ToRatios);
    auto* averages = qobject_cast<Averatios*>(w.Current());
    ASSERT_TRUE(averages);
    s.FileChanged = 1;
    Keys(averages->WeekPoints, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(s.FileChanged, 0);
    EXPECT_EQ(w.CurrentId(), WindowId::Averages);
    EXPECT_TRUE(messages.empty());
}

// Ctrl+Z right after a record is added takes the record back: the emptied value box has no
// typing of its own to undo.
TEST_F(TrendFiles, UndoRightAfterAddRecordTakesTheRecordBack) {
    Open("sample.qrx");
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    TypeOver(e->InValue, "13");
    Enter();
    Enter();
    ASSERT_EQ(s.RecordCount, 4);
    ASSERT_TRUE(e->InValue->hasFocus());
    QTest::keyClick(e->InValue, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.RecordCount, 3);
    EXPECT_EQ(e->Grid8->RowTexts(1), QStringList({"     1", "1/17/1997", "        12.50"}));
    EXPECT_EQ(e->InValue->text(), "");
    // Typing is still undone first.
    Type(e->InValue, "14");
    QTest::keyClick(e->InValue, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->InValue->text(), "");
    EXPECT_EQ(s.RecordCount, 3);
}

TEST_F(TrendFiles, OpeningAfterDiscardingLeavesNothingUnsaved) {
    Open("sample.qrx");
    SetNextFileName(Path("saved.qrx"));
    Click(Menu()->Saveafile);
    Click(Menu()->SortDBase);
    s.WorkTable(2, 1) = 99.0;
    s.FileChanged = 1;
    // The changes are discarded for another file.
    answers = {Answer::No};
    Open("other.qrx");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Changed File in Memory");
    EXPECT_EQ(s.FileChanged, 0);
    EXPECT_EQ(s.DatabaseName, "Other Fund");
    // The menu tells of the file now in memory, not of the one saved before.
    EXPECT_EQ(Menu()->StatusLine->text(),
              "Opened Other Fund from " + QDir::toNativeSeparators(Path("other.qrx")));
    // Leaving asks nothing.
    messages.clear();
    Click(Menu()->ExitMenu);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.Loaded(WindowId::TrendMenu), nullptr);
}

TEST_F(TrendFiles, TheStatusLineFollowsTheFileInMemory) {
    Open("sample.qrx");
    SetNextFileName(Path("mytest.qrx"));
    Click(Menu()->Saveafile);
    EXPECT_TRUE(Menu()->StatusLine->text().startsWith("Saved Sample Fund as "));
    // Records typed since: the saved file no longer holds what is in memory.
    Click(Menu()->OpenDbase);
    TypeOver(Entry()->InValue, "14");
    Enter();
    Enter();
    Click(Entry()->Exitbut);
    EXPECT_EQ(Menu()->StatusLine->text(),
              "Sample Fund: changes not saved to " + QDir::toNativeSeparators(Path("mytest.qrx")));
    // "&Delete All": no file, nothing to tell.
    Click(Menu()->OpenDbase);
    answers = {Answer::No};
    Click(Entry()->NewFile);
    Click(Entry()->Exitbut);
    EXPECT_EQ(Menu()->StatusLine->text(), "");
}

TEST_F(TrendFiles, UndoAfterDeleteAllBringsEveryRecordBackByteForByte) {
    Open("sample.qrx");
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    answers = {Answer::No};
    Click(e->NewFile);
    ASSERT_EQ(s.RecordCount, 0);
    ASSERT_EQ(e->InDatext[0]->text(), "");
    NameUndoSteps(e->Undo, s, w);
    EXPECT_EQ(e->Undo.undo->text(), "&Undo Delete All");

    Keys(e->NewFile, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.RecordCount, 3);
    EXPECT_EQ(e->DBName->text(), "Sample Fund");
    EXPECT_EQ(e->InDatext[1]->text(), "1995");
    EXPECT_EQ(e->InEarnTxt[0]->text(), "1.25");
    EXPECT_EQ(e->Grid8->RowTexts(3), QStringList({"     3", "1/3/1997", "        12.00"}));
    EXPECT_EQ(s.FileChanged, 1);  // an undo is a change to save
    NameUndoSteps(e->Undo, s, w);
    EXPECT_EQ(e->Undo.redo->text(), "&Redo Delete All");

    // Redo clears again; undo brings it back once more.
    Keys(e->NewFile, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(s.RecordCount, 0);
    EXPECT_EQ(e->DBName->text(), "");
    Keys(e->Grid8, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.RecordCount, 3);

    // Saved with Ctrl+S over the file it came from: the same bytes.
    Click(e->Exitbut);
    Keys(Menu()->OpenDbase, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Read("sample.qrx"), QByteArray(kSample));
    EXPECT_EQ(s.FileChanged, 0);
    // Saving keeps the history.
    NameUndoSteps(Menu()->Undo, s, w);
    EXPECT_EQ(Menu()->Undo.undo->text(), "&Undo");
    EXPECT_EQ(Menu()->Undo.redo->text(), "&Redo Delete All");
}

TEST_F(TrendFiles, SortAndCorrectionAreUndoneStepByStep) {
    PutTrendRecords(s, {{Date::FromYmd(1997, 1, 3), 12.0},
                        {Date::FromYmd(1997, 1, 17), 12.5},
                        {Date::FromYmd(1997, 1, 10), 12.25}});
    Click(Menu()->SortDBase);
    EXPECT_EQ(s.WorkTable(2, 1), Cell{12.5});
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    WhenModal<InRecNum>([](InRecNum* in) {
        QTest::keyClicks(in->CurVal, "2");
        QTest::keyClick(in->CurVal, Qt::Key_Return);
        QTest::keyClick(in->Accept, Qt::Key_Return);
    });
    Click(e->CorrRecord);
    ShowActive(w.TopLevel());
    TypeOver(e->InValue, "20");
    Click(e->AddRecord);
    EXPECT_EQ(s.WorkTable(2, 2), Cell{20.0});

    const struct {
        const char* undone;
        double row2;
    } steps[] = {{"&Undo Correct Record", 12.25}, {"&Undo Sort", 12.5}};
    for (const auto& step : steps) {
        NameUndoSteps(e->Undo, s, w);
        EXPECT_EQ(e->Undo.undo->text(), step.undone);
        e->Undo.undo->trigger();
        EXPECT_EQ(s.WorkTable(2, 2), Cell{step.row2}) << step.undone;
    }
    EXPECT_EQ(s.WorkTable(2, 1), Cell{12.0});  // the order before the sort
}

TEST_F(TrendFiles, CtrlEReachesTheExportFromEveryBox) {
    PutTrendRecords(s, WeeklyRecords(Date::FromYmd(1997, 1, 17), {12.5, 12.25, 12}));
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    for (QLineEdit* box : {e->InValue, e->InDate, e->DBName, e->InDatext[2], e->InEarnTxt[4], e->TEFName}) {
        ForgetDialog();
        SetNextFileName(std::nullopt);  // the export's dialog is cancelled
        Keys(box, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(DialogCaption(), "Export to CSV") << box->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    // Typing in a box and Ctrl+Z takes back the typing first, not a step of the records.
    TypeOver(e->DBName, "Typo");
    QTest::keyClick(e->DBName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(e->DBName->text(), "Typo");
    EXPECT_EQ(s.RecordCount, 3);
}

TEST_F(TrendFiles, TabLeavesEveryBoxAndEnterKeepsItsWay) {
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    std::vector<QLineEdit*> boxes = {e->DBName, e->InDate, e->InValue, e->TEFName};
    for (int k = 0; k < 5; ++k) boxes.insert(boxes.end(), {e->InDatext[k], e->InEarnTxt[k]});
    for (QLineEdit* box : boxes) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), box) << box->objectName().toStdString();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), box) << box->objectName().toStdString();
    }
    // Enter in a year box still goes to its earnings box.
    e->InDatext[1]->setFocus();
    QTest::keyClick(e->InDatext[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e->InEarnTxt[1]);
    EXPECT_TRUE(messages.empty());
}

TEST_F(TrendFiles, RecentFilesAreOfferedAgainAfterARestart) {
    Open("sample.qrx");
    SetNextFileName(Path("copy.qrx"));
    Click(Menu()->Saveafile);
    Open("other.qrx");
    EXPECT_EQ(RecentTrendFiles(), QStringList({Path("other.qrx"), Path("copy.qrx"), Path("sample.qrx")}));

    // Another visit of the trend menu (as after a restart) reads the list from the state file.
    Click(Menu()->ExitMenu);
    w.Show(WindowId::TrendMenu);
    emit Menu()->FileList->aboutToShow();
    QStringList offered;
    for (const QAction* a : Menu()->FileList->actions())
        if (a->objectName().startsWith("Recent")) offered << a->text();
    EXPECT_EQ(offered, QStringList({"&1 other.qrx", "&2 copy.qrx", "&3 sample.qrx"}));
    for (QAction* a : Menu()->FileList->actions())
        if (a->objectName() == "Recent3") a->trigger();
    EXPECT_EQ(s.LoadedFilePath, Path("sample.qrx").toStdString());
    EXPECT_EQ(RecentTrendFiles().first(), Path("sample.qrx"));

    // Five at most; a file gone is dropped when it fails to open.
    for (int i = 0; i < 6; ++i) AddRecentTrendFile(Path(QString("f%1.qrx").arg(i)));
    EXPECT_EQ(RecentTrendFiles().size(), 5);
    EXPECT_EQ(RecentTrendFiles().first(), Path("f5.qrx"));
    Click(Entry()->Exitbut);
    Menu()->OpenRecent(Path("f5.qrx"));
    EXPECT_EQ(messages.back().title, "Loading Error");
    EXPECT_FALSE(RecentTrendFiles().contains(Path("f5.qrx")));
}

}  // namespace
}  // namespace qv
