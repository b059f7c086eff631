// The verbs of the command line, behind RunCli.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/base/calc_outcome.h"
#include "core/base/sheet.h"

namespace qv::cli {

// "calc NAME ..." (report false) and "report NAME ..." (report true); args follow the name.
int RunCalculator(const std::string& name, const std::vector<std::string>& args, bool report,
                  std::ostream& out, std::ostream& err);
// One scenario of a batch: "calc NAME" without --batch.
int RunScenario(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
                std::ostream& err);
// The value options of a calculator, the only ones a scenario may give.
std::vector<std::string> ScenarioOptions(const std::string& name);
// "calc NAME --batch FILE|-": every line of FILE a scenario; `common` holds the options given
// beside --batch.
// A source that is neither a regular file nor "-" is refused (exit 2).
int RunBatch(const std::string& name, const std::string& source, bool csv,
             const std::vector<std::string>& common, std::ostream& out, std::ostream& err);
// The same over a stream of lines.
int RunBatchLines(const std::string& name, std::istream& in, bool csv, const std::vector<std::string>& common,
                  std::ostream& out, std::ostream& err);
// The longest input line a batch reads.
inline constexpr size_t kMaxBatchLine = 64 * 1024;
// "trend stats FILE.qrx ..."; args follow "stats".
int RunTrendStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// "trend import PRICES.csv ..." and "trend export FILE.qrx ..."; args follow the sub-verb.
int RunTrendImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunTrendExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// "solve growth|income|401k ..."; args follow the calculator's name.
int RunSolve(const std::string& name, const std::vector<std::string>& args, std::ostream& out,
             std::ostream& err);
std::string SolveHelp();
// A calculation's grid as calc prints it: the headings, then the rows in aligned columns.
void PrintGrid(std::ostream& out, const GridLayout& layout, const CalcOutcome& outcome);

// The help of the verb families.
std::string CalcHelp(bool report);
// "growth, deposit, ... (report: all but deposit)": the calculators for the program's usage.
std::string CalculatorList();
std::string TrendHelp();  // trend stats
std::string TrendFamilyHelp();

}  // namespace qv::cli
