// Typed dates in each short-date order: a date read is shown and read back as the same day.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const qv::ShortDateStyle styles[] = {
        {qv::DateOrder::MDY, '/'}, {qv::DateOrder::DMY, '.'}, {qv::DateOrder::YMD, '-'}};
    qv::SetShortDateStyle(styles[data[0] % 3]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto d = qv::ParseShortDate(text);
    if (!d) return 0;
    int y, m, day;
    d->ToYmd(y, m, day);
    if (!qv::IsValidYmd(y, m, day) || !(qv::Date::FromYmd(y, m, day) == *d)) std::abort();
    const auto back = qv::ParseShortDate(qv::FormatShortDate(*d));
    if (!back || !(*back == *d)) std::abort();
    qv::FormatDmyy(*d);
    return 0;
}
