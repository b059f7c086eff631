// The trend menu, the entry window and record correction, driven by keys and clicks.
#include "gui/trenddb/dbase_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "core/base/dates.h"
#include "core/base/figures.h"
#include "gui/app/menu_window.h"
#include "gui/platform/file_dialog.h"
#include "gui/platform/message_box.h"
#include "gui/trenddb/in_rec_num_dialog.h"
#include "gui/trenddb/trend_menu_window.h"
#include "gui/trenddb/trenddb_windows.h"
#include "support/gui_fixture.h"

namespace qv {
namespace {

using test::Click;
using test::Enter;

// These are the exact bytes a save of TypeSampleFund must produce. A header line gives 3 records,
// 2 earnings rows, the title and factor 10, followed by the earnings years and then the records
// newest first. Dates are in #yyyy-mm-dd# form and every line ends in CRLF.
const char kSample[] =
    "3,2,\"Sample Fund\",10\r\n1996,1.25\r\n1995,1.1\r\n"
    "1,#1997-01-17#,12.5\r\n2,#1997-01-10#,12.25\r\n3,#1997-01-03#,12\r\n";

// Asked matches this text as a suffix, so whatever the shown message puts before it is not
// checked.
const Message kUnsavedQuestion{" file in memory will be erased. Do you want to go back and save it to disk?.",
                               "Changed File in Memory", Buttons::YesNo, Icon::None};

class TrendWindows : public test::GuiFixture {
protected:
    // Dates are read and shown as M/D/Y with slashes, and today is 3 Jan 1997, so the first
    // proposed date is 1/3/1997. The main menu is shown and activated, and Ratios is clicked so
    // every test starts in the trend menu.
    void SetUp() override {
        SetShortDateStyle({DateOrder::MDY, '/'});
        SetTodayForTesting(Date::FromYmd(1997, 1, 3));
        // This is the answer used when the answers queue gives none.
        answer = Answer::No;
        w.Register(WindowId::Menu, "MenuMain", [this] { return new MenuMain(s, w); });
        RegisterTrenddbWindows(s, w);
        w.Show(WindowId::Menu);
        // Set-up stops if the window cannot be activated, since the typed keys in later steps go
        // to the focused box.
        ASSERT_TRUE(test::ShowActive(w.TopLevel()));
        Click(qobject_cast<MenuMain*>(w.Current())->Ratios);
        ASSERT_NE(Menu(), nullptr);
    }
    void TearDown() override {
        GuiFixture::TearDown();
        SetTodayForTesting(std::nullopt);
    }

    // Both helpers return null when the window is not loaded or is of another type.
    Trendmenu* Menu() { return qobject_cast<Trendmenu*>(w.Loaded(WindowId::TrendMenu)); }
    Dbase* Entry() { return qobject_cast<Dbase*>(w.Loaded(WindowId::TrendEntry)); }
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Typing here replaces what a box shows.
    static void Type(QWidget* box, const QString& text) { test::TypeOver(box, text); }

    // Types a value into the entry row and presses Enter twice.
    void AddValue(const QString& value, const QString& date = {}) {
        // Without a date, the date the window proposes is kept.
        if (!date.isEmpty()) {
            Type(Entry()->InDate, date);
            Enter();
        }
        Type(Entry()->InValue, value);
        // A record is added only after the second Enter.
        Enter();
        Enter();
    }
    // The sample fund typed in: title, two earnings years and three weekly records.
    void TypeSampleFund() {
        // No dates are typed, so each value takes the proposed date: 12 on 1/3, 12.25 on 1/10 and
        // 12.5 on 1/17. Newest first, these become records 1 to 3 as in kSample. Leaving the
        // window is what takes the title and earnings.
        Click(Menu()->OpenDbase);
        Dbase* e = Entry();
        Type(e->DBName, "Sample Fund");
        Enter();
        AddValue("12");
        AddValue("12.25");
        AddValue("12.5");
        Type(e->InDatext[0], "1996");
        Enter();
        QTest::keyClicks(e->InEarnTxt[0], "1.25");
        Enter();
        QTest::keyClicks(e->InDatext[1], "1995");
        Enter();
        QTest::keyClicks(e->InEarnTxt[1], "1.1");
        Enter();
        Click(e->Exitbut);
    }
    QStringList GridRow(int row) { return Entry()->Grid8->RowTexts(row); }
    // Only Yes/No questions count; an OK box with the same ending does not.
    bool Asked(const std::string& suffix) {
        for (const Message& m : messages)
            if (m.buttons == Buttons::YesNo && m.text.ends_with(suffix)) return true;
        return false;
    }
    void CorrectRecord(const QString& number) {
        // Return in the number box moves focus to OK, and Return there accepts the number.
        WhenModal<InRecNum>([number](InRecNum* in) {
            QTest::keyClicks(in->CurVal, number);
            QTest::keyClick(in->CurVal, Qt::Key_Return);  // to "&OK"
            QTest::keyClick(in->Accept, Qt::Key_Return);
        });
        Click(Entry()->CorrRecord);
        // The window manager gives the window back its activation.
        test::ShowActive(w.TopLevel());
    }

