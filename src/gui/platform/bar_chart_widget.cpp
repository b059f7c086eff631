/*
 * Draws bar charts with QPainter. DrawBarChart measures the rectangle and draws the title, then
 * lays out the value axis and point labels. When the layout leaves room it paints the plot area,
 * bars, axes, labels, axis title and frame; otherwise only the background and title. Every size
 * derives from one unit, a hundredth of the smaller of the width and 1.6 times the height,
 * optionally capped. RenderBarChart paints onto a white image. BarChartWidget fills a pending
 * model one point at a time through a 1-based current index, copies it to the shown model on Draw,
 * and paints that in Render.
 */
#include "gui/platform/bar_chart_widget.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "gui/platform/form_scaler.h"

namespace qv {

namespace {

// Each sign of value has three faces; top and side are used only in 3D.
struct ChartColors {
    QColor background, plot, wall, floor, text, title, grid, outline;
    QColor front, top, side;           // bars at or above zero
    QColor negFront, negTop, negSide;  // bars below zero
};

// Setting 1 is the coloured set; any other value gets the plain grey set.
ChartColors ColorsFor(int setting) {
    if (setting == 1) {
        return ChartColors{QColor(255, 255, 255), QColor(240, 244, 255), QColor(222, 230, 250),
                           QColor(200, 210, 235), QColor(0, 0, 0),       QColor(0, 0, 128),
                           QColor(170, 180, 210), QColor(0, 0, 0),       QColor(40, 100, 210),
                           QColor(120, 165, 240), QColor(20, 60, 140),   QColor(205, 45, 45),
                           QColor(240, 120, 120), QColor(130, 25, 25)};
    }
    // Plain: greys that stay apart on a black-and-white printer, black outlines and text.
    return ChartColors{QColor(255, 255, 255), QColor(255, 255, 255), QColor(245, 245, 245),
                       QColor(225, 225, 225), QColor(0, 0, 0),       QColor(0, 0, 0),
                       QColor(190, 190, 190), QColor(0, 0, 0),       QColor(175, 175, 175),
                       QColor(235, 235, 235), QColor(105, 105, 105), QColor(90, 90, 90),
                       QColor(150, 150, 150), QColor(50, 50, 50)};
}

}  // namespace

// The pixel size is rounded and kept at least 1, so 0.4 becomes 1.
QFont ChartFont(double pixels, bool bold) {
    QFont f("Liberation Sans");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

// NaN and infinities become 0, so they plot as empty bars and cannot spoil the scale.
double Finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// The range always includes zero. The step is the first of 1, 2, 2.5 or 5 times a power of ten
// that covers a fifth of the range, which gives about five intervals. For -30 and 120: the range
// is 150, rough is 30 and the magnitude is 10. Candidates 10, 20 and 25 are too small, so the step
// is 50. The axis runs from -50 to 150 with 0 decimals.
AxisScale ChooseAxisScale(double lowest, double highest) {
    double lo = std::min(Finite(lowest), 0.0);
    double hi = std::max(Finite(highest), 0.0);
    // When every value is 0, hi becomes 1, rough is 0.2 and the step is 0.2, shown with 1 decimal.
    if (!(hi > lo)) hi = lo + 1.0;
    const double rough = (hi - lo) / 5.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    // This fallback applies when rough is above 5 times the magnitude; a rough of 60 gives a step
    // of 100.
    double step = 10.0 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        // The tolerance keeps a rough that equals a candidate, such as exactly 20, from missing it
        // through rounding.
        if (m * magnitude >= rough * (1.0 - 1e-12)) {
            step = m * magnitude;
            break;
        }
    }
    AxisScale s;
    s.step = step;
    // The small offsets keep a bound that already lies on a multiple, such as 150 with step 50,
    // from growing by one more step.
    s.min = std::floor(lo / step + 1e-9) * step;
    s.max = std::ceil(hi / step - 1e-9) * step;
    if (!(s.max > s.min)) s.max = s.min + step;
    double scaled = step;
    // Decimals counts the times the step is multiplied by ten before it is whole, up to 10. For
    // example, 2.5 gives 1 and 0.25 gives 2.
    while (s.decimals < 10 && std::fabs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled)) {
        scaled *= 10.0;
        ++s.decimals;
    }
    return s;
}

