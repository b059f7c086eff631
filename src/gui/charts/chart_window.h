// The calculator chart window "Charts": a bar chart of the calculator that opened it, in 2D or
// 3D, printed on request; its exit returns to that calculator.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/base/app_state.h"
#include "gui/platform/bar_chart_widget.h"
#include "gui/platform/qt_printer.h"
#include "gui/platform/window_model.h"

namespace qv {

class Form1 : public Panel {
    Q_OBJECT
public:
    Form1(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    void ChooseFirstChart();
    void DrawYearChart();
    void DrawYearChart3D();
    void DrawComparisonChart();
    void DrawComparisonChart3D();

    int16_t ChartShown() const { return chartShown_; }
    int16_t PrintInColor() const { return printInColor_; }
    // The chart as it went on paper at the last printout, and where that printout went.
    const std::optional<BarChartModel>& LastPrintout() const { return lastPrintout_; }
    QString LastPrintoutPath() const { return lastPrintoutPath_; }

    BarChartWidget* Graph1;
    QLabel* Label1;
    QPushButton* ExitBut;
    QPushButton* Ptr;
    QPushButton* Sav2D;
    QPushButton* ThreeDee;

private:
    void ThreeDee_Click();
    void Sav2D_Click();
    void Ptr_Click();
    // Ctrl+Shift+P: what "&To Printer" prints, in a preview first.
    void PreviewPrintout();
    void ExitBut_Click();
    void RedrawShown();
    // Enables ThreeDee and moves the focus there, shows and disables Sav2D (after a 2D drawing).
    void ButtonsFor2D();
    void ButtonsFor3D(bool comparison);
    void Redraw3D();
    // Asks the printout's questions and redraws in the colours chosen; false when declined.
    bool PreparePrintout();

    AppState& s_;
    WindowModel& w_;
    int16_t chartShown_ = 0;
    int16_t printInColor_ = 0;
    std::optional<BarChartModel> lastPrintout_;
    QString lastPrintoutPath_;
};

// Prints a chart on a page of its own, as vectors, in the upper part of the page at the chart
// window's proportions, on the default printer or into a PDF file (its path is returned).
using ChartPrintResult = PagePrintout;
ChartPrintResult PrintChartPage(const BarChartModel& model);
// The page of the chart's printout.
std::function<void(QPainter&, const QSizeF&)> ChartPage(const BarChartModel& model);

}  // namespace qv
