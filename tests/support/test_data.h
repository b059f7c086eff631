// Shared records as the program's calculations and file reads leave them, built for the tests
// of the core and of the windows alike.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/dates.h"

namespace qv::test {

// A capital requirement result of n years as the calculation leaves it: 100,000.00 wanted at
// 20 % (the figures need not be a real projection).
inline AppState CapitalState(int years) {
    AppState s;
    s.CurrencySymbol = "$";
    s.InputValues.Redim(3);
    s.InputValues[1] = Currency::Units(100000);
    s.InputValues[2] = Currency::Units(20);
    s.InputValues[3] = Currency::Units(years);
    s.WorkTable.Redim(5, 101);
    for (int y = 1; y <= years; ++y) {
        s.WorkTable(1, y) = int16_t(y);
        s.WorkTable(2, y) = Currency::FromRaw(1765610);
        s.WorkTable(3, y) = Currency::FromRaw(353120 * y);
        s.WorkTable(4, y) = Currency::FromRaw(2118730 * y);
    }
    s.WorkTable(1, years + 1) = int16_t(years);
    s.WorkTable(2, years + 1) = Currency::FromRaw(44140200);
    s.WorkTable(3, years + 1) = Currency::FromRaw(955859800);
    s.WorkTable(4, years + 1) = Currency::Units(100000);
    s.ResultRows = int16_t(years);
    return s;
}

// Trend records as a file read leaves them: rows 1.. newest first, numbered, each date as a date
// value (or as typed text, as the entry window may keep it).
inline void PutTrendRecords(AppState& s, const std::vector<std::pair<Cell, double>>& records) {
    s.RecordCount = static_cast<int16_t>(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        s.WorkTable(0, row) = static_cast<int16_t>(row);
        s.WorkTable(1, row) = records[i].first;
        s.WorkTable(2, row) = records[i].second;
    }
}

// The date of weekly record `row` (1 is the newest).
inline Date WeekBack(Date newest, int row) {
    return newest.AddDays(-7 * (row - 1));
}

// Values dated a week apart back from `newest`, the first value the newest.
inline std::vector<std::pair<Cell, double>> WeeklyRecords(Date newest, const std::vector<double>& values) {
    std::vector<std::pair<Cell, double>> records;
    for (size_t i = 0; i < values.size(); ++i)
        records.emplace_back(WeekBack(newest, static_cast<int>(i) + 1), values[i]);
    return records;
}

}  // namespace qv::test
