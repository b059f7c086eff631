// The settings line: any bytes give a reading, and what is read writes and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const qv::PersonalSettings p = qv::ParsePersonalSettings(bytes);
    if (!p.symbol || !p.fontChoice || !p.name) return 0;
    const qv::PersonalSettings back =
        qv::ParsePersonalSettings(qv::FormatPersonalSettings(*p.symbol, *p.fontChoice, *p.name));
    // Double quotes and line ends cannot be stored; whatever else was read comes back.
    auto stored = [](const std::string& t) {
        std::string r;
        for (char c : t)
            if (c != '"') r += c;
        return r;
    };
    if (!back.symbol || !back.fontChoice || !back.name || *back.fontChoice != *p.fontChoice) std::abort();
    if (p.symbol->find_first_of("\r\n") == std::string::npos &&
        p.name->find_first_of("\r\n") == std::string::npos &&
        (*back.symbol != stored(*p.symbol) || *back.name != stored(*p.name)))
        std::abort();
    return 0;
}
