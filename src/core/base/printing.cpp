/*
 * Prints reports line by line, like a print statement. PrintDevice keeps a 1-based column that may
 * be fractional. It opens the job on the first output and begins a page asked for by NewPage only
 * when more output comes. Drawing, measuring and line feeds are left to subclasses such as
 * TextPrinter, which keeps its pages as lines of code points. On top of it, Print and PrintField
 * place tabbed and right-aligned items, and the report helpers count rows against AppState's lines
 * per page, print page footers and headings, and widen table columns per page so that no figure
 * runs into its neighbour. RunReport wraps a report body with the data check, the continue
 * question and the failure message.
 */
#include "core/base/printing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/base/dates.h"
#include "core/base/format.h"
#include "core/base/numbers.h"

namespace qv {

namespace {

// Decodes UTF-8; a byte that starts no valid sequence stands for itself (Latin-1), so a
// symbol from an old settings file still takes one column.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xxxxxxx one, 110xxxxx two, 1110xxxx three, 11110xxx
        // four; a continuation byte or 0xF8 and up gives 0, which fails below.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // A short tail or a byte that is not 10xxxxxx keeps only the lead byte, as its own code
        // point, and decoding goes on from the next byte; "\xE9" alone gives U+00E9.
        if (!ok) {
            out.push_back(b);
            ++i;
        } else {
            out.push_back(cp);
            i += len;
        }
    }
    return out;
}

// Each code point takes the fewest UTF-8 bytes, so a Latin-1 byte that Decode kept comes back as
// two bytes: 0xE9 as C3 A9.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// TextColumns may give fractions, so column comparisons allow this much; 12.9999999999 still
// counts as 13.
constexpr double kColumnSlack = 1e-9;

// Characters of a UTF-8 text, as RightJustify counts them.
int Chars(const std::string& text) {
    // Every byte that is not 10xxxxxx starts a character, so each valid sequence counts once.
    int n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Prints a right-aligned field; `shift` is how far the statement has moved right so far.
void PrintField(PrintDevice& printer, const PrintItem& item, int& shift) {
    // A field without a tab starts at the next whole column after what is printed. A field with a
    // tab moves by the shift that earlier fields of the statement have already taken.
    const int tab =
        item.tab > 0 ? item.tab + shift : static_cast<int>(std::ceil(printer.Column() - kColumnSlack));
    // Right-aligned so that its last character falls on column tab + width - 1: tab 17, width 10
    // and a 12-character figure give start 15.
    int start = tab + item.width - Chars(item.text);
    // One blank after what the line holds; at the start of a line the text may start at 1.
    const double at = printer.Column();
    const int least = at > 1 + kColumnSlack ? static_cast<int>(std::ceil(at - kColumnSlack)) + 1 : 1;
    // A figure that would touch the text before it moves right, and so does every later item of
    // the statement. With the line at column 20, least is 21, so start 15 becomes 21 and shift
    // grows by 6.
    if (start < least) {
        shift += least - start;
        start = least;
    }
    printer.Tab(start);
    printer.Text(item.text);
}

}  // namespace

// --- PrintDevice ---

void PrintDevice::EnsurePage() {
    // The first output opens the job, which brings its own first page. A page asked for by NewPage
    // begins only here, so a break followed by EndDoc leaves no empty page.
    if (!jobOpen_) {
        BeginJob();
        jobOpen_ = true;
        pagePending_ = false;
    } else if (pagePending_) {
        BeginPage();
        pagePending_ = false;
    }
}

void PrintDevice::Tab(int column) {
    // A column behind the current one is reached on the next line, as a tab to the left is. An
    // equal column prints in place.
    if (column < 1) column = 1;
    if (column_ > column + kColumnSlack) {
        EnsurePage();
        LineFeed();
    }
    column_ = column;
}

void PrintDevice::Text(const std::string& text) {
    size_t start = 0;
    // The <= lets the piece after a final line break be looked at; that piece is empty and draws
    // nothing. An empty text opens no job.
    while (start <= text.size()) {
        size_t nl = text.find_first_of("\r\n", start);
        std::string piece = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Only pieces with characters open the job or page and move the column by their measured
        // width.
        if (!piece.empty()) {
            EnsurePage();
            DrawText(column_, piece);
            column_ += TextColumns(piece);
        }
        if (nl == std::string::npos) break;
        // CR LF, or a lone LF, starts a new line; a lone CR is dropped.
        if (text[nl] == '\r' && (nl + 1 >= text.size() || text[nl + 1] != '\n')) {
            start = nl + 1;
            continue;
        }
        EnsurePage();
        LineFeed();
        column_ = 1;
        // Skips both characters of CR LF, or the single LF.
        start = nl + (text[nl] == '\r' ? 2 : 1);
    }
}

