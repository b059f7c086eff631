// The averages and ratios of any trend file that reads: computed or refused with a message,
// never a crash.
#include <cstdint>
#include <string_view>

#include "core/trenddb/averages.h"
#include "core/trenddb/qrx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read = qv::ParseQrx(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    const qv::RatiosOutcome r = qv::ComputeAveragesAndRatios(qv::RatiosInputFromData(*read.value, "$"));
    const auto n = static_cast<int16_t>(read.value->records.size());
    for (int16_t byValues : {int16_t{0}, int16_t{1}}) qv::ShowPeriodCaptions(byValues, n);
    qv::ClearRatiosDisplay(n, "$");
    (void)r;
    return 0;
}
