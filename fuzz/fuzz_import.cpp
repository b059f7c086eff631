// The price import: any bytes are read or refused, and never crash. The first byte picks the
// options (a column number and the day-or-month order), the rest is the file. What is read is
// one value a week at most, newest first, above zero, and can be saved as a trend file; a
// question about the order is answered by either order without a second question; the
// summary holds no control character but its line ends.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/trenddb/price_import.h"

namespace {

void Check(const qv::PriceImport& r) {
    if (r.status == qv::PriceImportStatus::Imported) {
        if (r.points.empty() || r.points.size() > static_cast<size_t>(qv::kMaxFileRecords)) std::abort();
        if (r.rowsRead < static_cast<int>(r.points.size())) std::abort();
        for (size_t i = 0; i < r.points.size(); ++i) {
            if (!(r.points[i].value > 0) || !std::isfinite(r.points[i].value)) std::abort();
            if (i > 0 && !(r.points[i].date < r.points[i - 1].date)) std::abort();
        }
        if (!qv::QrxBytes(qv::TrendDataFromImport(r, "Fuzz"))) std::abort();
    }
    for (const char c : qv::ImportSummary(r))
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned options = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    qv::PriceImportOptions o;
    if (options & 7) o.column = std::to_string(options & 7);
    if (options & 8) o.dateOrder = options & 16 ? qv::DateOrder::DMY : qv::DateOrder::MDY;
    const qv::PriceImport r = qv::ImportPrices(text, o);
    Check(r);
    if (r.status == qv::PriceImportStatus::Ambiguous) {
        if (r.asDayMonth == r.asMonthDay) std::abort();
        for (const qv::DateOrder order : {qv::DateOrder::DMY, qv::DateOrder::MDY}) {
            o.dateOrder = order;
            const qv::PriceImport answered = qv::ImportPrices(text, o);
            if (answered.status == qv::PriceImportStatus::Ambiguous) std::abort();
            Check(answered);
        }
    }
    return 0;
}
