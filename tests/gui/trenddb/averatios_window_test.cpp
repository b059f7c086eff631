// The averages window as the user meets it from the trend menu: its figures, the period
// captions, the risk colour, its ways to the other trend windows and its printout.
#include "gui/trenddb/averatios_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <map>
#include <set>

#include "core/base/dates.h"
#include "core/trenddb/qrx_file.h"
#include "core/trenddb/trend_records.h"
#include "gui/platform/message_box.h"
#include "gui/trenddb/trend_graph_window.h"
#include "gui/trenddb/trenddb_windows.h"
#include "support/trend_window_fixture.h"

namespace qv {
namespace {

using namespace test;

class AveratiosWindowTest : public TrendWindowFixture {
protected:
    // Today is pinned before the base set-up runs and released only after the base tear-down. The
    // whole fixture therefore sees 17 Jan 1997, the date PutValues counts its weeks back from.
    void SetUp() override {
        SetTodayForTesting(Date::FromYmd(1997, 1, 17));
        TrendWindowFixture::SetUp();
    }
    void TearDown() override {
        TrendWindowFixture::TearDown();
        SetTodayForTesting(std::nullopt);
    }

    // Records newest first, dated a week apart back from 17 Jan 1997.
    void PutValues(const std::vector<double>& values, const std::string& title = "Sample Fund") {
        // Record 1 is the first value and carries 17 Jan 1997, record 2 is a week earlier, and so
        // on. The title is set after the records, and the window shows it in Label2.
        PutTrendRecords(s, WeeklyRecords(Date::FromYmd(1997, 1, 17), values));
        s.DatabaseName = title;
    }
    // Each pair is (year, earnings). The year goes in column 0 and the earnings in column 1. The
    // default factor of 10 is the one the captions read back as "Risk at 10 times Earnings".
    void PutEarnings(std::vector<std::pair<double, double>> rows, float factor = 10.0f) {
        for (size_t k = 0; k < rows.size(); ++k) {
            // Earnings rows are filled from index 1, so the first pair sits at (0, 1) and (1, 1),
            // and index 0 is left as it was.
            s.EarningsTable(0, static_cast<int>(k) + 1) = rows[k].first;
            s.EarningsTable(1, static_cast<int>(k) + 1) = rows[k].second;
        }
        s.EarningsCount = static_cast<int16_t>(rows.size());
        s.EarningsFactor = factor;
    }
    // "&View Averages and Ratios" of the trend menu.
    Averatios* Open() {
        // The window is opened the way the trend menu opens it. qobject_cast gives null if the
        // loaded window is not an Averatios, which the tests assert against.
        OpenAveratios(s, w);
        return qobject_cast<Averatios*>(w.Loaded(WindowId::Averages));
    }
    static std::map<QString, QString> Texts(const Averatios* a) {
        std::map<QString, QString> out;
        // Keys are object names, so two labels with the same name would collapse into one entry,
        // the later one winning.
        for (const QLabel* l : a->findChildren<QLabel*>()) out[l->objectName()] = l->text();
        return out;
    }
    static std::vector<QString> Figures(const Averatios* a) {
        std::vector<QString> out;
        // Only the figures are collected, in ValueLabels order, so a change to a period caption
        // does not change this list.
        for (const QLabel* l : a->ValueLabels()) out.push_back(l->text());
        return out;
    }
};

TEST_F(AveratiosWindowTest, FiveValuesGiveTheirAveragesHighsAndLows) {
    PutValues({10.0, 11.0, 12.0, 13.0, 14.0});
    Averatios* a = Open();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(w.Current(), a);
    EXPECT_EQ(w.TopLevel()->windowTitle(), "Quorvane");
    // With 10 to 14 newest first, 10.50 is the mean of the two newest, 11.50 of the four newest
    // and 12.00 of all five. 40.00% is (14-10)/10 and -28.57% is (10-14)/14. Periods longer than
    // five records show .00.
    const std::map<QString, QString> expected = {
        {"Label2", "Sample Fund"},
        {"Label11", "10.50 "},
        {"Label12", "11.50 "},
        {"Label13", ".00 "},
        {"Label14", ".00 "},
        {"Label15", ".00 "},
        {"Label35", ".00 "},
        {"Label29", ".00 "},
        {"Label53", "12.00 "},
        {"Label52", " 5 Weeks (All)"},
        {"Label16", "Need 8 Points "},
        {"Label41", "10.00  "},
        {"Label19", "14.00  "},
        {"Label20", "10.00  "},
        {"Label27", "40.00%"},
        {"Label37", "-28.57%"},
        {"Label38", ".00%"},
        {"Label42", " Annual Earnings "},
        {"Label43", ""},
        {"Label22", ""},
        {"Label49", ""},
        {"Label50", ""},
        {"Label4", " 2 Weeks"},
        {"Label28", " 104 Weeks"},
    };
    const auto texts = Texts(a);
    // at() throws on a missing label, so a renamed label fails the test instead of comparing
    // against an empty text.
    for (const auto& [label, text] : expected) EXPECT_EQ(texts.at(label), text) << label.toStdString();
    EXPECT_EQ(a->WeekPoints->text(), "Change to Data Values");
    EXPECT_TRUE(seen.empty());
    // A screen reader hears the figure with its caption.
    EXPECT_EQ(a->Label11->accessibleName(), "2 Weeks 10.50");
}

// Every line of the computation shows in the labels the window's map names, with its caption
// beside its figure for a screen reader.
TEST_F(AveratiosWindowTest, EveryRowShowsInItsLabels) {
    // WeekPoints is clicked before the independent computation, so RatiosByDataValues is already 1
    // when the expected rows are built. This makes their captions match the window's data-values
    // mode.
    PutValues({30.0, 25.0, 20.0, 22.0, 21.0, 24.0, 23.0, 26.0, 27.0});
    PutEarnings({{1996, 2.0}, {1995, 1.1}, {1994, 1.0}});
    Averatios* a = Open();
    Click(a->WeekPoints);
    const auto data = TrendDataFromState(s);
    ASSERT_TRUE(data) << data.error;
    const RatiosOutcome outcome =
        ComputeAveragesAndRatios(RatiosInputFromData(*data.value, s.CurrencySymbol, s.RatiosByDataValues));
    ASSERT_TRUE(outcome.computed);
    for (const RatiosRow& row : outcome.rows) {
        const QLabel* caption = a->LineLabel(row.line, RatiosPart::Caption);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text().toStdString(), row.caption);
        // The difference heading has a caption and no figure, so only its caption is checked.
        if (row.line == RatiosLine::DifferenceHeading) continue;
        const QLabel* value = a->LineLabel(row.line, RatiosPart::Value);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text().toStdString(), row.value) << row.caption;
    }
    EXPECT_EQ(a->Label2->text(), "Sample Fund");
    EXPECT_EQ(a->Label52->text(), " 9 Values (All)");
    // With a newest value of 30 and 1996 earnings of 2.00, the target is 10 × 2 = 20. The risk is
    // (20-30)/30 = -33.33%.
    EXPECT_EQ(a->Label17->accessibleName(), "Risk at 10 times Earnings -33.33%");
}

