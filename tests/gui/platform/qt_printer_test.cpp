/*
 * Checks the Qt printer end to end: font lookup, the lines-per-page setup, and capital reports
 * written to PDF files. The PDFs are read back through the external pdftotext tool. The helpers
 * turn a PDF into pages, into whitespace-collapsed lines, and into the right edge of each word.
 * With these the tests check the text, the column alignment, the page breaks and the totals. Tests
 * that need pdftotext skip when it cannot be found. Other tests cover the output path under the
 * documents folder, declining, and a file that cannot be written.
 */
#include "gui/platform/qt_printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "core/base/app_state.h"
#include "core/capital/capital_report.h"
#include "support/gui_fixture.h"
#include "support/test_data.h"

using namespace qv;

namespace {

// A capital requirement result of n years, printed in the font of choice 3.
AppState CapitalState(int years) {
    // This is the shared test state with only the printer font choice changed.
    AppState s = test::CapitalState(years);
    s.PrinterFontChoice = 3;
    return s;
}

Asker Yes(std::vector<Message>* asked = nullptr) {
    return [asked](const Message& m) {
        if (asked) asked->push_back(m);
        // Answers Yes to Yes/No questions and Ok to anything else. When given a vector, it records
        // every message in the order it was asked, so a test can inspect the dialogue afterwards.
        return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    };
}

// The pages of a PDF as pdftotext lays them out.
QStringList PdfPages(const QString& path) {
    QProcess p;
    // -layout keeps the horizontal spacing of the columns, and "-" sends the text to standard
    // output with a form feed between pages.
    p.start("pdftotext", {"-layout", path, "-"});
    // A timeout after 30 seconds or a nonzero exit gives an empty list, which then fails the
    // page-count assertions.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    // A form feed after the last page leaves an empty last piece. Dropping it makes the list size
    // equal the page count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QStringList TrimmedLines(const QString& page) {
    QStringList out;
    for (const QString& line : page.split('\n'))
        if (!line.trimmed().isEmpty()) out << line.simplified();
    return out;
}

// The right edge (in points) of each word of a PDF, as pdftotext finds it.
QHash<QString, double> WordRightEdges(const QString& path) {
    QProcess p;
    // -bbox writes an HTML page in which every word carries its bounding box in points.
    p.start("pdftotext", {"-bbox", path, "-"});
    QHash<QString, double> edges;
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return edges;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Captures xMax and the word text. Only &amp; is unescaped afterwards.
    static const QRegularExpression word(
        R"re(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = word.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        // A word that occurs more than once keeps the edge of its last occurrence, because later
        // matches overwrite earlier ones.
        edges[m.captured(2).replace("&amp;", "&")] = m.captured(1).toDouble();
    }
    return edges;
}

bool HavePdfToText() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

}  // namespace

TEST(QtPrinter, CourierNewIsFoundAndMeasured) {
    QFont f = QtPrinter::QtFont({"Courier New", 12, true});
    EXPECT_TRUE(QFontInfo(f).fixedPitch());
    EXPECT_TRUE(QFontInfo(f).bold());

    QTemporaryDir dir;
    auto printer = QtPrinter::ToPdf(dir.filePath("m.pdf"));
    AppState s;
    s.PrinterFontChoice = 3;
    s.LinesPerPage = 0;
    // LinesPerPage was zeroed, so any value in range below must have been computed by SetupPrinter
    // from the page and the chosen font.
    SetupPrinter(*printer, s);
    // 12 point lines come to about 15840 / 272 - 8.
    EXPECT_GE(s.LinesPerPage, 45);
    EXPECT_LE(s.LinesPerPage, 58);
    printer->EndDoc();
}

TEST(QtPrinter, ACapitalReportReadsBackFromThePdf) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("capital.pdf");
    auto printer = QtPrinter::ToPdf(path);
    AppState s = CapitalState(3);
    // Yes() confirms the report's question, so the report runs through to the PDF.
    ASSERT_EQ(PrintCapitalReport(s, *printer, Yes()), ReportStatus::Printed);
    ASSERT_TRUE(QFileInfo::exists(path));

    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = TrimmedLines(pages[0]);
    const QStringList expected{
        "Amount of Annual Investment Required",
        "Amount of Capital I want on Retirement. $100,000.00",
        "Annual Interest/Growth Rate(%). 20.00%",
        "At the end of how many Years. 3",
        "Year Annual Investment Interest/Growth Current Value",
        QString(72, '_'),
        "1 176.56 35.31 211.87",
        "2 176.56 70.62 423.75",
        "3 176.56 105.94 635.62",
        QString(72, '_'),
        "Total: $4,414.02 $95,585.98 $100,000.00",
    };
    // Three years fit on one page, and the page ends with the Total line and no page number.
    EXPECT_EQ(lines, expected);

    // Columns line up on paper: the right ends of the money fields stand under the heading's words.
    const auto right = WordRightEdges(path);
    ASSERT_TRUE(right.contains("Value") && right.contains("635.62") && right.contains("$100,000.00"));
    // Within half a point, the money fields are right-aligned under the last word of their
    // headings.
    EXPECT_NEAR(right["635.62"], right["Value"], 0.5);
    EXPECT_NEAR(right["$100,000.00"], right["Value"], 0.5);
    EXPECT_NEAR(right["$95,585.98"], right["Interest/Growth"], 0.5);
}