void PrintDevice::Number(int64_t value) {
    // A blank follows the figure, so numbers printed one after another stay apart.
    Text(StrNum(value) + " ");
}

void PrintDevice::EndLine() {
    // Even on an empty line this opens the job or the pending page, so EndLine alone gives a blank
    // line.
    EnsurePage();
    LineFeed();
    column_ = 1;
}

void PrintDevice::SetFont(const PrinterFont& font) {
    // The font is recorded only after ApplyFont returns, so a failing font leaves the old one
    // recorded.
    ApplyFont(font);
    font_ = font;
}

void PrintDevice::NewPage() {
    // Before any output there is no page to end. The page count rises at once, so Page() already
    // gives the new page's number.
    if (!jobOpen_) return;
    pagePending_ = true;
    column_ = 1;
    ++page_;
}

void PrintDevice::EndDoc() {
    // Prepares for the next document: a pending page is dropped and numbering starts again at 1.
    if (jobOpen_) FinishJob();
    jobOpen_ = false;
    pagePending_ = false;
    column_ = 1;
    page_ = 1;
}

// --- TextPrinter ---

TextPrinter::TextPrinter(double textHeightTwips)
    : PrintDevice(PrinterFont{"Courier New", 10, false}), textHeight_(textHeightTwips) {}

// Pages of earlier jobs are kept. Each job appends its first page, which holds one empty line
// where output starts.
void TextPrinter::BeginJob() {
    ended_ = false;
    pages_.push_back({U""});
}

void TextPrinter::BeginPage() {
    pages_.push_back({U""});
}

void TextPrinter::FinishJob() {
    ended_ = true;
}

void TextPrinter::DrawText(double column, const std::string& text) {
    std::u32string& line = pages_.back().back();
    auto at = static_cast<size_t>(std::lround(column)) - 1;
    // A line shorter than the column is padded with blanks. Text already under the piece is
    // overwritten, and the line grows past its end as needed: "abc" with "XYZ" at column 2 becomes
    // "aXYZ".
    if (line.size() < at) line.resize(at, U' ');
    std::u32string piece = Decode(text);
    line.replace(at, std::min(piece.size(), line.size() - at), piece);
}

double TextPrinter::TextColumns(const std::string& text) {
    // One column per code point, counted as Decode reads it.
    return static_cast<double>(Decode(text).size());
}

void TextPrinter::LineFeed() {
    pages_.back().push_back(U"");
}

std::vector<std::vector<std::string>> TextPrinter::Pages() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& page : pages_) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < page.size(); ++i) {
            // The last line is only where the next output would go.
            if (i + 1 == page.size() && page[i].empty()) break;
            lines.push_back(Encode(page[i]));
        }
        out.push_back(std::move(lines));
    }
    return out;
}

std::string TextPrinter::PlainText() const {
    std::string out;
    auto pages = Pages();
    for (size_t p = 0; p < pages.size(); ++p) {
        // Pages are separated by a form feed, and every kept line ends with a line feed.
        if (p > 0) out += '\f';
        for (const auto& line : pages[p]) out += line + '\n';
    }
    return out;
}

// --- The frame ---

namespace {

// One shift serves the whole statement, so a field moved right by PrintField moves every later
// tabbed item by as much. An item with no tab prints where the line stands. Without Then::EndLine
// the line stays open for the next Print.
void PrintItems(PrintDevice& printer, const std::vector<PrintItem>& items, Then then) {
    int shift = 0;
    for (const auto& item : items) {
        if (item.width > 0) {
            PrintField(printer, item, shift);
            continue;
        }
        if (item.tab > 0) printer.Tab(item.tab + shift);
        printer.Text(item.text);
    }
    if (then == Then::EndLine) printer.EndLine();
}

}  // namespace

void Print(PrintDevice& printer, std::initializer_list<PrintItem> items, Then then) {
    PrintItems(printer, std::vector<PrintItem>(items), then);
}

