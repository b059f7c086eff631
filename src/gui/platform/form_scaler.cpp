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
double g_zoom = 1.0;

// A pixel of the twips' rounding either way still counts as the same edge.
constexpr int kTolerance = 1;

// Containers whose children are placed by hand in twips and so scale with them.
bool IsPlainContainer(const QWidget* w) {
    const char* cls = w->metaObject()->className();
    return !w->layout() &&
           (qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0 || qstrcmp(cls, "QGroupBox") == 0);
}
double PointsOf(const QWidget* w) {
    return w->testAttribute(Qt::WA_SetFont) ? w->font().pointSizeF() : 0.0;
}
int Round(double v) {
    return static_cast<int>(std::lround(v));
}
// The room `d` given to the stretch [a, b] of an axis: what lies before it stays, what lies
// after it moves by `d`, what lies within it moves in proportion.
double Spread(double x, double a, double b, double d) {
    if (x <= a || b <= a) return x <= a ? x : x + d;
    if (x >= b) return x + d;
    return a + (x - a) * (b - a + d) / (b - a);
}
}  // namespace

double FormZoom() {
    return g_zoom;
}

void SetFormZoom(double zoom) {
    g_zoom = zoom;
}

FormScaler::FormScaler(QWidget* form, QSize base) : QObject(form), form_(form), base_(base) {}

void FormScaler::SetStretch(const QList<QWidget*>& widgets, bool rows) {
    stretch_ = widgets;
    rows_ = rows;
    for (QWidget* w : widgets) connect(w, &QObject::destroyed, this, [this, w] { stretch_.removeAll(w); });
}

void FormScaler::Collect(QWidget* parent, bool nested) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        auto it = bases_.find(w);
        if (it == bases_.end()) {
            Base b;
            // A control first seen after the form grew was placed in base units by its code.
            b.rect = w->geometry();
            b.points = PointsOf(w);
            b.nested = nested;
            it = bases_.insert(w, b);
            w->installEventFilter(this);
            connect(w, &QObject::destroyed, this, [this, w] { bases_.remove(w); });
        }
        if (IsPlainContainer(w)) Collect(w, true);
    }
}

QRect FormScaler::StretchRect() const {
    QRect r;
    for (QWidget* w : stretch_)
        if (auto it = bases_.constFind(w); it != bases_.cend()) r |= it->rect;
    return r;
}

QRect FormScaler::Target(QWidget* w, const Base& b) const {
    const double z = zoom_;
    const QRect r = b.rect;
    const QRect zoomed(Round(r.x() * z), Round(r.y() * z), Round(r.width() * z), Round(r.height() * z));
    if (b.nested) return zoomed;
    const QRect s = StretchRect();
    if (s.isEmpty()) return zoomed.translated(offset_);

    // Which side of the stretch the control is on, in base units.
    const int right = r.x() + r.width(), bottom = r.y() + r.height();
    const int sRight = s.x() + s.width(), sBottom = s.y() + s.height();
    const bool stretches = stretch_.contains(w);
    const bool insideH = r.x() >= s.x() - kTolerance && right <= sRight + kTolerance;
    const bool besideV = r.y() < sBottom && bottom > s.y();
    const bool spansH = r.x() <= s.x() + kTolerance && right >= sRight - kTolerance;
    const bool spansV = r.y() <= s.y() + kTolerance && bottom >= sBottom - kTolerance;
    const bool below = r.y() >= sBottom - kTolerance;

    const double dx = extra_.width(), dy = extra_.height();
    const double sl = s.x() * z, sr = sRight * z, st = s.y() * z, sb = sBottom * z;
    const double l = r.x() * z, t = r.y() * z, wd = r.width() * z, ht = r.height() * z;
    int x0, x1, y0, y1;
    if (stretches || spansH || (insideH && besideV)) {
        x0 = Round(Spread(l, sl, sr, dx));
        x1 = Round(Spread(l + wd, sl, sr, dx));
    } else {
        // Beside or under the stretch: the control keeps its width.
        x0 = Round(Spread(l + wd / 2, sl, sr, dx) - wd / 2);
        x1 = x0 + zoomed.width();
    }
    if ((stretches && !rows_) || spansV) {
        y0 = Round(Spread(t, st, sb, dy));
        y1 = Round(Spread(t + ht, st, sb, dy));
    } else if (below) {
        y0 = zoomed.y() + Round(dy);
        y1 = y0 + zoomed.height();
    } else if (besideV && (insideH || rows_)) {
        y0 = Round(Spread(t + ht / 2, st, sb, dy) - ht / 2);
        y1 = y0 + zoomed.height();
    } else {
        y0 = zoomed.y();
        y1 = y0 + zoomed.height();
    }
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

void FormScaler::Place(QWidget* w, Base& b) {
    const QRect r = Target(w, b);
    b.applied = r;
    if (w->geometry() != r) w->setGeometry(r);
    if (b.points > 0) {
        const double pts = b.points * zoom_;
        b.appliedPoints = pts;
        if (std::abs(w->font().pointSizeF() - pts) > 1e-6) {
            QFont f = w->font();
            f.setPointSizeF(pts);
            w->setFont(f);
        }
    }
    if (auto* grid = qobject_cast<Grid*>(w)) grid->SetScale(zoom_);
}

QRect FormScaler::Area() const {
    if (!StretchRect().isEmpty()) return form_->rect();
    return QRect(offset_, QSize(Round(base_.width() * zoom_), Round(base_.height() * zoom_)));
}

void FormScaler::Apply() {
    const QSize size = form_->size();
    zoom_ = FormZoom();
    extra_ = QSize(std::max(0, size.width() - Round(base_.width() * zoom_)),
                   std::max(0, size.height() - Round(base_.height() * zoom_)));
    offset_ = QPoint(extra_.width() / 2, extra_.height() / 2);
    applying_ = true;
    if (formPoints_ == 0) formPoints_ = PointsOf(form_);
    if (formPoints_ > 0 && std::abs(form_->font().pointSizeF() - formPoints_ * zoom_) > 1e-6) {
        QFont f = form_->font();
        f.setPointSizeF(formPoints_ * zoom_);
        form_->setFont(f);
    }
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
    if (!again) return false;
    applying_ = true;
    // A stretching control moved by code changes where the room goes: the whole form again.
    if (stretch_.contains(w)) {
        applying_ = false;
        Apply();
        return false;
    }
    Place(w, b);
    applying_ = false;
    return false;
}

}  // namespace qv
