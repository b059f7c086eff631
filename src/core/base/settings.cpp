#include "core/base/settings.h"

#include <cstdlib>
#include <filesystem>

#include "core/base/app_state.h"
#include "core/base/codepage.h"
#include "core/base/safe_file.h"

namespace qv {

namespace {

// One field as the old sequential reader took it: leading blanks skipped, a quoted text up
// to the next quote, otherwise up to the next comma or the end of the line.
bool ReadField(const std::string& line, size_t& pos, std::string& out) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) return false;
    if (line[pos] == '"') {
        size_t end = line.find('"', pos + 1);
        out = line.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
        pos = end == std::string::npos ? line.size() : end + 1;
        while (pos < line.size() && line[pos] == ' ') ++pos;
    } else {
        size_t end = line.find(',', pos);
        out = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        pos = end == std::string::npos ? line.size() : end;
    }
    if (pos < line.size() && line[pos] == ',') ++pos;
    return true;
}

std::string WithoutQuotes(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '"') r += c;
    return r;
}

}  // namespace

PersonalSettings ParsePersonalSettings(const std::string& bytes) {
    PersonalSettings p;
    std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
    size_t pos = 0;
    std::string field;
    if (!ReadField(line, pos, field)) return p;
    p.symbol = field;
    if (!ReadField(line, pos, field)) return p;
    char* end = nullptr;
    long v = std::strtol(field.c_str(), &end, 10);
    // A damaged choice falls back to the printer's standard font.
    p.fontChoice = (end != field.c_str() && v >= 0 && v <= 3) ? static_cast<int>(v) : 0;
    if (!ReadField(line, pos, field)) return p;
    p.name = field;
    return p;
}

std::string FormatPersonalSettings(const std::string& symbol, int fontChoice, const std::string& name) {
    return "\"" + WithoutQuotes(symbol) + "\"," + std::to_string(fontChoice) + ",\"" + WithoutQuotes(name) +
           "\"\r\n";
}

std::string PersonalSettingsPath() {
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
        base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.config";
    } else {
        base = ".";
    }
    return base + "/quorvane/Personal.qrp";
}

void LoadPersonalSettings(AppState& s) {
    // The one line needs far less than this; a pipe or a device in the file's place is passed by.
    if (const auto bytes = ReadRegularFile(PersonalSettingsPath(), kMaxSettingsBytes)) {
        PersonalSettings p = ParsePersonalSettings(Cp1252ToUtf8(*bytes));
        if (p.symbol) s.CurrencySymbol = *p.symbol;
        if (p.fontChoice) s.PrinterFontChoice = static_cast<int16_t>(*p.fontChoice);
        if (p.name) s.UserName = *p.name;
    }
    if (s.CurrencySymbol.empty()) s.CurrencySymbol = "$";
}

bool SavePersonalSettings(const AppState& s) {
    std::error_code ec;
    std::filesystem::path path(PersonalSettingsPath());
    std::filesystem::create_directories(path.parent_path(), ec);
    // The file is single-byte text; a character the code page lacks is left out.
    auto narrow = [](const std::string& t) {
        if (auto b = Utf8ToCp1252(t)) return *b;
        std::string ascii;
        for (char c : t)
            if (static_cast<unsigned char>(c) < 0x80) ascii += c;
        return ascii;
    };
    const std::string bytes =
        FormatPersonalSettings(narrow(s.CurrencySymbol), s.PrinterFontChoice, narrow(s.UserName));
    // Replaced whole, so that a crash never leaves half a line; a link is written through, and
    // a pipe or a device it names is left alone.
    return static_cast<bool>(WriteFileChecked(path.string(), bytes));
}

}  // namespace qv