void AppendField(std::string& line, const std::string& text, int width) {
    // A text shorter than the width only gets blanks before it, up to the width.
    const int over = Chars(text) - width;
    if (over < 0) {
        line += std::string(static_cast<size_t>(-over), ' ') + text;
        return;
    }
    // The blanks at the end of the line may go, all but the one after its last character.
    const size_t last = line.find_last_not_of(' ');
    const size_t least = last == std::string::npos ? 0 : last + 2;
    const size_t wanted =
        line.size() >= static_cast<size_t>(over) ? line.size() - static_cast<size_t>(over) : 0;
    // A wider text takes up to over trailing blanks off the line but keeps one blank after its
    // last character. "ab" plus five blanks with over 3 becomes "ab" plus two blanks, and with
    // over 6 it becomes "ab ". A line ending in a character gains that blank.
    line.resize(std::max(wanted, least), ' ');
    line += text;
}

void PrintEmptyLines(PrintDevice& printer, int count) {
    for (int i = 0; i < count; ++i) printer.EndLine();
}

int16_t LinesPerPageFor(double textHeightTwips, int reserve) {
    // Zero, negative, NaN and infinite heights throw; a height too small for 16 bits throws from
    // ToInt16.
    if (!(textHeightTwips > 0) || !std::isfinite(textHeightTwips))
        throw RuntimeError("The printer reports no text height");
    // Rounded half to even: a text height of 240 twips with 8 lines reserved gives 66 - 8 = 58.
    // Any result below 1 becomes 1.
    int16_t lines = ToInt16(15840.0 / textHeightTwips - reserve);
    return lines < 1 ? int16_t{1} : lines;
}

bool FontForChoice(int16_t choice, PrinterFont& font) {
    // Only choices 1 to 3 pick a font, of 10, 11 or 12 points. Any other choice leaves font
    // untouched.
    if (choice < 1 || choice > 3) return false;
    font = PrinterFont{"Courier New", 9.0 + choice, true};
    return true;
}

void SetupPrinter(PrintDevice& printer, AppState& state) {
    try {
        // Ends any open line and opens the job or the pending page before the font is set and the
        // text measured.
        printer.EndLine();
        PrinterFont font;
        if (FontForChoice(state.PrinterFontChoice, font)) printer.SetFont(font);
        // Measured after the font, so the count fits the chosen size. If SetFont throws, this step
        // is skipped and LinesPerPage keeps its earlier value.
        state.LinesPerPage = LinesPerPageFor(printer.TextHeight("abc"), 8);
    } catch (const std::exception&) {
        // No message here: a printer that is really gone fails the report's next line.
    }
}

void StartReport(PrintDevice& printer, AppState& state, int titleColumn, const std::string& title) {
    SetupPrinter(printer, state);
    PrintEmptyLines(printer, 1);
    Print(printer, {{titleColumn, title}});
    PrintEmptyLines(printer, 2);
}

void EndPrintout(PrintDevice& printer) {
    // NewPage only marks a page as pending, and EndDoc drops it, so the printout ends without an
    // empty page.
    printer.NewPage();
    printer.EndDoc();
}

bool PageIsFull(int counter, int16_t linesPerPage) {
    // A rule below 1 counts as 1, so then every row fills a page. With 58 lines, the counts 58,
    // 116 and so on are full.
    int lines = linesPerPage < 1 ? 1 : linesPerPage;
    return counter % lines == 0;
}

void PrintPageLineAndBreak(PrintDevice& printer, AppState& state) {
    PrintEmptyLines(printer, 2);
    // The page number is printed before NewPage raises it. SetupPrinter then opens the new page
    // and measures its lines again.
    printer.Tab(40);
    printer.Text("Page");
    printer.Number(printer.Page());
    printer.EndLine();
    printer.NewPage();
    SetupPrinter(printer, state);
}

void CountRowAndBreak(PrintDevice& printer, AppState& state, int& counter, const std::string& heading,
                      const std::string& rule) {
    ++counter;
    if (!PageIsFull(counter, state.LinesPerPage)) return;
    PrintPageLineAndBreak(printer, state);
    PrintEmptyLines(printer, 3);
    Print(printer, {{2, heading}});
    Print(printer, {{2, rule}});
    PrintEmptyLines(printer, 1);
    // The count restarts at 6, not 0, so with 58 lines per page the next page holds the rows
    // counted 7 to 58, which is 52 rows.
    counter = 6;
}

