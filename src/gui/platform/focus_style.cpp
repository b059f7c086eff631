/*
 * Proxy style that draws its own focus mark, rings of black outside and white inside, in place of
 * the focus rectangle and over focused line edits, push buttons and combo boxes. The ring
 * thickness comes from the Scale of the nearest enclosing Panel, so the mark grows with the form.
 */
#include "gui/platform/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

#include "gui/platform/window_model.h"

namespace qv {

namespace {

// The rings grow with the form, so that the mark stays as plain on a maximised window.
int RingWidth(const QWidget* widget) {
    // The nearest Panel decides: a Scale of 1.6 gives rings of 2, 0.4 gives 1; with no Panel the
    // width is 1.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const auto* panel = qobject_cast<const Panel*>(w))
            return std::max(1, static_cast<int>(std::lround(panel->Scale())));
    return 1;
}

}  // namespace

void DrawFocusMark(QPainter* painter, const QRect& rect, int ring) {
    // Saving and restoring keeps the pen, brush and antialiasing changes from reaching the rest of
    // the painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    // Each pass draws one pixel further inside: with ring 2, passes 0 and 1 are black and passes 2
    // and 3 white.
    for (int i = 0; i < 2 * ring; ++i) {
        painter->setPen(QPen(i < ring ? Qt::black : Qt::white, 1));
        painter->drawRect(rect.adjusted(i, i, -1 - i, -1 - i));
    }
    painter->restore();
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    // The base style's own focus rectangle is not drawn at all.
    if (element == PE_FrameFocusRect) {
        DrawFocusMark(painter, option->rect, RingWidth(widget));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A line edit inside a combo box is skipped, since the combo's own mark covers it.
    if (element == PE_PanelLineEdit && (option->state & State_HasFocus) &&
        !(widget && qobject_cast<const QWidget*>(widget->parentWidget()) &&
          widget->parentWidget()->inherits("QComboBox")))
        DrawFocusMark(painter, option->rect, RingWidth(widget));
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus))
        DrawFocusMark(painter, option->rect, RingWidth(widget));
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && (option->state & State_HasFocus))
        DrawFocusMark(painter, option->rect, RingWidth(widget));
}

void InstallFocusMarkStyle() {
    // Installing again while this style is current does nothing.
    if (dynamic_cast<FocusMarkStyle*>(QApplication::style())) return;
    QApplication::setStyle(new FocusMarkStyle);
}

}  // namespace qv