// Commas group the whole digits in threes, and the sign is put back in front. For example,
// -1234567.5 with 1 decimal gives "-1,234,567.5", and -0.001 with 2 decimals gives "0.00".
QString FormatAxisNumber(double value, int decimals) {
    QString text = QString::number(Finite(value), 'f', std::clamp(decimals, 0, 10));
    bool negative = text.startsWith('-');
    if (negative) text.remove(0, 1);
    if (!text.contains(QRegularExpression("[1-9]"))) negative = false;  // no "-0"
    const qsizetype point = text.indexOf('.');
    QString out;
    const qsizetype whole = point < 0 ? text.size() : point;
    for (qsizetype i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0) out += ',';
        out += text[i];
    }
    if (point >= 0) out += text.mid(point);
    return negative ? "-" + out : out;
}

namespace {

// The chart's measures in its rectangle. Everything is measured in hundredths of the chart's
// size, so it scales to any page.
struct ChartMeasures {
    QRectF r;
    ChartColors c;
    bool threeD = false;
    int n = 0;
    double unit = 0, margin = 0, gap = 0, penWidth = 0;
};

ChartMeasures Measure(const QRectF& r, const BarChartModel& m, double maxUnit) {
    ChartMeasures k;
    k.r = r;
    k.c = ColorsFor(m.colorSetting);
    k.threeD = m.style == BarStyle::Bars3D;
    k.n = static_cast<int>(m.points.size());
    // An 800 by 400 rectangle gives min(800, 640) / 100 = 6.4 pixels per unit. A positive maxUnit
    // caps it.
    k.unit = std::min(r.width(), r.height() * 1.6) / 100.0;
    if (maxUnit > 0) k.unit = std::min(k.unit, maxUnit);
    k.margin = 2.0 * k.unit;
    k.gap = 1.0 * k.unit;
    // The pen is at least one pixel wide, so outlines never vanish on small charts.
    k.penWidth = std::max(1.0, 0.12 * k.unit);
    return k;
}

// Where the plot area, the value axis and the point labels go.
struct ChartLayout {
    AxisScale scale;
    int ticks = 0;
    QFont axisFont;
    std::vector<QString> tickTexts;
    double tickWidth = 0;
    QFont axisTitleFont;
    double plotLeft = 0, plotRight = 0, plotTop = 0, plotBottom = 0;
    double slot = 0, dx = 0, dy = 0;  // a point's width; the 3D depth
    QFont labelFont;
    bool across = false;  // labels across, else upright
    double acrossWidth = 0, labelArea = 0;
    std::vector<int> labelled;  // the points whose label is shown, counted from 0

