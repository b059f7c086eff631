/*
 * Turns a trend page into a TrendLineChart (a title, point labels, the line of values and one line
 * per moving average) and paints it with QPainter. PaintTrendLines fits a plot area inside the
 * given rectangle and maps values with ValueY and points with PointX. It writes the value ticks,
 * thins the point labels through LabelledPoints and ends with a legend. TrendLineWidget paints its
 * model_ this way below a strip left clear for the window's check boxes, and RenderTrendLines
 * paints the same chart into an image.
 */
#include "gui/trenddb/trend_line_chart.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "gui/platform/bar_chart_widget.h"

namespace qv {

QColor AverageColour(int period) {
    // Each average keeps its colour whichever others are shown.
    switch (period) {
        case 4:
            return QColor(200, 0, 0);
        case 13:
            return QColor(0, 140, 0);
        case 26:
            return QColor(200, 120, 0);
        case 52:
            return QColor(128, 0, 160);
        // Any other period is drawn in grey.
        default:
            return QColor(96, 96, 96);
    }
}

ValueScale FitScale(const TrendLineChart& chart) {
    // Empty points are left out, so lines with no values at all pass an empty list to
    // FitTrendScale.
    std::vector<double> values;
    for (const TrendLine& line : chart.lines)
        for (const std::optional<double>& v : line.values)
            if (v) values.push_back(*v);
    return FitTrendScale(values);
}

TrendLineChart LineChartOf(const TrendPage& page) {
    TrendLineChart chart;
    chart.title = QString::fromStdString(page.title);
    for (const std::string& date : page.dates) chart.pointLabels.push_back(QString::fromStdString(date));
    // Every page value becomes a present point; only the average lines can have gaps.
    chart.lines.push_back({"Values", QColor(0, 0, 192), {page.values.begin(), page.values.end()}});
    for (const TrendAverageLine& a : page.averages)
        chart.lines.push_back({QString::number(a.period) + " weeks", AverageColour(a.period), a.values});
    chart.scale = page.scale;
    return chart;
}

QRectF PlotArea(const QRectF& area) {
    // The margins are 10% of the width on the left for the value labels, 5% on the right, and 12%
    // of the height at top and bottom. An area of 1000 by 500 at the origin gives a plot from
    // (100, 60) to (950, 440).
    const double left = area.width() * 0.1, top = area.height() * 0.12;
    return QRectF(area.left() + left, area.top() + top, area.width() - left * 1.5, area.height() - top * 2);
}

double ValueY(const QRectF& plot, const ValueScale& scale, double value) {
    // The mapping is linear: scale.low lands on the bottom edge and scale.high on the top. With
    // low 10, high 20 and a plot 380 high ending at 440, the value 15 lands at 250.
    return plot.bottom() - (value - scale.low) / (scale.high - scale.low) * plot.height();
}

double PointX(const QRectF& plot, size_t point, size_t points) {
    // Points are spaced evenly from the left edge to the right. Five points over a width of 800
    // starting at x 100 fall at 100, 300, 500, 700 and 900; a single point is centred.
    return points <= 1 ? plot.center().x() : plot.left() + plot.width() * point / (points - 1);
}

void PaintTrendLines(QPainter& painter, const QRectF& area, const TrendLineChart& chart) {
    // save and restore return the caller's pen, hints and font as they were, which matters because
    // the printer's painter comes through here too.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);
    const QRectF plot = PlotArea(area);
    const ValueScale scale = chart.scale ? *chart.scale : FitScale(chart);
    const QFontMetricsF fm(painter.font());

    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), plot.top() - area.top()), Qt::AlignCenter,
                     chart.title);
    painter.drawRect(plot);
    // Round steps on the value axis, the low end included: the scale does not start at zero.
    double tick = scale.step;
    while ((scale.high - scale.low) / tick > 8.5) tick *= 2;
    const int ticks = static_cast<int>(std::floor((scale.high - scale.low) / tick + 1e-9));
    const int decimals = std::clamp(static_cast<int>(-std::floor(std::log10(tick) + 1e-9)), 0, 6);
    for (int k = 0; k <= ticks; ++k) {
        const double v = scale.low + tick * k;
        const double y = ValueY(plot, scale, v);
        painter.setPen(QColor(220, 220, 220));
        // No grid line is drawn on the lowest tick or at scale.high, since those lie on the
        // frame's bottom and top edges.
        if (k > 0 && v < scale.high - tick * 1e-6)
            painter.drawLine(QPointF(plot.left() + 1, y), QPointF(plot.right() - 1, y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y - fm.height() / 2, plot.left() - area.left() - 4, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'f', decimals));
    }
    const size_t points = chart.pointLabels.size();
    const double spacing = points > 1 ? plot.width() / double(points - 1) : plot.width();
    for (size_t i = 0; i < points; ++i) {
        const double x = PointX(plot, i, points);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
    }
    for (size_t i : LabelledPoints(chart.pointLabels, fm, spacing)) {
        const double width = fm.horizontalAdvance(chart.pointLabels[i]) + 2;
        // The outermost labels stay inside the chart.
        const double left =
            std::max(area.left(), std::min(PointX(plot, i, points) - width / 2, area.right() - width));
        painter.drawText(QRectF(left, plot.bottom() + 4, width, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                         chart.pointLabels[i]);
    }

    double legendX = plot.left();
    for (const TrendLine& line : chart.lines) {
        QPainterPath path;
        bool open = false;
        // An empty value breaks the line: the next present value starts a new subpath with moveTo
        // instead of joining across the gap. Each line spaces its points by its own length.
        for (size_t i = 0; i < line.values.size(); ++i) {
            if (!line.values[i]) {
                open = false;
                continue;
            }
            const QPointF at(PointX(plot, i, line.values.size()), ValueY(plot, scale, *line.values[i]));
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
        }
        painter.setPen(QPen(line.colour, 2));
        painter.drawPath(path);
        // The legend under the point labels.
        const double y = plot.bottom() + 4 + fm.height() * 1.8;
        painter.drawLine(QPointF(legendX, y), QPointF(legendX + 20, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legendX + 24, y + fm.ascent() / 2 - 1), line.label);
        // Each legend entry takes a 20-pixel swatch, a 4-pixel gap and its label, then leaves 16
        // pixels before the next entry.
        legendX += 40 + fm.horizontalAdvance(line.label);
    }
    painter.restore();
}

