// Registration of the retirement income, 401(k) and compound growth windows, and the printer
// their "To &Printer" buttons print on.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/window_model.h"
#include "shell/app_state.h"
#include "shell/messages.h"
#include "shell/printing.h"

namespace qv {

// Registers "Income", "PlanK" and "FindComp".
void RegisterRetirementWindows(AppState& s, WindowModel& w);

// A report procedure: prints on the device, asking through the asker.
using ReportBody = std::function<ReportStatus(PrintDevice&, const Asker&)>;
// Runs a report on a printer; tests put a text printer in its place.
using ReportPrinter = std::function<void(const ReportBody& report, QWidget* parent)>;
// The system printer (or a PDF file where there is none; the user is told where it went).
ReportPrinter SystemReportPrinter(const QString& reportName);

}  // namespace qv