    // The temporary folder and every file saved in it are removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(TrendWindows, RecordsAreAddedWeekByWeekWithTheDoubleEnter) {
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(w.TopLevel()->windowTitle(), "Entry Form for Database");
    EXPECT_EQ(e->InDate->text(), "1/3/1997");
    // An empty grid has 24 rows: the header in row 0 and 23 blank rows.
    EXPECT_EQ(e->Grid8->Rows(), 24);
    EXPECT_EQ(GridRow(0), QStringList({" Record", "        Date", "   Data Value"}));

    AddValue("12");
    // After the first record the proposed date steps a week past the newest date, and the value
    // box is emptied and keeps the focus.
    EXPECT_EQ(GridRow(1), QStringList({"     1", "1/3/1997", "        12.00"}));
    EXPECT_EQ(e->InDate->text(), "1/10/1997");
    EXPECT_TRUE(e->InValue->text().isEmpty());
    EXPECT_TRUE(e->InValue->hasFocus());

    // 12.345 becomes 12.34, and .5 becomes record 1 dated 1/17.
    AddValue("12.345");  // cut, not rounded
    AddValue(".5");
    EXPECT_EQ(s.RecordCount, 3);
    EXPECT_EQ(s.FileChanged, 1);
    EXPECT_EQ(GridRow(1), QStringList({"     1", "1/17/1997", "          .50"}));
    EXPECT_EQ(GridRow(2), QStringList({"     2", "1/10/1997", "        12.34"}));
    EXPECT_EQ(GridRow(3), QStringList({"     3", "1/3/1997", "        12.00"}));
    EXPECT_EQ(GridRow(4), QStringList({"", "", ""}));
    // The grid always holds the records plus 24 rows.
    EXPECT_EQ(e->Grid8->Rows(), 3 + 24);
    EXPECT_EQ(e->InDate->text(), "1/24/1997");

