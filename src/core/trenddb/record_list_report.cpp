#include "core/trenddb/record_list_report.h"

#include <string>

#include "core/base/format.h"
#include "core/base/numbers.h"
#include "core/trenddb/trend_records.h"

namespace qv {

namespace {

const std::string kFirstHeading = "Week          Date            Data           Year      Earnings";
const std::string kFirstRule(63, '_');
const std::string kLaterHeading = "Week          Date            Data";
const std::string kLaterRule(34, '_');

struct BusyScope {
    const std::function<void(bool)>& busy;
    explicit BusyScope(const std::function<void(bool)>& b) : busy(b) {
        if (busy) busy(true);
    }
    ~BusyScope() {
        if (busy) busy(false);
    }
};

// The database's name at its column after the blank lines, then the column headings.
void PrintPageHeading(PrintDevice& p, const AppState& s, int blankLines, int nameColumn,
                      const std::string& heading, const std::string& rule) {
    PrintEmptyLines(p, blankLines);
    Print(p, {{nameColumn, s.DatabaseName}});
    PrintEmptyLines(p, 1);
    Print(p, {{10, heading}});
    Print(p, {{10, rule}});
    PrintEmptyLines(p, 1);
}

void PrintRecords(AppState& s, PrintDevice& p) {
    // Cells as the entry window's grid shows them: a text that is no date or no number (only
    // a file brings one) is printed as it is.
    const auto& wt = s.WorkTable;
    SetupPrinter(p, s);
    PrintPageHeading(p, s, 1, 30, kFirstHeading, kFirstRule);
    int counter = 7;
    for (int k = 1; k <= s.RecordCount; ++k) {
        Print(p,
              {{10, RightJustify(Format(int64_t{k}, "###"), 3)},
               {20, RightJustify(ShortDateText(wt(1, k)), 10)},
               {32, RightJustify(MaskedCellText(wt(2, k), "####,,###.00"), 12)}},
              Then::Continue);
        if (k <= 5) {
            const Cell& year = s.EarningsTable(0, k);
            if (CellToDouble(year) != 0) {
                Print(p, {{55, RightJustify(MaskedCellText(year, "####"), 4)},
                          {63, RightJustify(MaskedCellText(s.EarningsTable(1, k), "##,,###.00"), 10)}});
            } else {
                p.EndLine();
            }
        }
        // From the sixth record on the line stays open; the next tab to column 10 ends it.
        ++counter;
        if (PageIsFull(counter, s.LinesPerPage)) {
            PrintPageLineAndBreak(p, s);
            PrintPageHeading(p, s, 2, 35, kLaterHeading, kLaterRule);
            counter = 8;
        }
    }
    EndPrintout(p);
}

}  // namespace

ReportStatus PrintRecordList(AppState& state, PrintDevice& printer, const Asker& ask,
                             const std::function<void(bool)>& busy) {
    return RunReport(printer, ask, state.RecordCount != 0, kNoDataTrend, [&] {
        BusyScope scope(busy);
        PrintRecords(state, printer);
    });
}

}  // namespace qv