    // Maps a value linearly: scale.min lands on plotBottom and scale.max on plotTop. Non-finite
    // values count as 0.
    double YOf(double v) const {
        return plotBottom - (Finite(v) - scale.min) / (scale.max - scale.min) * (plotBottom - plotTop);
    }
};

// The title at the top; returns where the rest begins.
double DrawTitle(QPainter& p, const ChartMeasures& k, const BarChartModel& m) {
    // The title is bold at 4.2 units and elided to one line; without a title no space is taken.
    const QFont titleFont = ChartFont(4.2 * k.unit, true);
    const QFontMetricsF titleFm(titleFont, p.device());
    double top = k.r.top() + k.margin;
    if (!m.title.isEmpty()) {
        p.setFont(titleFont);
        p.setPen(k.c.title);
        const QRectF titleRect(k.r.left() + k.margin, top, k.r.width() - 2 * k.margin, titleFm.height());
        p.drawText(titleRect, Qt::AlignCenter,
                   titleFm.elidedText(m.title, Qt::ElideRight, titleRect.width()));
        top += titleFm.height() + 2 * k.gap;
    }
    return top;
}

// Value axis: scale, tick labels, room for the axis title; the plot's left and right.
void LayOutValueAxis(const QPaintDevice* device, const ChartMeasures& k, const BarChartModel& m,
                     ChartLayout& l) {
    // Both bounds start at 0, so an all-positive set still has its axis reach down to zero.
    double lo = 0.0, hi = 0.0;
    for (const BarPoint& pt : m.points) {
        lo = std::min(lo, Finite(pt.value));
        hi = std::max(hi, Finite(pt.value));
    }
    l.scale = ChooseAxisScale(lo, hi);
    // For -50 to 150 with step 50 this is 4 intervals, so 5 tick texts.
    l.ticks = static_cast<int>(std::lround((l.scale.max - l.scale.min) / l.scale.step));
    l.axisFont = ChartFont(2.8 * k.unit, false);
    const QFontMetricsF axisFm(l.axisFont, device);
    for (int t = 0; t <= l.ticks; ++t) {
        l.tickTexts.push_back(FormatAxisNumber(l.scale.min + t * l.scale.step, l.scale.decimals));
        l.tickWidth = std::max(l.tickWidth, axisFm.horizontalAdvance(l.tickTexts.back()));
    }
    l.axisTitleFont = ChartFont(3.0 * k.unit, true);
    const QFontMetricsF axisTitleFm(l.axisTitleFont, device);
    // An axis title takes one line height plus a gap, since it is drawn upright.
    const double axisTitleWidth = m.valueAxisTitle.isEmpty() ? 0.0 : axisTitleFm.height() + k.gap;

    // From the left edge come the margin, the axis title, the widest tick text and a gap, in that
    // order.
    l.plotLeft = k.r.left() + k.margin + axisTitleWidth + l.tickWidth + k.gap;
    l.plotRight = k.r.right() - k.margin;
    // At least one column, so an empty model does not divide by zero.
    const int columns = std::max(1, k.n);
    l.slot = (l.plotRight - l.plotLeft) / columns;
    if (k.threeD) {
        // The depth is 30% of a slot, capped at 4 units. The plot is narrowed by it so the back
        // wall fits, and the slot is then recomputed.
        l.dx = std::min(l.slot * 0.3, 4.0 * k.unit);
        l.dy = l.dx * 0.6;
        l.plotRight -= l.dx;
        l.slot = (l.plotRight - l.plotLeft) / columns;
    }
}

// Upright point labels below this size (in hundredths of the chart) are too small to read: it
// is 8 points on the smallest window.
constexpr double kReadableLabelUnits = 1.7;

// Which points are labelled when one in `every` is: the first, each `every`th (5, 10, ...) and
// the last, which takes the place of a neighbour too close to it.
std::vector<int> LabelledPoints(int n, int every) {
    // With 12 points and every 5, this keeps 0, 4 and 9. Then the last point, 11, is only 2 from
    // 9, so 9 is dropped and the result is 0, 4 and 11. With every 1 all points are kept.
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        if (i != 0 && (i + 1) % every != 0 && i != n - 1) continue;
        if (i == n - 1 && out.size() > 1 && i - out.back() < every - 1) out.pop_back();
        out.push_back(i);
    }
    return out;
}

