// Personal.qrp: one line with the currency symbol, the printer font choice and the user's name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace qv {

struct AppState;

// The most of the settings file that is read.
inline constexpr size_t kMaxSettingsBytes = 64 * 1024;

struct PersonalSettings {
    std::optional<std::string> symbol;
    std::optional<int> fontChoice;
    std::optional<std::string> name;
};

// Reads what the line holds; a field missing because the text ends early stays empty.
PersonalSettings ParsePersonalSettings(const std::string& bytes);
// The file's bytes: "$",2,"Ann" CR LF. A double quote cannot be stored and is left out.
std::string FormatPersonalSettings(const std::string& symbol, int fontChoice, const std::string& name);
// $XDG_CONFIG_HOME/quorvane/Personal.qrp (~/.config/quorvane when unset).
std::string PersonalSettingsPath();
// Reads the file into the state (no message on a missing or damaged file); an empty symbol
// becomes "$". Returns whether a name was read.
void LoadPersonalSettings(AppState& s);
// Writes the file; false when it could not be written (the caller says nothing).
bool SavePersonalSettings(const AppState& s);

}  // namespace qv
