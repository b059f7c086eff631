// Lays out a form made in twips for the room its window has. The form is drawn at the zoom the
// user chose (type and controls alike); the room beyond that goes to the controls that show
// results (the grid, the chart), so a larger window shows more of them, not larger type. The
// controls beside them keep their size, those after them move along, those below them stay at
// the foot. A form with nothing to stretch stays whole, centred.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv {

// The zoom of every form, 1 at the laid-out size; the desktop's own scale comes on top.
double FormZoom();
void SetFormZoom(double zoom);

class FormScaler : public QObject {
public:
    // `base` is the size the form's layout was made for, in logical pixels.
    FormScaler(QWidget* form, QSize base);
    // The controls that take the room beyond the laid-out size. With `rows`, they keep their
    // height and spread over the room instead, the lines beside them with them.
    void SetStretch(const QList<QWidget*>& widgets, bool rows = false);
    // Lays the controls out for the form's size and the zoom. The base layout of each control
    // is taken the first time it is seen; code that moves a control later moves it in base units.
    void Apply();
    double Scale() const { return zoom_; }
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
        bool nested = false;  // inside a plain container, so placed by the zoom alone
    };
    void Collect(QWidget* parent, bool nested);
    void Place(QWidget* w, Base& b);
    QRect Target(QWidget* w, const Base& b) const;
    QRect StretchRect() const;
    QWidget* form_;
    QSize base_;
    double zoom_ = 1.0;
    QSize extra_;    // the room beyond the zoomed form
    QPoint offset_;  // a form with nothing to stretch is centred
    double formPoints_ = 0;
    bool applying_ = false;
    QList<QWidget*> stretch_;
    bool rows_ = false;
    QHash<QWidget*, Base> bases_;
};

}  // namespace qv
