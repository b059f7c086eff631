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
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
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

constexpr double kColumnSlack = 1e-9;

// Characters of a UTF-8 text, as RightJustify counts them.
int Chars(const std::string& text) {
    int n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Prints a right-aligned field; `shift` is how far the statement has moved right so far.
void PrintField(PrintDevice& printer, const PrintItem& item, int& shift) {
    const int tab =
        item.tab > 0 ? item.tab + shift : static_cast<int>(std::ceil(printer.Column() - kColumnSlack));
    int start = tab + item.width - Chars(item.text);
    if (start < tab) {
        // One blank after what the line holds; at the start of a line the text may start at 1.
        const double at = printer.Column();
        const int least = at > 1 + kColumnSlack ? static_cast<int>(std::ceil(at - kColumnSlack)) + 1 : 1;
        if (start < least) {
            shift += least - start;
            start = least;
        }
    }
    printer.Tab(start);
    printer.Text(item.text);
}

}  // namespace

// --- PrintDevice ---

void PrintDevice::EnsurePage() {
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
    if (column < 1) column = 1;
    if (column_ > column + kColumnSlack) {
        EnsurePage();
        LineFeed();
    }
    column_ = column;
}

void PrintDevice::Text(const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find_first_of("\r\n", start);
        std::string piece = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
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
        start = nl + (text[nl] == '\r' ? 2 : 1);
    }
}

void PrintDevice::Number(int64_t value) {
    Text(StrNum(value) + " ");
}

void PrintDevice::EndLine() {
    EnsurePage();
    LineFeed();
    column_ = 1;
}

void PrintDevice::SetFont(const PrinterFont& font) {
    ApplyFont(font);
    font_ = font;
}

void PrintDevice::NewPage() {
    if (!jobOpen_) return;
    pagePending_ = true;
    column_ = 1;
    ++page_;
}

void PrintDevice::EndDoc() {
    if (jobOpen_) FinishJob();
    jobOpen_ = false;
    pagePending_ = false;
    column_ = 1;
    page_ = 1;
}

// --- TextPrinter ---

TextPrinter::TextPrinter(double textHeightTwips)
    : PrintDevice(PrinterFont{"Courier New", 10, false}), textHeight_(textHeightTwips) {}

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
    if (line.size() < at) line.resize(at, U' ');
    std::u32string piece = Decode(text);
    line.replace(at, std::min(piece.size(), line.size() - at), piece);
}

double TextPrinter::TextColumns(const std::string& text) {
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
        if (p > 0) out += '\f';
        for (const auto& line : pages[p]) out += line + '\n';
    }
    return out;
}

// --- The frame ---

namespace {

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
    line.resize(std::max(wanted, least), ' ');
    line += text;
}

void PrintEmptyLines(PrintDevice& printer, int count) {
    for (int i = 0; i < count; ++i) printer.EndLine();
}

int16_t LinesPerPageFor(double textHeightTwips, int reserve) {
    if (!(textHeightTwips > 0) || !std::isfinite(textHeightTwips))
        throw RuntimeError("The printer reports no text height");
    int16_t lines = ToInt16(15840.0 / textHeightTwips - reserve);
    return lines < 1 ? int16_t{1} : lines;
}

bool FontForChoice(int16_t choice, PrinterFont& font) {
    if (choice < 1 || choice > 3) return false;
    font = PrinterFont{"Courier New", 9.0 + choice, true};
    return true;
}

void SetupPrinter(PrintDevice& printer, AppState& state) {
    try {
        printer.EndLine();
        PrinterFont font;
        if (FontForChoice(state.PrinterFontChoice, font)) printer.SetFont(font);
        state.LinesPerPage = LinesPerPageFor(printer.TextHeight("abc"), 8);
    } catch (const std::exception&) {
        // No message here: a printer that is really gone fails the report's next line.
    }
}

void EndPrintout(PrintDevice& printer) {
    printer.NewPage();
    printer.EndDoc();
}

bool PageIsFull(int counter, int16_t linesPerPage) {
    int lines = linesPerPage < 1 ? 1 : linesPerPage;
    return counter % lines == 0;
}

void PrintPageLineAndBreak(PrintDevice& printer, AppState& state) {
    PrintEmptyLines(printer, 2);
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
    counter = 6;
}

