// A calculator described once: its inputs (what the window's fields, the command line, the
// batch headers and the report's summary call them, how they are shown and what they accept),
// its result grid and the entry points every front end runs. The fronts read this; none keeps
// its own list of a calculator's inputs.
#pragma once

#include <cassert>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/calc_outcome.h"
#include "core/base/entry_display.h"
#include "core/base/messages.h"
#include "core/base/printing.h"
#include "core/base/sheet.h"
#include "core/base/window_id.h"

namespace qv {

enum class InputKind {
    Amount,  // money, in cents
    Rate,    // percent, four decimals as a box holds it
    Years,   // a whole term of years
    Text,    // free text, no InputValues slot
};

struct InputRow {
    int slot = 0;  // its InputValues index; 0 for a text
    InputKind kind = InputKind::Amount;
    std::string option;       // on the command line, without "--"; also the batch and JSON key
    std::string placeholder;  // the value's name in the command line's help
    std::string help;         // its line in the command line's help
    std::string caption;      // the window's label, blanks as drawn
    std::string reportLabel;  // its line in the report's summary; empty where the report has none
    std::string mask;         // the field's display after an entry
    int width = 13;
    std::string loadMask;              // and when the window loads (empty: as after an entry)
    int loadWidth = 0;                 // 0: as after an entry
    int64_t initial = 0;               // the value at load, in whole units
    std::vector<std::string> choices;  // the field's list
    bool required = true;              // on the command line
    bool negative = false;             // may be below zero (a rate above -100 %)
    int maxYears = 0;                  // a term's largest value
    int16_t onlyMode = -1;             // an input of one AppMode only; -1 in every mode
    // A text input's own check: what is wrong with its text (said after the option's name), or "".
    std::string (*check)(const std::string& option, const std::string& text) = nullptr;
    bool inDialog = false;  // its box is in a dialog of the window, not in the window
};

// What a calculator's "&Calculate" reads besides its slots, and what it keeps between two
// calculations of one window (the entries of the growing grids).
struct CalcRun {
    std::string caption;                       // the window's caption: the title of its limit messages
    std::string text;                          // the text input (the compound finder's name)
    std::map<std::string, std::string> texts;  // every text input given, by option
    int16_t comparisons = 0;                   // the planner's comparisons so far
    float gridRow = 0;                         // the compound finder's last grid row
};

struct CalculatorDescription {
    std::string name;     // calc NAME and report NAME
    std::string summary;  // one line
    std::string usage;    // the options line of the command line's help
    WindowId window = WindowId::Menu;
    std::vector<InputRow> inputs;
    // The AppMode a window or a run starts in, and the one the given options choose on the
    // command line (nullopt and `error` set when they choose none).
    int16_t defaultMode = 0;
    std::optional<int16_t> (*modeFor)(const std::vector<std::string>& given, std::string& error) = nullptr;
    std::string (*caption)(int16_t appMode) = nullptr;
    void (*createTables)(AppState&) = nullptr;
    const GridLayout& (*grid)(int16_t appMode) = nullptr;
    CalcOutcome (*calculate)(AppState&, CalcRun&) = nullptr;
    ReportStatus (*report)(AppState&, PrintDevice&, const Asker&) = nullptr;
    std::string (*help)(int16_t appMode, const std::string& currencySymbol) = nullptr;

    // The inputs of one AppMode, in the order of the window's fields.
    std::vector<const InputRow*> InputsOf(int16_t appMode) const {
        std::vector<const InputRow*> rows;
        for (const InputRow& r : inputs)
            if (r.onlyMode < 0 || r.onlyMode == appMode) rows.push_back(&r);
        return rows;
    }
    const InputRow* InputNamed(const std::string& option) const {
        for (const InputRow& r : inputs)
            if (r.option == option) return &r;
        return nullptr;
    }
    // The input of a slot in an AppMode (the slots of a calculator are its inputs).
    template <typename Slot>
    const InputRow& Input(Slot slot, int16_t appMode = -1) const {
        for (const InputRow& r : inputs)
            if (r.slot == SlotIndex(slot) && (appMode < 0 || r.onlyMode < 0 || r.onlyMode == appMode))
                return r;
        assert(!"a slot this calculator does not have");
        return inputs.front();
    }
};

// How an input row's box shows its value.
inline FieldKind FieldKindOf(InputKind kind) {
    return kind == InputKind::Amount ? FieldKind::Money
           : kind == InputKind::Rate ? FieldKind::Rate
                                     : FieldKind::Count;
}

}  // namespace qv