// Point labels: across when they fit (names wrapped on up to three lines), else turned
// upright, smaller down to a readable size, and beyond that one in five (or ten, ...).
void LayOutPointLabels(const QPaintDevice* device, const ChartMeasures& k, const BarChartModel& m,
                       ChartLayout& l) {
    // A little room between neighbours, so that numbers never run together.
    l.acrossWidth = l.slot * 0.8;
    // Reassigned on each try below.
    QFontMetricsF labelFm(l.labelFont, device);
    // Three sizes are tried. Labels go across only if each word fits 80% of a slot and each
    // wrapped label needs at most three lines, with one pixel of slack.
    for (double scaleBy : {1.0, 0.85, 0.7}) {
        l.labelFont = ChartFont(2.8 * k.unit * scaleBy, false);
        labelFm = QFontMetricsF(l.labelFont, device);
        l.across = true;
        l.labelArea = labelFm.height();
        for (const BarPoint& pt : m.points) {
            for (const QString& word : pt.label.split(' ', Qt::SkipEmptyParts))
                l.across = l.across && labelFm.horizontalAdvance(word) <= l.acrossWidth;
            if (!l.across) break;
            const QRectF box = labelFm.boundingRect(QRectF(0, 0, l.acrossWidth, 1e6),
                                                    Qt::AlignHCenter | Qt::TextWordWrap, pt.label);
            l.labelArea = std::max(l.labelArea, box.height());
            l.across = l.labelArea <= labelFm.lineSpacing() * 3 + 1;
        }
        if (l.across) break;
    }
    // When no size fits across, upright labels start again from the full size.
    if (!l.across) {
        l.labelFont = ChartFont(2.8 * k.unit, false);
        labelFm = QFontMetricsF(l.labelFont, device);
    }
    l.labelArea += k.gap;
    int every = 1;
    if (!l.across) {
        const double full = 2.8 * k.unit;
        const double fullHeight = labelFm.height();
        // Upright labels stand side by side, one font height each. A font taller than the slot is
        // shrunk in proportion. For example, with a full size of 17.7, a height of 20 and a slot
        // of 10, the size becomes 8.85.
        double pixels = fullHeight > l.slot ? full * l.slot / fullHeight : full;
        const double readable = kReadableLabelUnits * k.unit;
        if (pixels < readable) {
            // Too many points to label each at a readable size: label every fifth (or tenth,
            // twentieth, ...), as large as the room between two labels allows.
            const double readableHeight = QFontMetricsF(ChartFont(readable, false), device).height();
            every = 5;
            // Every grows to the next step while a readable label is taller than the room across
            // every-1 slots. With a readable height of 12 and a slot of 2, 5 gives 8, too little,
            // and 10 gives 18, so every is 10.
            for (int wider : {10, 20, 50, 100, 200, 500, 1000})
                if (readableHeight > (every - 1) * l.slot) every = wider;
            // The size is scaled to the room across every-1 slots but kept between readable and
            // full. In the example above, 17.7 * 18 / 20 gives about 15.9.
            pixels = std::clamp(full * (every - 1) * l.slot / fullHeight, readable, full);
        }
        if (pixels != full) {
            l.labelFont = ChartFont(pixels, false);
            labelFm = QFontMetricsF(l.labelFont, device);
        }
        double widest = 0.0;
        for (const BarPoint& pt : m.points) widest = std::max(widest, labelFm.horizontalAdvance(pt.label));
        // Upright labels take the widest label's length, but at most 30% of the chart height, plus
        // a gap on each side.
        l.labelArea = std::min(widest, k.r.height() * 0.3) + 2 * k.gap;
    }
    l.labelled = LabelledPoints(k.n, every);
}

// The whole layout below the title; nothing when the plot area has no room.
std::optional<ChartLayout> LayOut(const QPaintDevice* device, const ChartMeasures& k, const BarChartModel& m,
                                  double top) {
    ChartLayout l;
    LayOutValueAxis(device, k, m, l);
    LayOutPointLabels(device, k, m, l);
    // The plot top leaves room for the 3D depth and for half of the top tick label, which is
    // centred on its line.
    l.plotTop = top + l.dy + QFontMetricsF(l.axisFont, device).height() / 2;
    l.plotBottom = k.r.bottom() - k.margin - l.labelArea;
    // With less than 2 pixels either way there is no layout, and DrawBarChart then shows only the
    // background and title.
    if (l.plotBottom - l.plotTop < 2 || l.plotRight - l.plotLeft < 2) return std::nullopt;
    return l;
}

QPen OutlinePen(const ChartMeasures& k) {
    QPen outline(k.c.outline, k.penWidth);
    // Miter joins keep bar corners square.
    outline.setJoinStyle(Qt::MiterJoin);
    return outline;
}