    // A record dated before the newest still becomes record 1; the week after the newest is
    // proposed next, not one already there.
    AddValue("11", "1/1/97");
    // A two-digit year 97 is read as 1997. The record added last is record 1 even though it is the
    // oldest date, and the proposal still follows the newest date, 1/17.
    EXPECT_EQ(GridRow(1), QStringList({"     1", "1/1/1997", "        11.00"}));
    EXPECT_EQ(e->InDate->text(), "1/24/1997");
    // ISO dates are taken beside the short form.
    AddValue("13", "1997-01-24");
    EXPECT_EQ(GridRow(1), QStringList({"     1", "1/24/1997", "        13.00"}));
    EXPECT_EQ(e->InDate->text(), "1/31/1997");
    EXPECT_TRUE(messages.empty());
}

TEST_F(TrendWindows, ADateAlreadyThereAsksToReplaceOrCancel) {
    Click(Menu()->OpenDbase);
    AddValue("12");
    AddValue("13");  // 1/3 and 1/10
    // Cleared so a refused replacement can be seen to leave it at 0.
    s.FileChanged = 0;
    answers = {Answer::No};  // as Escape or closing the box answers
    AddValue("99", "1/3/1997");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Date already in Database");
    EXPECT_EQ(messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(s.RecordCount, 2);
    // No keeps the count at 2 and record 2 at 12.00.
    EXPECT_EQ(GridRow(2), QStringList({"     2", "1/3/1997", "        12.00"}));
    EXPECT_EQ(s.FileChanged, 0);

    answers = {Answer::Yes};
    // The ISO form names the same date, so it triggers the same question.
    AddValue("99", "1997-01-03");
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(s.RecordCount, 2);
    // Yes replaces the value in place without adding a row.
    EXPECT_EQ(GridRow(2), QStringList({"     2", "1/3/1997", "        99.00"}));
    EXPECT_EQ(GridRow(3), QStringList({"", "", ""}));
    EXPECT_EQ(s.FileChanged, 1);
}

TEST_F(TrendWindows, ValuesAreReadAsWrittenOnADecimalCommaDesktop) {
    // Comma is the decimal mark and point the grouping mark.
    SetDesktopNumbers(NumberLocale{",", "."});
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    AddValue("12,5");
    EXPECT_EQ(GridRow(1), QStringList({"     1", "1/3/1997", "        12.50"}));
    // 1,234.567 is read and cut to 1,234.56.
    AddValue("1.234,567");  // grouped, and cut after two decimals as ever
    EXPECT_EQ(GridRow(1), QStringList({"     1", "1/10/1997", "     1,234.56"}));
    Type(e->InEarnTxt[0], "2,75");
    Enter();
    EXPECT_EQ(e->InEarnTxt[0]->text(), "2.75");
    // Pasted text that is no number adds nothing and names the box.
    e->InValue->setText("12abc");
    Click(e->AddRecord);
    // The locale is reset before the assertions, so a failed ASSERT cannot leave it set for later
    // tests.
    SetDesktopNumbers(NumberLocale{});
    EXPECT_EQ(s.RecordCount, 2);
    ASSERT_EQ(messages.size(), 1u);
    // Record count 2 means the pasted text added nothing.
    EXPECT_EQ(messages[0].text, "\"12abc\" is not a number.\n\"Data Value\" keeps its previous value.");
}

// On a desktop with a decimal point a typed comma is read as the same text pasted: a decimal
// before one or two digits, grouping before three.
TEST_F(TrendWindows, TypedCommasReadAsTheirPaste) {
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    const struct {
        const char* typed;
        const char* shown;
    } values[] = {{"12,5", "        12.50"}, {"1,234.5", "     1,234.50"}, {"0,25", "          .25"}};
    for (const auto& v : values) {
        AddValue(v.typed);
        // New records go in at row 1, so row 1 always holds the value just added. "12,5" gives
        // 12.50, "1,234.5" gives 1,234.50 and "0,25" gives .25.
        EXPECT_EQ(GridRow(1).value(2), v.shown) << v.typed;
    }
    EXPECT_EQ(s.RecordCount, 3);
    Type(e->InEarnTxt[0], "2,75");
    Enter();
    EXPECT_EQ(e->InEarnTxt[0]->text(), "2.75");
    EXPECT_TRUE(messages.empty());
}

TEST_F(TrendWindows, EntryBoxesRefuseWhatTheyCannotHold) {
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    Type(e->InValue, "1a2-3.5");
    // Letters and the minus sign are dropped as typed, leaving 123.5.
    EXPECT_EQ(e->InValue->text(), "123.5");
    Type(e->InValue, "0.00");
    Enter();
    Enter();
    ASSERT_EQ(messages.size(), 1u);
    // A value of zero is refused as an incomplete record.
    EXPECT_EQ(messages[0],
              (Message{" No complete record to add to database.", "Help", Buttons::Ok, Icon::None}));
    EXPECT_EQ(s.RecordCount, 0);

    Type(e->InDatext[2], "19x9");
    Enter();
    // The x is dropped, and Enter in a year box moves to the earnings box of that row.
    EXPECT_EQ(e->InDatext[2]->text(), "199");
    EXPECT_TRUE(e->InEarnTxt[2]->hasFocus());
    Type(e->InDatext[3], "0");
    Enter();
    EXPECT_EQ(e->InDatext[3]->text(), "");  // a year of 0 is no year

    // Backspace empties the factor box; only digits go in.
    e->TEFName->setFocus();
    QTest::keyClick(e->TEFName, Qt::Key_End);
    QTest::keyClick(e->TEFName, Qt::Key_Backspace);
    EXPECT_EQ(e->TEFName->text(), "");
    // The point is dropped from the factor, leaving 15.
    QTest::keyClicks(e->TEFName, "1.5");
    EXPECT_EQ(e->TEFName->text(), "15");
}

TEST_F(TrendWindows, TheFirstKeyInTheDateBoxReplacesTheDateShown) {
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    e->InDate->setText("1/24/1997");
    // Both a mouse click and Tab into the box, with the cursor set mid-text, must still let the
    // first key replace the whole date.
    for (Qt::FocusReason reason : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
        e->InValue->setFocus(Qt::TabFocusReason);
        e->InDate->setFocus(reason);
        e->InDate->setCursorPosition(3);
        QTest::keyClicks(e->InDate, "2/7/1997");
        EXPECT_EQ(e->InDate->text(), "2/7/1997") << reason;
        // Later keys edit the text as usual.
        QTest::keyClick(e->InDate, Qt::Key_Backspace);
        QTest::keyClicks(e->InDate, "8");
        // Backspace removes the final 7 and "8" makes 1998.
        EXPECT_EQ(e->InDate->text(), "2/7/1998") << reason;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(TrendWindows, AWrongDateIsRefusedAndTheFocusReturns) {
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    Type(e->InDate, "2/30/1997");
    Enter();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              (Message{"Not a proper date, try again. ", "Entry error", Buttons::Ok, Icon::None}));
    // Focus is checked with a retrying wait, so a focus restored after the message box closes
    // still passes.
    QTRY_VERIFY(e->InDate->hasFocus());

    Type(e->InDate, "2-3-97");
    Enter();
    // 2-3-97 is accepted, rewritten as 2/3/1997 and focus moves on, with no second message.
    EXPECT_EQ(e->InDate->text(), "2/3/1997");
    EXPECT_TRUE(e->InValue->hasFocus());
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(TrendWindows, EarningsAndTitleAreTakenWhenTheEntryWindowIsLeft) {
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    Type(e->DBName, "Growth Fund");
    Enter();
    EXPECT_TRUE(e->InValue->hasFocus());
    const struct {
        int row;
        const char* year;
        const char* earnings;
        const char* shown;
    } rows[] = {{0, "1996", "1234.567", "1,234.56"},
                {1, "1995", "", ""},
                {2, "", "2", "2.00"},
                {3, "1993", "0.9", ".90"}};
    for (const auto& r : rows) {
        Type(e->InDatext[r.row], r.year);
        Enter();
        QTest::keyClicks(e->InEarnTxt[r.row], r.earnings);
        Enter();
        EXPECT_EQ(e->InEarnTxt[r.row]->text(), r.shown) << r.row;
    }
    EXPECT_EQ(s.EarningsCount, 0);  // counted only when the window is left
    e->TEFName->setFocus();
    // One Backspace empties the factor box before 12 is typed.
    QTest::keyClick(e->TEFName, Qt::Key_Backspace);
    QTest::keyClicks(e->TEFName, "12");
    Click(e->Exitbut);

    // Leaving unloads the entry window rather than hiding it.
    EXPECT_EQ(w.Loaded(WindowId::TrendEntry), nullptr);
    EXPECT_EQ(w.Current(), Menu());
    EXPECT_EQ(s.DatabaseName, "Growth Fund");
    EXPECT_EQ(s.EarningsCount, 2);  // rows without a year or without earnings go
    EXPECT_EQ(CellToDouble(s.EarningsTable(0, 1)), 1996);
    EXPECT_EQ(CellToDouble(s.EarningsTable(1, 1)), 1234.56);
    // The kept rows are packed together, so 1993 moves from the fourth box to earnings row 2.
    EXPECT_EQ(CellToDouble(s.EarningsTable(0, 2)), 1993);
    EXPECT_EQ(CellToDouble(s.EarningsTable(1, 2)), 0.9);
    EXPECT_FLOAT_EQ(s.EarningsFactor, 12);
    EXPECT_TRUE(Menu()->InfoLabel->isVisible());
    EXPECT_EQ(Menu()->InfoLabel->text(), " File in Memory = Growth Fund ");

    // Opened again, the window shows what is in memory.
    Click(Menu()->OpenDbase);
    e = Entry();
    EXPECT_EQ(e->DBName->text(), "Growth Fund");
    EXPECT_EQ(e->TEFName->text(), "12");
    // Reopened, the boxes show the packed rows, so 1993 sits in the second row and the third is
    // empty.
    EXPECT_EQ(e->InDatext[1]->text(), "1993");
    EXPECT_EQ(e->InEarnTxt[0]->text(), "1,234.56");
    EXPECT_EQ(e->InDatext[2]->text(), "");
}

TEST_F(TrendWindows, SavedFileIsByteExactAndOpensAgain) {
    TypeSampleFund();
    EXPECT_EQ(s.RecordCount, 3);
    SetNextFileName(Path("sample.qrx"));
    Click(Menu()->Saveafile);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.Current(), Menu());
    QFile saved(Path("sample.qrx"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray(kSample));
    saved.close();
    EXPECT_EQ(s.FileChanged, 0);
    // Only the file name is kept, not its folder.
    EXPECT_EQ(s.LoadedFileName, "sample.qrx");
    EXPECT_EQ(s.LastFileName, "");  // a new file
    EXPECT_EQ(s.AppMode, 0);
    EXPECT_EQ(s.DialogFileName, "");
    ASSERT_TRUE(LastFileDialogRequest());
    EXPECT_EQ(LastFileDialogRequest()->mode, FileDialogMode::Save);
    EXPECT_EQ(LastFileDialogRequest()->filter, "Quorvane Database (*.qrx)");

    // Leave (nothing to ask after the save), come back and open the file.
    Click(Menu()->ExitMenu);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.CurrentId(), WindowId::Menu);
    Click(qobject_cast<MenuMain*>(w.Current())->Ratios);
    EXPECT_EQ(s.RecordCount, 0);
    SetNextFileName(Path("sample.qrx"));
    Click(Menu()->LoadaFile);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(LastFileDialogRequest()->mode, FileDialogMode::Open);
    Dbase* e = Entry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(w.Current(), e);
    EXPECT_EQ(s.LastFileName, "sample.qrx");
    EXPECT_EQ(e->DBName->text(), "Sample Fund");
    EXPECT_EQ(e->TEFName->text(), "10");
    EXPECT_EQ(e->InDatext[1]->text(), "1995");
    EXPECT_EQ(e->InEarnTxt[1]->text(), "1.10");
    EXPECT_EQ(GridRow(1), QStringList({"     1", "1/17/1997", "        12.50"}));
    EXPECT_EQ(GridRow(3), QStringList({"     3", "1/3/1997", "        12.00"}));
    // The proposed date is a week after the newest record, 1/17.
    EXPECT_EQ(e->InDate->text(), "1/24/1997");
    EXPECT_EQ(Menu()->InfoLabel->text(), " File in Memory = Sample Fund ");

    // Saved again under the offered name: the same bytes, the old file kept beside it.
    Click(e->Exitbut);
    SetNextFileName(Path("sample.qrx"));
    Click(Menu()->Saveafile);
    // The save dialog offers the loaded file's name.
    EXPECT_EQ(LastFileDialogRequest()->presetName, "sample.qrx");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray(kSample));
    EXPECT_TRUE(QFile::exists(Path("sample.qrx.bak")));
}

TEST_F(TrendWindows, SavingOverAnotherFileAsksFirst) {
    TypeSampleFund();
    SetNextFileName(Path("sample.qrx"));
    Click(Menu()->Saveafile);
    ASSERT_TRUE(messages.empty());
    {
        QFile other(Path("other.qrx"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("kept");
    }
    const auto otherBytes = [this] {
        QFile f(Path("other.qrx"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // No keeps the other file as it is, and the records in memory still belong to sample.qrx.
    answers = {Answer::No};
    SetNextFileName(Path("other.qrx"));
    Click(Menu()->Saveafile);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].text,
        "other.qrx already exists and is not the file in memory. Replace it?\n(The file now on disk is kept "
        "as other.qrx.bak.)");
    EXPECT_EQ(messages[0].buttons, Buttons::YesNo);
    // With No, the other file keeps its bytes and the loaded name still refers to sample.qrx.
    EXPECT_EQ(otherBytes(), QByteArray("kept"));
    EXPECT_EQ(s.LoadedFileName, "sample.qrx");
    // Yes replaces it, the old one kept beside it; saving there again asks nothing.
    answers = {Answer::Yes};
    SetNextFileName(Path("other.qrx"));
    Click(Menu()->Saveafile);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(otherBytes(), QByteArray(kSample));
    EXPECT_TRUE(QFile::exists(Path("other.qrx.bak")));
    EXPECT_EQ(s.LoadedFileName, "other.qrx");
    // Once other.qrx is the loaded file, saving to it again asks nothing, so the count stays at 2.
    SetNextFileName(Path("other.qrx"));
    Click(Menu()->Saveafile);
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(TrendWindows, FailedOrCancelledOpenKeepsTheData) {
    TypeSampleFund();
    SetNextFileName(Path("sample.qrx"));
    Click(Menu()->Saveafile);
    QFile bad(Path("short.qrx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The header announces 5 records but only one record line follows.
    bad.write("5,0,\"Short\",10\r\n1,#1997-01-17#,12.5\r\n");
    bad.close();

    const struct {
        std::optional<QString> file;
        bool message;
        std::string detail;  // what is wrong, after the old message
    } cases[] = {{Path("short.qrx"), true, "record 2: the file ends before all announced lines"},
                 {Path("missing.qrx"), true, "cannot read " + Path("missing.qrx").toStdString()},
                 {std::nullopt, false, ""}};
    for (const auto& c : cases) {
        messages.clear();
        // After a failed open the entry window is current, so each case first returns to the menu.
        if (w.Current() != Menu()) Click(Entry()->Exitbut);
        // A null name stands for a cancelled dialog, which gives no message.
        SetNextFileName(c.file);
        Click(Menu()->LoadaFile);
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0],
                      (Message{"File not found or wrong format. Check Filename and/or Directory.\n\n" +
                                   c.file->toStdString() + ": " + c.detail,
                               "Loading Error", Buttons::Ok, Icon::None}));
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // Whatever the outcome, the entry window opens on the data already in memory, unchanged.
        ASSERT_EQ(w.Current(), Entry());
        EXPECT_EQ(s.RecordCount, 3);
        EXPECT_EQ(s.DatabaseName, "Sample Fund");
        EXPECT_EQ(s.AppMode, 0);
        EXPECT_EQ(GridRow(2), QStringList({"     2", "1/10/1997", "        12.25"}));
        EXPECT_EQ(Entry()->DBName->text(), "Sample Fund");
    }
}

TEST_F(TrendWindows, UnsavedRecordsAreAskedAboutBeforeOpeningOrLeaving) {
    Click(Menu()->OpenDbase);
    AddValue("12");
    Click(Entry()->Exitbut);

    // Yes: back to save; the dialog is not shown.
    answers = {Answer::Yes};
    const auto before = LastFileDialogRequest();
    // A modal dialog would block the click. The timer checks every 5 ms, rejects any modal dialog
    // it finds and fails the test.
    QTimer guard;
    guard.callOnTimeout([] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the file dialog was shown";
            d->reject();
        }
    });
    guard.start(5);
    Click(Menu()->LoadaFile);
    guard.stop();
    EXPECT_TRUE(Asked(kUnsavedQuestion.text));
    EXPECT_EQ(w.Current(), Menu());
    // Yes leads back to the menu without a new file dialog request.
    EXPECT_EQ(LastFileDialogRequest().has_value(), before.has_value());

    messages.clear();
    answers = {Answer::Yes};
    Click(Menu()->ExitMenu);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, kUnsavedQuestion.title);
    EXPECT_EQ(w.Current(), Menu());
    // Yes on leaving keeps the trend menu and its record.
    EXPECT_EQ(s.RecordCount, 1);

    // A cancelled save keeps the records unsaved.
    SetNextFileName(std::nullopt);
    Click(Menu()->Saveafile);
    EXPECT_EQ(s.FileChanged, 1);

    messages.clear();
    answers = {Answer::No};
    Click(Menu()->ExitMenu);
    EXPECT_TRUE(Asked(kUnsavedQuestion.text));
    EXPECT_EQ(w.CurrentId(), WindowId::Menu);
    EXPECT_EQ(w.Loaded(WindowId::TrendMenu), nullptr);
    // No discards the records, unloads the trend menu and empties the work table.
    EXPECT_EQ(s.RecordCount, 0);
    EXPECT_TRUE(s.WorkTable.Empty());
}

TEST_F(TrendWindows, SavingWithNoRecordsIsRefused) {
    Click(Menu()->Saveafile);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{"No Records to Save", "Help", Buttons::Ok, Icon::None}));
    EXPECT_EQ(w.Current(), Menu());
}

TEST_F(TrendWindows, ARecordIsCorrectedByItsNumber) {
    TypeSampleFund();
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    CorrectRecord("2");
    EXPECT_TRUE(messages.empty());
    // AppMode 1 marks the window as correcting a record, and InNew shows its number.
    EXPECT_EQ(s.AppMode, 1);
    EXPECT_EQ(e->InNew->text(), "     2");
    EXPECT_EQ(e->InDate->text(), "1/10/1997");
    EXPECT_EQ(e->InValue->text(), "12.25");

    Type(e->InDate, "1/11/1997");
    Enter();
    Type(e->InValue, "13.345");
    Click(e->AddRecord);
    // A corrected value is kept whole and shown rounded to 13.35, unlike a new record's 12.345,
    // which was cut to 12.34.
    EXPECT_EQ(GridRow(2), QStringList({"     2", "1/11/1997", "        13.35"}));
    EXPECT_EQ(CellToDouble(s.WorkTable(2, 2)), 13.345);  // not cut like a new record
    EXPECT_EQ(s.RecordCount, 3);
    // After the correction the row is back to adding new records, with the date proposed after the
    // newest, 1/17.
    EXPECT_EQ(s.AppMode, 0);
    EXPECT_EQ(e->InNew->text(), "   New");
    EXPECT_EQ(e->InDate->text(), "1/24/1997");

    const struct {
        const char* typed;
        const char* message;
    } refused[] = {
        {"5", " Record Number does not exist."}, {"99999", " Record Number does not exist."}, {"0", nullptr}};
    for (const auto& r : refused) {
        messages.clear();
        CorrectRecord(r.typed);
        if (r.message) {
            ASSERT_EQ(messages.size(), 1u) << r.typed;
            EXPECT_EQ(messages[0].text, r.message);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(s.AppMode, 0);
        EXPECT_EQ(e->InNew->text(), "   New");
    }

    // Cancel chooses nothing.
    WhenModal([](QDialog* d) { QTest::mouseClick(qobject_cast<InRecNum*>(d)->NoAccept, Qt::LeftButton); });
    // The number is preset so Cancel can be seen to reset it to 0.
    s.CorrectRecordNumber = 3;
    Click(e->CorrRecord);
    EXPECT_EQ(s.CorrectRecordNumber, 0);
    EXPECT_EQ(s.AppMode, 0);
}

TEST_F(TrendWindows, UnreadableNewestDateStopsTheListingAndLeavesTheEntryRow) {
    // As only a file can bring them: a newest date that is no date, and a large factor.
    s.RecordCount = 2;
    // Rows 1 and 2 of the table hold each record's date and value, so record 1 gets a text date
    // and record 2 a proper one.
    s.WorkTable(0, 1) = 1.0;
    s.WorkTable(0, 2) = 2.0;
    s.WorkTable(1, 1) = std::string("n/a");
    s.WorkTable(2, 1) = 12.5;
    s.WorkTable(1, 2) = Date::FromYmd(1997, 1, 10);
    s.WorkTable(2, 2) = 12.25;
    s.EarningsFactor = 1e6f;
    const Message error6{"Unknown error6.", "Help", Buttons::Ok, Icon::None};
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    // The listing stops at the unreadable date, leaving grid row 1 and the date box blank.
    EXPECT_EQ(messages, std::vector<Message>{error6});
    EXPECT_EQ(GridRow(1), QStringList({"", "", ""}));
    EXPECT_EQ(e->InDate->text(), "");
    EXPECT_EQ(e->TEFName->text(), "10");  // "1000000" in a box of two characters

    messages.clear();
    CorrectRecord("2");
    Type(e->InValue, "13");
    Click(e->AddRecord);
    // The corrected value is stored before the error is shown again, and AppMode returns to 0
    // despite it.
    EXPECT_EQ(messages, std::vector<Message>{error6});
    EXPECT_EQ(CellToDouble(s.WorkTable(2, 2)), 13);
    EXPECT_EQ(s.AppMode, 0);
    // The listing stopped before the entry row was reset.
    EXPECT_EQ(e->InNew->text(), "     2");
    EXPECT_EQ(e->InValue->text(), "13");
}

TEST_F(TrendWindows, CorrectingWithNoRecordsIsRefused) {
    Click(Menu()->OpenDbase);
    Click(Entry()->CorrRecord);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{" No records to correct ", "Help", Buttons::Ok, Icon::None}));
}

TEST_F(TrendWindows, DeleteAllAsksThenEmptiesTheDatabase) {
    TypeSampleFund();
    Click(Menu()->OpenDbase);
    Dbase* e = Entry();
    // The typed 8 is never taken, since the factor is read only when the window is left.
    e->TEFName->setFocus();
    QTest::keyClick(e->TEFName, Qt::Key_Backspace);
    QTest::keyClicks(e->TEFName, "8");

    answers = {Answer::Yes};
    // Yes means going back to save, so nothing is erased.
    Click(e->NewFile);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Message{" will be erased from memory. Do you want to go back and save it?.",
                                    "Create New File", Buttons::YesNo, Icon::None}));
    EXPECT_EQ(s.RecordCount, 3);
    EXPECT_EQ(GridRow(1)[1], "1/17/1997");

    answers = {Answer::No};
    Click(e->NewFile);
    EXPECT_EQ(s.RecordCount, 0);
    EXPECT_EQ(s.DatabaseName, "");
    EXPECT_EQ(e->DBName->text(), "");
    // The factor box shows the 10 still in memory, not the 8 typed.
    EXPECT_EQ(e->TEFName->text(), "10");  // the factor in memory stays
    EXPECT_EQ(e->InDatext[0]->text(), "");
    EXPECT_EQ(e->InEarnTxt[1]->text(), "");
    EXPECT_EQ(e->Grid8->Rows(), 24);
    for (int r = 1; r < 24; ++r) EXPECT_EQ(GridRow(r), QStringList({"", "", ""})) << r;
    // With no records, the proposed date returns to today, 1/3.
    EXPECT_EQ(e->InDate->text(), "1/3/1997");
    // isVisibleTo is used because the menu itself is hidden while the entry window is current.
    EXPECT_FALSE(Menu()->InfoLabel->isVisibleTo(Menu()));
}

