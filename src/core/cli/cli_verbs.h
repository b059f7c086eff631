// The verbs of the command line, behind RunCli.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/calculator.h"
#include "core/base/sheet.h"
#include "core/cli/cli_args.h"
#include "core/risk/risk.h"

namespace qv::cli {

// What every scenario of a batch shares.
struct BatchOptions {
    bool csv = false;                 // CSV results instead of JSON Lines
    std::vector<std::string> common;  // the options given beside --batch
    AppState settings;                // the personal settings, read once for all scenarios
    unsigned threads = 1;             // workers running the scenarios
};

// The inputs of a calculator's mode as calc reads them from the options: each number into its
// slot as its box commits it, each text (checked) into the run.
void ReadCalcInputs(const CalculatorDescription& c, int16_t mode, const ParsedOptions& o, AppState& s,
                    CalcRun& run);
// "calc NAME ..." (report false) and "report NAME ..." (report true); args follow the name.
int RunCalculator(const std::string& name, const std::vector<std::string>& args, bool report,
                  std::ostream& out, std::ostream& err);
// One scenario of a batch: "calc NAME" without --batch, starting from the personal settings
// already read (null: read them).
int RunScenario(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err, const AppState* settings = nullptr);
// The value options of a calculator, the only ones a scenario may give.
std::vector<std::string> ScenarioOptions(const std::string& name);
// "calc NAME --batch FILE|-": every line of FILE a scenario. A source that is neither a regular
// file nor "-" is refused (exit 2).
int RunBatch(const std::string& name, const std::string& source, const BatchOptions& options,
             std::ostream& out, std::ostream& err);
// The same over a stream of lines.
int RunBatchLines(const std::string& name, std::istream& in, const BatchOptions& options, std::ostream& out,
                  std::ostream& err);
// The longest input line a batch reads.
inline constexpr size_t kMaxBatchLine = 64 * 1024;
// "trend stats FILE.qrx ..."; args follow "stats".
int RunTrendStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// "trend import PRICES.csv ..." and "trend export FILE.qrx ..."; args follow the sub-verb.
int RunTrendImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunTrendExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "risk growth|income ..."; args follow the plan's name.
int RunRiskVerb(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);
// The request of "risk growth|income ...", read from the option texts with every check the verb
// makes (a history or trend file read); throws UsageError.
RiskRequest ReadRiskRequest(const std::string& name, const std::vector<std::string>& args);
// "solve growth|income|401k ..."; args follow the calculator's name.
int RunSolve(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);
std::string SolveHelp();
// Rows in aligned columns, two blanks apart: the figures right-aligned, the first column
// left-aligned when firstLeft.
void PrintColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows,
                  bool firstLeft = true);
// A calculation's grid as calc prints it: the headings, then the rows in aligned columns.
void PrintGrid(std::ostream& out, const GridLayout& layout, const CalcOutcome& outcome);

// The help of the verb families.
std::string CalcHelp(bool report);
// "growth, deposit, ... (report: all but deposit)": the calculators for the program's usage.
std::string CalculatorList();
std::string TrendHelp();  // trend stats
std::string TrendFamilyHelp();
std::string RiskFamilyHelp();

}  // namespace qv::cli
