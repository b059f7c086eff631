// Shared set-up of the trend database tests: US short dates, a pinned today, and a shared
// record holding given records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/dates.h"
#include "core/trenddb/trend_records.h"
#include "support/test_data.h"

namespace qv::test {

class TrendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetShortDateStyle(ShortDateStyle{DateOrder::MDY, '/'});
        SetTodayForTesting(Date::FromYmd(1997, 1, 17));
        InitTrendData(state);
        state.CurrencySymbol = "$";
    }
    void TearDown() override { SetTodayForTesting(std::nullopt); }

    // Records as a file read leaves them: rows 1.. newest first, dates as date values.
    void PutRecords(const std::vector<std::pair<Date, double>>& records) {
        PutTrendRecords(state, std::vector<std::pair<Cell, double>>(records.begin(), records.end()));
    }

    AppState state;
};

inline Date Jan(int day, int year = 1997) {
    return Date::FromYmd(year, 1, day);
}

}  // namespace qv::test
