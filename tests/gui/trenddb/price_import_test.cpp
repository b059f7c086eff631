// "&Import Prices…" on the trend menu: the file, the preview, Replace, Merge and Cancel.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/base/cell.h"
#include "core/trenddb/trend_records.h"
#include "gui/platform/file_dialog.h"
#include "gui/trenddb/import_preview_dialog.h"
#include "gui/trenddb/trend_menu_window.h"
#include "support/trend_window_fixture.h"

namespace qv {
namespace {

using namespace test;

const QString kWeekly = QStringLiteral(QUORVANE_TEST_DATA "/prices/weekly_newest_first.csv");

class PriceImportTest : public TrendWindowFixture {
protected:
    // qobject_cast yields null when the loaded trend menu window is not a Trendmenu, so every
    // Click through Menu() relies on the fixture having loaded that window.
    Trendmenu* Menu() { return qobject_cast<Trendmenu*>(w.Loaded(WindowId::TrendMenu)); }
    // Records in memory: 1 on 12 Feb 2024 and 2 on 5 Feb 2024, both also in the weekly file.
    void PutHeld(int16_t fileChanged) {
        // Both held weeks also appear in kWeekly, which is what makes Merge report exactly 2
        // overlapping weeks; a nonzero fileChanged makes Replace first ask about unsaved records.
        PutTrendRecords(s, WeeklyRecords(Date::FromYmd(2024, 2, 12), {1.0, 2.0}));
        s.DatabaseName = "Held";
        s.FileChanged = fileChanged;
    }
    // Chooses the file and acts on the preview.
    void Import(const QString& path, std::function<void(ImportPreview*)> act) {
        // The file name and the preview handler are set before the click because the click opens
        // the dialog at once, and act must already be waiting to run inside it.
        SetNextFileName(path);
        WhenModal<ImportPreview>(std::move(act));
        Click(Menu()->ImportPrices);
    }
    // Column 2 of the work table holds the values and column 1 the dates; row 1 is the newest
    // week, as the replace test shows with 2024-03-04 in row 1.
    double Value(int row) const { return CellToDouble(s.WorkTable(2, row)); }
    // The date cell is dereferenced without a check, so the row must exist and hold a date.
    Date DateOf(int row) const { return *CellToDate(s.WorkTable(1, row)); }
};

// Merge is enabled here only because PutHeld left records in memory; compare the ambiguous-date
// test, where memory is empty and Merge is disabled.
TEST_F(PriceImportTest, CancelLeavesMemoryAsItWas) {
    PutHeld(0);
    QString shown;
    bool mergeEnabled = false;
    Import(kWeekly, [&](ImportPreview* d) {
        shown = d->Summary->toPlainText();
        mergeEnabled = d->Merge->isEnabled();
        Click(d->Cancel);
    });
    // The summary opens with the oldest-to-newest range and the count, then lists each date with
    // its value, two spaces apart.
    EXPECT_TRUE(shown.startsWith("2024-02-05 to 2024-03-04: 5 weekly values")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("2024-03-04  51.2"));
    EXPECT_TRUE(mergeEnabled);
    EXPECT_EQ(s.RecordCount, 2);
    EXPECT_EQ(Value(1), 1.0);
    EXPECT_EQ(s.FileChanged, 0);
    EXPECT_EQ(s.DatabaseName, "Held");
    EXPECT_TRUE(messages.empty());

    // Cancelling the file dialog asks nothing and changes nothing.
    SetNextFileName(std::nullopt);
    // With no file chosen, no preview opens and no question is asked.
    Click(Menu()->ImportPrices);
    EXPECT_EQ(s.RecordCount, 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PriceImportTest, ReplaceAsksAboutUnsavedRecordsFirst) {
    PutHeld(1);
    // Yes stops the import so the records can be saved first, so the count stays 2 and only the
    // one question was asked.
    answers = {Answer::Yes};  // go back and save them
    Import(kWeekly, [](ImportPreview* d) { Click(d->Replace); });
    EXPECT_EQ(s.RecordCount, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Changed File in Memory");

    // No throws away the unsaved records: the file's 5 weeks replace them, newest first, from 51.2
    // down to 48.6.
    answers = {Answer::No};
    Import(kWeekly, [](ImportPreview* d) { Click(d->Replace); });
    EXPECT_EQ(s.RecordCount, 5);
    EXPECT_EQ(DateOf(1), Date::FromYmd(2024, 3, 4));
    EXPECT_EQ(Value(1), 51.2);
    EXPECT_EQ(Value(5), 48.6);
    // The replaced records come from a file not yet saved as a database, so they count as changed.
    EXPECT_EQ(s.FileChanged, 1);
    // The title is the file name without its extension and becomes the menu's info label.
    EXPECT_EQ(s.DatabaseName, "weekly_newest_first");
    EXPECT_EQ(Menu()->InfoLabel->text(), " File in Memory = weekly_newest_first ");
}

// The title comes from the file's name as the command line's import makes it: cut to the 44
// characters the title box holds.
TEST_F(PriceImportTest, ALongFileNameGivesATitleTheTitleBoxHolds) {
    QTemporaryDir dir;
    // 50 two-byte characters make 100 bytes, well over the 44 the title box holds.
    const QString name = QString(50, QChar(0x00E9)) + ".prices.csv";  // two bytes each in UTF-8
    const QString path = dir.filePath(name);
    ASSERT_TRUE(QFile::copy(kWeekly, path));
    Import(path, [](ImportPreview* d) { Click(d->Replace); });
    EXPECT_EQ(s.RecordCount, 5);
    // 44 characters, which is 88 bytes, so the cut falls on a character boundary and never splits
    // one of the two-byte characters.
    EXPECT_EQ(QString::fromStdString(s.DatabaseName), QString(44, QChar(0x00E9)));
}

TEST_F(PriceImportTest, MergeAsksWhichValuesWinWhereTheWeeksOverlap) {
    // PutHeld and messages.clear() run again on each pass, so each answer starts from the same two
    // held weeks and its own single question.
    for (const Answer fileWins : {Answer::Yes, Answer::No}) {
        PutHeld(0);
        messages.clear();
        answers = {fileWins};
        Import(kWeekly, [](ImportPreview* d) { Click(d->Merge); });
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].text.find("2 weeks are both in memory and in the file"), std::string::npos);
        // The union has 5 weeks because both held weeks are among the file's 5.
        EXPECT_EQ(s.RecordCount, 5);
        EXPECT_EQ(DateOf(4), Date::FromYmd(2024, 2, 12));
        // Row 4 is 12 Feb: 4 Mar, 26 Feb, 19 Feb, then 12 Feb. Yes takes the file's 50.05 and No
        // keeps the held 1.0.
        EXPECT_EQ(Value(4), fileWins == Answer::Yes ? 50.05 : 1.0);
        EXPECT_EQ(Value(1), 51.2);
        EXPECT_EQ(s.DatabaseName, "Held");  // a merge keeps the title
        // The merge marks memory as changed even though PutHeld(0) started it unchanged.
        EXPECT_EQ(s.FileChanged, 1);
    }
}

TEST_F(PriceImportTest, AmbiguousDatesAreAskedAboutAndMergeNeedsRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath("prices.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Date,Close\n03/04/2024,10\n10/04/2024,11\n");
    f.close();
    // Both dates fit day/month and month/day alike; Yes reads them day first, giving 3 and 10
    // April, so row 1, the newest, is 10 April.
    answers = {Answer::Yes};  // the day first
    bool mergeEnabled = true;
    Import(path, [&](ImportPreview* d) {
        mergeEnabled = d->Merge->isEnabled();
        Click(d->Replace);
    });
    // Nothing was put in memory, so there is nothing to merge with.
    EXPECT_FALSE(mergeEnabled);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("03/04/2024"), std::string::npos);
    EXPECT_EQ(s.RecordCount, 2);
    EXPECT_EQ(DateOf(1), Date::FromYmd(2024, 4, 10));
}

TEST_F(PriceImportTest, ThePreviewSaysWhichLinesWereSkippedAndWhy) {
    PutHeld(0);
    QString shown;
    Import(QUORVANE_TEST_DATA "/prices/garbage.csv", [&](ImportPreview* d) {
        shown = d->Summary->toPlainText();
        Click(d->Cancel);
    });
    // The count of skipped lines comes first, then each skipped line with its number and its
    // reason.
    EXPECT_TRUE(
        shown.contains("9 lines skipped\nline 3: blank line\nline 4: the price 'null' is no number\n"))
        << shown.toStdString();
    EXPECT_EQ(s.RecordCount, 2);
}

TEST_F(PriceImportTest, ThePreviewShowsTheFirstRowsAndTheColumnChosen) {
    QStringList headings, firstRow, columns;
    QString shown, current;
    int selected = -1;
    Import(QUORVANE_TEST_DATA "/prices/nasdaq_close_last.csv", [&](ImportPreview* d) {
        for (int c = 0; c < d->FirstRows->columnCount(); ++c) {
            headings << d->FirstRows->horizontalHeaderItem(c)->text();
            firstRow << d->FirstRows->item(0, c)->text();
            if (d->FirstRows->horizontalHeaderItem(c)->font().bold()) selected = c;
        }
        for (int i = 0; i < d->Column->count(); ++i) columns << d->Column->itemText(i);
        current = d->Column->currentText();
        shown = d->Summary->toPlainText();
        Click(d->Cancel);
    });
    // The chosen value column is marked by a bold heading, here index 1.
    EXPECT_EQ(headings, (QStringList{"Date", "Close/Last", "Volume", "Open", "High", "Low"}));
    // 01/19/2024 can only be month first, since 19 is no month; the dollar sign is dropped from
    // the value, so it shows as 73.23.
    EXPECT_EQ(firstRow, (QStringList{"01/19/2024", "$73.23", "55123456", "$72.10", "$73.50", "$71.90"}));
    // The date column is not offered as a value column.
    EXPECT_EQ(columns, (QStringList{"Close/Last", "Volume", "Open", "High", "Low"}));  // not the dates
    EXPECT_EQ(current, "Close/Last");
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(shown.startsWith("2024-01-05 to 2024-01-19: 3 weekly values of 'Close/Last'"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("2024-01-19  73.23"));
}

TEST_F(PriceImportTest, PickingAColumnReadsTheFileAgainAndIsRemembered) {
    const QString german = QUORVANE_TEST_DATA "/prices/german_broker.csv";
    QString before, after;
    bool replaceAfterVolume = true;
    Import(german, [&](ImportPreview* d) {
        before = d->Summary->toPlainText();
        Choose(d->Column, "Volumen");
        // A volume column is accepted as a value column and still enables Replace.
        replaceAfterVolume = d->Replace->isEnabled();
        Choose(d->Column, "Tief");
        after = d->Summary->toPlainText();
        Click(d->Replace);
    });
    EXPECT_TRUE(before.startsWith("2024-01-05 to 2024-01-15: 3 weekly values of 'Schlusskurs'"))
        << before.toStdString();
    EXPECT_TRUE(after.startsWith("2024-01-05 to 2024-01-15: 3 weekly values of 'Tief'"))
        << after.toStdString();
    EXPECT_TRUE(replaceAfterVolume);  // a volume may be chosen on purpose
    ASSERT_EQ(s.RecordCount, 3);
    // Choosing a column reads the file again, so the values are the lows: 1268.5 for the newest
    // week and 1249.0 for the oldest.
    EXPECT_EQ(Value(1), 1268.5);  // the low of 15 Jan
    EXPECT_EQ(Value(3), 1249.0);

    // The next file with these headings opens on the column picked.
    QString current;
    Import(german, [&](ImportPreview* d) {
        current = d->Column->currentText();
        Click(d->Cancel);
    });
    // The choice is remembered for files with the same headings; yahoo_daily.csv has other
    // headings and opens on its own default, Close.
    EXPECT_EQ(current, "Tief");
    // Other headings are not concerned.
    Import(QUORVANE_TEST_DATA "/prices/yahoo_daily.csv", [&](ImportPreview* d) {
        current = d->Column->currentText();
        Click(d->Cancel);
    });
    EXPECT_EQ(current, "Close");
}

TEST_F(PriceImportTest, ThePreviewEscapesControlCharactersAndRefusesAPipe) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hostile.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "Date,\x1b]0;x\x07"
        "Close\n2024-01-05,2\n2024-01-12,3\n");
    f.close();
    QString heading, item, shown;
    Import(path, [&](ImportPreview* d) {
        heading = d->FirstRows->horizontalHeaderItem(1)->text();
        item = d->Column->itemText(0);
        shown = d->Summary->toPlainText();
        Click(d->Cancel);
    });
    // The ESC and BEL bytes in the heading are shown as \x1B and \x07 escapes, both in the table
    // and in the column list.
    EXPECT_EQ(heading, "\\x1B]0;x\\x07Close");
    EXPECT_EQ(item, heading);
    EXPECT_FALSE(shown.contains(QChar(0x1b)));

    const QString fifo = dir.filePath("pipe.csv");
    // Opening a FIFO for reading would wait for a writer, so the import refuses the file with a
    // message naming the path instead of reading it.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    SetNextFileName(fifo);
    Click(Menu()->ImportPrices);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The file could not be read:\n" + fifo.toStdString() + "\nis a pipe (FIFO), not a price file");
}

}  // namespace
}  // namespace qv
