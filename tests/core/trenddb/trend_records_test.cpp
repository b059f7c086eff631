/*
 * Tests the record functions that work on the shared state: adding records on top, proposing the
 * next date, listing, correcting, deleting everything and committing earnings rows. Calls that may
 * raise a question take an asker that answers Yes or No. Most of them return an optional message
 * that is empty when the step succeeds. Every accepted change sets FileChanged to 1, while refused
 * input leaves both the records and FileChanged as they were. The fixture gives Jan(d) dates in
 * January 1997, with Jan(17) as today, and PutRecords loads records in the given order.
 */
#include "core/trenddb/trend_records.h"

#include <gtest/gtest.h>

#include "support/trend_test_util.h"

namespace qv::test {
namespace {

using RecordsTest = TrendTest;

TEST_F(RecordsTest, NewRecordsGoOnTopAndProposeSevenDaysLater) {
    // With no records the proposal is today; once there are records it is the newest date plus
    // seven days, e.g. 3 January gives 10 January.
    EXPECT_EQ(SetNextDate(state), Jan(17));  // no records: today
    EXPECT_FALSE(AddNewRecord(state, "1/3/1997", "12"));
    EXPECT_EQ(SetNextDate(state), Jan(10));
    EXPECT_FALSE(AddNewRecord(state, "1/10/1997", "12.25"));
    // An earlier date still becomes record 1; the proposal stays the week after the newest.
    EXPECT_FALSE(AddNewRecord(state, "12/20/1996", "11"));
    EXPECT_EQ(state.RecordCount, 3);
    EXPECT_EQ(SetNextDate(state), Jan(17));
    // Listing renumbers column 0 to follow the rows, so row 3 gets number 3. Each row is three
    // strings: the number right-aligned in six places, the date month first, and the value in 13
    // places with two decimals.
    const auto listing = ListRecords(state);
    ASSERT_FALSE(listing.message);
    EXPECT_EQ(listing.nextDate, Jan(17));
    using Row = std::array<std::string, 3>;
    EXPECT_EQ(listing.rows, (std::vector<Row>{{"     1", "12/20/1996", "        11.00"},
                                              {"     2", "1/10/1997", "        12.25"},
                                              {"     3", "1/3/1997", "        12.00"}}));
    EXPECT_EQ(state.WorkTable(0, 3), Cell{int16_t{3}});
    EXPECT_EQ(state.FileChanged, 1);
}

TEST_F(RecordsTest, ADateAlreadyThereIsAskedAboutNeverAddedTwice) {
    PutRecords({{Jan(10), 12.25}, {Jan(3), 12.0}});
    state.FileChanged = 0;
    std::vector<Message> asked;
    // answer(a) builds an asker that records every message it gets and always returns a.
    const auto answer = [&asked](Answer a) {
        return [&asked, a](const Message& m) {
            asked.push_back(m);
            return a;
        };
    };
    // No (or Escape, or nobody to ask) keeps the records as they are.
    EXPECT_FALSE(AddNewRecord(state, "1/3/1997", "13.555", answer(Answer::No)));
    // No asker is passed here, so nothing is asked, asked keeps its single message and the records
    // stay as they are.
    EXPECT_FALSE(AddNewRecord(state, "1997-01-03", "13.555"));
    EXPECT_EQ(state.RecordCount, 2);
    EXPECT_EQ(state.WorkTable(2, 2), Cell{12.0});
    EXPECT_EQ(state.FileChanged, 0);
    ASSERT_EQ(asked.size(), 1u);
    // The question names the record number, its date and its old value, and the new value already
    // cut to two places: 13.555 becomes 13.55.
    EXPECT_EQ(asked[0],
              (Message{"Record 2 already holds the date 1/3/1997 (value 12.00).\n\nReplace that week's "
                       "value with 13.55? No cancels and keeps the records as they are.",
                       "Date already in Database", Buttons::YesNo, Icon::Question}));
    // Yes replaces that week's value, cut as a new record's; no record is added.
    EXPECT_FALSE(AddNewRecord(state, "1/3/1997", "13.555", answer(Answer::Yes)));
    EXPECT_EQ(state.RecordCount, 2);
    // The value is cut as for a new record, and RecordCount stays 2.
    EXPECT_EQ(state.WorkTable(2, 2), Cell{13.55});
    EXPECT_EQ(state.FileChanged, 1);

    // A correction onto another record's date: Yes leaves one record of that date.
    state.CorrectRecordNumber = 1;
    // AppMode 1 marks a correction as pending; StoreCorrectedRecord sets it back to 0 after either
    // answer.
    state.AppMode = 1;
    EXPECT_FALSE(StoreCorrectedRecord(state, "1/3/1997", "14", answer(Answer::No)));
    EXPECT_EQ(state.RecordCount, 2);
    EXPECT_EQ(CellToDate(state.WorkTable(1, 1)), Jan(10));
    EXPECT_EQ(state.AppMode, 0);
    state.CorrectRecordNumber = 1;
    state.AppMode = 1;
    // With Yes, record 1 takes the date 3 January, the old record of that date goes, RecordCount
    // drops to 1 and row 2 is left empty.
    EXPECT_FALSE(StoreCorrectedRecord(state, "1/3/1997", "14", answer(Answer::Yes)));
    ASSERT_EQ(state.RecordCount, 1);
    EXPECT_EQ(CellToDate(state.WorkTable(1, 1)), Jan(3));
    EXPECT_EQ(state.WorkTable(2, 1), Cell{14.0});
    EXPECT_TRUE(IsEmpty(state.WorkTable(1, 2)));
    EXPECT_EQ(state.AppMode, 0);
}

TEST_F(RecordsTest, ValueIsCutTwoPlacesAfterThePeriod) {
    struct Case {
        const char* typed;
        double stored;
        const char* listed;
    };
    // Values are cut, not rounded: 12.345 is stored as 12.34 and 0.001 as 0. The listing drops the
    // leading zero, as in ".50", and groups thousands with commas.
    const Case cases[] = {
        {"12.345", 12.34, "        12.34"},    {"12.", 12, "        12.00"},
        {".5", 0.5, "          .50"},          {"0.001", 0, "          .00"},
        {"1234567", 1234567, " 1,234,567.00"},
    };
    for (const auto& c : cases) {
        // Clearing the records before each case puts that case's record in row 1.
        InitTrendData(state);
        ASSERT_FALSE(AddNewRecord(state, "1/17/1997", c.typed)) << c.typed;
        EXPECT_EQ(state.WorkTable(2, 1), Cell{c.stored}) << c.typed;
        EXPECT_EQ(ListRecords(state).rows.at(0)[2], c.listed) << c.typed;
    }
}

TEST_F(RecordsTest, RefusedRecordsChangeNothing) {
    PutRecords({{Jan(10), 12.25}});
    struct Case {
        const char* what;
        Cell newestValue;
        const char* date;
        const char* value;
        std::optional<Message> message;
    };
    // An empty value is refused without a message. A text value in the newest row makes the next
    // record refuse with a message naming that text. A day of 32 is refused with a message showing
    // today's date in the computer's format.
    const Case cases[] = {
        {"empty value", 12.25, "1/17/1997", "", std::nullopt},
        {"text value on top", std::string("n/a"), "1/17/1997", "13",
         Message{"Wrong Value entry: n/a", "Value Entry Error"}},
        {"date that is no date", 12.25, "1/32/1997", "13",
         Message{"Wrong Date entry, try again. Computer Date Format is 1/17/1997", "Date Entry Error"}},
    };
    for (const auto& c : cases) {
        // The newest value is set per case so the check after the call can confirm it is
        // untouched.
        state.WorkTable(2, 1) = c.newestValue;
        state.FileChanged = 0;
        EXPECT_EQ(AddNewRecord(state, c.date, c.value), c.message) << c.what;
        EXPECT_EQ(state.RecordCount, 1) << c.what;
        EXPECT_EQ(state.WorkTable(2, 1), c.newestValue) << c.what;
        EXPECT_EQ(state.FileChanged, 0) << c.what;
    }
}

TEST_F(RecordsTest, FullTableRefusesTheRecord) {
    // The table of the trend menu has room for 1002, but a file holds 1000: stop at 1000.
    for (int lastRow : {kTrendRowsAtStart, kTrendRowsAfterRead}) {
        state.WorkTable.Redim(2, lastRow);
        std::vector<std::pair<Date, double>> records;
        // Row 1 is the newest record with 10.0, and row 1000 the oldest with 10 + 999 = 1009.0.
        for (int i = 0; i < 1000; ++i) records.push_back({Jan(1).AddDays(-7 * i), 10.0 + i});
        PutRecords(records);
        const auto message = AddNewRecord(state, "1/17/1997", "99");
        ASSERT_TRUE(message) << lastRow;
        EXPECT_NE(message->text.find("1000"), std::string::npos) << message->text;
        EXPECT_EQ(state.RecordCount, 1000);
        EXPECT_EQ(state.WorkTable(2, 1), Cell{10.0});
        EXPECT_EQ(state.WorkTable(2, 1000), Cell{1009.0});
    }
}

TEST_F(RecordsTest, UnreadableNewestDateStopsTheListing) {
    PutRecords({{Jan(10), 12.25}, {Jan(3), 12}});
    // When the newest date cannot be read, the listing gives no next date, no rows and an error
    // message.
    state.WorkTable(1, 1) = std::string("garbage");
    const auto listing = ListRecords(state);
    EXPECT_FALSE(listing.nextDate);
    EXPECT_TRUE(listing.rows.empty());
    EXPECT_EQ(listing.message, (Message{"Unknown error6.", "Help"}));
}

TEST_F(RecordsTest, UnsavedRecordsAreAskedAbout) {
    state.LoadedFileName = "Sample.qrx";
    // Nothing is asked while FileChanged is 0; after a record is added, the question names the
    // loaded file.
    EXPECT_FALSE(UnsavedDataQuestion(state));
    ASSERT_FALSE(AddNewRecord(state, "1/17/1997", "12.5"));
    EXPECT_EQ(
        UnsavedDataQuestion(state),
        (Message{"Sample.qrx file in memory will be erased. Do you want to go back and save it to disk?.",
                 "Changed File in Memory", Buttons::YesNo}));
    state.FileChanged = 0;  // saved
    EXPECT_FALSE(UnsavedDataQuestion(state));
}

TEST_F(RecordsTest, DateCheckOfTheEntryRow) {
    // Dots are day first, also on this month-first desktop.
    EXPECT_EQ(CheckEntryDate("17.1.97").shown, "1/17/1997");
    EXPECT_EQ(CheckEntryDate("2-3-1997").shown, "2/3/1997");
    for (const char* bad : {"", "13/1/1997", "abc", "1/17", "1.17.97"}) {
        const auto check = CheckEntryDate(bad);
        EXPECT_FALSE(check.shown) << bad;
        EXPECT_EQ(check.message, (Message{"Not a proper date, try again. ", "Entry error"})) << bad;
    }
}

TEST_F(RecordsTest, EarningsBoxesCommitTheirRows) {
    // The row argument is zero-based, so 0 is table row 1. Each call returns the text the box
    // shows: values are cut and grouped with commas, and zero shows as empty text while 0.0 is
    // stored.
    EXPECT_EQ(CommitEarningsYear(state, 0, "1996"), "1996");
    EXPECT_EQ(CommitEarningsValue(state, 0, "1234.567"), "1,234.56");
    EXPECT_EQ(state.EarningsTable(1, 1), Cell{1234.56});
    EXPECT_EQ(CommitEarningsYear(state, 2, "2000"), "2000");
    EXPECT_EQ(CommitEarningsYear(state, 1, "0"), "");
    EXPECT_EQ(CommitEarningsValue(state, 1, ".001"), "");
    EXPECT_EQ(state.EarningsTable(1, 2), Cell{0.0});
    EXPECT_EQ(state.FileChanged, 1);
}

TEST_F(RecordsTest, CollectEarningsPacksCompleteRows) {
    // Rows with a zero year or a zero value are dropped, here 1995 with 0 and 0 with 1.0. The
    // three complete rows move up, the rest become 0, and the factor is read from its text.
    const double rows[5][2] = {{1996, 1.25}, {1995, 0}, {0, 1.0}, {1993, 0.9}, {1992, 0.8}};
    for (int k = 0; k < 5; ++k) {
        state.EarningsTable(0, k + 1) = rows[k][0];
        state.EarningsTable(1, k + 1) = rows[k][1];
    }
    CollectEarnings(state, "12");
    EXPECT_EQ(state.EarningsCount, 3);
    EXPECT_EQ(state.EarningsFactor, 12.0f);
    const double expected[5][2] = {{1996, 1.25}, {1993, 0.9}, {1992, 0.8}, {0, 0}, {0, 0}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(state.EarningsTable(0, k + 1), Cell{expected[k][0]}) << k;
        EXPECT_EQ(state.EarningsTable(1, k + 1), Cell{expected[k][1]}) << k;
    }
    CollectEarnings(state, "");  // an emptied factor box
    EXPECT_EQ(state.EarningsFactor, 0.0f);
}

TEST_F(RecordsTest, CollectingUnchangedEarningsIsNoChange) {
    // As a file read leaves them: two rows, the others empty.
    state.EarningsTable(0, 1) = 1996.0;
    state.EarningsTable(1, 1) = 1.25;
    state.EarningsTable(0, 2) = 1995.0;
    state.EarningsTable(1, 2) = 1.1;
    state.EarningsCount = 2;
    CollectEarnings(state, "10");
    EXPECT_EQ(state.FileChanged, 0);
    CollectEarnings(state, "11");
    EXPECT_EQ(state.FileChanged, 1);
}

TEST_F(RecordsTest, RecordNumberTypedForCorrection) {
    // Halves round to even, as 2.5 gives 2 and 3.5 gives 4. A number too large gives -1, and empty
    // text gives 0.
    const std::pair<const char*, int16_t> cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"99999", -1}, {"", 0}, {"0", 0}, {"7", 7},
    };
    for (const auto& [typed, number] : cases) EXPECT_EQ(RecordNumberFromText(typed), number) << typed;
}

