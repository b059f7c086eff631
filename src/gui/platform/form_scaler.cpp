#include "gui/platform/form_scaler.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "gui/platform/grid.h"

namespace qv {

namespace {
// Containers whose children are placed by hand in twips and so scale with them.
bool IsPlainContainer(const QWidget* w) {
    const char* cls = w->metaObject()->className();
    return !w->layout() &&
           (qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QGroupBox") == 0);
}
double PointsOf(const QWidget* w) {
    return w->testAttribute(Qt::WA_SetFont) ? w->font().pointSizeF() : 0.0;
}
}  // namespace

FormScaler::FormScaler(QWidget* form, QSize base) : QObject(form), form_(form), base_(base) {}

void FormScaler::Collect(QWidget* parent, bool nested) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        auto it = bases_.find(w);
        if (it == bases_.end()) {
            Base b;
            const QRect g = w->geometry();
            // A control first seen after the form grew was placed in base units by its code.
            b.rect = g;
            b.points = PointsOf(w);
            b.nested = nested;
            it = bases_.insert(w, b);
            w->installEventFilter(this);
            connect(w, &QObject::destroyed, this, [this, w] { bases_.remove(w); });
        }
        if (IsPlainContainer(w)) Collect(w, true);
    }
}

void FormScaler::Place(QWidget* w, Base& b) {
    const QPoint off = b.nested ? QPoint() : offset_;
    const QRect r(off.x() + static_cast<int>(std::lround(b.rect.x() * scale_)),
                  off.y() + static_cast<int>(std::lround(b.rect.y() * scale_)),
                  static_cast<int>(std::lround(b.rect.width() * scale_)),
                  static_cast<int>(std::lround(b.rect.height() * scale_)));
    b.applied = r;
    if (w->geometry() != r) w->setGeometry(r);
    if (b.points > 0) {
        const double pts = b.points * scale_;
        b.appliedPoints = pts;
        if (std::abs(w->font().pointSizeF() - pts) > 1e-6) {
            QFont f = w->font();
            f.setPointSizeF(pts);
            w->setFont(f);
        }
    }
    if (auto* grid = qobject_cast<Grid*>(w)) grid->SetScale(scale_);
}

QRect FormScaler::Area() const {
    return QRect(offset_, QSize(static_cast<int>(std::lround(base_.width() * scale_)),
                                static_cast<int>(std::lround(base_.height() * scale_))));
}

void FormScaler::Apply() {
    const QSize size = form_->size();
    scale_ =
        std::max(1.0, std::min(double(size.width()) / base_.width(), double(size.height()) / base_.height()));
    offset_ = QPoint(static_cast<int>((size.width() - base_.width() * scale_) / 2),
                     static_cast<int>((size.height() - base_.height() * scale_) / 2));
    applying_ = true;
    Collect(form_, false);
    for (auto it = bases_.begin(); it != bases_.end(); ++it) Place(it.key(), it.value());
    applying_ = false;
}

bool FormScaler::eventFilter(QObject* watched, QEvent* event) {
    if (applying_) return false;
    const QEvent::Type t = event->type();
    if (t != QEvent::Move && t != QEvent::Resize && t != QEvent::FontChange) return false;
    auto* w = static_cast<QWidget*>(watched);
    auto it = bases_.find(w);
    if (it == bases_.end()) return false;
    Base& b = it.value();
    bool again = false;
    // The window's own code placed or restyled the control, in base units: take that as its
    // new base layout.
    if (t != QEvent::FontChange && w->geometry() != b.applied) {
        b.rect = w->geometry();
        again = true;
    }
    if (t == QEvent::FontChange && w->testAttribute(Qt::WA_SetFont) &&
        std::abs(w->font().pointSizeF() - b.appliedPoints) > 1e-6) {
        b.points = w->font().pointSizeF();
        again = true;
    }
    if (again && scale_ != 1.0) {
        applying_ = true;
        Place(w, b);
        applying_ = false;
    } else if (again) {
        b.applied = w->geometry();
        b.appliedPoints = PointsOf(w);
    }
    return false;
}

}  // namespace qv
