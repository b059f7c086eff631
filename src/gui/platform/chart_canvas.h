// A widget that is one painted chart: what it shows on the screen is what Render draws into
// any rectangle, so a printer page or an image gets the same picture as vectors.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <utility>

namespace qv {

class ChartCanvas : public QWidget {
public:
    explicit ChartCanvas(QWidget* parent) : QWidget(parent) {
        // Render covers every pixel; charts take no keyboard focus.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    virtual void Render(QPainter& painter, const QRectF& rect) const = 0;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter p(this);
        Render(p, QRectF(rect()));
    }
};

// A canvas that draws one model; a new model repaints it.
template <typename M>
class ModelCanvas : public ChartCanvas {
public:
    using ChartCanvas::ChartCanvas;
    void SetModel(M model) {
        model_ = std::move(model);
        ModelChanged();
        update();
    }
    const M& Model() const { return model_; }

protected:
    virtual void ModelChanged() {}
    M model_;
};

}  // namespace qv