TEST_F(RecordsTest, ChoosingARecordToCorrect) {
    EXPECT_EQ(CheckRecordsToCorrect(state), (Message{" No records to correct ", "Help"}));
    PutRecords({{Jan(24), 13}, {Jan(17), 12.5}, {Jan(10), 12.25}, {Jan(3), 12}});
    EXPECT_FALSE(CheckRecordsToCorrect(state));
    // A number past the last record and -1 both give the same message, and AppMode stays 0.
    for (int16_t missing : {int16_t{5}, int16_t{-1}}) {
        state.CorrectRecordNumber = missing;
        const auto choice = ChooseRecordForCorrection(state);
        EXPECT_EQ(choice.message, (Message{" Record Number does not exist.", "Help"}));
        EXPECT_EQ(state.AppMode, 0);
    }
    // Record number 0 means no choice, so there is neither an entry nor a message.
    state.CorrectRecordNumber = 0;
    const auto none = ChooseRecordForCorrection(state);
    EXPECT_FALSE(none.entry || none.message);
    state.CorrectRecordNumber = 3;
    // Choosing record 3 fills the entry texts from its row and sets AppMode to 1.
    const auto chosen = ChooseRecordForCorrection(state);
    ASSERT_TRUE(chosen.entry);
    EXPECT_EQ(chosen.entry->recordText, "     3");
    EXPECT_EQ(chosen.entry->dateText, "1/10/1997");
    EXPECT_EQ(chosen.entry->valueText, "12.25");
    EXPECT_EQ(state.AppMode, 1);
}

