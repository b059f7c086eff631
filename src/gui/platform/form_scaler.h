// Scales a form laid out in twips as a whole when its window grows: every control keeps its
// place, size and font in proportion to the base layout, and the form stays centred.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv {

class FormScaler : public QObject {
public:
    // `base` is the size the form's layout was made for, in logical pixels.
    FormScaler(QWidget* form, QSize base);
    // Lays the controls out for the form's size. The base layout of each control is taken the
    // first time it is seen; code that moves a control later moves it in base units.
    void Apply();
    double Scale() const { return scale_; }
    // Where the form is drawn inside its widget.
    QRect Area() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Base {
        QRect rect;         // base units
        double points = 0;  // 0: the font is not the control's own
        QRect applied;      // what the scaler last set
        double appliedPoints = 0;
        bool nested = false;  // inside a plain container, so no centring offset
    };
    void Collect(QWidget* parent, bool nested);
    void Place(QWidget* w, Base& b);
    QWidget* form_;
    QSize base_;
    double scale_ = 1.0;
    QPoint offset_;
    bool applying_ = false;
    QHash<QWidget*, Base> bases_;
};

}  // namespace qv