// Each caption and each figure has a label of its own, the heading's figure none.
TEST_F(AveratiosWindowTest, EachLineHasItsOwnLabels) {
    Averatios* a = Open();
    // The title label seeds the set and the count, so a line label that reused Label2 would also
    // make the two sizes differ.
    std::set<const QLabel*> labels{a->Label2};
    size_t texts = 1;
    for (int i = 0; i < kRatiosLines; ++i) {
        const auto line = static_cast<RatiosLine>(i);
        for (RatiosPart part : {RatiosPart::Caption, RatiosPart::Value}) {
            const QLabel* l = a->LineLabel(line, part);
            if (line == RatiosLine::DifferenceHeading && part == RatiosPart::Value) {
                EXPECT_EQ(l, nullptr);
                continue;
            }
            ASSERT_NE(l, nullptr) << i;
            labels.insert(l);
            ++texts;
        }
    }
    // Equal sizes mean no label serves two lines or two parts.
    EXPECT_EQ(labels.size(), texts);
    EXPECT_EQ(a->LineLabel(RatiosLine::Risk, RatiosPart::Caption), a->Label10);
    EXPECT_EQ(a->LineLabel(RatiosLine::Risk, RatiosPart::Value), a->Label17);
}

TEST_F(AveratiosWindowTest, OneRecordChangesOnlyTheTitleAndTheCount) {
    PutValues({10.0, 11.0, 12.0, 13.0, 14.0});
    Averatios* a = Open();
    const auto before = Texts(a);
    Click(a->ExitBut);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::TrendMenu));

    // The state is reset before the single record is put, so no earlier record stays beyond record
    // 1.
    InitTrendData(s);
    PutValues({99.0}, "Other Fund");
    // Exit hides the window rather than unloading it, so Open returns the same pointer.
    ASSERT_EQ(Open(), a);  // the same window, kept while hidden
    auto after = Texts(a);
    EXPECT_EQ(after.at("Label2"), "Other Fund");
    // The count caption always follows the records; every figure stays.
    EXPECT_EQ(after.at("Label52"), " 1 Weeks (All)");
    // The two expected changes are copied back from before, so the map comparison checks that
    // every other label kept its five-record text.
    after["Label2"] = before.at("Label2");
    after["Label52"] = before.at("Label52");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(seen.empty());
}

