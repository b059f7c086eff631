// Formatting a result cell with a display mask, whatever number type the calculation left in it.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "core/base/cell.h"
#include "core/base/format.h"

namespace qv {

inline std::string FormatCell(const Cell& c, const std::string& mask) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // An empty cell counts as 0.
            if constexpr (std::is_same_v<T, std::monostate>)
                return Format(int64_t{0}, mask);
            else
                return Format(v, mask);
        },
        c);
}

}  // namespace qv