namespace {

using Row = std::vector<std::string>;

// Gives each column the total distance it moves right, so that in every row each cell starts at
// least one blank after that row's previous cell, or at column 1 or later when it is the first.
// Columns are settled left to right, each moving only as far as its worst row needs, so the shifts
// never decrease.
std::vector<int> ColumnShifts(const std::vector<TableColumn>& columns, const std::vector<const Row*>& rows,
                              const Row* totals) {
    std::vector<int> shifts(columns.size(), 0);
    // Where each row's text ends so far (0: nothing yet).
    std::vector<int> ends(rows.size() + 1, 0);
    // Index rows.size() stands for the totals row. A missing row, a short row or an empty cell
    // yields no cell, which neither pushes nor is pushed.
    auto cellOf = [&](size_t r, size_t c) -> const std::string* {
        const Row* row = r < rows.size() ? rows[r] : totals;
        return row && c < row->size() && !(*row)[c].empty() ? &(*row)[c] : nullptr;
    };
    int shift = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        const TableColumn& col = columns[c];
        // The column's last position, already moved by the earlier columns.
        const int end = col.tab + col.width - 1 + shift;
        // The totals' label starts at the column's tab; figures end at the column's end.
        auto span = [&](size_t r, const std::string& cell, int moved) {
            const int len = Chars(cell);
            return r == rows.size() && c == 0 ? std::pair{col.tab + moved, col.tab + moved + len - 1}
                                              : std::pair{end + moved - len + 1, end + moved};
        };
        int widen = 0;
        for (size_t r = 0; r < ends.size(); ++r)
            if (const std::string* cell = cellOf(r, c))
                widen = std::max(widen, (ends[r] == 0 ? 1 : ends[r] + 2) - span(r, *cell, 0).first);
        shift += widen;
        shifts[c] = shift;
        // Ends are recorded only once the widening is known, since one row's need moves the cell
        // in every row.
        for (size_t r = 0; r < ends.size(); ++r)
            if (const std::string* cell = cellOf(r, c)) ends[r] = span(r, *cell, widen).second;
    }
    return shifts;
}

std::string LineJoin(const std::vector<std::string>& lines, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? separator : "") + lines[i];
    return out;
}

// Each separator splits once, so n separators give n + 1 pieces, and an empty text gives one empty
// piece.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// A line of a text block as the figures of a table row, or nothing when it is no such row: one
// blank-separated word per column, each a figure (digits, grouping, point, sign, percent sign,
// the currency symbol in front).
std::optional<Row> FigureRow(const std::string& line, size_t columns, const std::string& symbol) {
    Row words;
    // Runs of blanks count as one separator.
    for (const std::string& w : Split(line, " "))
        if (!w.empty()) words.push_back(w);
    if (words.size() != columns) return std::nullopt;
    for (const std::string& w : words) {
        const std::string_view figure =
            !symbol.empty() && w.rfind(symbol, 0) == 0 ? std::string_view(w).substr(symbol.size()) : w;
        // So "-" or "%" alone is no figure, while "12%", or "$1,234.50" with symbol "$", is one.
        if (figure.find_first_not_of("0123456789,.-%") != std::string_view::npos ||
            figure.find_first_of("0123456789") == std::string_view::npos)
            return std::nullopt;
    }
    return words;
}

// The row's figures at their columns, moved by `shifts`, each right-aligned to its column's end.
std::string LaidOutRow(const std::vector<TableColumn>& columns, const std::vector<int>& shifts,
                       const Row& row) {
    std::string line;
    int used = 0;
    // row must hold at least one cell per column, as FigureRow ensures.
    for (size_t c = 0; c < columns.size(); ++c) {
        const int len = Chars(row[c]);
        // Right-aligned to the column's moved end, but never closer than one blank to the previous
        // figure, nor before column 1.
        const int start =
            std::max(columns[c].tab + columns[c].width + shifts[c] - len, used + (used ? 2 : 1));
        // used is the last column filled; the blanks bring the figure to start.
        line += std::string(static_cast<size_t>(start - 1 - used), ' ') + row[c];
        used = start - 1 + len;
    }
    return line;
}