QImage RenderTrendLines(const TrendLineChart& chart, const QSize& size) {
    return RenderOnWhite(size, QImage::Format_RGB32,
                         [&](QPainter& p, const QRectF& rect) { PaintTrendLines(p, rect, chart); });
}

std::vector<size_t> LabelledPoints(const std::vector<QString>& labels, const QFontMetricsF& fm,
                                   double spacing) {
    double widest = 0;
    for (const QString& label : labels) widest = std::max(widest, fm.horizontalAdvance(label));
    // The room each label needs is the widest label plus the width of two spaces. With labels 60
    // wide, room 70 and spacing 30, every comes to ceil(70 / 30) = 3.
    const double room = widest + fm.horizontalAdvance(QStringLiteral("  "));
    // A spacing of zero or less leaves only the last label.
    const size_t every = spacing > 0 ? std::max<size_t>(1, size_t(std::ceil(room / spacing))) : labels.size();
    std::vector<size_t> shown;
    // Counting back from the last index and inserting at the front keeps the result ascending with
    // the newest always labelled. With 26 labels and every 3, the result is 1, 4, and so on up to
    // 25. No labels give an empty list.
    for (size_t back = 0; back < labels.size(); back += std::max<size_t>(every, 1))
        shown.insert(shown.begin(), labels.size() - 1 - back);
    return shown;
}

TrendLineWidget::TrendLineWidget(QWidget* parent) : ModelCanvas(parent) {}

void TrendLineWidget::Render(QPainter& painter, const QRectF& r) const {
    painter.fillRect(r, Qt::white);
    // The top kControlsShare of the height, 6.5%, stays white for the check boxes laid over the
    // widget.
    PaintTrendLines(painter, r.adjusted(0, r.height() * kControlsShare, 0, 0), model_);
}

}  // namespace qv
