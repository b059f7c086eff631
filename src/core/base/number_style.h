// The separators the numeric masks write: "." and "," (the program's own "1,234.56") unless
// the user chose the desktop's style in the windows. Files, CSV and JSON never change.
#pragma once

#include <string>

namespace qv {

void SetShownSeparators(const std::string& decimal, const std::string& group);

}  // namespace qv