TEST_F(TrendWindows, SortPutsTheLatestDateFirst) {
    Click(Menu()->OpenDbase);
    AddValue("10", "1/3/1997");
    AddValue("17", "1/17/1997");
    AddValue("3", "12/27/1996");
    Type(Entry()->InDate, "1/10/1997");
    Enter();
    // Without a date, 11 takes the date proposed after the newest record, 1/17.
    AddValue("11");
    // Newest added first: 1/10, 12/27, 1/17, 1/3.
    Click(Entry()->Exitbut);
    Click(Menu()->SortDBase);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.Current(), Menu());
    Click(Menu()->OpenDbase);
    // After sorting, the newest date is record 1, and the proposed date follows 1/17.
    EXPECT_EQ(GridRow(1), QStringList({"     1", "1/17/1997", "        17.00"}));
    EXPECT_EQ(GridRow(2), QStringList({"     2", "1/10/1997", "        11.00"}));
    EXPECT_EQ(GridRow(3)[1], "1/3/1997");
    EXPECT_EQ(GridRow(4)[1], "12/27/1996");
    EXPECT_EQ(Entry()->InDate->text(), "1/24/1997");
}

TEST_F(TrendWindows, AFullTableTakesNoMoreRecords) {
    for (int i = 1; i <= 1002; ++i) {
        // Record i is 1002 - i weeks after 1/3, so record 1 is the newest.
        s.WorkTable(1, i) = Date::FromYmd(1997, 1, 3).AddDays(7 * (1002 - i));
        s.WorkTable(2, i) = 10.0;
    }
    s.RecordCount = 1002;
    Click(Menu()->OpenDbase);
    // The table is full at 1002 records, so the add is refused with a Help message.
    AddValue("12");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Help");
    EXPECT_EQ(s.RecordCount, 1002);
    EXPECT_EQ(GridRow(1002)[0], "  1002");
    EXPECT_EQ(Entry()->Grid8->Rows(), 1002 + 24);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(FileDirDialog, OffersQrxFilesWhateverTheirCase) {
    QTemporaryDir dir;
    // Only d.txt and "eqrx", which has no dot, lack the .qrx ending in some case.
    for (const char* name : {"a.qrx", "B.QRX", "c.Qrx", "d.txt", "eqrx"}) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FileDialogRequest r;
    r.mode = FileDialogMode::Open;
    r.filter = "Quorvane Database (*.qrx)";
    r.directory = dir.path();
    // The dialog is built without a parent and owned here, so it is deleted when the test ends.
    std::unique_ptr<QFileDialog> d(MakeFileDialog(nullptr, r));
    auto* list = d->findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    QStringList shown;
    const auto names = [&] {
        shown.clear();
        const QModelIndex root = list->rootIndex();
        for (int i = 0; i < list->model()->rowCount(root); ++i)
            shown << list->model()->index(i, 0, root).data().toString();
        // The sort is case-sensitive, so "B.QRX" comes before "a.qrx".
        shown.sort();
        return shown;
    };
    // The retrying compare waits for the file list to fill, which may happen after the dialog is
    // built.
    QTRY_COMPARE(names(), QStringList({"B.QRX", "a.qrx", "c.Qrx"}));
}

}  // namespace
}  // namespace qv
