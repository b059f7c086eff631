#include "gui/platform/bar_chart_widget.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

struct ChartColors {
    QColor background, plot, wall, floor, text, title, grid, outline;
    QColor front, top, side;           // bars at or above zero
    QColor negFront, negTop, negSide;  // bars below zero
};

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

QFont ChartFont(double pixels, bool bold) {
    QFont f("Liberation Sans");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    return f;
}

double Finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}

}  // namespace

AxisScale ChooseAxisScale(double lowest, double highest) {
    double lo = std::min(Finite(lowest), 0.0);
    double hi = std::max(Finite(highest), 0.0);
    if (!(hi > lo)) hi = lo + 1.0;
    const double rough = (hi - lo) / 5.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10.0 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * magnitude >= rough * (1.0 - 1e-12)) {
            step = m * magnitude;
            break;
        }
    }
    AxisScale s;
    s.step = step;
    s.min = std::floor(lo / step + 1e-9) * step;
    s.max = std::ceil(hi / step - 1e-9) * step;
    if (!(s.max > s.min)) s.max = s.min + step;
    double scaled = step;
    while (s.decimals < 10 && std::fabs(scaled - std::round(scaled)) > 1e-9 * std::max(1.0, scaled)) {
        scaled *= 10.0;
        ++s.decimals;
    }
    return s;
}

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

