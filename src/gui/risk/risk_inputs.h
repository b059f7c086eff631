// What the risk view runs, apart from the window: the plan taken from the calculator on show,
// the fields of the source read and checked one by one (each refusal names its box), and the
// texts and the CSV the view shows and exports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/window_id.h"
#include "core/risk/risk.h"

namespace qv {

// The plan of the calculator the view was opened from, and the return it was calculated at.
struct RiskStart {
    RiskPlan plan;
    Currency mean = Currency::Units(7);
};
// The planner in planning mode gives a growth plan; the retirement income window its choice.
// Anything else (or inputs out of range) gives the engine's default plan.
RiskStart RiskStartFrom(const AppState& s, WindowId window);
// One line for the plan, e.g. "Fixed monthly income: capital $100,000.00, $500.00 a month".
std::string PlanSummary(const RiskPlan& plan, const std::string& symbol);

// The texts of the view's boxes, as typed.
struct RiskFieldTexts {
    RiskSourceKind source = RiskSourceKind::Simulated;
    std::string mean, stdev, tails;  // percent, percent, degrees of freedom (empty or 0: normal)
    std::string file;                // history CSV or trend file
    bool bootstrap = false;
    std::string block;
    bool pairedInflation = false;
    std::string years, paths, seed;
};

// Which box a refusal is about, so the view can mark it.
enum class RiskField { None, Mean, Stdev, Tails, File, Block, Years, Paths, Seed };

// The window runs at most this many paths: each path keeps a value per year in memory.
inline constexpr int64_t kMaxWindowPaths = 1'000'000;

struct RiskFieldsRead {
    std::optional<RiskRequest> request;  // the series is not read yet: see LoadRiskSeries
    RiskField field = RiskField::None;
    std::string error;  // "<box>: <what is wrong>"
};
// Reads the boxes over the plan; the file is named but not read.
RiskFieldsRead ReadRiskFields(const RiskFieldTexts& texts, const RiskPlan& plan);
// Reads the series of a history or trend source into the request; the error names the file.
std::optional<std::string> LoadRiskSeries(RiskRequest& request, const std::string& file);

// The table by year: headings and rows of formatted cells (no symbol, as in the grids).
struct RiskTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
};
RiskTable RiskTableOf(const RiskRequest& request, const RiskResult& result);
// The same rows as CSV: a header in plain words, raw numbers with a period.
std::string RiskCsv(const RiskRequest& request, const RiskResult& result);
// The source in words, e.g. "Simulated: mean 7 %, deviation 15 %, 10,000 paths, seed 1".
std::string SourceSummary(const RiskRequest& request, const RiskResult& result);

}  // namespace qv