TEST_F(RecordsTest, CorrectionReplacesTheRecordInPlace) {
    PutRecords({{Jan(24), 13}, {Jan(17), 12.5}, {Jan(10), 12.25}, {Jan(3), 12}});
    state.CorrectRecordNumber = 3;
    ChooseRecordForCorrection(state);
    // A correction stores the date as the typed text and the value uncut, then clears AppMode and
    // CorrectRecordNumber.
    EXPECT_FALSE(StoreCorrectedRecord(state, "2/28/1997", "12.345"));
    EXPECT_EQ(state.WorkTable(1, 3), Cell{std::string("2/28/1997")});
    EXPECT_EQ(state.WorkTable(2, 3), Cell{12.345});  // not cut like a new record
    EXPECT_EQ(state.AppMode, 0);
    EXPECT_EQ(state.CorrectRecordNumber, 0);
    EXPECT_EQ(state.FileChanged, 1);
    const auto listing = ListRecords(state);
    EXPECT_EQ(listing.rows.at(2)[1], "2/28/1997");
    // The corrected 28 February is now the newest date, so the proposal is 7 March.
    EXPECT_EQ(listing.nextDate, Date::FromYmd(1997, 3, 7));  // the newest date, now the corrected one, + 7
}

TEST_F(RecordsTest, CorrectionThatCannotBeStored) {
    PutRecords({{Jan(10), 12.25}, {Jan(3), 12}});
    state.CorrectRecordNumber = 2;
    ChooseRecordForCorrection(state);
    // A date that is no date: nothing stored, the correction still pending.
    EXPECT_EQ(StoreCorrectedRecord(state, "2/30/1997", "5"), (Message{"Unknown error3", "Help"}));
    EXPECT_EQ(state.AppMode, 1);
    EXPECT_EQ(state.WorkTable(2, 2), Cell{12.0});
    // The record went meanwhile: the correction ends instead of writing past the records.
    ASSERT_TRUE(DeleteAllRecords(state, [](const Message&) { return Answer::No; }));
    EXPECT_EQ(StoreCorrectedRecord(state, "2/28/1997", "5"), (Message{"Unknown error3", "Help"}));
    EXPECT_EQ(state.AppMode, 0);
    EXPECT_EQ(state.CorrectRecordNumber, 0);
    EXPECT_TRUE(IsEmpty(state.WorkTable(2, 2)));
}

