#include "core/base/dates.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qv
