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
#include <QRadioButton>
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

// One row of a window's table of controls: where the new control is kept, its name, its
// caption and its place.
template <class Control>
struct ControlRow {
    Control** control;
    const char* name;
    const char* caption;
    Place place;
};

// Labels, on cyan unless told otherwise.
struct LabelSpec : ControlRow<QLabel> {
    QColor background = kCyan;
};
void MakeLabels(QWidget* parent, std::initializer_list<LabelSpec> labels);

using ButtonSpec = ControlRow<QPushButton>;
void MakeButtons(QWidget* parent, std::initializer_list<ButtonSpec> buttons);

// A button on a window's foot (top 6000 twips) with its click; see OnClick.
struct FootButton {
    QPushButton** control;
    const char* name;
    const char* caption;
    int left, width;
    std::function<void()> click;
    int height = 325;
};
void MakeFootButtons(QWidget* parent, std::initializer_list<FootButton> buttons);

// Option buttons in their own size; an invalid colour leaves the window's own look.
struct OptionSpec : ControlRow<QRadioButton> {
    double points;
    QColor background = QColor();
};
void MakeOptions(QWidget* parent, std::initializer_list<OptionSpec> options);

// A window's entry combos made from a table; each is named for screen readers after its label.
struct ComboSpec {
    QComboBox** combo;
    const char* name;
    Place place;
    QStringList items;
    QLabel* label;
};
void MakeLabelledCombos(QWidget* parent, std::initializer_list<ComboSpec> combos);
// A list of texts for a combo box's items.
QStringList TextList(const std::vector<std::string>& texts);

// A window's entry boxes made from a table; each is named for screen readers after its label.
struct BoxSpec {
    QLineEdit** box;
    const char* name;
    Place place;
    QLabel* label = nullptr;
};
void MakeTextBoxes(QWidget* parent, std::initializer_list<BoxSpec> boxes);
// Entry boxes each made right after its label (the two tables pair up row by row).
void MakeLabelledTextBoxes(QWidget* parent, std::initializer_list<LabelSpec> labels,
                           std::initializer_list<BoxSpec> boxes);

// A caption without its access-key mark and with blanks collapsed, for screen readers.
QString AccessibleText(const QString& caption);
// Connects a button's click: the button takes the focus first, then the handler runs.
void OnClick(QPushButton* button, std::function<void()> handler);

}  // namespace qv
