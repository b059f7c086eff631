/*
 * Registers the risk view under WindowId::Risk; the view is built on demand from the shared state
 * and window model.
 */
#include "gui/risk/risk_windows.h"

#include "gui/risk/risk_view.h"

namespace qv {

void RegisterRiskWindows(AppState& s, WindowModel& w) {
    w.Register(WindowId::Risk, "RiskView", [&s, &w] { return new RiskView(s, w); });
}

}  // namespace qv
