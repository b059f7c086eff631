// A 96-dpi page that keeps the texts painted on it, for tests of what a drawing writes.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <climits>
#include <vector>

namespace qv::test {

// Each text with its font and the box it covers, turned as it was drawn.
struct DrawnText {
    QString text;
    QFont font;
    // Device coordinates after the painter's transform; a rotated text gives the upright rectangle
    // that encloses its turned box.
    QRectF box;
};

// Painting on this device goes to its own engine, which appends each drawn text to `texts` and
// throws every other drawing away.
class TextRecorder : public QPaintDevice {
public:
    // `size_` is declared before `engine_`, so the size is set before the engine is built around
    // this page.
    explicit TextRecorder(QSize size) : size_(size), engine_(this) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<DrawnText> texts;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmWidthMM:
                // Millimetres at 96 dpi: 254/960 equals 25.4/96, so 960 pixels give 254 mm;
                // integer division truncates.
                return size_.width() * 254 / 960;
            case PdmHeightMM:
                return size_.height() * 254 / 960;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 96;  // dots per inch
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // With every feature claimed the painter emulates nothing and passes text to drawTextItem
        // as text.
        explicit Engine(TextRecorder* page) : QPaintEngine(AllFeatures), page_(page) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override {
            // Only the transform is tracked; the box of each later text is mapped through it.
            if (state.state() & DirtyTransform) transform_ = state.transform();
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QFontMetricsF fm(item.font(), page_);
            // `at` is the baseline point, so the top is the baseline minus the ascent: at y 100
            // with ascent 12 the box starts at 88.
            const QRectF box(at.x(), at.y() - fm.ascent(), fm.horizontalAdvance(item.text()), fm.height());
            page_->texts.push_back({item.text(), item.font(), transform_.mapRect(box)});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}

    private:
        TextRecorder* page_;
        QTransform transform_;
    };
    QSize size_;
    // Mutable because the const paintEngine() must hand out a non-const pointer.
    mutable Engine engine_;
};

}  // namespace qv::test
