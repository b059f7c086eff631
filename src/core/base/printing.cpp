#include "core/base/printing.h"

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

void Print(PrintDevice& printer, std::initializer_list<PrintItem> items, Then then) {
    for (const auto& item : items) {
        if (item.tab > 0) printer.Tab(item.tab);
        printer.Text(item.text);
    }
    if (then == Then::EndLine) printer.EndLine();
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

void PrintYearTable(PrintDevice& p, AppState& s, int years, int counter, const std::string& heading,
                    const std::string& rule, const std::array<int, 3>& widths) {
    static const std::string kMoney = "####,,###.00";
    const std::string& sym = s.CurrencySymbol;
    const auto& wt = s.WorkTable;
    Print(p, {{2, heading}});
    Print(p, {{2, rule}});
    PrintEmptyLines(p, 1);
    for (int i = 1; i <= years; ++i) {
        Print(p, {{2, RightJustify(FormatReportCell(wt(1, i), "###"), 3)},
                  {17, RightJustify(FormatReportCell(wt(2, i), kMoney), widths[0])},
                  {39, RightJustify(FormatReportCell(wt(3, i), kMoney), widths[1])},
                  {61, RightJustify(FormatReportCell(wt(4, i), kMoney), widths[2])}});
        CountRowAndBreak(p, s, counter, heading, rule);
    }
    Print(p, {{2, rule}});
    PrintEmptyLines(p, 1);
    Print(p, {{2, "Total:"},
              {17, RightJustify(sym + FormatReportCell(wt(2, years + 1), kMoney), widths[0])},
              {39, RightJustify(sym + FormatReportCell(wt(3, years + 1), kMoney), widths[1])},
              {61, RightJustify(sym + FormatReportCell(wt(4, years + 1), kMoney), widths[2])}});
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