TEST_F(AveratiosWindowTest, RiskBelowTheFactorIsRedAndRecoversItsColour) {
    struct Case {
        double last;
        const char *risk, *caption, *target, *priceEarnings;
        bool red;
    };
    // Target = factor 10 × 1996 earnings 2.00 = 20. A last value of 30 gives (20-30)/30 = -33.33%
    // and a P/E of 15. A last value of 15 gives 33.33% and 7.5. A last value of 20 gives .00% and
    // 10. Only the negative case is red, and it runs first, so the later black cases check that
    // the colour comes back on the reused window.
    const Case cases[] = {
        {30.0, "-33.33%", " Could Drop to:", "20.00  ", "15.00  ", true},
        {15.0, "33.33%", " Could Rise to:", "20.00  ", "7.50  ", false},
        {20.0, ".00%", " Could Remain at:", "20.00  ", "10.00  ", false},
    };
    for (const Case& c : cases) {
        // Each case starts from a cleared state, so the earlier case's records do not mix with the
        // next three values.
        InitTrendData(s);
        PutValues({c.last, 25.0, 20.0});
        PutEarnings({{1996, 2.0}, {1995, 1.1}});
        Averatios* a = Open();
        SCOPED_TRACE(c.risk);
        EXPECT_EQ(a->Label17->text(), c.risk);
        EXPECT_EQ(a->Label17->palette().color(QPalette::WindowText),
                  c.red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        EXPECT_EQ(a->Label49->text(), c.caption);
        EXPECT_EQ(a->Label50->text(), c.target);
        EXPECT_EQ(a->Label22->text(), c.priceEarnings);
        EXPECT_EQ(a->Label10->text(), " Risk at 10 times Earnings");
        EXPECT_EQ(a->Label42->text(), " Annual Earnings 1996");
        EXPECT_EQ(a->Label43->text(), "$2.00  ");
        EXPECT_EQ(a->Label23->text(), " Change 1995 - 1996");
        // (2.00 - 1.10) / 1.10 = 81.82%, the change from 1995 to 1996 earnings.
        EXPECT_EQ(a->Label24->text(), "81.82%");
        // Leaving hides the window, so the next case's Open recomputes on the same labels whose
        // colour must change back.
        Click(a->ExitBut);
    }
}

TEST_F(AveratiosWindowTest, WeekPointsRelabelsThePeriodsOnly) {
    std::vector<double> values;
    // Twenty-five values cycling through 10 to 16 fill every period up to 26 and leave the 52 and
    // 104 periods short.
    for (int i = 0; i < 25; ++i) values.push_back(10.0 + i % 7);
    PutValues(values);
    Averatios* a = Open();
    const auto figures = Figures(a);

    Click(a->WeekPoints);
    EXPECT_EQ(s.RatiosByDataValues, 1);
    EXPECT_EQ(a->WeekPoints->text(), "Change to Weeks");
    const std::pair<QLabel*, const char*> byValues[] = {
        {a->Label4, " 2 Data values"},    {a->Label5, " 4 Data values"},    {a->Label6, " 6 Data values"},
        {a->Label7, " 8 Data values"},    {a->Label8, " 26 Data values"},   {a->Label34, " 52 Data values"},
        {a->Label28, " 104 Data values"}, {a->Label52, " 25 Values (All)"},
    };
    for (const auto& [label, text] : byValues) EXPECT_EQ(label->text(), text);
    // The toggle changes only the unit in the captions; the same records feed every figure, so the
    // figures are unchanged.
    EXPECT_EQ(Figures(a), figures);

    Click(a->WeekPoints);
    EXPECT_EQ(s.RatiosByDataValues, 0);
    EXPECT_EQ(a->Label8->text(), " 26 Weeks");
    EXPECT_EQ(a->Label52->text(), " 25 Weeks (All)");
    EXPECT_EQ(Figures(a), figures);
}

TEST_F(AveratiosWindowTest, TextInTheDataStopsWithTheValueNamed) {
    PutValues({10.0, 11.0, 12.0});
    // Row 2 of the work table holds the values, so this puts text in record 2's value.
    s.WorkTable(2, 2) = std::string("12,5");  // only a file brings text here
    const Message error{"Check data values for this error: 12,5", "Data Error", Buttons::Ok, Icon::None};
    // The first opening computes as the window loads and once more after it.
    Averatios* a = Open();
    // The first opening reports the same error twice, once as it loads and once after.
    EXPECT_EQ(seen, (std::vector<Message>{error, error}));
    EXPECT_EQ(a->Label2->text(), "Sample Fund");
    EXPECT_EQ(a->Label11->text(), "");
    // Opened again while it is loaded: computed once.
    Click(a->ExitBut);
    seen.clear();
    EXPECT_EQ(Open(), a);
    EXPECT_EQ(seen, (std::vector<Message>{error}));
}

TEST_F(AveratiosWindowTest, ClearingEmptiesTheFiguresButKeepsCaptions) {
    PutValues({30.0, 25.0, 20.0});
    PutEarnings({{1996, 2.0}});
    Averatios* a = Open();
    // The record count is zeroed first, so the count caption after clearing reads " 0 Weeks
    // (All)".
    s.RecordCount = 0;
    ClearAveratiosDisplay(w);
    // Figures are reset to .00 with padding that differs between labels, while captions and the
    // title keep their text.
    EXPECT_EQ(a->Label11->text(), ".00 ");
    EXPECT_EQ(a->Label41->text(), ".00   ");
    EXPECT_EQ(a->Label43->text(), "$.00   ");
    EXPECT_EQ(a->Label52->text(), " 0 Weeks (All)");
    EXPECT_EQ(a->Label16->text(), " ");
    EXPECT_EQ(a->Label49->text(), "");
    EXPECT_EQ(a->Label10->text(), " Risk at 10 times Earnings");
    EXPECT_EQ(a->Label2->text(), "Sample Fund");
}

TEST_F(AveratiosWindowTest, HiddenWhileTheChartIsShownAndNotRecomputedOnReturn) {
    PutValues({10.0, 11.0, 12.0, 13.0, 14.0});
    Averatios* a = Open();
    Click(a->WeekPoints);
    Click(a->Graphshow);
    // TrendGraphCaller 1 records that the averages window opened the chart; the chart's exit sets
    // it back to 0.
    EXPECT_EQ(s.TrendGraphCaller, 1);
    auto* chart = qobject_cast<TrendGraph*>(w.Current());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(w.Loaded(WindowId::Averages), a);

    // A value is changed while the chart is shown. Label11 still reading 10.50 afterwards proves
    // the return did not recompute. The checked toggle and the data-values caption prove the mode
    // was kept too.
    s.WorkTable(2, 1) = 50.0;  // changed behind its back: the chart's exit does not recompute
    Click(chart->ExitBut);
    EXPECT_EQ(w.Current(), a);
    EXPECT_EQ(w.Loaded(WindowId::TrendGraph), nullptr);
    EXPECT_EQ(s.TrendGraphCaller, 0);
    EXPECT_EQ(a->Label11->text(), "10.50 ");
    EXPECT_TRUE(a->WeekPoints->isChecked());
    EXPECT_EQ(a->Label4->text(), " 2 Data values");

    // The sheet is shown while the averages window stays loaded for a later return.
    Click(a->ShowSheet);
    EXPECT_EQ(w.Current(), w.Loaded(WindowId::TrendEntry));
    EXPECT_EQ(w.Loaded(WindowId::Averages), a);
}

TEST_F(AveratiosWindowTest, NoChartWithoutRecords) {
    PutValues({10.0, 11.0, 12.0});
    Averatios* a = Open();
    // The records are still in the table; only the count is zeroed, and that alone refuses the
    // chart.
    s.RecordCount = 0;
    Click(a->Graphshow);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(
        seen[0].text,
        "No Data to work with. Go to Add and Edit Database and create a file or Open a File from Disk - "
        "Sample.QRX");
    EXPECT_EQ(seen[0].title, "Advisory");
    EXPECT_EQ(w.Current(), a);
    EXPECT_EQ(w.Loaded(WindowId::TrendGraph), nullptr);
}

// The colour of the page where a point of the window went.
QColor PagePixel(const QImage& page, double dpi, QPointF windowPixel) {
    // The printer's margins: 0.25 inch left, 0.3 inch top; the window spans the printable width.
    const double left = 0.25 * dpi, top = 0.3 * dpi, width = page.width() - 0.35 * dpi;
    // The window's width maps onto the printable width. At 72 dpi the left margin is 18 px and the
    // top 21.6 px, and a window point is scaled by the same factor in both axes.
    const double scale = width / Tw(9480);
    // Truncating the coordinates picks the pixel that contains the mapped point.
    return page.pixelColor(static_cast<int>(left + windowPixel.x() * scale),
                           static_cast<int>(top + windowPixel.y() * scale));
}

TEST_F(AveratiosWindowTest, PrintoutIsWhiteAndCyanAndLeavesTheWindowAsItWas) {
    // The folder is removed first, so a PDF left over from an earlier run cannot satisfy the count
    // of exactly one.
    const QString documents = qEnvironmentVariable("QUORVANE_DOCUMENTS_DIR") + "/Quorvane";
    QDir(documents).removeRecursively();
    PutValues({10.0, 11.0, 12.0, 13.0, 14.0});
    Averatios* a = Open();
    auto colours = [a] {
        std::vector<QColor> c{a->palette().color(QPalette::Window)};
        for (QLabel* l : a->ValueLabels()) c.push_back(l->palette().color(QPalette::Window));
        return c;
    };
    const auto before = colours();
    EXPECT_EQ(before[0], QColor(0, 0, 255));
    EXPECT_EQ(before[1], QColor(255, 255, 255));

    // Answering No leaves the question as the only message and creates no folder.
    answers = {Answer::No};
    Click(a->Print1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Message{"Continue with Printout.", "Printer", Buttons::YesNo, Icon::None}));
    EXPECT_FALSE(QDir(documents).exists());

    answers = {Answer::Yes};
    Click(a->Print1);
    // A Yes run adds two more messages, and the third names the saved report.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[2].text.starts_with("The report was saved as ")) << seen[2].text;
    // The window's colours and every figure's background are compared with those taken before
    // printing. Equality means the printout's white and cyan are undone on the window.
    EXPECT_EQ(colours(), before);
    const QStringList pdfs = QDir(documents).entryList({"averages-*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString pdf = QDir(documents).filePath(pdfs[0]);

    // Rendering needs an external rasteriser, so its absence skips the pixel and text checks
    // rather than failing them.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir out;
    // At 72 dpi the PNG has the same scale PagePixel assumes, and -singlefile names the output
    // page.png.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, out.filePath("page")}),
              0);
    const QImage page(out.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // Window background white, a figure cyan, a caption cyan, as the printout colours them.
    EXPECT_EQ(PagePixel(page, 72, {Tw(4500), Tw(600)}), QColor(255, 255, 255));
    EXPECT_EQ(PagePixel(page, 72, {Tw(2130 + 300), Tw(800 + 140)}), QColor(0, 255, 255));
    EXPECT_EQ(PagePixel(page, 72, {Tw(4980 + 2000), Tw(800 + 140)}), QColor(0, 255, 255));
    // Text extraction is optional; without the tool the test ends after the pixel checks.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) return;
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* figure :
         {"Sample Fund", "10.50", "11.50", "12.00", "Need 8 Points", "40.00%", "-28.57%"})
        EXPECT_TRUE(printed.contains(figure)) << figure;
}

TEST_F(AveratiosWindowTest, NothingToPrintWithoutRecords) {
    PutValues({10.0, 11.0, 12.0});
    Averatios* a = Open();
    s.RecordCount = 0;
    Click(a->Print1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Message{"No Data to Print", "Advisory", Buttons::Ok, Icon::None}));
}

}  // namespace
}  // namespace qv