TEST_F(RecordsTest, DeleteAllAsksFirst) {
    PutRecords({{Jan(10), 12.25}, {Jan(3), 12}});
    state.DatabaseName = "Sample Fund";
    state.LoadedFileName = "Sample.qrx";
    state.LastFileName = "Sample.qrx";
    state.EarningsFactor = 12;
    state.EarningsCount = 1;
    state.EarningsTable(0, 1) = 1996.0;
    std::vector<Message> asked;
    auto answer = Answer::Yes;
    const Asker ask = [&](const Message& m) {
        asked.push_back(m);
        return answer;
    };
    // Yes means going back to save, so nothing is deleted. No clears the records, the earnings,
    // the name and both file names but keeps the factor. It also resizes the table to
    // kTrendRowsAfterRead and makes the proposal today again.
    EXPECT_FALSE(DeleteAllRecords(state, ask));
    EXPECT_EQ(state.RecordCount, 2);
    EXPECT_EQ(state.FileChanged, 0);
    answer = Answer::No;
    EXPECT_TRUE(DeleteAllRecords(state, ask));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0],
              (Message{"Sample.qrx will be erased from memory. Do you want to go back and save it?.",
                       "Create New File", Buttons::YesNo}));
    EXPECT_EQ(state.RecordCount, 0);
    EXPECT_EQ(state.EarningsCount, 0);
    EXPECT_EQ(state.DatabaseName, "");
    EXPECT_EQ(state.LoadedFileName, "");
    EXPECT_EQ(state.LastFileName, "");
    EXPECT_EQ(state.EarningsFactor, 12.0f);
    EXPECT_EQ(state.WorkTable.LastRow(), kTrendRowsAfterRead);
    EXPECT_TRUE(IsEmpty(state.WorkTable(2, 1)));
    EXPECT_TRUE(IsEmpty(state.EarningsTable(0, 1)));
    EXPECT_EQ(state.FileChanged, 1);
    EXPECT_EQ(SetNextDate(state), Jan(17));
}

}  // namespace
}  // namespace qv::test
