// TrendGraph: the data values of the trend database as bars of at most 26 dated points, the
// oldest on the left, paged with "&Back" (older) and "&Forward" (newer), in a flat or a
// three-dimensional look, printed on request. It returns to the window that opened it.
// Beside the bars, "&Line Chart" shows the page as a line on a scale fitted to the values, with
// moving averages of 4, 13, 26 and 52 weeks laid over it on request.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/app_state.h"
#include "core/trenddb/qrx_file.h"
#include "gui/platform/bar_chart_widget.h"
#include "gui/platform/message_box.h"
#include "gui/platform/window_model.h"
#include "gui/trenddb/trend_line_chart.h"

namespace qv {

class TrendGraph : public Panel {
    Q_OBJECT
public:
    TrendGraph(AppState& s, WindowModel& w, QWidget* parent = nullptr);

    // Loads rows PageLast down to PageFirst into the chart, oldest first, and draws them.
    void DrawTrendChart(BarStyle look);

    void Forward_Click();
    void Prev_Click();
    void Oned_Click();
    void ThreeD_Click();
    void Ptr_Click();
    void ExitBut_Click();
    void LineStyle_Click();
    // Ctrl+Shift+P: the printout of "To &Printer" in a preview first.
    void PreviewPrintout();

    // The averages laid over the line chart, by their check boxes.
    static constexpr std::array<int, 4> kAveragePeriods{4, 13, 26, 52};
    bool LineMode() const { return LineStyle->isChecked(); }
    std::vector<int> AveragesShown() const;

    int PageFirst() const { return pageFirst_; }
    int PageLast() const { return pageLast_; }
    int PagePoints() const { return pagePoints_; }
    int16_t ChartMode() const { return chartMode_; }
    int16_t PrintInColor() const { return printInColor_; }
    // The paging refusal's sound; tests count it.
    std::function<void()> Beep = SystemBeep;

    BarChartWidget* Graph1;
    QLabel* Label1;
    QPushButton* ExitBut;
    QPushButton* Ptr;
    QPushButton* Prev;
    QPushButton* Forward;
    QPushButton* Oned;
    QPushButton* ThreeD;
    TrendLineWidget* Lines;
    QCheckBox* LineStyle;
    std::array<QCheckBox*, 4> Averages;

private:
    // The look on show again after a page move or a colour change; nothing before any drawing.
    void Redraw();
    // The page as lines; false after telling the user why it cannot be drawn.
    bool DrawLineChart();
    // Shows the bars or the lines, and the average boxes with the lines.
    void ShowLook(bool lines);
    void ShowBars(int16_t mode, QPushButton* chosen, QPushButton* other, BarStyle style);
    // Asks the printout's questions and draws the page as it will print; false when declined.
    bool PreparePrintout();

    AppState& s_;
    WindowModel& w_;
    TrendData data_;  // the records as the window opened
    // Rows of the newest and the oldest record on the page, and the points drawn (at least 2).
    int pageFirst_ = 0;
    int pageLast_ = 0;
    int pagePoints_ = 0;
    int16_t chartMode_ = 0;  // 0 nothing drawn by a button yet, 1 flat, 2 three-dimensional
    int16_t printInColor_ = 0;
};

}  // namespace qv
