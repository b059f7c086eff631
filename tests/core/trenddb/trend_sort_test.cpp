/*
 * Tests SortRecordsByDate, which reorders the rows of the work table newest date first, moving
 * each record's number and value with its date. It returns an empty optional when it finishes and
 * a message when a date cannot be read. FileChanged is set only when rows actually move. Dates
 * stored as date cells and dates typed as text are compared together.
 */
#include "core/trenddb/trend_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/trend_test_util.h"

namespace qv::test {
namespace {

using SortTest = TrendTest;

// Reads the date of every record in row order and expects each one to be readable.
std::vector<Date> DatesOf(const AppState& s) {
    std::vector<Date> dates;
    for (int i = 1; i <= s.RecordCount; ++i) dates.push_back(*CellToDate(s.WorkTable(1, i)));
    return dates;
}

TEST_F(SortTest, LatestDateFirstWithNumbersAndValuesAlong) {
    PutRecords({{Jan(17), 12.5}, {Jan(3), 12}, {Jan(10), 12.25}});
    EXPECT_FALSE(SortRecordsByDate(state));
    EXPECT_EQ(DatesOf(state), (std::vector<Date>{Jan(17), Jan(10), Jan(3)}));
    // Numbers move with their rows and are not renumbered, so row 2 keeps number 3.
    EXPECT_EQ(state.WorkTable(0, 2), Cell{int16_t{3}});
    EXPECT_EQ(state.WorkTable(2, 2), Cell{12.25});
    EXPECT_EQ(state.WorkTable(0, 3), Cell{int16_t{2}});
    EXPECT_EQ(state.WorkTable(2, 3), Cell{12.0});
    EXPECT_EQ(state.FileChanged, 1);
}

TEST_F(SortTest, TypedAndReadDatesSortTogether) {
    PutRecords({{Jan(3), 1}, {Jan(17), 3}, {Jan(10), 2}});
    state.WorkTable(1, 2) = std::string("1/17/1997");  // typed in the entry window
    EXPECT_FALSE(SortRecordsByDate(state));
    EXPECT_EQ(DatesOf(state), (std::vector<Date>{Jan(17), Jan(10), Jan(3)}));
}

TEST_F(SortTest, NothingToDo) {
    const std::vector<std::vector<std::pair<Date, double>>> cases = {
        {},
        {{Jan(3), 1}},
        {{Jan(17), 3}, {Jan(10), 2}, {Jan(3), 1}},
    };
    for (const auto& records : cases) {
        InitTrendData(state);
        PutRecords(records);
        EXPECT_FALSE(SortRecordsByDate(state));
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(state.WorkTable(2, static_cast<int>(i) + 1), Cell{records[i].second});
        // Empty, single and already sorted records move nothing, so FileChanged stays 0.
        EXPECT_EQ(state.FileChanged, 0) << records.size() << " records";
    }
}

TEST_F(SortTest, AnyOrderOfAnySize) {
    std::mt19937 random(7);
    for (int count : {2, 3, 4, 5, 8, 31, 100, 1000}) {
        std::vector<std::pair<Date, double>> records;
        for (int i = 0; i < count; ++i)
            records.push_back({Jan(1).AddDays(i / 2), double(i)});  // pairs of equal dates
        std::shuffle(records.begin(), records.end(), random);
        InitTrendData(state);
        PutRecords(records);
        EXPECT_FALSE(SortRecordsByDate(state));
        const auto dates = DatesOf(state);
        EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end(), std::greater<>())) << count;
        // Every record is still there, with its own value.
        std::vector<double> values;
        for (int i = 1; i <= count; ++i) {
            const double v = CellToDouble(state.WorkTable(2, i));
            // A value v must sit beside the date Jan(1) plus v / 2 days.
            EXPECT_EQ(dates[i - 1], Jan(1).AddDays(static_cast<int>(v) / 2)) << count;
            values.push_back(v);
        }
        std::sort(values.begin(), values.end());
        // The sorted values must be exactly 0 to count - 1, so no record was lost or duplicated.
        for (int i = 0; i < count; ++i) EXPECT_EQ(values[i], i);
    }
}

TEST_F(SortTest, UnreadableDateStopsWithoutLosingRecords) {
    PutRecords({{Jan(3), 1}, {Jan(10), 2}, {Jan(17), 3}, {Jan(24), 4}});
    state.WorkTable(1, 4) = std::string("sometime");  // met after the first swap
    // The sort stops at the unreadable date with a message, but the swaps already made stay,
    // leaving 3.0 in row 1, and FileChanged is set.
    EXPECT_EQ(SortRecordsByDate(state), (Message{"Cannot sort file as dates are different format.", "Help"}));
    std::vector<double> values;
    for (int i = 1; i <= 4; ++i) values.push_back(CellToDouble(state.WorkTable(2, i)));
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(state.WorkTable(2, 1), Cell{3.0});  // the order reached so far
    EXPECT_EQ(state.FileChanged, 1);
}

}  // namespace
}  // namespace qv::test
