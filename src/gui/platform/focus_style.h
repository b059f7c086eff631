// The focus mark: a focused button, box or grid gets a two-pixel outline, dark outside and light
// inside, that shows on every background colour of the program (blue, cyan, yellow, grey).
#pragma once

#include <QProxyStyle>

namespace qv {

class FocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// Makes the focus mark the application's (once; later calls do nothing).
void InstallFocusMarkStyle();
// Draws the mark just inside the rectangle, each of its two rings `ring` pixels wide.
void DrawFocusMark(QPainter* painter, const QRect& rect, int ring = 1);

}  // namespace qv
