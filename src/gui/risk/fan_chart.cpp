/*
 * Paints a percentile fan chart in two stages. LayOut measures everything once, from the
 * rectangle, the device's resolution and the model, into a FanLayout. The Draw functions then
 * paint from that layout in a fixed order: grid, bands, lines, axes, run-outs, legend and titles.
 * Sizes scale with a unit of one hundredth of the smaller of the width and 1.6 times the height,
 * but text never drops below 8 points. As space shrinks, the title and legend drop out and the
 * value and year labels are thinned. When the plot still has no room, LayOut returns nothing and
 * only the white background and the frame are painted. The widget and RenderFanChart both paint
 * through DrawFanChart.
 */
#include "gui/risk/fan_chart.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "gui/platform/bar_chart_widget.h"  // ChartFont, ChooseAxisScale, Finite, FormatAxisNumber, RenderOnWhite

namespace qv {

// The colours are built once, on first use, and every draw shares them by reference.
const FanChartColors& FanColors() {
    // Blues that stay apart as greys on a black-and-white printer; the plan at the mean and the
    // run-outs in colours of their own.
    static const FanChartColors colors{QColor(206, 222, 244), QColor(128, 170, 224), QColor(10, 45, 120),
                                       QColor(225, 95, 15),   QColor(200, 25, 25),   QColor(0, 0, 0),
                                       QColor(226, 226, 226)};
    return colors;
}

namespace {

// The chart's year count is the shortest of the five percentile rows, so any longer row is cut to
// it, and an empty row means no years at all.
size_t Years(const FanChartModel& m) {
    return std::min({m.p10.size(), m.p25.size(), m.p50.size(), m.p75.size(), m.p90.size()});
}

struct LegendItem {
    enum Kind { Band, Line, Dashed, Mark } kind;
    QColor color;
    QString text;
};

// The first three items always appear. "At the mean" appears only when a deterministic row exists,
// and "Ran out" only when some year has a count above zero. An all-zero runOut row still gets its
// strip, but no legend entry.
std::vector<LegendItem> LegendOf(const FanChartModel& m) {
    const FanChartColors& c = FanColors();
    std::vector<LegendItem> items{{LegendItem::Band, c.outerBand, QStringLiteral("10\u201390 %")},
                                  {LegendItem::Band, c.innerBand, QStringLiteral("25\u201375 %")},
                                  {LegendItem::Line, c.median, QStringLiteral("Median")}};
    if (!m.deterministic.empty()) items.push_back({LegendItem::Dashed, c.deterministic, "At the mean"});
    if (std::any_of(m.runOut.begin(), m.runOut.end(), [](int64_t count) { return count > 0; }))
        items.push_back({LegendItem::Mark, c.runOut, "Ran out"});
    return items;
}

// Everything measured once: sizes follow the chart's rectangle, text never drops below 8 points.
struct FanLayout {
    QRectF r;
    double unit = 0, margin = 0, gap = 0, minText = 0;
    QFont titleFont, textFont;
    double textHeight = 0;
    bool showTitle = false, showLegend = false;
    std::vector<LegendItem> legend;
    std::vector<std::vector<size_t>> legendRows;  // indexes into legend
    double swatch = 0;
    double titleTop = 0, legendTop = 0;
    AxisScale scale;
    // Every step of the scale gets a gridline, but only each tickEvery-th one gets a label.
    int ticks = 0, tickEvery = 1;
    std::vector<QString> tickTexts;
    double plotLeft = 0, plotRight = 0, plotTop = 0, plotBottom = 0;
    double stripTop = 0, stripBottom = 0;  // the run-out strip; empty when none
    size_t n = 0;
    // The width given to each year. X(i) is the middle of year i's slot; for example, with
    // plotLeft 100 and slot 20, year 0 sits at 110.
    double slot = 0;
    std::vector<size_t> labelled;  // years (from 0) whose number is written under the plot
    double medianWidth = 0, detWidth = 0, gridWidth = 0;

