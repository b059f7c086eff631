// The program's main windows, named by type: the core says which window a calculator or a chart
// belongs to without knowing how the windows are made.
#pragma once

namespace qv {

enum class WindowId {
    Menu,
    Growth,  // the investment planner, both modes
    Plan401k,
    Income,
    Capital,
    Compound,
    Chart,  // the calculators' bar chart
    TrendMenu,
    TrendEntry,
    Averages,
    TrendGraph,
    Risk,  // the risk view of the planner or the retirement income
};

}  // namespace qv