// Plot area, grid lines and tick labels; in 3D a back wall, a left wall and a floor at zero.
void DrawPlotAreaAndTicks(QPainter& p, const ChartMeasures& k, const ChartLayout& l) {
    const double plotLeft = l.plotLeft, plotRight = l.plotRight, plotTop = l.plotTop,
                 plotBottom = l.plotBottom;
    const double dx = l.dx, dy = l.dy;
    p.fillRect(QRectF(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom)), k.c.plot);
    if (k.threeD) {
        p.setPen(Qt::NoPen);
        p.setBrush(k.c.wall);
        // The back wall is the plot area shifted up and right by the depth. The polygon after it
        // joins the front and back left edges into the left wall.
        p.drawRect(QRectF(QPointF(plotLeft + dx, plotTop - dy), QPointF(plotRight + dx, plotBottom - dy)));
        p.drawPolygon(QPolygonF({QPointF(plotLeft, plotTop), QPointF(plotLeft + dx, plotTop - dy),
                                 QPointF(plotLeft + dx, plotBottom - dy), QPointF(plotLeft, plotBottom)}));
    }

    const QFontMetricsF axisFm(l.axisFont, p.device());
    QPen gridPen(k.c.grid, std::max(1.0, 0.08 * k.unit));
    p.setFont(l.axisFont);
    for (int t = 0; t <= l.ticks; ++t) {
        const double y = l.YOf(l.scale.min + t * l.scale.step);
        p.setPen(gridPen);
        if (k.threeD) {
            // In 3D each grid line runs across the left wall and then along the back wall.
            p.drawLine(QPointF(plotLeft, y), QPointF(plotLeft + dx, y - dy));
            p.drawLine(QPointF(plotLeft + dx, y - dy), QPointF(plotRight + dx, y - dy));
        } else {
            p.drawLine(QPointF(plotLeft, y), QPointF(plotRight, y));
        }
        p.setPen(k.c.text);
        // Tick texts sit right-aligned in a column as wide as the widest one, centred on their
        // line.
        const QRectF textRect(plotLeft - k.gap - l.tickWidth, y - axisFm.height() / 2, l.tickWidth,
                              axisFm.height());
        p.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, l.tickTexts[t]);
    }
    if (k.threeD) {
        const double y0 = l.YOf(0.0);
        p.setPen(QPen(k.c.outline, k.penWidth * 0.7));
        p.setBrush(k.c.floor);
        // The floor at zero is drawn after the grid lines so it lies over them.
        p.drawPolygon(QPolygonF({QPointF(plotLeft, y0), QPointF(plotRight, y0),
                                 QPointF(plotRight + dx, y0 - dy), QPointF(plotLeft + dx, y0 - dy)}));
    }
}

// Bars, left to right, so that a bar's side face is never hidden by its own neighbour.
void DrawBars(QPainter& p, const ChartMeasures& k, const ChartLayout& l, const BarChartModel& m) {
    // Bars take 60% of a slot and are centred in it.
    const double barWidth = l.slot * 0.6;
    const double y0 = l.YOf(0.0);
    p.setPen(OutlinePen(k));
    for (int i = 0; i < k.n; ++i) {
        const double v = Finite(m.points[i].value);
        const bool negative = v < 0;
        const double x0 = l.plotLeft + l.slot * i + (l.slot - barWidth) / 2;
        // A bar spans from the zero line to its value, so negative bars hang below zero and use
        // the negative colours.
        const double yTop = std::min(l.YOf(v), y0);
        const double yBottom = std::max(l.YOf(v), y0);
        const QRectF front(QPointF(x0, yTop), QPointF(x0 + barWidth, yBottom));
        if (k.threeD) {
            const QPointF depth(l.dx, -l.dy);
            // Side and top are painted before the front, so the front's outline is drawn over
            // their shared edges.
            p.setBrush(negative ? k.c.negSide : k.c.side);
            p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + depth, front.bottomRight() + depth,
                                     front.bottomRight()}));
            p.setBrush(negative ? k.c.negTop : k.c.top);
            p.drawPolygon(QPolygonF(
                {front.topLeft(), front.topRight(), front.topRight() + depth, front.topLeft() + depth}));
        }
        p.setBrush(negative ? k.c.negFront : k.c.front);
        p.drawRect(front);
    }
    p.setBrush(Qt::NoBrush);
}