    double X(size_t i) const { return plotLeft + slot * (static_cast<double>(i) + 0.5); }
    // Maps scale.min to plotBottom and scale.max to plotTop, after passing the value through
    // Finite.
    double Y(double v) const {
        return plotBottom - (Finite(v) - scale.min) / (scale.max - scale.min) * (plotBottom - plotTop);
    }
};

// Every year when they fit side by side; else each `every`th and the last, which takes the
// place of a neighbour too close to it.
std::vector<size_t> LabelledYears(size_t n, size_t every) {
    // For example, n 12 with every 5 first labels years 4 and 9. The last year, 11, is only 2 from
    // 9, so 9 is dropped, and the labels read 5 and 12. With every 1, all years are kept, and n 0
    // gives nothing.
    std::vector<size_t> out;
    for (size_t i = 0; i < n; ++i) {
        if (every > 1 && (i + 1) % every != 0 && i != n - 1) continue;
        if (i == n - 1 && !out.empty() && i - out.back() < every) out.pop_back();
        out.push_back(i);
    }
    return out;
}

// Legend items in rows that fit the width; nothing when more than two rows would be needed.
std::vector<std::vector<size_t>> LegendRows(const FanLayout& l, const QFontMetricsF& fm) {
    // Items go into rows from the left, with three gaps between neighbours. A new row starts when
    // the next item would overflow the width. A single item wider than the whole room hides the
    // legend.
    std::vector<std::vector<size_t>> rows(1);
    const double room = l.r.width() - 2 * l.margin;
    double x = 0;
    for (size_t i = 0; i < l.legend.size(); ++i) {
        const double w = l.swatch + l.gap + fm.horizontalAdvance(l.legend[i].text);
        if (w > room) return {};
        if (x > 0 && x + w > room) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(i);
        x += w + 3 * l.gap;
    }
    if (rows.size() > 2) return {};
    return rows;
}

std::optional<FanLayout> LayOut(const QPaintDevice* device, const QRectF& r, const FanChartModel& m) {
    FanLayout l;
    l.r = r;
    l.n = Years(m);
    // For example, an 800 × 400 rectangle gives min(800, 640) / 100 = 6.4 per unit. At 96 dpi
    // minText is 8 × 96 / 72 ≈ 10.7 px, so the text font is max(10.7, 17.9) px.
    l.unit = std::min(r.width(), r.height() * 1.6) / 100.0;
    l.margin = 2.0 * l.unit;
    l.gap = std::max(1.0, 1.0 * l.unit);
    l.minText = 8.0 * std::max(1, device->logicalDpiY()) / 72.0;
    l.textFont = ChartFont(std::max(l.minText, 2.8 * l.unit), false);
    l.titleFont = ChartFont(std::max(l.minText, 4.2 * l.unit), true);
    const QFontMetricsF fm(l.textFont, device);
    const QFontMetricsF titleFm(l.titleFont, device);
    l.textHeight = fm.height();
    l.swatch = 1.8 * fm.height();
    l.medianWidth = std::max(2.0, 0.55 * l.unit);
    l.detWidth = std::max(2.0, 0.45 * l.unit);
    l.gridWidth = std::max(1.0, 0.08 * l.unit);

    // From the top: the title and the legend, each only while the plot keeps most of the height.
    double top = r.top() + l.margin;
    // The title shows only while six title lines fit in the height, and the legend, below it, only
    // while five times its own height fits.
    l.showTitle = !m.title.isEmpty() && titleFm.height() * 6 <= r.height();
    if (l.showTitle) {
        l.titleTop = top;
        top += titleFm.height() + l.gap;
    }
    l.legend = LegendOf(m);
    l.legendRows = LegendRows(l, fm);
    const double legendHeight = static_cast<double>(l.legendRows.size()) * (fm.height() + l.gap);
    l.showLegend = !l.legendRows.empty() && legendHeight * 5 <= r.height();
    if (l.showLegend) {
        l.legendTop = top;
        top += legendHeight + l.gap;
    }

    // From the bottom: the year numbers, then the run-out strip above them.
    double bottom = r.bottom() - l.margin - fm.height() - l.gap;
    if (!m.runOut.empty()) {
        l.stripBottom = bottom;
        // The run-out strip is at least 0.8 of the smallest text and otherwise 4 units high. It is
        // reserved whenever runOut has entries, even if they are all zero.
        l.stripTop = bottom - std::max(0.8 * l.minText, 4.0 * l.unit);
        bottom = l.stripTop - l.gap;
    }
    // Half a line of space above the plot, because each value label is centred on its gridline and
    // would otherwise stick out above the plot's top.
    l.plotTop = top + fm.height() / 2;
    l.plotBottom = bottom;
    // A plot less than two text lines high gets nothing drawn.
    if (l.plotBottom - l.plotTop < 2 * fm.height()) return std::nullopt;

    // The value axis: round steps around every value drawn, labelled no closer than a line apart.
    double lo = 0.0, hi = 0.0;
    // The range starts at 0, so zero always lies inside it. Only the outer rows and the line at
    // the mean are scanned, each cut to the chart's years.
    for (const std::vector<double>* row : {&m.p10, &m.p90, &m.deterministic})
        for (size_t i = 0; i < std::min(row->size(), l.n); ++i) {
            lo = std::min(lo, Finite((*row)[i]));
            hi = std::max(hi, Finite((*row)[i]));
        }
    l.scale = ChooseAxisScale(lo, hi);
    // The number of steps between scale.min and scale.max. For example, 0 to 500,000 in steps of
    // 100,000 gives 5 steps and 6 gridlines.
    l.ticks = static_cast<int>(std::lround((l.scale.max - l.scale.min) / l.scale.step));
    // tickEvery grows until labelled lines are at least 1.2 text lines apart. For example, a 10 px
    // spacing with 15 px text needs 18 px, so every 2nd line is labelled.
    const double tickSpacing = (l.plotBottom - l.plotTop) / std::max(1, l.ticks);
    while (l.tickEvery < l.ticks && tickSpacing * l.tickEvery < fm.height() * 1.2) ++l.tickEvery;
    double tickWidth = 0;
    for (int t = 0; t <= l.ticks; ++t) {
        l.tickTexts.push_back(FormatAxisNumber(l.scale.min + t * l.scale.step, l.scale.decimals));
        // Only labels that will be drawn set the width reserved for value labels left of the plot.
        if (t % l.tickEvery == 0) tickWidth = std::max(tickWidth, fm.horizontalAdvance(l.tickTexts.back()));
    }
    // A value-axis title, written rotated, takes one text line of width at the far left.
    const double axisTitleWidth = m.valueAxisTitle.isEmpty() ? 0.0 : fm.height() + l.gap;
    l.plotLeft = r.left() + l.margin + axisTitleWidth + tickWidth + l.gap;
    l.plotRight = r.right() - l.margin;
    // A plot narrower than 20 px gets nothing drawn.
    if (l.plotRight - l.plotLeft < 20) return std::nullopt;
    l.slot = (l.plotRight - l.plotLeft) / static_cast<double>(std::max<size_t>(1, l.n));

    // Year numbers: each one where they fit side by side, else every 2nd, 5th, 10th, ...
    const double widest = fm.horizontalAdvance(QString::number(std::max<size_t>(1, l.n))) + 2 * l.gap;
    // The first step in the list whose span of slots holds the widest year number, measured on n,
    // is used; if none fits, every stays at 10000. For example, slot 8 and widest 30 skip 1 (8)
    // and 2 (16) and take 5 (40).
    size_t every = 1;
    for (size_t step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 500, 1000, 2000, 5000, 10000}) {
        every = step;
        if (widest <= l.slot * static_cast<double>(step)) break;
    }
    l.labelled = LabelledYears(l.n, every);
    return l;
}

// Traces the high row from left to right and the low row back, giving one closed polygon. Both
// rows are indexed up to n, which is their shortest length.
void DrawBand(QPainter& p, const FanLayout& l, const std::vector<double>& low,
              const std::vector<double>& high, const QColor& color) {
    QPolygonF band;
    // A lone year would give a zero-width polygon, so it is widened to 0.6 of its slot, 0.3 on
    // each side.
    const double half = l.n == 1 ? l.slot * 0.3 : 0.0;  // one year: a short block
    for (size_t i = 0; i < l.n; ++i) {
        band << QPointF(l.X(i) - half, l.Y(high[i]));
        if (half > 0) band << QPointF(l.X(i) + half, l.Y(high[i]));
    }
    for (size_t i = l.n; i-- > 0;) {
        if (half > 0) band << QPointF(l.X(i) + half, l.Y(low[i]));
        band << QPointF(l.X(i) - half, l.Y(low[i]));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(band);
}

void DrawLine(QPainter& p, const FanLayout& l, const std::vector<double>& values, const QPen& pen) {
    // The line at the mean may differ in length from the percentile rows, so the line is cut to
    // whichever is shorter.
    const size_t n = std::min(values.size(), l.n);
    if (n == 0) return;
    QPolygonF line;
    const double half = l.n == 1 ? l.slot * 0.3 : 0.0;
    for (size_t i = 0; i < n; ++i) {
        line << QPointF(l.X(i) - half, l.Y(values[i]));
        if (half > 0) line << QPointF(l.X(i) + half, l.Y(values[i]));
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

void DrawGridAndTicks(QPainter& p, const FanLayout& l) {
    const FanChartColors& c = FanColors();
    p.setFont(l.textFont);
    for (int t = 0; t <= l.ticks; ++t) {
        const double y = l.Y(l.scale.min + t * l.scale.step);
        p.setPen(QPen(c.grid, l.gridWidth));
        p.drawLine(QPointF(l.plotLeft, y), QPointF(l.plotRight, y));
        if (t % l.tickEvery != 0) continue;
        p.setPen(c.text);
        const double width = l.plotLeft - l.gap - l.r.left();
        // Each label is right-aligned, ending one gap left of the plot, and is vertically centred
        // on its gridline.
        p.drawText(QRectF(l.r.left(), y - l.textHeight / 2, width, l.textHeight),
                   Qt::AlignRight | Qt::AlignVCenter, l.tickTexts[static_cast<size_t>(t)]);
    }
}

void DrawAxesAndYears(QPainter& p, const FanLayout& l) {
    const FanChartColors& c = FanColors();
    p.setPen(QPen(c.text, l.gridWidth * 1.5));
    p.drawLine(QPointF(l.plotLeft, l.plotTop), QPointF(l.plotLeft, l.plotBottom));
    // The horizontal axis is drawn at value zero, clamped into the scale.
    const double y0 = l.Y(std::clamp(0.0, l.scale.min, l.scale.max));
    p.drawLine(QPointF(l.plotLeft, y0), QPointF(l.plotRight, y0));
    p.setFont(l.textFont);
    p.setPen(c.text);
    const double labelTop = l.r.bottom() - l.margin - l.textHeight;
    // The box is made far wider than one slot so that a centred year number is never clipped, even
    // when labels are many slots apart. Year numbers count from 1.
    const double width = l.slot * 10 + l.textHeight * 4;
    for (size_t i : l.labelled)
        p.drawText(QRectF(l.X(i) - width / 2, labelTop, width, l.textHeight), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(i + 1));
}

// Red bars in their own strip, as high as the year's share of the most run-outs in any year; a
// single path still shows.
void DrawRunOuts(QPainter& p, const FanLayout& l, const FanChartModel& m) {
    if (m.runOut.empty()) return;
    p.setPen(QPen(FanColors().grid, l.gridWidth));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(l.plotLeft, l.stripBottom), QPointF(l.plotRight, l.stripBottom));
    // Bar heights are relative to the busiest year. When no year has run-outs, only the strip's
    // baseline is drawn.
    const int64_t most = *std::max_element(m.runOut.begin(), m.runOut.end());
    if (most <= 0) return;
    const double room = l.stripBottom - l.stripTop;
    // Bars are 0.6 of a slot wide, but at least 2 px and at most 3 units plus 2 px.
    const double width = std::clamp(l.slot * 0.6, 2.0, 3.0 * l.unit + 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(FanColors().runOut);
    for (size_t i = 0; i < std::min(m.runOut.size(), l.n); ++i) {
        if (m.runOut[i] <= 0) continue;
        // For example, with the busiest year at 40 and a 20 px strip, 10 run-outs give 5 px, and 1
        // would give 0.5 px but is raised to 3 px.
        const double h = std::max(3.0, room * static_cast<double>(m.runOut[i]) / static_cast<double>(most));
        p.drawRect(QRectF(l.X(i) - width / 2, l.stripBottom - h, width, h));
    }
}

void DrawLegend(QPainter& p, const FanLayout& l) {
    if (!l.showLegend) return;
    const QFontMetricsF fm(l.textFont, p.device());
    p.setFont(l.textFont);
    double y = l.legendTop;
    for (const std::vector<size_t>& row : l.legendRows) {
        double total = 0;
        for (size_t i : row) total += l.swatch + l.gap + fm.horizontalAdvance(l.legend[i].text) + 3 * l.gap;
        // The three gaps after the last item are taken back off, so the row is centred on its
        // visible width.
        total -= 3 * l.gap;
        double x = l.r.left() + (l.r.width() - total) / 2;
        const double mid = y + fm.height() / 2;
        for (size_t i : row) {
            const LegendItem& item = l.legend[i];
            const QRectF sw(x, y + fm.height() * 0.2, l.swatch, fm.height() * 0.6);
            switch (item.kind) {
                case LegendItem::Band:
                case LegendItem::Mark:
                    // A band gets the full swatch. A run-out mark gets only the middle 30 % of it,
                    // trimming 35 % from each side so that it looks like a bar.
                    p.fillRect(item.kind == LegendItem::Mark
                                   ? sw.adjusted(sw.width() * 0.35, 0, -sw.width() * 0.35, 0)
                                   : sw,
                               item.color);
                    break;
                case LegendItem::Line:
                case LegendItem::Dashed: {
                    QPen pen(item.color, item.kind == LegendItem::Line ? l.medianWidth : l.detWidth);
                    if (item.kind == LegendItem::Dashed) pen.setDashPattern({3, 2});
                    pen.setCapStyle(Qt::FlatCap);
                    p.setPen(pen);
                    p.drawLine(QPointF(sw.left(), mid), QPointF(sw.right(), mid));
                    break;
                }
            }
            x += l.swatch + l.gap;
            p.setPen(FanColors().text);
            const double w = fm.horizontalAdvance(item.text);
            p.drawText(QRectF(x, y, w + 1, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, item.text);
            x += w + 3 * l.gap;
        }
        y += fm.height() + l.gap;
    }
}

void DrawTitles(QPainter& p, const FanLayout& l, const FanChartModel& m) {
    p.setPen(FanColors().text);
    if (l.showTitle) {
        const QFontMetricsF fm(l.titleFont, p.device());
        p.setFont(l.titleFont);
        const QRectF box(l.r.left() + l.margin, l.titleTop, l.r.width() - 2 * l.margin, fm.height());
        // A title too long for the box is elided at its end rather than wrapped.
        p.drawText(box, Qt::AlignCenter, fm.elidedText(m.title, Qt::ElideRight, box.width()));
    }
    if (!m.valueAxisTitle.isEmpty()) {
        const QFontMetricsF fm(l.textFont, p.device());
        p.setFont(l.textFont);
        p.save();
        // After turning 90° counter-clockwise about the left margin at the plot's middle, the text
        // reads bottom to top and fills the one line of width that LayOut reserved.
        p.translate(l.r.left() + l.margin, (l.plotTop + l.plotBottom) / 2);
        p.rotate(-90);
        const double length = l.plotBottom - l.plotTop;
        p.drawText(QRectF(-length / 2, 0, length, fm.height()), Qt::AlignCenter,
                   fm.elidedText(m.valueAxisTitle, Qt::ElideRight, length));
        p.restore();
    }
}

}  // namespace

void DrawFanChart(QPainter& p, const QRectF& r, const FanChartModel& m) {
    // A rectangle under 4 px on either side gets nothing at all, not even the frame.
    if (r.width() < 4 || r.height() < 4) return;
    p.save();
    // Clipping and the save/restore pair keep the painting inside r and leave the painter's state
    // as it was for the caller.
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(r, Qt::white);
    // When LayOut gives up, only the white fill and the frame below are painted.
    if (const std::optional<FanLayout> l = LayOut(p.device(), r, m)) {
        const FanChartColors& c = FanColors();
        DrawGridAndTicks(p, *l);
        // With no years there are no bands or lines, but the grid, axes and other parts are still
        // drawn.
        if (l->n > 0) {
            DrawBand(p, *l, m.p10, m.p90, c.outerBand);
            DrawBand(p, *l, m.p25, m.p75, c.innerBand);
            QPen median(c.median, l->medianWidth);
            median.setJoinStyle(Qt::RoundJoin);
            DrawLine(p, *l, m.p50, median);
            // Dashed over the median, so that both show where they meet.
            QPen det(c.deterministic, l->detWidth);
            det.setDashPattern({3, 2});
            det.setCapStyle(Qt::FlatCap);
            DrawLine(p, *l, m.deterministic, det);
        }
        DrawAxesAndYears(p, *l);
        DrawRunOuts(p, *l, m);
        DrawLegend(p, *l);
        DrawTitles(p, *l, m);
    }
    p.setPen(QPen(FanColors().text, 1));
    p.setBrush(Qt::NoBrush);
    // Drawing inset by half a pixel puts a 1 px frame on whole pixels just inside r.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

QImage RenderFanChart(const FanChartModel& model, const QSize& size) {
    return RenderOnWhite(size, QImage::Format_ARGB32_Premultiplied,
                         [&](QPainter& p, const QRectF& rect) { DrawFanChart(p, rect, model); });
}

FanChartWidget::FanChartWidget(QWidget* parent) : ModelCanvas(parent) {
    setAccessibleName("Fan chart");
}

void FanChartWidget::ModelChanged() {
    // For example, a title "Balances" over 25 years reads "Balances, 25 years".
    setAccessibleDescription(model_.title + QStringLiteral(", %1 years").arg(Years(model_)));
}

}  // namespace qv
