// The About box: the old box's caption and lines, then the program's name, version, what it
// is for, its licence and the folders it keeps things in.
#pragma once

#include <string>

namespace qv {

std::string AboutBoxText();
// The version the program was built as.
std::string ProgramVersion();

}  // namespace qv