void PrintHead(PrintDevice& p, const ReportTable& t, const std::vector<int>& shifts) {
    // The heading pieces and the rule widen by the same shifts as the figures below them.
    Print(p, {{2, ShiftedHeading(t.heading, shifts)}});
    Print(p, {{2, ShiftedRule(t.rule, shifts)}});
    PrintEmptyLines(p, 1);
}

void PrintRow(PrintDevice& p, const ReportTable& t, const Row& row, const std::vector<int>& shifts,
              bool totals) {
    std::vector<PrintItem> items;
    for (size_t c = 0; c < t.columns.size() && c < row.size(); ++c) {
        // An empty cell prints nothing, and later columns keep their places.
        if (row[c].empty()) continue;
        const bool label = totals && c == 0;
        // The totals' label is a plain tab item, left-aligned at its tab; each figure is a field
        // right-aligned to its column's end.
        items.push_back({t.columns[c].tab + shifts[c], row[c], label ? 0 : t.columns[c].width});
    }
    PrintItems(p, items, Then::EndLine);
}

}  // namespace

std::string ShiftedHeading(const std::vector<std::string>& pieces, const std::vector<int>& shifts) {
    std::string out;
    for (size_t c = 0; c < pieces.size(); ++c) {
        // Each piece gets blanks for its own column's widening, the difference of the running
        // shifts: shifts 0, 1, 1 and 4 give 0, 1, 0 and 3 blanks. Pieces past the last shift get
        // none.
        const int widen = c < shifts.size() ? shifts[c] - (c ? shifts[c - 1] : 0) : 0;
        out += std::string(static_cast<size_t>(std::max(0, widen)), ' ') + pieces[c];
    }
    return out;
}

std::string ShiftedRule(const std::string& rule, const std::vector<int>& shifts) {
    const size_t last = rule.find_last_of('_');
    if (last == std::string::npos || shifts.empty() || shifts.back() <= 0) return rule;
    std::string out = rule;
    // The rule grows by the total shift, with the underscores inserted before its last underscore:
    // "____" with shift 3 has seven.
    out.insert(last, static_cast<size_t>(shifts.back()), '_');
    return out;
}

std::vector<int> BlockShifts(const std::vector<TableColumn>& columns, const std::string& block,
                             const std::string& symbol) {
    std::vector<Row> rows;
    for (const std::string& line : Split(block, "\r\n"))
        if (auto row = FigureRow(line, columns.size(), symbol)) rows.push_back(std::move(*row));
    // Pointers are taken only once rows is complete, since growing it could move its elements.
    std::vector<const Row*> pointers;
    for (const Row& row : rows) pointers.push_back(&row);
    return ColumnShifts(columns, pointers, nullptr);
}

std::string LayOutBlock(const std::vector<TableColumn>& columns, const std::vector<int>& shifts,
                        const std::string& block, const std::string& symbol) {
    std::vector<std::string> lines = Split(block, "\r\n");
    for (std::string& line : lines) {
        // Figure rows are laid out anew, lines holding "___" are lengthened as rules, and all
        // other lines stay as they are.
        if (auto row = FigureRow(line, columns.size(), symbol))
            line = LaidOutRow(columns, shifts, *row);
        else if (line.find("___") != std::string::npos)
            line = ShiftedRule(line, shifts);
    }
    return LineJoin(lines, "\r\n");
}

void PrintReportTable(PrintDevice& p, AppState& s, const ReportTable& t, int counter) {
    const Row* totals = t.totals.empty() ? nullptr : &t.totals;
    std::vector<int> shifts;
    size_t next = 0;
    // Each pass prints one page: its heading, the lead rows on the first page, then rows until
    // PageIsFull. The shifts are worked out per page, so columns may sit differently from page to
    // page.
    for (bool first = true;; first = false) {
        if (!first) {
            PrintPageLineAndBreak(p, s);
            PrintEmptyLines(p, 3);
            counter = 6;
        }
        // The rows this page holds, by the page rule as it stands after the page's SetupPrinter.
        std::vector<const Row*> page;
        // Lead rows widen the first page's columns but are not counted against the page.
        if (first)
            for (const Row& row : t.lead) page.push_back(&row);
        const size_t from = next;
        bool full = false;
        while (next < t.rows.size() && !full) {
            page.push_back(&t.rows[next++]);
            full = PageIsFull(++counter, s.LinesPerPage);
        }
        // Totals take part only on the last page, the one that did not fill. Rows that exactly
        // fill a page leave full true, so one more page follows with only the heading, the rule
        // and the totals.
        shifts = ColumnShifts(t.columns, page, full ? nullptr : totals);
        PrintHead(p, t, shifts);
        if (first)
            for (const Row& row : t.lead) PrintRow(p, t, row, shifts, false);
        for (size_t r = from; r < next; ++r) PrintRow(p, t, t.rows[r], shifts, false);
        if (!full) break;
    }
    // The closing rule and the totals use the last page's shifts.
    Print(p, {{2, ShiftedRule(t.rule, shifts)}});
    PrintEmptyLines(p, 1);
    if (totals) PrintRow(p, t, t.totals, shifts, true);
}