// Axes: the value axis at the left, the zero line across.
void DrawAxes(QPainter& p, const ChartMeasures& k, const ChartLayout& l) {
    const double y0 = l.YOf(0.0);
    p.setPen(OutlinePen(k));
    p.drawLine(QPointF(l.plotLeft, l.plotTop), QPointF(l.plotLeft, l.plotBottom));
    // The zero line crosses at YOf(0), which need not be the plot's bottom.
    p.drawLine(QPointF(l.plotLeft, y0), QPointF(l.plotRight, y0));
}

// Point labels under the plot area.
}  // namespace

// Makes up to eight tries, each shrinking by room over width times 0.98. It uses the point size
// when one is set, otherwise the pixel size, which fonts from ChartFont have. For example, a width
// of 200 in a room of 150 turns 18 pixels into 13. A room of 0 or less returns the font unchanged.
QFont LabelFontToFit(const QFont& font, const QString& label, double room, QPaintDevice* device) {
    QFont fitted = font;
    for (int tries = 0; tries < 8; ++tries) {
        const double width = QFontMetricsF(fitted, device).horizontalAdvance(label);
        if (width <= room || room <= 0) break;
        const double shrink = room / width * 0.98;
        if (fitted.pointSizeF() > 0)
            fitted.setPointSizeF(std::max(1.0, fitted.pointSizeF() * shrink));
        else
            fitted.setPixelSize(std::max(1, static_cast<int>(fitted.pixelSize() * shrink)));
    }
    return fitted;
}

