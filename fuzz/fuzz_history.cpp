// A history file of yearly returns: every input is read or refused with a sentence; a
// message never carries a control character of the file to the terminal, and a series read
// holds years from 1 to 9999 rising by one, each return above -100 %.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/risk/risk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte says whether the returns are fractions.
    qv::HistoryOptions options;
    options.fractions = (data[0] & 1) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const qv::HistoryRead r = qv::ParseHistoryCsv(text, options);
    if (!r) {
        if (r.error.empty()) std::abort();
        for (const char c : r.error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
        return 0;
    }
    if (r.history->empty()) std::abort();
    int last = 0;
    for (const qv::HistoryYear& y : *r.history) {
        if (y.year < qv::kFirstHistoryYear || y.year > qv::kLastHistoryYear) std::abort();
        if (last != 0 && y.year != last + 1) std::abort();
        last = y.year;
        if (y.returnPercent <= qv::Currency::Units(-100)) std::abort();
        if (y.inflationPercent && *y.inflationPercent <= qv::Currency::Units(-100)) std::abort();
    }
    return 0;
}
