// Our bar chart: a model (title, value-axis title, labelled points, 2D or 3D bars, colour
// setting), a pure renderer that paints it on any painter (screen, image, printer page), and a
// widget that takes its settings one by one like the old chart control and shows them only when
// the draw command comes.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "gui/platform/chart_canvas.h"

class QPainter;

namespace qv {

enum class BarStyle { Bars2D, Bars3D };

struct BarPoint {
    QString label;
    double value = 0.0;
    friend bool operator==(const BarPoint&, const BarPoint&) = default;
};

struct BarChartModel {
    QString title;
    QString valueAxisTitle;  // empty: no axis title
    std::vector<BarPoint> points;
    BarStyle style = BarStyle::Bars2D;
    int colorSetting = 0;  // 0 plain (black and white), 1 coloured
    friend bool operator==(const BarChartModel&, const BarChartModel&) = default;
};

// Paints the whole chart into rect: background, title, axes, bars, labels. Sizes follow the
// rectangle, so a printer page gets the same picture as the screen, drawn as vectors. With
// `maxUnit` (a hundredth of the chart at its largest type), a larger rectangle gets more room
// for the bars, not larger type.
void DrawBarChart(QPainter& painter, const QRectF& rect, const BarChartModel& model, double maxUnit = 0);
// A drawing as an image of the given size on white; draw paints the whole image's rectangle.
QImage RenderOnWhite(const QSize& size, QImage::Format format,
                     const std::function<void(QPainter&, const QRectF&)>& draw);
// The chart as an image of the given size (tests, previews).
QImage RenderBarChart(const BarChartModel& model, const QSize& size);
// The point-label font, made smaller where a label would not fit in `room`: a label is shown
// whole, never cut (a date without its start is a different date).
QFont LabelFontToFit(const QFont& font, const QString& label, double room, QPaintDevice* device);

// The charts' type, `pixels` high.
QFont ChartFont(double pixels, bool bold);
// A value to draw: what is not a finite number draws as 0.
double Finite(double v);

// Value-axis ticks: round steps (1, 2, 2.5 or 5 times a power of ten) covering the values and 0.
struct AxisScale {
    double min = 0.0;
    double max = 1.0;
    double step = 1.0;
    int decimals = 0;  // decimals the tick labels need
};
AxisScale ChooseAxisScale(double lowest, double highest);
// A tick label: digits grouped by thousands with commas ("100,000", "-2.5").
QString FormatAxisNumber(double value, int decimals);

class BarChartWidget : public ChartCanvas {
    Q_OBJECT
public:
    explicit BarChartWidget(QWidget* parent = nullptr);

    // Settings; they take effect at the next Draw(). Points count from 1.
    void SetTitle(const QString& title) { pending_.title = title; }
    void SetValueAxisTitle(const QString& title) { pending_.valueAxisTitle = title; }
    // Resizes the point list; points that remain keep their label and value.
    void SetPointCount(int count);
    int PointCount() const { return static_cast<int>(pending_.points.size()); }
    void SetCurrentPoint(int point) { current_ = point; }
    int CurrentPoint() const { return current_; }
    // With automatic advance on, each label or value setting moves to the next point.
    void SetAutoAdvance(bool on) { autoAdvance_ = on; }
    void SetPointLabel(const QString& label);
    void SetPointValue(double value);
    void SetStyle(BarStyle style) { pending_.style = style; }
    void SetColorSetting(int setting) { pending_.colorSetting = setting; }
    // The draw command: shows the settings made so far.
    void Draw();

    // What is on show (as of the last Draw()), and the settings not yet drawn.
    const BarChartModel& Shown() const { return shown_; }
    const BarChartModel& Pending() const { return pending_; }
    bool HasDrawn() const { return drawn_; }
    // Paints what is on show into rect of another device, e.g. a printer page.
    void Render(QPainter& painter, const QRectF& rect) const override;

private:
    BarPoint* CurrentSlot();
    void Advance();

    BarChartModel pending_;
    BarChartModel shown_;
    int current_ = 1;
    bool autoAdvance_ = false;
    bool drawn_ = false;
};

}  // namespace qv
