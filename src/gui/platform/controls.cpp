/*
 * Makes and styles the standard controls that windows are built from: labels, buttons, combos,
 * option buttons, text boxes and the help box. Each maker creates the widget with the parent as
 * its Qt owner, names it, places it with SetPlace and sets the sans font; most also set colours
 * and an accessible name. The plural forms loop over spec lists and write each new widget back
 * through the spec's pointer, so the window's members are set. OnClick wraps a button's clicked
 * signal so that focus moves to the button before the handler runs.
 */
#include "gui/platform/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QFrame>
#include <QRegularExpression>

#include "gui/platform/window_model.h"

namespace qv {

QFont SansFont(double points, bool bold) {
    QFont f;
    // Liberation Sans keeps the narrow metrics the layout was measured with.
    f.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // The style hint lets font matching fall back to any sans serif when none of the listed
    // families is installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void SetPlace(QWidget* w, Place p) {
    // Every Place coordinate goes through Tw, so Place values are in Tw's units and not in pixels.
    w->setGeometry(Tw(p.left), Tw(p.top), Tw(p.width), Tw(p.height));
}

void SetColors(QWidget* w, const QColor& background, const QColor& text) {
    // Only the roles the widget itself paints with, so that its children keep their own look.
    QPalette pal = w->palette();
    // Buttons get only the Button roles; combos, line edits and scroll areas also get Base and
    // Text for their input area.
    if (qobject_cast<QAbstractButton*>(w)) {
        pal.setColor(QPalette::Button, background);
        pal.setColor(QPalette::ButtonText, text);
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
               qobject_cast<QAbstractScrollArea*>(w)) {
        pal.setColor(QPalette::Base, background);
        pal.setColor(QPalette::Text, text);
        pal.setColor(QPalette::Button, background);
        pal.setColor(QPalette::ButtonText, text);
    }
    // Every widget gets the Window roles, and autoFillBackground makes the Window colour actually
    // paint behind it.
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Strips mnemonic ampersands. A doubled "&&" is first swapped for a control character so that it
// survives as one literal ampersand: "Save && E&xit" becomes "Save & Exit". simplified then trims
// and collapses the whitespace.
QString AccessibleText(const QString& caption) {
    QString t = caption;
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t.simplified();
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, Place p,
                  const QColor& background, bool bordered, double points) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    SetPlace(l, p);
    l->setFont(SansFont(points));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetColors(l, background);
    if (bordered) l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAccessibleName(AccessibleText(caption));
    return l;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, Place p,
                        double points) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    SetPlace(b, p);
    b->setFont(SansFont(points));
    // autoDefault lets Enter press a focused button; StrongFocus gives it focus by Tab and by
    // click.
    b->setAutoDefault(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(AccessibleText(caption));
    return b;
}

QComboBox* MakeCombo(QWidget* parent, const QString& name, Place p, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // The combo is editable, but with NoInsert and no completer typed text never adds items; index
    // -1 starts it with no selection.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->addItems(items);
    c->setCurrentIndex(-1);
    SetPlace(c, p);
    c->setFont(SansFont(8.25));
    SetColors(c, kYellow);
    // The inner line edit takes the combo's palette so that the typed area shows the same colours.
    c->lineEdit()->setPalette(c->palette());
    return c;
}

void MakeLabels(QWidget* parent, std::initializer_list<LabelSpec> labels) {
    for (const LabelSpec& r : labels)
        *r.control = MakeLabel(parent, r.name, r.caption, r.place, r.background);
}

void MakeButtons(QWidget* parent, std::initializer_list<ButtonSpec> buttons) {
    for (const ButtonSpec& b : buttons) *b.control = MakeButton(parent, b.name, b.caption, b.place);
}

void MakeFootButtons(QWidget* parent, std::initializer_list<FootButton> buttons) {
    for (const FootButton& b : buttons) {
        *b.control = MakeButton(parent, b.name, b.caption, {b.left, 6000, b.width, b.height});
        // A button with no click handler is left unconnected.
        if (b.click) OnClick(*b.control, b.click);
    }
}

void MakeOptions(QWidget* parent, std::initializer_list<OptionSpec> options) {
    for (const OptionSpec& r : options) {
        auto* o = *r.control = new QRadioButton(r.caption, parent);
        o->setObjectName(r.name);
        SetPlace(o, r.place);
        o->setFont(SansFont(r.points));
        // An invalid background leaves the option's palette as it was.
        if (r.background.isValid()) SetColors(o, r.background);
        o->setAccessibleName(r.caption);
    }
}

void MakeLabelledCombos(QWidget* parent, std::initializer_list<ComboSpec> combos) {
    // The combo's accessible name is read from its label's current text, so the label must already
    // exist.
    for (const ComboSpec& r : combos) {
        *r.combo = MakeCombo(parent, r.name, r.place, r.items);
        (*r.combo)->setAccessibleName(AccessibleText(r.label->text()));
    }
}

void MakeTextBoxes(QWidget* parent, std::initializer_list<BoxSpec> boxes) {
    for (const BoxSpec& b : boxes) {
        *b.box = MakeTextBox(parent, b.name, b.place);
        // A box without a label gets no accessible name.
        if (b.label) (*b.box)->setAccessibleName(b.label->accessibleName());
    }
}

void MakeLabelledTextBoxes(QWidget* parent, std::initializer_list<LabelSpec> labels,
                           std::initializer_list<BoxSpec> boxes) {
    // Labels and boxes are paired by position, and the loop stops at the shorter list. Each label
    // is made before its box so that the box can copy the label's accessible name.
    auto label = labels.begin();
    for (auto b = boxes.begin(); b != boxes.end() && label != labels.end(); ++b, ++label) {
        MakeLabels(parent, {*label});
        MakeTextBoxes(parent, {{b->box, b->name, b->place, *label->control}});
    }
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, Place p) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    SetPlace(e, p);
    e->setFont(SansFont(8.25));
    SetColors(e, kYellow);
    return e;
}

QPlainTextEdit* MakeHelpBox(QWidget* parent, const QString& name, Place p) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    SetPlace(t, p);
    t->setReadOnly(true);
    // The box is read only, but its text can still be selected by keyboard and by mouse.
    t->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setFont(SansFont(8.25));
    SetColors(t, kCyan);
    t->setAccessibleName(QStringLiteral("Help"));
    // The box starts hidden; SetHelpView shows it in the grid's place.
    t->hide();
    return t;
}

void OnClick(QPushButton* button, std::function<void()> handler) {
    // The button is the connection's context object, so the slot is dropped along with the button.
    QObject::connect(button, &QPushButton::clicked, button, [button, handler = std::move(handler)] {
        // A button that did not take focus when clicked is focused before the handler runs, so the
        // handler always sees the button as the focused widget.
        if (!button->hasFocus()) button->setFocus(Qt::OtherFocusReason);
        handler();
    });
}

QStringList TextList(const std::vector<std::string>& texts) {
    QStringList list;
    // fromStdString reads each string as UTF-8.
    for (const std::string& t : texts) list << QString::fromStdString(t);
    return list;
}

}  // namespace qv
