// The display form of a committed entry field.
#pragma once

#include <string>

#include "core/base/numbers.h"

namespace qv {

enum class FieldKind { Money, Rate, Count };

// Money: the symbol and the masked value right-justified to the width; rate: "###.00"
// right-justified to the width, then "%"; count: the masked value right-justified. A figure
// longer than the width is shown whole.
std::string FieldDisplay(FieldKind kind, const std::string& mask, int width, Currency value,
                         const std::string& currencySymbol);

}  // namespace qv
