// An entry field's commit, as the windows do it: the text is read as a figure (on a plain and
// on a decimal-comma desktop) and stored as Currency; anything out of range is the one error
// the windows turn into their message. A figure read back from its own display form must give
// the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/entry_display.h"
#include "core/base/figures.h"
#include "core/base/format.h"
#include "core/base/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qv::Currency value;
    try {
        value = qv::Currency::FromDouble(qv::ReadNumber(text));
    } catch (const qv::RuntimeError&) {
    }
    for (const qv::NumberLocale& locale : {qv::NumberLocale{".", ","}, qv::NumberLocale{",", "."}}) {
        try {
            const auto figure = qv::ReadFigure(text, locale, "kr");
            if (!figure) continue;
            value = qv::Currency::FromDouble(*figure);
            // Within the doubles that hold every cent exactly.
            const int64_t raw = value.Raw();
            if (raw > 1000000000000000 || raw < -1000000000000000) continue;
            const std::string shown = "$" + qv::Format(value, "####,,###.00");
            const auto back = qv::ReadFigure(shown, locale, "$");
            const int64_t cents = raw >= 0 ? (raw + 50) / 100 : (raw - 50) / 100;
            if (!back || qv::Currency::FromDouble(*back).Raw() != cents * 100) std::abort();
        } catch (const qv::RuntimeError&) {
        }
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