TEST(QtPrinter, WideFiguresWidenTheirColumnsOnPaper) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    AppState s = CapitalState(3);
    // Each wide figure is written twice. The expectations below find them on the year 2 line and
    // on the Total line.
    s.WorkTable(2, 2) = s.WorkTable(2, 4) = Currency::Units(99999999999);
    // The largest raw amount prints as 922,337,203,685,477.58 below, so formatting it must not
    // overflow.
    s.WorkTable(3, 2) = s.WorkTable(3, 4) = Currency::FromRaw(INT64_MAX);
    s.WorkTable(4, 2) = s.WorkTable(4, 4) = Currency::Units(900000000000000);
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.pdf");
    auto printer = QtPrinter::ToPdf(path);
    ASSERT_EQ(PrintCapitalReport(s, *printer, Yes()), ReportStatus::Printed);

    const QStringList pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = TrimmedLines(pages[0]);
    // On failure, all the read-back lines are printed to show what came out.
    EXPECT_TRUE(lines.contains("2 99,999,999,999.00 922,337,203,685,477.58 900,000,000,000,000.00"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Total: $99,999,999,999.00 $922,337,203,685,477.58 $900,000,000,000,000.00"));
    EXPECT_TRUE(lines.contains("Year Annual Investment Interest/Growth Current Value"));

    // The widened columns, their headings and the other rows moved right together.
    const auto right = WordRightEdges(path);
    for (const char* word : {"Value", "635.62", "900,000,000,000,000.00", "$900,000,000,000,000.00"})
        ASSERT_TRUE(right.contains(word)) << word;
    EXPECT_NEAR(right["900,000,000,000,000.00"], right["Value"], 0.5);
    EXPECT_NEAR(right["635.62"], right["Value"], 0.5);
    EXPECT_NEAR(right["$900,000,000,000,000.00"], right["Value"], 0.5);
    EXPECT_NEAR(right["922,337,203,685,477.58"], right["Interest/Growth"], 0.5);
    // 105.94 comes from a year the test left unchanged, so it shows that the untouched rows moved
    // with the widened column.
    EXPECT_NEAR(right["105.94"], right["Interest/Growth"], 0.5);
    EXPECT_NEAR(right["99,999,999,999.00"], right["Investment"], 0.5);
}

TEST(QtPrinter, LongReportsBreakIntoNumberedPages) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath("long.pdf");
    auto printer = QtPrinter::ToPdf(path);
    AppState s = CapitalState(100);
    ASSERT_EQ(PrintCapitalReport(s, *printer, Yes()), ReportStatus::Printed);
    const QStringList pages = PdfPages(path);
    // A hundred years cannot fit on one page.
    ASSERT_GE(pages.size(), 2);
    // Every page but the last ends with its own number, and every page after the first starts with
    // the repeated heading line.
    for (int i = 0; i + 1 < pages.size(); ++i) {
        EXPECT_EQ(TrimmedLines(pages[i]).last(), QString("Page %1").arg(i + 1)) << i;
        if (i > 0) {
            EXPECT_EQ(TrimmedLines(pages[i]).first(), "Year Annual Investment Interest/Growth Current Value")
                << i;
        }
    }
    // The last page ends with the totals rather than a page number.
    EXPECT_TRUE(TrimmedLines(pages.last()).last().startsWith("Total:"));
    // Every year row is printed once, none lost at a page end.
    int rows = 0;
    for (const QString& page : pages)
        for (const QString& line : TrimmedLines(page))
            if (QRegularExpression("^\\d+ 176\\.56 ").match(line).hasMatch()) ++rows;
    EXPECT_EQ(rows, 100);
}

TEST(QtPrinter, WithoutAPrinterReportsGoToTheDocumentsFolder) {
    const QString docs = qEnvironmentVariable("QUORVANE_DOCUMENTS_DIR");
    // The test depends on this variable naming the documents folder.
    ASSERT_FALSE(docs.isEmpty());
    auto printer = QtPrinter::ForReport("capital");
    const QString path = printer->PdfPath();
    // Expected form: <documents>/Quorvane/capital-<8 digits>-<6 digits>, an optional -<n>, then
    // .pdf.
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(docs) +
                                   "/Quorvane/capital-\\d{8}-\\d{6}(-\\d+)?\\.pdf$")
                    .match(path)
                    .hasMatch())
        << path.toStdString();

    // Nothing is written when the user answers No.
    AppState s = CapitalState(2);
    auto no = [](const Message&) { return Answer::No; };
    EXPECT_EQ(PrintCapitalReport(s, *printer, no), ReportStatus::Declined);
    // Declining leaves no file behind, so the PDF is created only after the user confirms.
    EXPECT_FALSE(QFileInfo::exists(path));

    EXPECT_EQ(PrintCapitalReport(s, *printer, Yes()), ReportStatus::Printed);
    EXPECT_TRUE(QFileInfo::exists(path));
    // The next printout in the same second gets a name of its own.
    EXPECT_NE(QtPrinter::ForReport("capital")->PdfPath(), path);
}

TEST(QtPrinter, AFileThatCannotBeWrittenEndsTheReportWithAMessage) {
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    // A path under a regular file cannot be created, so writing the PDF fails.
    auto printer = QtPrinter::ToPdf(notAFolder.fileName() + "/report.pdf");
    AppState s = CapitalState(2);
    std::vector<Message> asked;
    EXPECT_EQ(PrintCapitalReport(s, *printer, Yes(&asked)), ReportStatus::Failed);
    // The first message is the report's Yes/No question. The second is the failure notice, titled
    // "Printer".
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, "Printer");
    EXPECT_NE(asked[1].text.find("cannot"), std::string::npos);
}
