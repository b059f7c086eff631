/*
 * The "Personalize" dialog edits the printer font choice, currency symbol and user name held in
 * AppState, plus the number style. The constructor builds the controls, connects the radio buttons
 * and the FormEvents key, click and focus handlers, then loads the current values. EntryFlag in
 * AppState records whether the currency box has been cleared for new typing; its focus loss
 * right-justifies what was typed. Every way out runs through ExitFonts_Click, which commits the
 * symbol, saves the settings, applies the number style, measures the page length again and updates
 * the menu's name label. The leaving_ flag keeps that exit from running twice.
 */
#include "gui/app/symbol_fonts_dialog.h"

#include <QLocale>

#include "core/base/settings.h"
#include "gui/app/menu_window.h"
#include "gui/platform/controls.h"
#include "gui/platform/desktop.h"
#include "gui/platform/form_events.h"
#include "gui/platform/qt_printer.h"
#include "gui/platform/window_model.h"

namespace qv {

namespace {

// The symbol box shows its text right-aligned in two characters.
QString RightJustify2(const QString& text) {
    // Pads on the left or cuts to the first two characters: "$" gives " $", "EUR" gives "EU", and
    // empty gives two blanks.
    return text.size() >= 2 ? text.left(2) : QString(2 - text.size(), QLatin1Char(' ')) + text;
}

// Strips only space characters, unlike QString::trimmed, which also removes tabs and newlines; for
// example " $" gives "$".
QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

// The keys the boxes hear: Enter, backspace and printable characters; Escape, Tab and Delete pass
// untouched.
bool BoxKey(int key) {
    return key == 13 || key == 8 || QChar(key).isPrint();
}

}  // namespace

// Positions and sizes are given to Tw, SetPlace and MakeLabel in the same units throughout, so the
// layout keeps its proportions.
SymbolFonts::SymbolFonts(AppState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setObjectName("SymbolFonts");
    setWindowTitle("Personalize");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Tw(3750), Tw(4875));
    // Placed relative to the parent's top-level window, so the dialog opens at the same spot over
    // the menu wherever that window is.
    if (parent) move(parent->window()->mapToGlobal(QPoint(Tw(2880), Tw(1215))));
    SetColors(this, kGrey);
    setFont(SansFont(8.25));

    Frame1 = new QGroupBox("Change Printer Font", this);
    Frame1->setObjectName("Frame1");
    SetPlace(Frame1, {240, 150, 3270, 2025});
    Frame1->setAccessibleName(Frame1->title());
    const char* const fonts[] = {"Standard Printer Font", "Courier New 10 point font",
                                 "Courier New 11 point font", "Courier New 12 point font"};
    const int tops[] = {360, 760, 1140, 1560};
    // The index of each button is the value stored in PrinterFontChoice, so PtrFt0 to PtrFt3 match
    // choices 0 to 3.
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(fonts[i], Frame1);
        o->setObjectName(QString("PtrFt%1").arg(i));
        SetPlace(o, {180, tops[i], 2955, 285});
        o->setAccessibleName(fonts[i]);
        PtrFt[i] = o;
    }

    Label2 = MakeLabel(this, "Label2", "  Change Currency Symbol.", {210, 2370, 2955, 285}, kCyan);
    InCurrency = MakeTextBox(this, "InCurrency", {3180, 2370, 330, 285});
    InCurrency->setAlignment(Qt::AlignCenter);
    InCurrency->setMaxLength(2);
    InCurrency->setAccessibleName(AccessibleText(Label2->text()));
    Label3 = MakeLabel(this, "Label3", "Type in your name", {210, 2820, 3300, 645}, kCyan);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    InMyName = MakeTextBox(this, "InMyName", {300, 3120, 3120, 285});
    InMyName->setAccessibleName(AccessibleText(Label3->text()));
    Label4 = MakeLabel(this, "Label4", "Number style", {210, 3660, 1455, 285}, kCyan);
    InNumStyle = new QComboBox(this);
    InNumStyle->setObjectName("InNumStyle");
    SetPlace(InNumStyle, {1710, 3630, 1800, 345});
    // The second item shows this desktop's own form, so the choice says what it gives.
    InNumStyle->addItems(
        {"1,234.56", "As the desktop (" + QLocale().toString(1234.56, 'f', 2) + ")"});
    // Index 1 means Desktop and index 0 means Program, the same mapping ExitFonts_Click reads
    // back.
    InNumStyle->setCurrentIndex(SavedNumberStyle() == NumberStyle::Desktop ? 1 : 0);
    InNumStyle->setAccessibleName(Label4->text());
    Label4->setBuddy(InNumStyle);
    Label1 = MakeLabel(this, "Label1", QString(), {0, 4440, 3750, 420}, kGrey);
    Label1->setAccessibleName(QString());
    ExitFonts = MakeButton(this, "ExitFonts", "E&xit to Menu", {1020, 4500, 1725, 350}, 9.75);

    for (int i = 0; i < 4; ++i) {
        // toggled fires for the button turned off as well as the one turned on; acting only on
        // "on" writes the choice once per change.
        connect(PtrFt[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) PtrFt_Click(i);
        });
    }
    events_ = new FormEvents(this);
    ControlEvents& currency = events_->For(InCurrency);
    // A handler that returns true sets key to 0 so the box never sees it; for example, Enter moves
    // the focus on without being typed.
    currency.KeyPress = [this](int& key) {
        if (BoxKey(key) && InCurrency_KeyPress(key)) key = 0;
    };
    currency.Click = [this] { InCurrency_Click(); };
    currency.LostFocus = [this] { InCurrency_LostFocus(); };
    ControlEvents& name = events_->For(InMyName);
    name.KeyPress = [this](int& key) {
        if (BoxKey(key) && InMyName_KeyPress(key)) key = 0;
    };
    name.LostFocus = [this] { InMyName_LostFocus(); };
    OnClick(ExitFonts, [this] { ExitFonts_Click(); });

    // Load: the choices in force.
    PtrFt[s_.PrinterFontChoice >= 0 && s_.PrinterFontChoice <= 3 ? s_.PrinterFontChoice : 0]->setChecked(
        true);
    // Shown right-justified, so a stored "$" appears as " $".
    InCurrency->setText(RightJustify2(QString::fromStdString(s_.CurrencySymbol)));
    InMyName->setText(QString::fromStdString(s_.UserName));
}

