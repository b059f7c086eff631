// The trend database's printouts from its windows: the record list of the entry window, the
// image of the averages window and the image of the trend chart. A window image is drawn on
// the printer's own painter (labels as text at their places, the chart as vectors), so it is
// as sharp on paper as the printer allows.
#pragma once

#include <QRectF>
#include <QString>

#include "core/base/app_state.h"
#include "gui/platform/qt_printer.h"

class QPainter;
class QWidget;

namespace qv {

class Averatios;
class TrendGraph;

// Paints a window's controls (labels, check boxes, buttons, the chart) into rect, scaled from
// the window's size.
void PaintWindowImage(QPainter& painter, QWidget* window, const QRectF& rect);

using WindowPrintout = PagePrintout;
// The window's image across the top of a page of its own, as one print job.
WindowPrintout PrintWindowImage(QWidget* window, const QString& jobName);
// The same page in the print preview window, from which it can be printed.
void PreviewWindowImage(QWidget* window, const QString& jobName);

// "To &Printer" of the entry window: the record list report.
void PrintRecordListFromWindow(AppState& s, QWidget* parent);
// "To &Printer" of the averages window: asks, prints the window in its printout colours, and
// gives it its screen colours back; or shows that page in a preview first.
void PrintAveragesWindow(AppState& s, Averatios& window, bool preview = false);
// The trend chart window's image, once the questions are answered and the chart redrawn.
void PrintTrendChartWindow(TrendGraph& window);

}  // namespace qv
