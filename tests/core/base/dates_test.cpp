#include "core/base/dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qv {
namespace {

// Year first with four digits reads as ISO in every desktop order, beside the short form.
TEST(ShortDates, IsoBesideTheLocalesShortForm) {
    const Date d = Date::FromYmd(2026, 12, 21);
    const struct {
        ShortDateStyle style;
        std::string shortForm;
    } styles[] = {
        {{DateOrder::MDY, '/'}, "12/21/2026"},
        {{DateOrder::DMY, '.'}, "21.12.2026"},
        {{DateOrder::DMY, '/'}, "21/12/2026"},
        {{DateOrder::YMD, '-'}, "2026-12-21"},
    };
    for (const auto& s : styles) {
        SetShortDateStyle(s.style);
        SCOPED_TRACE(s.shortForm);
        EXPECT_EQ(ParseShortDate(s.shortForm), d);
        EXPECT_EQ(ParseShortDate("2026-12-21"), d);
        EXPECT_EQ(ParseShortDate(" 2026-1-5 "), Date::FromYmd(2026, 1, 5));
        EXPECT_FALSE(ParseShortDate("2026-21-12"));
        EXPECT_FALSE(ParseShortDate("2026-02-30"));
        EXPECT_FALSE(ParseShortDate("0099-01-05"));  // no year below 100
        EXPECT_FALSE(ParseShortDate("2026-00-05"));
        EXPECT_FALSE(ParseShortDate("2026-12"));
    }
    SetShortDateStyle({DateOrder::MDY, '/'});
}

// Dots with the year last are day first on every desktop; slashes and dashes follow the
// desktop's order.
TEST(ShortDates, DottedDatesAreDayFirstEverywhere) {
    const struct {
        const char* text;
        std::optional<Date> mdy, dmy;  // read on a month-first and on a day-first desktop
    } cases[] = {
        {"03.01.2024", Date::FromYmd(2024, 1, 3), Date::FromYmd(2024, 1, 3)},
        {"17.1.97", Date::FromYmd(1997, 1, 17), Date::FromYmd(1997, 1, 17)},
        {"1.17.97", std::nullopt, std::nullopt},
        {"31.12.05", Date::FromYmd(2005, 12, 31), Date::FromYmd(2005, 12, 31)},
        {"03/01/2024", Date::FromYmd(2024, 3, 1), Date::FromYmd(2024, 1, 3)},
        {"03-01-2024", Date::FromYmd(2024, 3, 1), Date::FromYmd(2024, 1, 3)},
        {"2024.01.03", Date::FromYmd(2024, 1, 3), Date::FromYmd(2024, 1, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetShortDateStyle({DateOrder::MDY, '/'});
        EXPECT_EQ(ParseShortDate(c.text), c.mdy);
        SetShortDateStyle({DateOrder::DMY, '/'});
        EXPECT_EQ(ParseShortDate(c.text), c.dmy);
    }
    SetShortDateStyle({DateOrder::MDY, '/'});
}

}  // namespace
}  // namespace qv
