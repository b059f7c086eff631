// The trend as a line: the values on a scale fitted to them (not forced down to zero), with
// moving-average lines over them and a legend. A pure renderer: data in, pixels out, on the
// screen's or the printer's painter alike.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/trenddb/trend_page.h"
#include "gui/platform/chart_canvas.h"

namespace qv {

struct TrendLine {
    QString label;  // in the legend
    QColor colour;
    std::vector<std::optional<double>> values;  // one per point; nothing: no line there
};

using ValueScale = TrendScale;

struct TrendLineChart {
    QString title;
    std::vector<QString> pointLabels;  // under the points, oldest on the left
    std::vector<TrendLine> lines;      // the data first, then the averages
    std::optional<ValueScale> scale;   // a page's own; fitted to the lines when not given
};

// The colour of the moving average over `period` weeks.
QColor AverageColour(int period);

// The scale of a chart drawn by hand: round steps around every value of its lines.
ValueScale FitScale(const TrendLineChart& chart);

// The plotting area inside `area`, and where a value and a point fall in it.
QRectF PlotArea(const QRectF& area);
double ValueY(const QRectF& plot, const ValueScale& scale, double value);
double PointX(const QRectF& plot, size_t point, size_t points);

// The line look of a trend page: the values, then an average line in its colour per period.
TrendLineChart LineChartOf(const TrendPage& page);

void PaintTrendLines(QPainter& painter, const QRectF& area, const TrendLineChart& chart);
QImage RenderTrendLines(const TrendLineChart& chart, const QSize& size);

// The points whose labels are written: every one when they fit side by side at `spacing`,
// otherwise every n-th counted back from the newest on the right, so no two labels overlap.
std::vector<size_t> LabelledPoints(const std::vector<QString>& labels, const QFontMetricsF& fm,
                                   double spacing);

// The line chart in a window. The top of it is left clear for the controls laid over it.
class TrendLineWidget : public ModelCanvas<TrendLineChart> {
    Q_OBJECT
public:
    explicit TrendLineWidget(QWidget* parent = nullptr);
    // Draws the chart into r on any painter, in the painter's font (the printout's too).
    void Render(QPainter& painter, const QRectF& r) const override;
    // The share of the height kept clear at the top.
    static constexpr double kControlsShare = 0.065;
};

}  // namespace qv
