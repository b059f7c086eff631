// An entry field's commit, as the windows do it: the text is read as a number and stored as
// Currency; anything out of range is the one error the windows turn into their message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/entry_display.h"
#include "core/base/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qv::Currency value;
    try {
        value = qv::Currency::FromDouble(qv::ReadNumber(text));
    } catch (const qv::RuntimeError&) {
        return 0;  // "Number too large, the previous value is kept."
    }
    // The committed value is shown in each of the field forms.
    for (qv::FieldKind kind : {qv::FieldKind::Money, qv::FieldKind::Rate, qv::FieldKind::Count}) {
        try {
            qv::FieldDisplay(kind, "####,,###.00", 13, value, "$");
        } catch (const qv::RuntimeError&) {
        }
    }
    try {
        qv::IntPart(value);
        qv::ToInt16(value);
    } catch (const qv::RuntimeError&) {
    }
    return 0;
}