void PrintYearTable(PrintDevice& p, AppState& s, int years, int counter,
                    const std::vector<std::string>& heading, const std::string& rule,
                    const std::array<int, 3>& widths) {
    static const std::string kMoney = "####,,###.00";
    const std::string& sym = s.CurrencySymbol;
    const auto& wt = s.WorkTable;
    // The year goes at tab 2 with width 3, and three money columns at tabs 17, 39 and 61 with the
    // given widths; there are no lead rows.
    ReportTable t{{{2, 3}, {17, widths[0]}, {39, widths[1]}, {61, widths[2]}}, heading, rule, {}, {}, {}};
    // Year i takes entries (1, i) to (4, i) of the work table. Totals come from column years + 1,
    // with the currency symbol before each figure, so with years 0 only the totals print.
    for (int i = 1; i <= years; ++i)
        t.rows.push_back({FormatReportCell(wt(1, i), "###"), FormatReportCell(wt(2, i), kMoney),
                          FormatReportCell(wt(3, i), kMoney), FormatReportCell(wt(4, i), kMoney)});
    t.totals = {"Total:", sym + FormatReportCell(wt(2, years + 1), kMoney),
                sym + FormatReportCell(wt(3, years + 1), kMoney),
                sym + FormatReportCell(wt(4, years + 1), kMoney)};
    PrintReportTable(p, s, t, counter);
}

std::string FormatReportCell(const Cell& cell, const std::string& mask) {
    // The reader always yields a value: a text with no number reads as 0.
    return FormatCell(cell, mask, [](std::string_view text) -> std::optional<double> {
        return ReadNumber(std::string(text));
    });
}

Message PrintFailedMessage(const std::string& reason) {
    std::string text = "The report could not be printed.";
    // A reason, when given, goes on its own line below.
    if (!reason.empty()) text += "\n" + reason;
    return Message{text, "Printer", Buttons::Ok, Icon::Exclamation};
}

bool AskContinuePrintout(const Asker& ask) {
    return ask(Message{"Continue with Printout.", "Printer", Buttons::YesNo, Icon::None}) == Answer::Yes;
}

bool AskChartPrintout(const Asker& ask, int16_t& printInColor) {
    // The colour question comes only after a yes, and on a no printInColor is left untouched.
    if (!AskContinuePrintout(ask)) return false;
    printInColor =
        ask(Message{"Print in Color.", "Printer", Buttons::YesNo, Icon::None}) == Answer::Yes ? 1 : 0;
    return true;
}

ReportStatus RunCalculatorReport(AppState& state, PrintDevice& printer, const Asker& ask,
                                 void (*body)(AppState&, PrintDevice&)) {
    return RunReport(printer, ask, state.ResultRows != 0, kNoDataCalculate, [&] { body(state, printer); });
}

ReportStatus RunReport(PrintDevice& printer, const Asker& ask, bool hasData, const NoDataMessage& noData,
                       const std::function<void()>& body) {
    // Without data only the message shows, and the continue question is not asked.
    if (!hasData) {
        ask(Message{noData.text, noData.title, Buttons::Ok, Icon::None});
        return ReportStatus::NoData;
    }
    if (!AskContinuePrintout(ask)) return ReportStatus::Declined;
    // Any std::exception from the body, RuntimeError among them, aborts the printer before the
    // message shows its text. Exceptions of other types pass through.
    try {
        body();
        return ReportStatus::Printed;
    } catch (const std::exception& e) {
        printer.Abort();
        ask(PrintFailedMessage(e.what()));
        return ReportStatus::Failed;
    }
}

}  // namespace qv
