// Building windows from tables of controls: one row (name, kind, caption, place in twips,
// look) becomes one widget. Also the button click rule: a button takes the focus before its
// handler runs, however it was pressed, so that the field being edited commits first.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <initializer_list>

namespace qv {

inline const QColor kYellow(255, 255, 0);
inline const QColor kCyan(0, 255, 255);
inline const QColor kGrey(192, 192, 192);
inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(0, 0, 0);

struct Place {
    int left, top, width, height;  // twips
};

// "MS Sans Serif" (falls back to a sans serif font), size in points.
QFont SansFont(double points, bool bold = true);
void SetPlace(QWidget* w, Place p);
void SetColors(QWidget* w, const QColor& background, const QColor& text = kBlack);

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, Place p,
                  const QColor& background, bool bordered = true, double points = 8.25);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, Place p,
                        double points = 9.75);
// An editable combo box with a preset list (no item is added by typing).
QComboBox* MakeCombo(QWidget* parent, const QString& name, Place p, const QStringList& items = {});
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, Place p);
// The help text box: multi-line, read-only, cyan, hidden.
QPlainTextEdit* MakeHelpBox(QWidget* parent, const QString& name, Place p);

// A window's labels made from a table, each stored through its pointer.
struct LabelSpec {
    QLabel** label;
    const char* name;
    const char* caption;
    Place place;
    QColor background = kCyan;
};
void MakeLabels(QWidget* parent, std::initializer_list<LabelSpec> labels);

// A window's buttons made from a table, each stored through its pointer.
struct ButtonSpec {
    QPushButton** button;
    const char* name;
    const char* caption;
    Place place;
};
void MakeButtons(QWidget* parent, std::initializer_list<ButtonSpec> buttons);

// A window's entry combos made from a table; each is named for screen readers after its label.
struct ComboSpec {
    QComboBox** combo;
    const char* name;
    Place place;
    QStringList items;
    QLabel* label;
};
void MakeLabelledCombos(QWidget* parent, std::initializer_list<ComboSpec> combos);

// Entry boxes each made right after its label and named for screen readers after it.
struct LabelledBoxSpec {
    LabelSpec label;
    QLineEdit** box;
    const char* name;
    Place place;
};
void MakeLabelledTextBoxes(QWidget* parent, std::initializer_list<LabelledBoxSpec> rows);

// A caption without its access-key mark and with blanks collapsed, for screen readers.
QString AccessibleText(const QString& caption);
// Connects a button's click: the button takes the focus first, then the handler runs.
void OnClick(QPushButton* button, std::function<void()> handler);

}  // namespace qv
