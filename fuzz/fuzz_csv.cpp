// The CSV writer and reader: any rows written are read back as the same rows, and any text is
// read without a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Any text, as a price file would be read.
    const qv::CsvTable any = qv::ReadCsv(text);
    if (any.separator != ',' && any.separator != ';') std::abort();

    // The same bytes as fields: 0x01 ends a field, 0x02 ends a row.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    for (char c : text) {
        if (c == '\x01') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\x02') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    rows.back().push_back(field);
    std::string written;
    for (const auto& row : rows) written += qv::CsvLine(row);
    const qv::CsvTable back = qv::ReadCsv(written, ',');
    if (back.error || back.rows.size() != rows.size()) std::abort();
    for (size_t i = 0; i < rows.size(); ++i)
        if (back.rows[i].fields != rows[i]) std::abort();
    return 0;
}
