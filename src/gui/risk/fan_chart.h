// The fan chart of a risk run: per year the band from the 10th to the 90th percentile of the
// year-end value, the band from the 25th to the 75th over it, the median line, the plan at the
// mean as a dashed line, and a strip under the plot that marks the years in which paths ran
// out. A pure renderer (data in, pixels out, on the screen's or the printer's painter alike)
// and a widget that shows it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "gui/platform/chart_canvas.h"

class QPainter;

namespace qv {

struct FanChartModel {
    QString title;
    QString valueAxisTitle;  // empty: no axis title
    // One value per year, year 1 first; the five rows have the same length.
    std::vector<double> p10, p25, p50, p75, p90;
    std::vector<double> deterministic;  // the plan at the mean; empty: not drawn
    std::vector<int64_t> runOut;        // paths that ran out in each year; empty: no strip
    friend bool operator==(const FanChartModel&, const FanChartModel&) = default;
};

struct FanChartColors {
    QColor outerBand, innerBand, median, deterministic, runOut, text, grid;
};
const FanChartColors& FanColors();

// Paints the whole chart into rect. Sizes follow the rectangle, but no text is smaller than 8
// points on the device: where that does not fit, labels are thinned out, then the legend goes.
void DrawFanChart(QPainter& painter, const QRectF& rect, const FanChartModel& model);
QImage RenderFanChart(const FanChartModel& model, const QSize& size);

class FanChartWidget : public ModelCanvas<FanChartModel> {
    Q_OBJECT
public:
    explicit FanChartWidget(QWidget* parent = nullptr);
    void Render(QPainter& painter, const QRectF& rect) const override { DrawFanChart(painter, rect, model_); }

protected:
    void ModelChanged() override;
};

}  // namespace qv
