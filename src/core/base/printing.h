// The printer as the reports see it: print statements made of items, each item optionally
// preceded by a tab to a character column, a statement ending the line unless it is continued.
// PrintDevice keeps the position and the page number; a back end only draws text on the
// current line, feeds lines and starts pages. TextPrinter keeps the pages as lines (tests, the
// command line); the Qt back end is in platform/qt_printer.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/cell.h"
#include "core/base/messages.h"

namespace qv {

// The printer failed (none installed, off line, the file cannot be written).
struct PrinterError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct PrinterFont {
    std::string name;
    double size = 10;  // points
    bool bold = false;
    friend bool operator==(const PrinterFont&, const PrinterFont&) = default;
};

class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    // Moves to column n (from 1) of the current line, or of the next line when already past it.
    void Tab(int column);
    // Writes text at the current position; embedded line breaks start new lines at column 1.
    void Text(const std::string& text);
    // A number item: a blank (or "-") for the sign, the digits, and a trailing blank.
    void Number(int64_t value);
    // Ends the print statement (and the line); alone it prints an empty line.
    void EndLine();

    void SetFont(const PrinterFont& font);
    const PrinterFont& Font() const { return font_; }
    // Height in twips of a text in the current font.
    double TextHeight(const std::string& text) { return MeasureTextHeight(text); }
    // Ends the page; the next output starts the next one. The number rises at once.
    void NewPage();
    // Ends the job; a page break just before it adds no blank page.
    void EndDoc();
    int Page() const { return page_; }
    // The column the next text would start at (1 at the start of a line).
    double Column() const { return column_; }
    // Abandons a job after a failure; never throws.
    virtual void Abort() noexcept {}

protected:
    explicit PrintDevice(PrinterFont standardFont) : font_(std::move(standardFont)) {}

    // Open the job with its first page / start the next page / finish the job.
    virtual void BeginJob() = 0;
    virtual void BeginPage() = 0;
    virtual void FinishJob() = 0;
    // Draw text on the current line starting at a (1-based) column.
    virtual void DrawText(double column, const std::string& text) = 0;
    // Width of a text in columns of the current font.
    virtual double TextColumns(const std::string& text) = 0;
    // Move to the start of the next line.
    virtual void LineFeed() = 0;
    virtual void ApplyFont(const PrinterFont& font) = 0;
    virtual double MeasureTextHeight(const std::string& text) = 0;
    // For a back end that runs out of paper height and starts a page of its own accord.
    void CountOverflowPage() { ++page_; }

private:
    void EnsurePage();

    PrinterFont font_;
    double column_ = 1;
    int page_ = 1;
    bool jobOpen_ = false;
    bool pagePending_ = false;
};

// Keeps every page as lines of text: columns are characters, blanks fill the tabs.
class TextPrinter : public PrintDevice {
public:
    // The height "abc" measures in twips, whatever the font (240 is 12 point lines).
    explicit TextPrinter(double textHeightTwips = 240);

    void SetTextHeightTwips(double twips) { textHeight_ = twips; }
    // Each page's lines; a line that was started but holds nothing is left out.
    std::vector<std::vector<std::string>> Pages() const;
    // All pages: each line ended by a line feed, pages separated by a form feed.
    std::string PlainText() const;
    bool JobEnded() const { return ended_; }

protected:
    void BeginJob() override;
    void BeginPage() override;
    void FinishJob() override;
    void DrawText(double column, const std::string& text) override;
    double TextColumns(const std::string& text) override;
    void LineFeed() override;
    void ApplyFont(const PrinterFont&) override {}
    double MeasureTextHeight(const std::string&) override { return textHeight_; }

private:
    double textHeight_;
    std::vector<std::vector<std::u32string>> pages_;
    bool ended_ = false;
};

// --- The frame every report shares ---

// One item of a print statement: tab column (0 = none) and text. With a width the text is a
// field right-aligned to the end of that width; a longer text is never cut: it takes the blanks
// on its left (one blank stays after what the line already holds) and, when they are too few,
// moves itself and the rest of the statement to the right.
struct PrintItem {
    int tab = 0;
    std::string text;
    int width = 0;
};
enum class Then { EndLine, Continue };
void Print(PrintDevice& printer, std::initializer_list<PrintItem> items, Then then = Then::EndLine);
void PrintEmptyLines(PrintDevice& printer, int count);

// 15840 twips (11 inches) over the text height, less the reserve, to the nearest (halves to
// even); a figure below 1 counts as 1. Throws RuntimeError when the height gives no figure.
int16_t LinesPerPageFor(double textHeightTwips, int reserve);
// The printer font of a font choice: 1, 2, 3 are Courier New bold 10, 11, 12 point; 0 (or a
// value outside 0..3 from a damaged settings file) keeps the printer's standard font.
bool FontForChoice(int16_t choice, PrinterFont& font);
// An empty line, the chosen font, LinesPerPage measured again; a failure skips the rest.
void SetupPrinter(PrintDevice& printer, AppState& state);
void EndPrintout(PrintDevice& printer);
// A report's opening: SetupPrinter, an empty line, the title at its column, two empty lines.
void StartReport(PrintDevice& printer, AppState& state, int titleColumn, const std::string& title);
// Whether a report's line counter has reached the end of a page.
bool PageIsFull(int counter, int16_t linesPerPage);
// Two empty lines, "Page" and the page number at column 40, a new page, SetupPrinter.
void PrintPageLineAndBreak(PrintDevice& printer, AppState& state);

