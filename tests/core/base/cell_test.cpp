/*
 * Checks how FormatCell shows empty, date and text cells under number and date masks, with and
 * without a function that reads a text as a number.
 */
#include "core/base/cell.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace qv {
namespace {

// Accepts only the exact text "12.5", so one case reformats a text as a number and the next leaves
// "soon" as typed.
std::optional<double> OnlyTwelveAndAHalf(std::string_view text) {
    if (text == "12.5") return 12.5;
    return std::nullopt;
}

TEST(FormatCell, TextsAndDatesUnderEachKindOfMask) {
    // Day-first order with dots makes the short-date results differ from month-first; under a
    // digits mask the same date shows its day count, 35494.
    SetShortDateStyle({DateOrder::DMY, '.'});
    struct Case {
        Cell cell;
        const char* mask;
        TextNumber reader;
        const char* shown;
    } const cases[] = {
        {Cell{}, "###.00", nullptr, ".00"},
        {Cell{Date::FromYmd(1997, 3, 5)}, "#####", nullptr, "35494"},
        {Cell{Date::FromYmd(1997, 3, 5)}, "Short Date", nullptr, "5.3.1997"},
        {Cell{std::string("5.3.97")}, "Short Date", nullptr, "5.3.1997"},
        {Cell{std::string("12.5")}, "###.00", nullptr, "12.5"},
        {Cell{std::string("12.5")}, "###.00", &OnlyTwelveAndAHalf, "12.50"},
        {Cell{std::string("soon")}, "###.00", &OnlyTwelveAndAHalf, "soon"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCell(c.cell, c.mask, c.reader), c.shown) << c.shown;
}

}  // namespace
}  // namespace qv
