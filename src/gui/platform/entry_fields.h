// The entry-field protocol shared by every calculator: key filters, the first key that
// empties a field and clears the results, Enter to the next control, Delete, list choices,
// Ctrl+Z back to the value held, and the commit into InputValues when a field loses the focus.
// A text typed and the same text pasted commit alike.
//
// A window declares its fields; this object gives them their form events.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/entry_display.h"
#include "gui/platform/form_events.h"

namespace qv {

enum class KeyFilter { None, Digits, Number };

struct EntryField {
    QWidget* control = nullptr;  // a QComboBox or a QLineEdit
    KeyFilter filter = KeyFilter::Number;
    int slot = 0;  // index of InputValues
    FieldKind kind = FieldKind::Money;
    std::string mask;               // money and count masks
    int width = 13;                 // display width after entry
    QWidget* next = nullptr;        // where Enter moves the focus
    bool minusStartsEntry = false;  // "-" empties the field and starts a negative entry
    bool enterBeeps = false;        // the field itself also receives the Enter key
    bool deleteEmpties = false;     // Delete empties the whole field first
    bool deleteOnlyEdits = false;   // Delete only edits the text: no results cleared
};

class EntryFields : public QObject {
    Q_OBJECT
public:
    EntryFields(AppState& state, std::function<void()> clearResults, QObject* parent = nullptr);

    EntryField& Add(const EntryField& field);
    EntryField* Find(QWidget* control);
    EntryField* FindSlot(int slot);
    // The field's current text and its replacement.
    static QString TextOf(QWidget* control);
    static void SetTextOf(QWidget* control, const QString& text);
    // Shows a value in the field's display form with the given width and mask.
    void ShowValue(const EntryField& f, int width, const std::string& mask);
    // Commits the field if EntryFlag is 1 (what losing the focus does).
    void Commit(EntryField& f);
    // Changes a field's display form (the income window switches a field between rate and money).
    void Reconfigure(QWidget* control, FieldKind kind, const std::string& mask, int width, QWidget* next,
                     bool enterBeeps);

private:
    void KeyDown(QWidget* control, int& keyCode, int shift);
    void KeyPress(QWidget* control, int& key);

    AppState& s_;
    std::function<void()> clearResults_;
    std::vector<EntryField> fields_;
    FormEvents* events_;
};

// The same commit text, for windows with special fields.
QString CommitText(const AppState& s, const EntryField& f);

}  // namespace qv