void DrawBarChart(QPainter& p, const QRectF& r, const BarChartModel& m) {
    if (r.width() < 4 || r.height() < 4) return;
    const ChartColors c = ColorsFor(m.colorSetting);
    const bool threeD = m.style == BarStyle::Bars3D;
    const int n = static_cast<int>(m.points.size());

    p.save();
    p.setClipRect(r);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(r, c.background);

    // Everything is measured in hundredths of the chart's size, so it scales to any page.
    const double unit = std::min(r.width(), r.height() * 1.6) / 100.0;
    const double margin = 2.0 * unit;
    const double gap = 1.0 * unit;
    const double penWidth = std::max(1.0, 0.12 * unit);

    // Title.
    const QFont titleFont = ChartFont(4.2 * unit, true);
    const QFontMetricsF titleFm(titleFont, p.device());
    double top = r.top() + margin;
    if (!m.title.isEmpty()) {
        p.setFont(titleFont);
        p.setPen(c.title);
        const QRectF titleRect(r.left() + margin, top, r.width() - 2 * margin, titleFm.height());
        p.drawText(titleRect, Qt::AlignCenter,
                   titleFm.elidedText(m.title, Qt::ElideRight, titleRect.width()));
        top += titleFm.height() + 2 * gap;
    }

    // Value axis: scale, tick labels, axis title.
    double lo = 0.0, hi = 0.0;
    for (const BarPoint& pt : m.points) {
        lo = std::min(lo, Finite(pt.value));
        hi = std::max(hi, Finite(pt.value));
    }
    const AxisScale scale = ChooseAxisScale(lo, hi);
    const int ticks = static_cast<int>(std::lround((scale.max - scale.min) / scale.step));
    const QFont axisFont = ChartFont(2.8 * unit, false);
    const QFontMetricsF axisFm(axisFont, p.device());
    std::vector<QString> tickTexts;
    double tickWidth = 0.0;
    for (int k = 0; k <= ticks; ++k) {
        tickTexts.push_back(FormatAxisNumber(scale.min + k * scale.step, scale.decimals));
        tickWidth = std::max(tickWidth, axisFm.horizontalAdvance(tickTexts.back()));
    }
    const QFont axisTitleFont = ChartFont(3.0 * unit, true);
    const QFontMetricsF axisTitleFm(axisTitleFont, p.device());
    const double axisTitleWidth = m.valueAxisTitle.isEmpty() ? 0.0 : axisTitleFm.height() + gap;

    const double plotLeft = r.left() + margin + axisTitleWidth + tickWidth + gap;
    double plotRight = r.right() - margin;
    const int columns = std::max(1, n);
    double slot = (plotRight - plotLeft) / columns;
    double dx = 0.0, dy = 0.0;
    if (threeD) {
        dx = std::min(slot * 0.3, 4.0 * unit);
        dy = dx * 0.6;
        plotRight -= dx;
        slot = (plotRight - plotLeft) / columns;
    }

    // Point labels: across when they fit (names wrapped on up to three lines), else turned
    // upright, smaller, and at last thinned.
    // A little room between neighbours, so that numbers never run together.
    const double acrossWidth = slot * 0.8;
    QFont labelFont;
    QFontMetricsF labelFm(labelFont, p.device());
    bool across = false;
    double labelArea = 0.0;
    for (double scaleBy : {1.0, 0.85, 0.7}) {
        labelFont = ChartFont(2.8 * unit * scaleBy, false);
        labelFm = QFontMetricsF(labelFont, p.device());
        across = true;
        labelArea = labelFm.height();
        for (const BarPoint& pt : m.points) {
            for (const QString& word : pt.label.split(' ', Qt::SkipEmptyParts))
                across = across && labelFm.horizontalAdvance(word) <= acrossWidth;
            if (!across) break;
            const QRectF box = labelFm.boundingRect(QRectF(0, 0, acrossWidth, 1e6),
                                                    Qt::AlignHCenter | Qt::TextWordWrap, pt.label);
            labelArea = std::max(labelArea, box.height());
            across = labelArea <= labelFm.lineSpacing() * 3 + 1;
        }
        if (across) break;
    }
    if (!across) {
        labelFont = ChartFont(2.8 * unit, false);
        labelFm = QFontMetricsF(labelFont, p.device());
    }
    labelArea += gap;
    int every = 1;
    if (!across) {
        if (labelFm.height() > slot) {
            const double smaller = std::max(2.8 * unit * 0.45, 2.8 * unit * slot / labelFm.height());
            labelFont = ChartFont(smaller, false);
            labelFm = QFontMetricsF(labelFont, p.device());
        }
        double widest = 0.0;
        for (const BarPoint& pt : m.points) widest = std::max(widest, labelFm.horizontalAdvance(pt.label));
        every = std::max(1, static_cast<int>(std::ceil(labelFm.height() / slot - 1e-9)));
        labelArea = std::min(widest, r.height() * 0.3) + 2 * gap;
    }

    const double plotTop = top + dy + axisFm.height() / 2;
    const double plotBottom = r.bottom() - margin - labelArea;
    if (plotBottom - plotTop < 2 || plotRight - plotLeft < 2) {
        p.restore();
        return;
    }
    auto yOf = [&](double v) {
        return plotBottom - (Finite(v) - scale.min) / (scale.max - scale.min) * (plotBottom - plotTop);
    };
    const double y0 = yOf(0.0);

    // Plot area; in 3D a back wall, a left wall and a floor at zero.
    QPen outline(c.outline, penWidth);
    outline.setJoinStyle(Qt::MiterJoin);
    p.fillRect(QRectF(QPointF(plotLeft, plotTop), QPointF(plotRight, plotBottom)), c.plot);
    if (threeD) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.wall);
        p.drawRect(QRectF(QPointF(plotLeft + dx, plotTop - dy), QPointF(plotRight + dx, plotBottom - dy)));
        p.drawPolygon(QPolygonF({QPointF(plotLeft, plotTop), QPointF(plotLeft + dx, plotTop - dy),
                                 QPointF(plotLeft + dx, plotBottom - dy), QPointF(plotLeft, plotBottom)}));
    }

    // Grid lines and tick labels.
    QPen gridPen(c.grid, std::max(1.0, 0.08 * unit));
    p.setFont(axisFont);
    for (int k = 0; k <= ticks; ++k) {
        const double y = yOf(scale.min + k * scale.step);
        p.setPen(gridPen);
        if (threeD) {
            p.drawLine(QPointF(plotLeft, y), QPointF(plotLeft + dx, y - dy));
            p.drawLine(QPointF(plotLeft + dx, y - dy), QPointF(plotRight + dx, y - dy));
        } else {
            p.drawLine(QPointF(plotLeft, y), QPointF(plotRight, y));
        }
        p.setPen(c.text);
        const QRectF textRect(plotLeft - gap - tickWidth, y - axisFm.height() / 2, tickWidth,
                              axisFm.height());
        p.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, tickTexts[k]);
    }
    if (threeD) {
        p.setPen(QPen(c.outline, penWidth * 0.7));
        p.setBrush(c.floor);
        p.drawPolygon(QPolygonF({QPointF(plotLeft, y0), QPointF(plotRight, y0),
                                 QPointF(plotRight + dx, y0 - dy), QPointF(plotLeft + dx, y0 - dy)}));
    }

    // Bars, left to right, so that a bar's side face is never hidden by its own neighbour.
    const double barWidth = slot * 0.6;
    p.setPen(outline);
    for (int i = 0; i < n; ++i) {
        const double v = Finite(m.points[i].value);
        const bool negative = v < 0;
        const double x0 = plotLeft + slot * i + (slot - barWidth) / 2;
        const double yTop = std::min(yOf(v), y0);
        const double yBottom = std::max(yOf(v), y0);
        const QRectF front(QPointF(x0, yTop), QPointF(x0 + barWidth, yBottom));
        if (threeD) {
            p.setBrush(negative ? c.negSide : c.side);
            p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + QPointF(dx, -dy),
                                     front.bottomRight() + QPointF(dx, -dy), front.bottomRight()}));
            p.setBrush(negative ? c.negTop : c.top);
            p.drawPolygon(QPolygonF({front.topLeft(), front.topRight(), front.topRight() + QPointF(dx, -dy),
                                     front.topLeft() + QPointF(dx, -dy)}));
        }
        p.setBrush(negative ? c.negFront : c.front);
        p.drawRect(front);
    }
    p.setBrush(Qt::NoBrush);

    // Axes: the value axis at the left, the zero line across.
    p.setPen(outline);
    p.drawLine(QPointF(plotLeft, plotTop), QPointF(plotLeft, plotBottom));
    p.drawLine(QPointF(plotLeft, y0), QPointF(plotRight, y0));

    // Point labels under the plot area.
    p.setFont(labelFont);
    p.setPen(c.text);
    for (int i = 0; i < n; i += every) {
        const QString& label = m.points[i].label;
        if (label.isEmpty()) continue;
        const double cx = plotLeft + slot * (i + 0.5);
        if (across) {
            p.drawText(QRectF(cx - acrossWidth / 2, plotBottom + gap, acrossWidth, labelArea),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
        } else {
            const double room = labelArea - 2 * gap;
            p.save();
            p.translate(cx, plotBottom + gap);
            p.rotate(-90);
            // Turned upright, the text runs from the bottom up and ends at the axis.
            p.drawText(QRectF(-room, -labelFm.height() / 2, room, labelFm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, labelFm.elidedText(label, Qt::ElideLeft, room));
            p.restore();
        }
    }

    // Value-axis title, upright along the left edge.
    if (!m.valueAxisTitle.isEmpty()) {
        p.setFont(axisTitleFont);
        p.setPen(c.text);
        p.save();
        const double midY = (plotTop + plotBottom) / 2;
        p.translate(r.left() + margin, midY);
        p.rotate(-90);
        const double length = plotBottom - plotTop;
        p.drawText(QRectF(-length / 2, 0, length, axisTitleFm.height()), Qt::AlignCenter,
                   axisTitleFm.elidedText(m.valueAxisTitle, Qt::ElideRight, length));
        p.restore();
    }

    // Frame around the whole chart.
    p.setPen(QPen(c.outline, penWidth));
    p.setBrush(Qt::NoBrush);
    const double half = penWidth / 2;
    p.drawRect(r.adjusted(half, half, -half, -half));
    p.restore();
}

QImage RenderBarChart(const BarChartModel& model, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawBarChart(p, QRectF(QPointF(0, 0), QSizeF(size)), model);
    p.end();
    return image;
}

BarChartWidget::BarChartWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void BarChartWidget::SetPointCount(int count) {
    pending_.points.resize(static_cast<size_t>(std::max(0, count)));
}

BarPoint* BarChartWidget::CurrentSlot() {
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
    shown_ = pending_;
    drawn_ = true;
    setAccessibleDescription(shown_.title + QStringLiteral(", %1 bars").arg(shown_.points.size()));
    update();
}

void BarChartWidget::Render(QPainter& painter, const QRectF& rect) const {
    if (drawn_) DrawBarChart(painter, rect, shown_);
}

void BarChartWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    if (drawn_)
        DrawBarChart(p, QRectF(rect()), shown_);
    else
        p.fillRect(rect(), Qt::white);
}

}  // namespace qv