namespace {

void DrawPointLabels(QPainter& p, const ChartMeasures& k, const ChartLayout& l, const BarChartModel& m) {
    const QFontMetricsF labelFm(l.labelFont, p.device());
    p.setFont(l.labelFont);
    p.setPen(k.c.text);
    for (const int i : l.labelled) {
        const QString& label = m.points[i].label;
        // Empty labels are skipped, but their slot is kept.
        if (label.isEmpty()) continue;
        // The centre of slot i: half a slot in from its left edge.
        const double cx = l.plotLeft + l.slot * (i + 0.5);
        if (l.across) {
            p.drawText(QRectF(cx - l.acrossWidth / 2, l.plotBottom + k.gap, l.acrossWidth, l.labelArea),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
        } else {
            // The room is the label area without its two gaps.
            const double room = l.labelArea - 2 * k.gap;
            p.save();
            p.translate(cx, l.plotBottom + k.gap);
            p.rotate(-90);
            // Turned upright, the text runs from the bottom up and ends at the axis.
            p.setFont(LabelFontToFit(l.labelFont, label, room, p.device()));
            p.drawText(QRectF(-room, -labelFm.height() / 2, room, labelFm.height()),
                       Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, label);
            p.setFont(l.labelFont);
            p.restore();
        }
    }
}

// Value-axis title, upright along the left edge.
void DrawValueAxisTitle(QPainter& p, const ChartMeasures& k, const ChartLayout& l, const BarChartModel& m) {
    if (m.valueAxisTitle.isEmpty()) return;
    const QFontMetricsF axisTitleFm(l.axisTitleFont, p.device());
    p.setFont(l.axisTitleFont);
    p.setPen(k.c.text);
    p.save();
    const double midY = (l.plotTop + l.plotBottom) / 2;
    // The origin moves to the left margin at the plot's middle height. After the turn, the title
    // is centred along the plot height and elided to it.
    p.translate(k.r.left() + k.margin, midY);
    p.rotate(-90);
    const double length = l.plotBottom - l.plotTop;
    p.drawText(QRectF(-length / 2, 0, length, axisTitleFm.height()), Qt::AlignCenter,
               axisTitleFm.elidedText(m.valueAxisTitle, Qt::ElideRight, length));
    p.restore();
}

// Frame around the whole chart.
void DrawFrame(QPainter& p, const ChartMeasures& k) {
    p.setPen(QPen(k.c.outline, k.penWidth));
    p.setBrush(Qt::NoBrush);
    // Insetting by half the pen keeps the whole frame line inside the clip rectangle.
    const double half = k.penWidth / 2;
    p.drawRect(k.r.adjusted(half, half, -half, -half));
}

}  // namespace

void DrawBarChart(QPainter& p, const QRectF& r, const BarChartModel& m, double maxUnit) {
    // Rectangles smaller than 4 pixels either way draw nothing.
    if (r.width() < 4 || r.height() < 4) return;
    const ChartMeasures k = Measure(r, m, maxUnit);
    p.save();
    // Clipping keeps every part inside r; save and restore undo the clip, the hints and the pens
    // for the caller.
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(r, k.c.background);
    const double top = DrawTitle(p, k, m);
    if (const std::optional<ChartLayout> l = LayOut(p.device(), k, m, top)) {
        DrawPlotAreaAndTicks(p, k, *l);
        DrawBars(p, k, *l, m);
        DrawAxes(p, k, *l);
        DrawPointLabels(p, k, *l, m);
        DrawValueAxisTitle(p, k, *l, m);
        DrawFrame(p, k);
    }
    p.restore();
}

// The image is filled white before drawing, and the painter is ended before the image is returned.
QImage RenderOnWhite(const QSize& size, QImage::Format format,
                     const std::function<void(QPainter&, const QRectF&)>& draw) {
    QImage image(size, format);
    image.fill(Qt::white);
    QPainter p(&image);
    draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return image;
}

QImage RenderBarChart(const BarChartModel& model, const QSize& size) {
    return RenderOnWhite(size, QImage::Format_ARGB32_Premultiplied,
                         [&](QPainter& p, const QRectF& rect) { DrawBarChart(p, rect, model); });
}

BarChartWidget::BarChartWidget(QWidget* parent) : ChartCanvas(parent) {}

void BarChartWidget::SetPointCount(int count) {
    // A negative count is treated as 0. Growing keeps the existing points and adds default ones.
    pending_.points.resize(static_cast<size_t>(std::max(0, count)));
}

BarPoint* BarChartWidget::CurrentSlot() {
    // current_ counts from 1. Outside 1 to PointCount there is no slot, so the setters drop the
    // value but still advance.
    if (current_ < 1 || current_ > PointCount()) return nullptr;
    return &pending_.points[static_cast<size_t>(current_ - 1)];
}

void BarChartWidget::Advance() {
    if (!autoAdvance_) return;
    // Past the last point the chart starts again at the first.
    current_ = current_ >= PointCount() ? 1 : current_ + 1;
}

void BarChartWidget::SetPointLabel(const QString& label) {
    if (BarPoint* pt = CurrentSlot()) pt->label = label;
    Advance();
}

void BarChartWidget::SetPointValue(double value) {
    if (BarPoint* pt = CurrentSlot()) pt->value = value;
    Advance();
}

void BarChartWidget::Draw() {
    // Later Set calls change only the pending model until the next Draw. The description reads,
    // for example, the title followed by ", 12 bars".
    shown_ = pending_;
    drawn_ = true;
    setAccessibleDescription(shown_.title + QStringLiteral(", %1 bars").arg(shown_.points.size()));
    update();
}

namespace {
// The chart windows lay the chart out 632 pixels wide: its type stays as there, at the zoom.
double ScreenUnit() {
    // One unit is a hundredth of 632 pixels at the zoom, so a zoom of 1.5 caps it at 9.48 pixels.
    return 6.32 * FormZoom();
}
}  // namespace

void BarChartWidget::Render(QPainter& painter, const QRectF& rect) const {
    // Before the first Draw the area is only filled white.
    if (drawn_)
        DrawBarChart(painter, rect, shown_, ScreenUnit());
    else
        painter.fillRect(rect, Qt::white);
}

}  // namespace qv
