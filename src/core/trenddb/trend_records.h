// The trend database in the shared record: records in WorkTable (columns 0 record number,
// 1 date, 2 data value; row 0 the entry row, rows 1..RecordCount newest first), yearly
// earnings in EarningsTable (rows 1..5: column 0 year, column 1 earnings), the title and the
// times-earnings factor. The procedures here change that data and never touch a window; the
// entry window shows what they return. Every change of the data sets FileChanged.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/cell.h"
#include "core/base/dates.h"
#include "core/base/messages.h"

namespace qv {

// Last row of the record table as the trend menu creates it, and after a file read or
// "&Delete All".
inline constexpr int kTrendRowsAtStart = 1002;
inline constexpr int kTrendRowsAfterRead = 1000;
inline constexpr int kEarningsRows = 5;

// Trend menu load: empty tables, factor 10, no title, nothing changed.
void InitTrendData(AppState& s);
// Leaving the trend database: every table and trend field emptied.
void DiscardTrendData(AppState& s);

// The question before unsaved records are lost (leaving the trend database, opening a file):
// nothing when there is nothing unsaved. Yes means go back and save.
std::optional<Message> UnsavedDataQuestion(const AppState& s);

// The text cut two characters after its first period ("12.345" gives "12.34"): new records
// and earnings keep at most two decimals, cut and not rounded.
std::string CutAfterTwoDecimals(const std::string& text);

// The date the entry row proposes: the newest record's date plus 7 days, or today with no
// records. Nothing when the top record's date cannot be read.
std::optional<Date> SetNextDate(const AppState& s);

// The record (1..RecordCount) holding the date, other than `except`.
std::optional<int> RecordOfDate(const AppState& s, Date date, int except = 0);
// The question before a record of a date already there is stored: Yes replaces that record's
// value, No (and Escape) cancels.
Message SameDateQuestion(const AppState& s, int record, const std::string& valueText);

// The date check of the entry row's date box: the text shown again as a short date, or the
// message when it is no date.
struct DateCheck {
    std::optional<std::string> shown;
    std::optional<Message> message;
};
DateCheck CheckEntryDate(const std::string& text);

// "&Add Record" on a new record: the entry row (date text, value text) becomes record 1 and
// every other record moves one row down. Returns the message when nothing was added for a
// reason the user must be told. A date already in the records is asked about: Yes replaces
// that record's value; No, or no asker, adds nothing.
std::optional<Message> AddNewRecord(AppState& s, const std::string& dateText, const std::string& valueText,
                                    const Asker& askSameDate = {});

// Renumbers the records 1..RecordCount (column 0) and gives the grid texts of each row:
// number, date, data value. A newest date that cannot be read stops the listing before any
// row with "Unknown error6.".
struct RecordListing {
    std::optional<Date> nextDate;
    std::vector<std::array<std::string, 3>> rows;  // grid rows 1, 2, ...
    std::optional<Message> message;
};
RecordListing ListRecords(AppState& s);

// Commits of the entry window's boxes. Each returns the text the box shows afterwards.
void CommitDatabaseName(AppState& s, const std::string& text);
// Year box of earnings row k + 1 (k = 0..4): the number, or empty when 0.
std::string CommitEarningsYear(AppState& s, int k, const std::string& text);
// Earnings box of row k + 1: cut to two decimals; empty when 0, else "###,,###.00".
std::string CommitEarningsValue(AppState& s, int k, const std::string& text);

// What the year (column 0) or earnings (column 1) box of row k + 1 shows for the table as it
// stands: as after its commit, empty for 0 or an empty cell.
std::string EarningsBoxText(const AppState& s, int column, int k);

// Takes the factor from its box text and packs the earnings rows that have both a year and
// earnings to the top; the rest become 0. EarningsCount is the number of rows kept.
void CollectEarnings(AppState& s, const std::string& factorText);

// Record correction. The number typed in the number-input box, rounded half to even; a
// number that does not fit a 16-bit integer gives -1 (a record that does not exist).
int16_t RecordNumberFromText(const std::string& text);
// What the entry row shows for the record chosen.
struct CorrectionEntry {
    std::string recordText;  // InNew
    std::string dateText;    // InDate
    std::string valueText;   // InValue
};
struct CorrectionChoice {
    std::optional<CorrectionEntry> entry;
    std::optional<Message> message;
};
// "&Correct Record" before the number is asked: the message when there is nothing to correct.
std::optional<Message> CheckRecordsToCorrect(const AppState& s);
// The number chosen (CorrectRecordNumber already set): 0 does nothing, an existing record
// starts the correction (AppMode 1), any other number gives the message.
CorrectionChoice ChooseRecordForCorrection(AppState& s);
// "&Add Record" while a correction is pending: the entry row replaces record
// CorrectRecordNumber in place. The value is not cut. The caller lists the records afterwards
// in any case. A date another record holds is asked about: Yes gives that record the value and
// removes the one under correction; No, or no asker, ends the correction with nothing changed.
std::optional<Message> StoreCorrectedRecord(AppState& s, const std::string& dateText,
                                            const std::string& valueText, const Asker& askSameDate = {});

// "&Delete All": asks whether to go back and save; on No every record, the earnings and the
// title go (the factor and a pending correction stay). Returns true when the data was cleared.
bool DeleteAllRecords(AppState& s, const Asker& ask);

}  // namespace qv
