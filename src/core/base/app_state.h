// The one record every window shares. main() creates it; each window gets it by reference.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/base/cell.h"
#include "core/base/numbers.h"

namespace qv {

struct AppState {
    // Calculators: result rows (column, row); trend database: the records.
    Table2<Cell> WorkTable;
    Table1<Currency> InputValues;
    Table2<Currency> CompareValues;
    Table2<std::string> CompareNames;
    Table1<std::string> ReportTitles;
    int16_t ResultRows = 0;
    int16_t ChartKind = 0;
    std::string ChartTitle;
    int16_t AppMode = 0;
    int16_t EntryFlag = 0;
    int16_t HelpShown = 0;
    int16_t LoopIndex = 0;
    int16_t PrinterFontChoice = 0;
    int16_t LinesPerPage = 59;
    std::string CurrencySymbol;  // "$" after start-up
    std::string UserName;
    std::string IncomeYearsText;
    // The 401(k) plan rules in force, as option texts by option name ("match", "age", …);
    // empty for the old formula. Set by the rules dialog or the command line.
    std::map<std::string, std::string> PlanRules;
    // Trend database.
    int16_t RecordCount = 0;
    Table2<Cell> EarningsTable;
    int16_t EarningsCount = 0;
    float EarningsFactor = 0.0f;
    std::string DatabaseName;
    std::string LoadedFileName;
    // The whole path of the file the records were read from or last saved to; empty for new ones.
    std::string LoadedFilePath;
    int16_t FileChanged = 0;
    std::string DialogFileName;
    std::string LastFileName;
    int16_t CorrectRecordNumber = 0;
    int16_t TrendGraphCaller = 0;
    int16_t RatiosByDataValues = 0;
};

// ChartKind values.
enum ChartKindValue : int16_t {
    kChartNone = 0,
    kChartGrowth = 1,
    kChartIncomePercent = 2,
    kChartIncomeFixed = 3,
    kChartCapital = 5,
    kChartCompound = 6,
    kChart401k = 7,
};

}  // namespace qv
