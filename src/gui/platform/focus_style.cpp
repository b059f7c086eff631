#include "gui/platform/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace qv {

void DrawFocusMark(QPainter* painter, const QRect& rect) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::black, 1));
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(QPen(Qt::white, 1));
    painter->drawRect(rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        DrawFocusMark(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && (option->state & State_HasFocus) &&
        !(widget && qobject_cast<const QWidget*>(widget->parentWidget()) &&
          widget->parentWidget()->inherits("QComboBox")))
        DrawFocusMark(painter, option->rect);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus)) DrawFocusMark(painter, option->rect);
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && (option->state & State_HasFocus)) DrawFocusMark(painter, option->rect);
}

void InstallFocusMarkStyle() {
    if (dynamic_cast<FocusMarkStyle*>(QApplication::style())) return;
    QApplication::setStyle(new FocusMarkStyle);
}

}  // namespace qv
