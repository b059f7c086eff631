/*
 * Edits the trend database held in AppState: dated values in WorkTable, newest in row 1, and up to
 * five year and earnings pairs in EarningsTable, with a title and a factor. New entries go through
 * AddNewRecord, which stages the row in row 0 and shifts every record down one row. Corrections go
 * through StoreCorrectedRecord once ChooseRecordForCorrection has set AppMode 1. Both look for a
 * week already present with RecordOfDate and ask before replacing it. ListRecords renumbers column
 * 0 and builds the grid texts. The box commits and the correction compare old and new content, so
 * FileChanged is set only by a real change.
 */
#include "core/trenddb/trend_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "core/base/format.h"
#include "core/base/numbers.h"

namespace qv {

namespace {

// Wraps text in the plain Ok box captioned "Help", used for the full-database, listing and
// correction messages.
Message HelpMessage(std::string text) {
    return Message{std::move(text), "Help", Buttons::Ok, Icon::None};
}

// False when the cell holds no number, so a non-numeric cell always counts as different from v and
// a commit over it marks the file changed.
bool SameNumber(const Cell& c, double v) {
    const auto n = CellNumber(c);
    return n && *n == v;
}

// Lets the earnings commits run after the table was erased, for example by DiscardTrendData; a
// table that already has rows keeps its contents.
void EnsureEarningsTable(AppState& s) {
    if (s.EarningsTable.Empty()) s.EarningsTable.Redim(1, kEarningsRows);
}

}  // namespace

// FileChanged 0 with no records means UnsavedDataQuestion asks nothing until the user edits.
void InitTrendData(AppState& s) {
    s.WorkTable.Redim(2, kTrendRowsAtStart);
    s.EarningsTable.Redim(1, kEarningsRows);
    s.ReportTitles.Redim(3);
    s.RecordCount = 0;
    s.EarningsCount = 0;
    s.EarningsFactor = 10.0f;
    s.DatabaseName.clear();
    s.FileChanged = 0;
}

// Unlike InitTrendData, the tables are left erased, not resized; AppMode and RatiosByDataValues
// are reset and the loaded file's name and path are forgotten, while FileChanged and
// EarningsFactor keep their values.
void DiscardTrendData(AppState& s) {
    s.ReportTitles.Erase();
    s.EarningsTable.Erase();
    s.WorkTable.Erase();
    s.RecordCount = 0;
    s.EarningsCount = 0;
    s.AppMode = 0;
    s.RatiosByDataValues = 0;
    s.DatabaseName.clear();
    s.LoadedFileName.clear();
    s.LoadedFilePath.clear();
}

std::optional<Message> UnsavedDataQuestion(const AppState& s) {
    // FileChanged must be exactly 1 and at least one record must exist, so an empty database is
    // never worth asking about.
    if (s.FileChanged != 1 || s.RecordCount == 0) return std::nullopt;
    return Message{
        s.LoadedFileName + " file in memory will be erased. Do you want to go back and save it to disk?.",
        "Changed File in Memory", Buttons::YesNo, Icon::None};
}

// Only the first period counts: "3.14159" gives "3.14", "7.5" stays "7.5" because substr stops at
// the end, and "12" with no period comes back whole.
std::string CutAfterTwoDecimals(const std::string& text) {
    const auto p = text.find('.');
    if (p == std::string::npos) return text;
    return text.substr(0, p + 3);
}

std::optional<Date> SetNextDate(const AppState& s) {
    // A table without a row 1 or column 1, or an empty top date, means nothing to follow, so today
    // is proposed.
    if (s.WorkTable.LastRow() < 1 || s.WorkTable.LastCol() < 1) return Today();
    const Cell& top = s.WorkTable(1, 1);
    if (IsEmpty(top)) return Today();
    const auto d = CellToDate(top);
    if (!d) return std::nullopt;
    // With no records counted, a date already in row 1 is proposed as it stands, without the week
    // added.
    if (s.RecordCount == 0) return *d;
    // The top row may be an earlier date typed last: the week after the newest is proposed, so
    // that no week already there is offered again.
    Date newest = *d;
    // Rows whose date does not parse are passed over; the scan is bounded by both RecordCount and
    // the table's last row. Example: rows dated 7 Jan, 14 Jan and 3 Jan give newest 14 Jan and a
    // proposal of 21 Jan.
    for (int i = 2; i <= s.RecordCount && i <= s.WorkTable.LastRow(); ++i)
        if (const auto other = CellToDate(s.WorkTable(1, i)); other && *other > newest) newest = *other;
    return newest.AddDays(7);
}

// except = 0 excludes nothing, since records start at row 1; a row with an unreadable date never
// matches, because an empty optional is unequal to any date. The lowest matching row is returned.
std::optional<int> RecordOfDate(const AppState& s, Date date, int except) {
    for (int i = 1; i <= s.RecordCount && i <= s.WorkTable.LastRow(); ++i)
        if (i != except && CellToDate(s.WorkTable(1, i)) == date) return i;
    return std::nullopt;
}

Message SameDateQuestion(const AppState& s, int record, const std::string& valueText) {
    // The held value uses the same mask as the record grid, so the user compares like with like.
    const std::string held = MaskedCellText(s.WorkTable(2, record), "####,,###.00");
    return Message{"Record " + std::to_string(record) + " already holds the date " +
                       ShortDateText(s.WorkTable(1, record)) + " (value " + held +
                       ").\n\nReplace that week's value with " + valueText +
                       "? No cancels and keeps the records as they are.",
                   "Date already in Database", Buttons::YesNo, Icon::Question};
}

DateCheck CheckEntryDate(const std::string& text) {
    // A readable date is echoed back through FormatShortDate; otherwise only the message is set,
    // so the caller tells the cases apart by which member is filled.
    if (const auto d = ParseShortDate(text)) return DateCheck{FormatShortDate(*d), std::nullopt};
    return DateCheck{std::nullopt,
                     Message{"Not a proper date, try again. ", "Entry error", Buttons::Ok, Icon::None}};
}

std::optional<Message> AddNewRecord(AppState& s, const std::string& dateText, const std::string& valueText,
                                    const Asker& askSameDate) {
    // Built up front because both an unreadable date and any exception in the steps below answer
    // with it.
    const Message wrongDate{
        "Wrong Date entry, try again. Computer Date Format is " + FormatShortDate(Today()),
        "Date Entry Error", Buttons::Ok, Icon::None};
    try {
        // A newest value that is text (only a file can bring one) must not be pushed down.
        const Cell& newestValue = s.WorkTable(2, 1);
        if (!CellNumber(newestValue))
            return Message{"Wrong Value entry: " + CellToText(newestValue), "Value Entry Error", Buttons::Ok,
                           Icon::None};
        // A blank value adds nothing and says nothing, and it is checked before the date, so a
        // blank entry never reports a date error.
        if (valueText.empty()) return std::nullopt;
        // Cut before reading, so "10.999" is stored as 10.99; if ReadNumber throws, the catch
        // below answers with the wrong-date message.
        const double value = ReadNumber(CutAfterTwoDecimals(valueText));
        // A date the parser cannot read would later stop the listing, the sort and the save.
        const auto date = ParseShortDate(dateText);
        if (!date) return wrongDate;
        // A week already there would count twice in the averages: its value is replaced, or
        // nothing happens.
        if (const auto same = RecordOfDate(s, *date)) {
            // An empty asker counts as No, so a caller without a dialog never overwrites a week.
            if (!askSameDate ||
                askSameDate(SameDateQuestion(s, *same, CutAfterTwoDecimals(valueText))) != Answer::Yes)
                return std::nullopt;
            Cell& held = s.WorkTable(2, *same);
            // A cell with the same number but held in another form than a double is still a
            // change, because it is rewritten as a double.
            if (!SameNumber(held, value) || !std::holds_alternative<double>(held)) s.FileChanged = 1;
            held = value;
            return std::nullopt;
        }
        // A file holds at most 1000 records; more could be saved but never read back.
        const int capacity = std::min(s.WorkTable.LastRow(), kTrendRowsAfterRead);
        if (s.RecordCount >= capacity)
            return HelpMessage("The database is full: it holds at most " + std::to_string(capacity) +
                               " records. The record was not added.");
        // Row 0 is the staging row: the loop below moves it into row 1 together with all the
        // others. The date keeps the text as typed, not the parsed date.
        s.WorkTable(1, 0) = dateText;
        s.WorkTable(2, 0) = value;
        const int count = s.RecordCount + 1;
        // Bottom up, so no record is overwritten before it is copied: with 3 records, row 4 takes
        // row 3, then 3 takes 2, 2 takes 1 and 1 takes the staged row 0. Column 0 is not moved;
        // ListRecords renumbers it.
        for (int r = count; r >= 1; --r) {
            s.WorkTable(1, r) = s.WorkTable(1, r - 1);
            s.WorkTable(2, r) = s.WorkTable(2, r - 1);
        }
        // The capacity check keeps count at most 1000, within the 16-bit field.
        s.RecordCount = static_cast<int16_t>(count);
        s.FileChanged = 1;
        return std::nullopt;
    } catch (const std::exception&) {
        return wrongDate;
    }
}

RecordListing ListRecords(AppState& s) {
    RecordListing out;
    out.nextDate = SetNextDate(s);
    const Message failed = HelpMessage("Unknown error6.");
    // The listing fails early only when row 1 holds something that is not a date; an exception
    // later leaves the rows built so far in out.rows, with the message set.
    if (!out.nextDate) {
        out.message = failed;
        return out;
    }
    try {
        for (int i = 1; i <= s.RecordCount; ++i) {
            // Column 0 is rewritten so record numbers match row positions again after adds,
            // corrections and sorts.
            s.WorkTable(0, i) = static_cast<int16_t>(i);
            // Number padded to 6 characters and value to 13, so the grid's columns line up.
            out.rows.push_back({RightJustify(Format(int64_t{i}, "####"), 6), ShortDateText(s.WorkTable(1, i)),
                                RightJustify(MaskedCellText(s.WorkTable(2, i), "####,,###.00"), 13)});
        }
    } catch (const std::exception&) {
        out.message = failed;
    }
    return out;
}

void CommitDatabaseName(AppState& s, const std::string& text) {
    // Committing the same name again leaves FileChanged alone.
    if (s.DatabaseName == text) return;
    s.DatabaseName = text;
    s.FileChanged = 1;
}

std::string CommitEarningsYear(AppState& s, int k, const std::string& text) {
    EnsureEarningsTable(s);
    const double year = ReadNumber(text);
    // Box k edits row k + 1, since row 0 holds no earnings; a year of 0 shows an empty box,
    // matching EarningsBoxText.
    Cell& cell = s.EarningsTable(0, k + 1);
    if (!SameNumber(cell, year)) s.FileChanged = 1;
    cell = year;
    return year == 0 ? std::string() : PlainNumber(year);
}

std::string CommitEarningsValue(AppState& s, int k, const std::string& text) {
    EnsureEarningsTable(s);
    // Cut before reading, so "1234.567" is stored as 1234.56.
    const double value = ReadNumber(CutAfterTwoDecimals(text));
    Cell& cell = s.EarningsTable(1, k + 1);
    if (!SameNumber(cell, value)) s.FileChanged = 1;
    cell = value;
    return value == 0 ? std::string() : Format(value, "###,,###.00");
}

std::string EarningsBoxText(const AppState& s, int column, int k) {
    // An erased table, a k past the last row, a cell without a number and zero all give an empty
    // box, so the boxes of unused rows stay blank.
    if (s.EarningsTable.Empty() || k + 1 > s.EarningsTable.LastRow()) return {};
    const auto n = CellNumber(s.EarningsTable(column, k + 1));
    if (!n || *n == 0) return {};
    return column == 0 ? PlainNumber(*n) : Format(*n, "###,,###.00");
}

namespace {

// What a save writes of the earnings: compared before and after packing, so that merely
// tidying unused rows is not a change.
struct EarningsView {
    int count = 0;
    float factor = 0;
    std::vector<Cell> cells;
    // Compares count, factor and the cell list member by member.
    friend bool operator==(const EarningsView&, const EarningsView&) = default;
};

EarningsView ViewEarnings(const AppState& s) {
    EarningsView v{s.EarningsCount, s.EarningsFactor, {}};
    // Only the first EarningsCount rows are taken, so zeros written below the count do not show as
    // a change.
    for (int k = 1; k <= s.EarningsCount && k <= kEarningsRows; ++k) {
        v.cells.push_back(s.EarningsTable(0, k));
        v.cells.push_back(s.EarningsTable(1, k));
    }
    return v;
}

// Only a nonzero number counts as given; empty, non-numeric and 0 all mean missing.
bool Given(const Cell& c) {
    const auto n = CellNumber(c);
    return !IsEmpty(c) && n && *n != 0;
}

}  // namespace

void CollectEarnings(AppState& s, const std::string& factorText) {
    EnsureEarningsTable(s);
    // Taken before the factor is read, so a new factor alone also marks the file changed.
    const EarningsView before = ViewEarnings(s);
    try {
        s.EarningsFactor = ToSingle(ReadNumber(factorText));
    } catch (const std::exception&) {
        // The box takes two digits; a factor beyond a single keeps the old one.
    }
    // Stable packing: n trails k and each complete pair moves up to row n. Example: pairs only in
    // rows 2 and 4 end in rows 1 and 2, with EarningsCount 2.
    int n = 0;
    for (int k = 1; k <= kEarningsRows; ++k) {
        if (Given(s.EarningsTable(0, k)) && Given(s.EarningsTable(1, k))) {
            ++n;
            if (n != k) {
                s.EarningsTable(0, n) = s.EarningsTable(0, k);
                s.EarningsTable(1, n) = s.EarningsTable(1, k);
            }
        }
    }
    // Rows after the last kept pair are zeroed, so their boxes show blank and the next packing
    // sees them as not given.
    for (int k = n + 1; k <= kEarningsRows; ++k) {
        s.EarningsTable(0, k) = 0.0;
        s.EarningsTable(1, k) = 0.0;
    }
    s.EarningsCount = static_cast<int16_t>(n);
    if (!(ViewEarnings(s) == before)) s.FileChanged = 1;
}

int16_t RecordNumberFromText(const std::string& text) {
    try {
        // Any exception from reading or narrowing gives -1, which ChooseRecordForCorrection turns
        // away, as it does every number below 1.
        return ToInt16(ReadNumber(text));
    } catch (const std::exception&) {
        return -1;
    }
}

std::optional<Message> CheckRecordsToCorrect(const AppState& s) {
    if (s.RecordCount == 0) return HelpMessage(" No records to correct ");
    return std::nullopt;
}

CorrectionChoice ChooseRecordForCorrection(AppState& s) {
    const int n = s.CorrectRecordNumber;
    // 0 returns a choice with neither entry nor message.
    if (n == 0) return {};
    if (n < 1 || n > s.RecordCount)
        return CorrectionChoice{std::nullopt, HelpMessage(" Record Number does not exist.")};
    // AppMode 1 marks the correction as pending until StoreCorrectedRecord resets it to 0.
    s.AppMode = 1;
    return CorrectionChoice{
        CorrectionEntry{RightJustify(MaskedCellText(s.WorkTable(0, n), "####"), 6),
                        ShortDateText(s.WorkTable(1, n)), CellPlainText(s.WorkTable(2, n))},
        std::nullopt};
}

std::optional<Message> StoreCorrectedRecord(AppState& s, const std::string& dateText,
                                            const std::string& valueText, const Asker& askSameDate) {
    const Message failed = HelpMessage("Unknown error3");
    const int n = s.CorrectRecordNumber;
    if (n < 1 || n > s.RecordCount) {
        // The record went ("&Delete All" meanwhile): storing into a row past the records would
        // lose the entry without a trace, so the correction ends here.
        s.AppMode = 0;
        s.CorrectRecordNumber = 0;
        return failed;
    }
    const auto date = ParseShortDate(dateText);
    // An unreadable date returns the message but leaves AppMode and CorrectRecordNumber as they
    // are, so the correction stays pending.
    if (!date) return failed;
    try {
        const double value = ReadNumber(valueText);
        // Another record of that date: it takes the value and this one goes, or nothing changes.
        if (const auto same = RecordOfDate(s, *date, n)) {
            const bool replace =
                askSameDate && askSameDate(SameDateQuestion(s, *same, valueText)) == Answer::Yes;
            if (replace) {
                // The other record keeps its date and takes the typed value.
                s.WorkTable(2, *same) = value;
                // Record n is removed by moving rows n+1..RecordCount up one in all three columns,
                // then emptying the last row. Example: 5 records, n = 2: rows 3, 4, 5 move to 2,
                // 3, 4 and row 5 is cleared, leaving 4.
                for (int r = n; r < s.RecordCount; ++r)
                    for (int c = 0; c <= 2; ++c) s.WorkTable(c, r) = s.WorkTable(c, r + 1);
                for (int c = 0; c <= 2; ++c) s.WorkTable(c, s.RecordCount) = Cell{};
                s.RecordCount = static_cast<int16_t>(s.RecordCount - 1);
                s.FileChanged = 1;
            }
            // Whether Yes or No, the correction ends here.
            s.AppMode = 0;
            s.CorrectRecordNumber = 0;
            return std::nullopt;
        }
        Cell& dateCell = s.WorkTable(1, n);
        Cell& valueCell = s.WorkTable(2, n);
        // Dates are compared parsed, so the same day typed differently is no change; a value not
        // held as a double is one.
        const bool changed = CellToDate(dateCell) != date || !SameNumber(valueCell, value) ||
                             !std::holds_alternative<double>(valueCell);
        // Stored in the FormatShortDate form, unlike AddNewRecord, which keeps the text as typed.
        dateCell = FormatShortDate(*date);
        valueCell = value;
        if (changed) s.FileChanged = 1;
    } catch (const std::exception&) {
        return failed;
    }
    s.AppMode = 0;
    s.CorrectRecordNumber = 0;
    return std::nullopt;
}

bool DeleteAllRecords(AppState& s, const Asker& ask) {
    const Message question{
        s.LoadedFileName + " will be erased from memory. Do you want to go back and save it?.",
        "Create New File", Buttons::YesNo, Icon::None};
    // Yes means go back and save, so nothing is cleared and false is returned.
    if (ask(question) == Answer::Yes) return false;
    s.EarningsTable.Erase();
    s.WorkTable.Erase();
    s.RecordCount = 0;
    s.EarningsCount = 0;
    s.DatabaseName.clear();
    s.LoadedFileName.clear();
    s.LoadedFilePath.clear();
    s.LastFileName.clear();
    // Sized to kTrendRowsAfterRead, not kTrendRowsAtStart, so AddNewRecord's cap equals the
    // table's last row.
    s.WorkTable.Redim(2, kTrendRowsAfterRead);
    s.EarningsTable.Redim(1, kEarningsRows);
    // With no records left, UnsavedDataQuestion still stays silent until a record is added, since
    // it also needs RecordCount above 0.
    s.FileChanged = 1;
    return true;
}

}  // namespace qv