// The page-break rule of the calculator reports, run after each table row: the counter rises
// by 1; on a full page the "Page" line and a new page with the page head (three empty lines,
// the column heading and the rule at column 2, an empty line), and the counter starts at 6.
void CountRowAndBreak(PrintDevice& printer, AppState& state, int& counter, const std::string& heading,
                      const std::string& rule);

// Appends a field of `width` characters to a line of text, right-aligned as RightJustify does;
// a longer text is never cut, it takes the blanks on its left and moves on to the right when
// they are too few, one blank always staying between it and what the line held before.
void AppendField(std::string& line, const std::string& text, int width);

// A result cell through a display mask (FormatCell); a text that is no date is read as a number
// as far as it goes, as ReadNumber reads one.
std::string FormatReportCell(const Cell& cell, const std::string& mask);

// A column of a report table: its tab column and the width its figures are right-aligned to.
struct TableColumn {
    int tab = 0;
    int width = 0;
};

// A table of the calculator reports, paged by the rule of CountRowAndBreak: the heading and rule
// at column 2, an empty line, the lead rows (not counted), the rows, the rule, an empty line and
// the totals, whose first cell is a label at the first column. An empty cell prints nothing.
// On each page a figure wider than its column widens the column: the columns after it, and the
// heading and rule of that page, move right as far as needed. Figures that fit print as always.
struct ReportTable {
    std::vector<TableColumn> columns;
    std::vector<std::string> heading;  // the heading's piece over each column
    std::string rule;
    std::vector<std::vector<std::string>> lead;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> totals;
};
void PrintReportTable(PrintDevice& printer, AppState& state, const ReportTable& table, int counter);

// A heading line given as its piece over each column, with the widenings of `shifts` (a shift per
// column: its widening and those before it) put in before the widened columns' pieces.
std::string ShiftedHeading(const std::vector<std::string>& pieces, const std::vector<int>& shifts);
// An underscore rule lengthened by all the widenings.
std::string ShiftedRule(const std::string& rule, const std::vector<int>& shifts);

// The comparison reports print blocks of text built line by line (CR LF) as entries were added. A
// line with one figure per column (the symbol may stand in front) is a row of the table: the
// widenings the block's rows need, and the block with its rows laid out again with them and its
// rules lengthened. Rows that fit come out as they went in.
std::vector<int> BlockShifts(const std::vector<TableColumn>& columns, const std::string& block,
                             const std::string& symbol);
std::string LayOutBlock(const std::vector<TableColumn>& columns, const std::vector<int>& shifts,
                        const std::string& block, const std::string& symbol);

// The year table of the calculator reports: a row per year from the work table (year number,
// then the amounts of columns 2 to 4 at columns 17, 39 and 61, right-aligned to `widths`), and
// the "Total:" line from row years + 1 with the symbol, printed by PrintReportTable.
void PrintYearTable(PrintDevice& printer, AppState& state, int years, int counter,
                    const std::vector<std::string>& heading, const std::string& rule,
                    const std::array<int, 3>& widths = {14, 13, 13});

enum class ReportStatus { NoData, Declined, Printed, Failed };

struct NoDataMessage {
    std::string text;
    std::string title;
};
inline const NoDataMessage kNoDataCalculate{"No data to print. Calculate.", "Help"};
inline const NoDataMessage kNoDataComparisons{"No data to print.", "Help"};
inline const NoDataMessage kNoDataTrend{"No Data to Print", "Advisory"};

// "Continue with Printout." (Yes/No, title "Printer"): true for Yes.
bool AskContinuePrintout(const Asker& ask);
// A chart's printout: "Continue with Printout.", then "Print in Color." (Yes/No, title
// "Printer"), which sets printInColor to 1 or 0; false when declined.
bool AskChartPrintout(const Asker& ask, int16_t& printInColor);
// Steps 1 and 2 of every report (the no-data message, "Continue with Printout.") around its
// body. A failure of the printer (or of the data) while printing abandons the job and tells the
// user; the printer is not touched unless the user answered Yes.
ReportStatus RunReport(PrintDevice& printer, const Asker& ask, bool hasData, const NoDataMessage& noData,
                       const std::function<void()>& body);
// A calculator's report: RunReport with "No data to print. Calculate." until it has results.
ReportStatus RunCalculatorReport(AppState& state, PrintDevice& printer, const Asker& ask,
                                 void (*body)(AppState&, PrintDevice&));
// The message shown when a report could not be finished.
Message PrintFailedMessage(const std::string& reason);

}  // namespace qv