// The boxes must not commit into a dialog that is going.
SymbolFonts::~SymbolFonts() {
    delete events_;
}

void SymbolFonts::PtrFt_Click(int index) {
    s_.PrinterFontChoice = static_cast<int16_t>(index);
}

void SymbolFonts::InCurrency_Click() {
    // A click empties the box and sets EntryFlag to 1, so the focus loss will justify the new
    // text.
    s_.EntryFlag = 1;
    InCurrency->clear();
}

bool SymbolFonts::InCurrency_KeyPress(int key) {
    if (key == 13) {
        InMyName->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Without a prior click, the first key clears the old symbol so that the typed character
    // replaces it instead of adding to it.
    if (s_.EntryFlag == 0) {
        InCurrency->clear();
        s_.EntryFlag = 1;
    }
    return false;  // every character is allowed; the box holds two at most
}

void SymbolFonts::InCurrency_LostFocus() {
    // Only an edited box is justified; resetting the flag to 0 makes the next visit's first key
    // clear the box again.
    if (s_.EntryFlag != 1) return;
    InCurrency->setText(RightJustify2(InCurrency->text()));
    s_.EntryFlag = 0;
}

bool SymbolFonts::InMyName_KeyPress(int key) {
    if (key != 13) return false;
    ExitFonts->setFocus(Qt::TabFocusReason);
    return true;
}

void SymbolFonts::InMyName_LostFocus() {
    // The name is taken as typed, blanks included, each time the box loses focus.
    s_.UserName = InMyName->text().toStdString();
}

void SymbolFonts::ExitFonts_Click() {
    // Escape after the exit has already run, or a second press, would otherwise save and accept
    // again.
    if (leaving_) return;
    leaving_ = true;
    // The padding added for display is dropped, so " $" is stored as "$".
    s_.CurrencySymbol = TrimBlanks(InCurrency->text()).toStdString();
    // A folder we may not write to costs only the next start's settings: no message.
    SavePersonalSettings(s_);
    const NumberStyle style = InNumStyle->currentIndex() == 1 ? NumberStyle::Desktop : NumberStyle::Program;
    // The style is written only when it differs from the saved one, but it is always applied.
    if (style != SavedNumberStyle()) SaveNumberStyle(style);
    ApplyNumberStyle(style);
    // The new font is applied by the next report; no printer keeps the old figure.
    if (auto lines = MeasureLinesPerPage(7)) s_.LinesPerPage = *lines;
    // Only a MenuMain parent is updated; with any other parent the name label is left alone.
    if (auto* menu = qobject_cast<MenuMain*>(parentWidget())) menu->UpdateMyName();
    QDialog::accept();
}

void SymbolFonts::reject() {
    // The box being edited commits first, as a click on the button would make it.
    QWidget* f = focusWidget();
    // Commits the box in focus so its text is not lost when the dialog closes before its
    // focus-loss event arrives.
    if (f == InCurrency) InCurrency_LostFocus();
    if (f == InMyName) InMyName_LostFocus();
    ExitFonts_Click();
}

}  // namespace qv