namespace {

using Row = std::vector<std::string>;

// How far each column of a page moves right so that every figure on it keeps all its digits and a
// blank before it: the sum of the widenings of that column and of those before it.
std::vector<int> ColumnShifts(const ReportTable& t, const std::vector<const Row*>& rows, const Row* totals) {
    const size_t n = t.columns.size();
    std::vector<int> shifts(n, 0);
    // Where each row's text ends so far (0: nothing yet).
    std::vector<int> ends(rows.size() + 1, 0);
    auto cellOf = [&](size_t r, size_t c) -> const std::string* {
        const Row* row = r < rows.size() ? rows[r] : totals;
        return row && c < row->size() && !(*row)[c].empty() ? &(*row)[c] : nullptr;
    };
    int shift = 0;
    for (size_t c = 0; c < n; ++c) {
        const TableColumn& col = t.columns[c];
        const int end = col.tab + col.width - 1 + shift;
        int widen = 0;
        for (size_t r = 0; r < ends.size(); ++r) {
            const std::string* cell = cellOf(r, c);
            if (!cell) continue;
            const bool label = r == rows.size() && c == 0;
            const int start = label ? col.tab + shift : end - Chars(*cell) + 1;
            const int least = ends[r] == 0 ? 1 : ends[r] + 2;
            widen = std::max(widen, least - start);
        }
        shift += widen;
        shifts[c] = shift;
        for (size_t r = 0; r < ends.size(); ++r) {
            const std::string* cell = cellOf(r, c);
            if (!cell) continue;
            const bool label = r == rows.size() && c == 0;
            ends[r] = label ? col.tab + shift + Chars(*cell) - 1 : end + widen;
        }
    }
    return shifts;
}

// The heading moved with its columns: the blanks of a widening go in before the heading's word
// over the widened column, at the first blank after the end of the column before it.
std::string ShiftedHeading(const ReportTable& t, const std::vector<int>& shifts) {
    std::string heading = t.heading;
    for (size_t c = t.columns.size(); c-- > 1;) {
        const int widen = shifts[c] - shifts[c - 1];
        if (widen <= 0) continue;
        const TableColumn& before = t.columns[c - 1];
        size_t at = static_cast<size_t>(std::max(0, before.tab + before.width - 2));
        while (at < heading.size() && heading[at] != ' ') ++at;
        if (at < heading.size()) heading.insert(at, static_cast<size_t>(widen), ' ');
    }
    return heading;
}

// The rule lengthened by the widenings of the page.
std::string ShiftedRule(const ReportTable& t, const std::vector<int>& shifts) {
    if (t.rule.empty() || shifts.empty()) return t.rule;
    return t.rule + std::string(static_cast<size_t>(shifts.back()), t.rule.back());
}

void PrintHead(PrintDevice& p, const ReportTable& t, const std::vector<int>& shifts) {
    Print(p, {{2, ShiftedHeading(t, shifts)}});
    Print(p, {{2, ShiftedRule(t, shifts)}});
    PrintEmptyLines(p, 1);
}

void PrintRow(PrintDevice& p, const ReportTable& t, const Row& row, const std::vector<int>& shifts,
              bool totals) {
    std::vector<PrintItem> items;
    for (size_t c = 0; c < t.columns.size() && c < row.size(); ++c) {
        if (row[c].empty()) continue;
        const bool label = totals && c == 0;
        items.push_back({t.columns[c].tab + shifts[c], row[c], label ? 0 : t.columns[c].width});
    }
    PrintItems(p, items, Then::EndLine);
}

}  // namespace

void PrintReportTable(PrintDevice& p, AppState& s, const ReportTable& t, int counter) {
    const Row* totals = t.totals.empty() ? nullptr : &t.totals;
    std::vector<int> shifts;
    size_t next = 0;
    for (bool first = true;; first = false) {
        if (!first) {
            PrintPageLineAndBreak(p, s);
            PrintEmptyLines(p, 3);
            counter = 6;
        }
        // The rows this page holds, by the page rule as it stands after the page's SetupPrinter.
        std::vector<const Row*> page;
        if (first)
            for (const Row& row : t.lead) page.push_back(&row);
        const size_t from = next;
        bool full = false;
        while (next < t.rows.size() && !full) {
            page.push_back(&t.rows[next++]);
            full = PageIsFull(++counter, s.LinesPerPage);
        }
        shifts = ColumnShifts(t, page, full ? nullptr : totals);
        PrintHead(p, t, shifts);
        if (first)
            for (const Row& row : t.lead) PrintRow(p, t, row, shifts, false);
        for (size_t r = from; r < next; ++r) PrintRow(p, t, t.rows[r], shifts, false);
        if (!full) break;
    }
    Print(p, {{2, ShiftedRule(t, shifts)}});
    PrintEmptyLines(p, 1);
    if (totals) PrintRow(p, t, t.totals, shifts, true);
}

void PrintYearTable(PrintDevice& p, AppState& s, int years, int counter, const std::string& heading,
                    const std::string& rule, const std::array<int, 3>& widths) {
    static const std::string kMoney = "####,,###.00";
    const std::string& sym = s.CurrencySymbol;
    const auto& wt = s.WorkTable;
    ReportTable t{{{2, 3}, {17, widths[0]}, {39, widths[1]}, {61, widths[2]}}, heading, rule, {}, {}, {}};
    for (int i = 1; i <= years; ++i)
        t.rows.push_back({FormatReportCell(wt(1, i), "###"), FormatReportCell(wt(2, i), kMoney),
                          FormatReportCell(wt(3, i), kMoney), FormatReportCell(wt(4, i), kMoney)});
    t.totals = {"Total:", sym + FormatReportCell(wt(2, years + 1), kMoney),
                sym + FormatReportCell(wt(3, years + 1), kMoney),
                sym + FormatReportCell(wt(4, years + 1), kMoney)};
    PrintReportTable(p, s, t, counter);
}

std::string FormatReportCell(const Cell& cell, const std::string& mask) {
    return FormatCell(cell, mask, [](std::string_view text) -> std::optional<double> {
        return ReadNumber(std::string(text));
    });
}

Message PrintFailedMessage(const std::string& reason) {
    std::string text = "The report could not be printed.";
    if (!reason.empty()) text += "\n" + reason;
    return Message{text, "Printer", Buttons::Ok, Icon::Exclamation};
}

bool AskContinuePrintout(const Asker& ask) {
    return ask(Message{"Continue with Printout.", "Printer", Buttons::YesNo, Icon::None}) == Answer::Yes;
}

ReportStatus RunReport(PrintDevice& printer, const Asker& ask, bool hasData, const NoDataMessage& noData,
                       const std::function<void()>& body) {
    if (!hasData) {
        ask(Message{noData.text, noData.title, Buttons::Ok, Icon::None});
        return ReportStatus::NoData;
    }
    if (!AskContinuePrintout(ask)) return ReportStatus::Declined;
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
