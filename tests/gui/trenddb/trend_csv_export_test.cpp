// Ctrl+E in the trend entry window writes the records, in the averages window its lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "core/base/csv.h"
#include "core/base/result_csv.h"
#include "gui/platform/file_dialog.h"
#include "gui/trenddb/averatios_window.h"
#include "gui/trenddb/dbase_window.h"
#include "gui/trenddb/trend_menu_window.h"
#include "support/trend_window_fixture.h"

namespace qv {
namespace {

using namespace test;

// Each test gets its own QTemporaryDir, so every export writes to a fresh folder that is removed
// with the fixture.
class TrendCsvExport : public TrendWindowFixture {
protected:
    // The dialog's answer is set before the key press so the export writes to `path` without
    // stopping. Ctrl+E is sent to whichever widget holds focus after `setFocus`, as a user's key
    // press would be. If the file cannot be opened, the failure is recorded and an empty table is
    // parsed.
    CsvTable Export(QWidget* window, const char* name) {
        const QString path = dir.filePath(name);
        SetNextFileName(path);
        window->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return ReadCsv(f.readAll().toStdString());
    }
    // A row past the end gives an empty vector, so comparing a whole row fails as a plain mismatch
    // and does not read outside `rows`.
    static std::vector<std::string> Fields(const CsvTable& t, size_t row) {
        return row < t.rows.size() ? t.rows[row].fields : std::vector<std::string>{};
    }
    QTemporaryDir dir;
};

// Three weekly records give a header and three data rows, four in all. The first value given,
// 12.5, is the newest and comes first after the header; 12 is the oldest and comes last.
TEST_F(TrendCsvExport, TheEntryWindowWritesTheRecordsNewestFirst) {
    PutTrendRecords(s, WeeklyRecords(Date::FromYmd(1997, 1, 17), {12.5, 12.25, 12}));
    Click(qobject_cast<Trendmenu*>(w.Current())->OpenDbase);
    auto* d = qobject_cast<Dbase*>(w.Loaded(WindowId::TrendEntry));
    ASSERT_NE(d, nullptr);
    const CsvTable t = Export(d->Grid8, "records.csv");
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(Fields(t, 0), (std::vector<std::string>{"Record", "Date", "Value"}));
    EXPECT_EQ(Fields(t, 1)[2], "12.5");
    EXPECT_EQ(Fields(t, 3)[2], "12");
    // The newest row's date must sort after the oldest one's, compared as text.
    EXPECT_LT(Fields(t, 3)[1], Fields(t, 1)[1]);  // ISO dates sort as text
    // A right click on the records offers the export, the preview of the record list, Undo and Redo.
    QStringList offered;
    for (const QAction* a : d->Grid8->actions()) offered << a->objectName();
    EXPECT_EQ(offered, (QStringList{"ExportCsv", "PrintPreview", "Undo", "Redo"}));
}

// The first value given is the newest, so the four newest records hold 10, 11, 12 and 13, and
// their average is 46 / 4 = 11.5.
TEST_F(TrendCsvExport, TheAveragesWindowWritesItsLinesAsShownAndTheirFigures) {
    PutTrendRecords(s, WeeklyRecords(Date::FromYmd(1997, 1, 17), {10.0, 11.0, 12.0, 13.0, 14.0}));
    OpenAveratios(s, w);
    auto* a = qobject_cast<Averatios*>(w.Loaded(WindowId::Averages));
    ASSERT_NE(a, nullptr);
    const CsvTable t = Export(a, "averages.csv");
    ASSERT_GT(t.rows.size(), 10u);
    EXPECT_EQ(Fields(t, 0), (std::vector<std::string>{"Caption", "Shown", "Value"}));
    // The four-week line: the window's caption and figure, and the average itself.
    bool found = false;
    for (const CsvRow& row : t.rows) {
        // Rows are matched by the window's caption, flattened to one line as the export writes it;
        // rows without exactly three fields are skipped.
        if (row.fields.size() != 3 || row.fields[0] != OneLine(a->Label5->text().toStdString())) continue;
        found = true;
        EXPECT_EQ(row.fields[1], OneLine(a->Label12->text().toStdString()));
        EXPECT_EQ(row.fields[2], "11.5");
    }
    EXPECT_TRUE(found);
}

// A single record is too few for any average, so Ctrl+E only shows a message. `seen` is cleared
// first so that only messages from the key press are compared.
TEST_F(TrendCsvExport, AveragesOfTooFewRecordsAreNotExported) {
    PutTrendRecords(s, WeeklyRecords(Date::FromYmd(1997, 1, 17), {10.0}));
    OpenAveratios(s, w);
    auto* a = qobject_cast<Averatios*>(w.Loaded(WindowId::Averages));
    ASSERT_NE(a, nullptr);
    seen.clear();
    a->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"There are no results to export yet."}));
}

}  // namespace
}  // namespace qv
