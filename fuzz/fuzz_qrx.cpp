// The trend file reader: any bytes are read or refused; what is read writes, reads back the
// same and writes the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/trenddb/qrx_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read = qv::ParseQrx(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    const auto bytes = qv::QrxBytes(*read.value);
    if (!bytes) return 0;  // a cell the format cannot write (a text with a quote, a bad date)
    const auto again = qv::ParseQrx(*bytes.value);
    if (!again) std::abort();
    const auto rewritten = qv::QrxBytes(*again.value);
    if (!rewritten || *rewritten.value != *bytes.value) std::abort();
    return 0;
}
