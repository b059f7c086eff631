/*
 * Turns a committed field's value into its shown text: Format applies the mask, and PadLeft
 * right-justifies the result to the width.
 */
#include "core/base/entry_display.h"

#include "core/base/format.h"

namespace qv {

std::string FieldDisplay(FieldKind kind, const std::string& mask, int width, Currency value,
                         const std::string& currencySymbol) {
    switch (kind) {
        case FieldKind::Money:
            return PadLeft(currencySymbol + Format(value, mask), width);
        case FieldKind::Rate:
            // The mask is ignored here, and "%" follows the padding, so the text is one wider than
            // the width.
            return PadLeft(Format(value, "###.00"), width) + "%";
        case FieldKind::Count: break;
    }
    return PadLeft(Format(value, mask), width);
}

}  // namespace qv
