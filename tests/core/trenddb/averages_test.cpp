/*
 * Exercises the averages and ratios computation, from an input the test builds to the texts a
 * window would show. Helpers build a RatiosInput whose values run newest first and can add
 * earnings rows. The outcome's text list is reduced to a map keyed by line and part, so each test
 * checks only the captions and values it names. Other tests read the numeric ratios, the ordered
 * rows with their figures, the title, the error message and the risk colour. They also cover the
 * caption switch, the cleared display and input taken through the shared application state.
 */
#include "core/trenddb/averages.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/trenddb/qrx_file.h"

namespace qv {
namespace {

// Builds an input from plain numbers with a fixed database name and currency sign, so the title
// and earnings texts are predictable; values[0] is the newest record, as LastValue shows. The
// assign converts each double into the element type, which can also hold text, as the bad-data
// test shows.
RatiosInput Values(std::vector<double> values) {
    RatiosInput in;
    in.values.assign(values.begin(), values.end());
    in.databaseName = "Sample Fund";
    in.currencySymbol = "$";
    return in;
}

// Writes the rows into the year and earnings arrays from index 0, in the order given, and sets the
// count to the number of rows. The tests give the newest year first, which is the order the change
// captions read. The caller keeps the rows within the arrays' size.
void SetEarnings(RatiosInput& in, std::vector<std::pair<double, double>> rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        in.years[k] = rows[k].first;
        in.earnings[k] = rows[k].second;
    }
    in.earningsCount = static_cast<int>(rows.size());
}

// A text the window is told to show: which line, caption or value.
using Key = std::pair<RatiosLine, RatiosPart>;
// Short builders for map keys: C names a line's caption, V its value text.
Key C(RatiosLine line) {
    return {line, RatiosPart::Caption};
}
Key V(RatiosLine line) {
    return {line, RatiosPart::Value};
}
using ShownTexts = std::map<Key, std::string>;

// A later text for the same line and part overwrites an earlier one, so the map holds the last
// text sent to each label, the one that would stay on screen.
ShownTexts Shown(const std::vector<RatiosText>& texts) {
    ShownTexts out;
    for (const RatiosText& t : texts) out[{t.line, t.part}] = t.text;
    return out;
}

ShownTexts Shown(const RatiosOutcome& out) {
    return Shown(ComputedTexts(out));
}

// Checks only the keys listed in expected; any extra texts are ignored. A missing key stops this
// helper through ASSERT_NE, which returns from the helper and lets the test go on. The line and
// part are printed as their enum numbers.
void ExpectLabels(const ShownTexts& shown, const ShownTexts& expected) {
    for (const auto& [key, text] : expected) {
        const auto got = shown.find(key);
        const int line = static_cast<int>(key.first), part = static_cast<int>(key.second);
        ASSERT_NE(got, shown.end()) << "line " << line << " part " << part << " was not filled";
        EXPECT_EQ(got->second, text) << "line " << line << " part " << part;
    }
}

void ExpectLabels(const RatiosOutcome& out, const ShownTexts& expected) {
    ExpectLabels(Shown(out), expected);
}

// Five values, newest 10: Average2 is (10+11)/2 = 10.5, Average4 is 46/4 = 11.5 and AverageAll is
// 60/5 = 12. Periods longer than the data stay 0 and show ".00 ", since figures drop the leading
// zero. HighLow is 14/10 - 1 = 40%, HighLast 10/14 - 1 = -28.57% and LowLast 10/10 - 1 = 0.
TEST(AveragesTest, FiveValuesGiveShortAveragesAndNeedEightPoints) {
    const auto out = ComputeAveragesAndRatios(Values({10, 11, 12, 13, 14}));
    ASSERT_TRUE(out.computed);
    EXPECT_DOUBLE_EQ(out.ratios.Average2, 10.5);
    EXPECT_DOUBLE_EQ(out.ratios.Average4, 11.5);
    EXPECT_EQ(out.ratios.Average6, 0);
    EXPECT_DOUBLE_EQ(out.ratios.AverageAll, 12.0);
    EXPECT_EQ(out.title, "Sample Fund");
    ExpectLabels(out, {{V(RatiosLine::Period2), "10.50 "},
                       {V(RatiosLine::Period4), "11.50 "},
                       {V(RatiosLine::Period6), ".00 "},
                       {V(RatiosLine::Period8), ".00 "},
                       {V(RatiosLine::Period26), ".00 "},
                       {V(RatiosLine::Period52), ".00 "},
                       {V(RatiosLine::Period104), ".00 "},
                       {V(RatiosLine::AllValues), "12.00 "},
                       {C(RatiosLine::AllValues), " 5 Weeks (All)"},
                       {V(RatiosLine::Direction), "Need 8 Points "},
                       {V(RatiosLine::LastValue), "10.00  "},
                       {V(RatiosLine::HighValue), "14.00  "},
                       {V(RatiosLine::LowValue), "10.00  "},
                       {V(RatiosLine::HighLow), "40.00%"},
                       {V(RatiosLine::HighLast), "-28.57%"},
                       {V(RatiosLine::LowLast), ".00%"}});
}

TEST(AveragesTest, DirectionComparesTwoWithEightNewest) {
    struct Case {
        std::vector<double> values;
        const char* direction;
    };
    // Direction weighs Average2 against Average8. Two 20s then six 10s give 20 against 100/8 =
    // 12.5, an upswing. Two 5s give 5 against 8.75, a downswing. Equal values are sideways, and
    // seven values ask for an eighth.
    const Case cases[] = {
        {{20, 20, 10, 10, 10, 10, 10, 10}, "Upswing "},
        {{10, 10, 10, 10, 10, 10, 10, 10}, "Sideways "},
        {{5, 5, 10, 10, 10, 10, 10, 10}, "Downswing "},
        {{20, 20, 10, 10, 10, 10, 10}, "Need 8 Points "},
    };
    for (const auto& c : cases) {
        const auto out = ComputeAveragesAndRatios(Values(c.values));
        EXPECT_EQ(Shown(out)[V(RatiosLine::Direction)], c.direction) << c.values.size() << " values";
    }
}

TEST(AveragesTest, LongHistoryFillsEveryPeriod) {
    std::vector<double> values;
    for (int i = 1; i <= 110; ++i) values.push_back(i);  // newest is 1
    const auto out = ComputeAveragesAndRatios(Values(values));
    // Newest 1 up to oldest 110, so an average over the newest n values is (n+1)/2: 1.50, 4.50,
    // 13.50, 26.50, 52.50, and 55.50 for all 110. Average2 below Average8 is a downswing, and
    // HighLow is 110/1 - 1 = 109, shown with a grouping comma.
    ExpectLabels(out, {{V(RatiosLine::Period2), "1.50 "},
                       {V(RatiosLine::Period8), "4.50 "},
                       {V(RatiosLine::Period26), "13.50 "},
                       {V(RatiosLine::Period52), "26.50 "},
                       {V(RatiosLine::Period104), "52.50 "},
                       {V(RatiosLine::AllValues), "55.50 "},
                       {V(RatiosLine::Direction), "Downswing "},
                       {V(RatiosLine::HighValue), "110.00  "},
                       {V(RatiosLine::HighLow), "10,900.00%"}});
}

TEST(AveragesTest, HighValueStartsAtOne) {
    // All values are below 1, yet the high shows 1.00, so the running high starts at 1 rather than
    // at the first value; the low and the last value follow the data.
    const auto out = ComputeAveragesAndRatios(Values({0.25, 0.5, 0.75}));
    ExpectLabels(out, {{V(RatiosLine::HighValue), "1.00  "},
                       {V(RatiosLine::LowValue), ".25  "},
                       {V(RatiosLine::LastValue), ".25  "}});
}

// A quotient shows as the decimal it stands for: 8.09 / 8 - 1 is 0.01124999... in binary but
// 0.01125 to fifteen digits, so 1.13%; an average of 10.005 shows 10.01.
TEST(AveragesTest, FiguresRoundTheirDecimalNotTheirBinary) {
    struct Case {
        std::vector<double> values;
        ShownTexts labels;
    };
    // Traced cases: 8.09 over a low of 8 gives HighLow and LowLast of 1.125%, and HighLast
    // 8.09/8.09 - 1 = 0. 3.34/3.2 - 1 = 4.375% rounds to 4.38%. The 2-week average of 10.01 and 10
    // is 10.005, and 30.51/3 = 10.17.
    const Case cases[] = {
        {{8.09, 8, 8.05},
         {{V(RatiosLine::HighLow), "1.13%"},
          {V(RatiosLine::LowLast), "1.13%"},
          {V(RatiosLine::HighLast), ".00%"}}},
        {{3.34, 3.2, 3.3}, {{V(RatiosLine::HighLow), "4.38%"}, {V(RatiosLine::LowLast), "4.38%"}}},
        {{10.01, 10, 10.5}, {{V(RatiosLine::Period2), "10.01 "}, {V(RatiosLine::AllValues), "10.17 "}}},
    };
    for (const auto& c : cases) {
        const auto out = ComputeAveragesAndRatios(Values(c.values));
        ASSERT_TRUE(out.computed);
        ExpectLabels(out, c.labels);
    }
}

TEST(AveragesTest, RiskAtTheFactor) {
    struct Case {
        double last;
        float factor;
        ShownTexts labels;
        bool red;
    };
    // With earnings of 2.00 and a factor of 10 the target is 20. A last value of 30 gives P/E 15
    // and risk 20/30 - 1 = -33.33%, shown red with "Could Drop to". A last value of 15 gives
    // +33.33% and "Rise", and 20 gives zero and "Remain". A fractional factor keeps its decimal in
    // the caption.
    const Case cases[] = {
        {30,
         10,
         {{V(RatiosLine::PriceEarnings), "15.00  "},
          {V(RatiosLine::Risk), "-33.33%"},
          {C(RatiosLine::Target), " Could Drop to:"},
          {V(RatiosLine::Target), "20.00  "},
          {C(RatiosLine::Risk), " Risk at 10 times Earnings"},
          {V(RatiosLine::Earnings), "$2.00  "}},
         true},
        {15,
         10,
         {{V(RatiosLine::Risk), "33.33%"},
          {C(RatiosLine::Target), " Could Rise to:"},
          {V(RatiosLine::Target), "20.00  "}},
         false},
        {20,
         10,
         {{V(RatiosLine::Risk), ".00%"},
          {C(RatiosLine::Target), " Could Remain at:"},
          {V(RatiosLine::Target), "20.00  "}},
         false},
        {30, 7.5f, {{C(RatiosLine::Risk), " Risk at 7.5 times Earnings"}}, true},
    };
    for (const auto& c : cases) {
        // The case's last value is the newest, ahead of 25 and 20, with a single earnings year.
        auto in = Values({c.last, 25, 20});
        SetEarnings(in, {{1996, 2.0}});
        in.factor = c.factor;
        const auto out = ComputeAveragesAndRatios(in);
        ASSERT_TRUE(out.computed);
        ExpectLabels(out, c.labels);
        EXPECT_EQ(out.riskRed, c.red) << c.last;
    }
}

TEST(AveragesTest, EarningsChangesPerYear) {
    auto in = Values({30, 25, 20});
    SetEarnings(in, {{2000, 1.25}, {1995, 1.10}, {1994, 1.0}});
    const auto out = ComputeAveragesAndRatios(in);
    ASSERT_TRUE(out.computed);
    // Change1 is 1.25/1.10 - 1 = 0.13636, held as the Currency whose raw value is 1364, which is
    // the 0.1364 figure the row test reads back. Change2 is 1.10/1.00 - 1 = 10%. Three years give
    // only two changes, so the third and fourth lines are sent empty rather than left alone.
    EXPECT_EQ(out.ratios.EarningsChanges[0], Currency::FromRaw(1364));
    ExpectLabels(out, {{C(RatiosLine::Earnings), " Annual Earnings 2000"},
                       {V(RatiosLine::Earnings), "$1.25  "},
                       {C(RatiosLine::Change1), " Change 1995 - 2000"},
                       {V(RatiosLine::Change1), "13.64%"},
                       {C(RatiosLine::Change2), " Change 1994 - 1995"},
                       {V(RatiosLine::Change2), "10.00%"},
                       {C(RatiosLine::Change3), ""},
                       {V(RatiosLine::Change3), ""},
                       {C(RatiosLine::Change4), ""},
                       {V(RatiosLine::Change4), ""}});
}

// What any front end reads: every line in screen order with its caption, its text and the
// number behind it.
TEST(AveragesTest, RowsCarryCaptionsTextsAndFigures) {
    auto in = Values({30, 25, 20});
    SetEarnings(in, {{2000, 1.25}, {1995, 1.10}});
    const auto out = ComputeAveragesAndRatios(in);
    // Rows come one per line in enum order. Every line up to Direction falls in the averages
    // section and the rest in the ratios section.
    ASSERT_EQ(out.rows.size(), static_cast<size_t>(kRatiosLines));
    for (int i = 0; i < kRatiosLines; ++i) {
        EXPECT_EQ(out.rows[i].line, static_cast<RatiosLine>(i));
        EXPECT_EQ(out.rows[i].section, i <= static_cast<int>(RatiosLine::Direction) ? RatiosSection::Averages
                                                                                    : RatiosSection::Ratios);
    }
    struct Case {
        RatiosLine line;
        const char *caption, *value;
        std::optional<double> figure;
    };
    // Traced from 30, 25, 20 newest first, with earnings of 1.25 and the default factor of 10 the
    // caption shows. Average2 is 27.5, Average4 is 0 for lack of data and the all-values average
    // is 25. HighLow is 30/20 - 1 = 0.5 and P/E 30/1.25 = 24. The target is 10 × 1.25 = 12.5 and
    // the risk 12.5/30 - 1 = -14/24. Direction and the heading carry text but no figure, and
    // Change2 is blank with only two years.
    const Case cases[] = {
        {RatiosLine::Period2, " 2 Weeks", "27.50 ", 27.5},
        {RatiosLine::Period4, " 4 Weeks", ".00 ", 0.0},
        {RatiosLine::AllValues, " 3 Weeks (All)", "25.00 ", 25.0},
        {RatiosLine::Direction, " Market Direction", "Need 8 Points ", std::nullopt},
        {RatiosLine::LastValue, " Last Data Value", "30.00  ", 30.0},
        {RatiosLine::DifferenceHeading, " Difference between:", "", std::nullopt},
        {RatiosLine::HighLow, " Difference        =", "50.00%", 0.5},
        {RatiosLine::Earnings, " Annual Earnings 2000", "$1.25  ", 1.25},
        {RatiosLine::Change1, " Change 1995 - 2000", "13.64%", 0.1364},
        {RatiosLine::Change2, "", "", std::nullopt},
        {RatiosLine::PriceEarnings, " Price/Earnings Ratio", "24.00  ", 24.0},
        {RatiosLine::Risk, " Risk at 10 times Earnings", "-58.33%", -14.0 / 24},
        {RatiosLine::Target, " Could Drop to:", "12.50  ", 12.5},
    };
    for (const Case& c : cases) {
        const RatiosRow* row = out.Row(c.line);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->caption, c.caption) << c.caption;
        EXPECT_EQ(row->value, c.value) << c.caption;
        ASSERT_EQ(row->figure.has_value(), c.figure.has_value()) << c.caption;
        if (c.figure) {
            EXPECT_DOUBLE_EQ(*row->figure, *c.figure) << c.caption;
        }
    }

    // The period captions follow the check box the window is showing.
    in.ratiosByDataValues = 1;
    const auto byValues = ComputeAveragesAndRatios(in);
    // Only the captions change: the 104-period value text is the same under either setting.
    EXPECT_EQ(byValues.Row(RatiosLine::Period104)->caption, " 104 Data values");
    EXPECT_EQ(byValues.Row(RatiosLine::AllValues)->caption, " 3 Values (All)");
    EXPECT_EQ(byValues.Row(RatiosLine::Period104)->value, out.Row(RatiosLine::Period104)->value);
}

TEST(AveragesTest, NoEarningsLeavesTheEarningsRowsEmpty) {
    const auto out = ComputeAveragesAndRatios(Values({30, 25, 20}));
    ASSERT_TRUE(out.computed);
    EXPECT_FALSE(out.ratios.HasEarnings);
    // riskRed is set to false, not left unset, when the figures are computed without earnings. The
    // earnings caption keeps its text with no year after it.
    EXPECT_EQ(out.riskRed, false);
    ExpectLabels(out, {{C(RatiosLine::Earnings), " Annual Earnings "},
                       {V(RatiosLine::Earnings), ""},
                       {C(RatiosLine::Change1), ""},
                       {V(RatiosLine::Change1), ""},
                       {V(RatiosLine::Risk), ""},
                       {C(RatiosLine::Target), ""},
                       {V(RatiosLine::Target), ""},
                       {C(RatiosLine::Risk), ""},
                       {V(RatiosLine::PriceEarnings), ""}});
}

TEST(AveragesTest, OneRecordShowsOnlyTheTitle) {
    // Fewer than two values is no error. Nothing is computed, no message is raised and riskRed
    // stays unset, so only the title reaches the window.
    for (const auto& values : {std::vector<double>{}, std::vector<double>{12.5}}) {
        const auto out = ComputeAveragesAndRatios(Values(values));
        EXPECT_FALSE(out.computed);
        EXPECT_FALSE(out.message);
        EXPECT_FALSE(out.riskRed.has_value());
        EXPECT_EQ(out.title, "Sample Fund");
        EXPECT_TRUE(out.rows.empty());
        EXPECT_TRUE(Shown(out).empty());
    }
}

TEST(AveragesTest, BadDataStopsWithTheValueReached) {
    struct Case {
        const char* what;
        RatiosInput in;
        std::string text;
    };
    auto textValue = Values({30, 25, 20});
    textValue.values[1] = std::string("abc");
    auto lowZero = Values({30, 0, 20});
    auto lastZeroWithEarnings = Values({0, 25, 20});
    SetEarnings(lastZeroWithEarnings, {{1996, 2.0}});
    auto zeroEarningsBelow = Values({30, 25, 20});
    SetEarnings(zeroEarningsBelow, {{1996, 2.0}, {1995, 0.0}});
    // A text value is quoted after the colon, while a zero leaves nothing there. Each zero stands
    // where the earlier tests use it as a divisor: the low in HighLow, the last value in the risk
    // against a target, and an older year's earnings in the change from it. Any error computes
    // nothing and sends no texts, only the title.
    const Case cases[] = {
        {"text value", textValue, "Check data values for this error: abc"},
        {"lowest value 0", lowZero, "Check data values for this error: "},
        {"last value 0 with earnings", lastZeroWithEarnings, "Check data values for this error: "},
        {"earnings 0 below the first", zeroEarningsBelow, "Check data values for this error: "},
    };
    for (const auto& c : cases) {
        const auto out = ComputeAveragesAndRatios(c.in);
        EXPECT_FALSE(out.computed) << c.what;
        ASSERT_TRUE(out.message) << c.what;
        EXPECT_EQ(out.message->text, c.text) << c.what;
        EXPECT_EQ(out.message->title, "Data Error");
        EXPECT_EQ(out.title, "Sample Fund") << c.what;
        EXPECT_TRUE(out.rows.empty()) << c.what;  // only the title
        EXPECT_TRUE(ComputedTexts(out).empty()) << c.what;
    }
}

TEST(AveragesTest, NumericTextFromAFileCounts) {
    auto in = Values({30, 25, 20});
    // A value held as numeric text is accepted like the number itself.
    in.values[0] = std::string("30");
    EXPECT_TRUE(ComputeAveragesAndRatios(in).computed);
}

// The windows read the figures through the shared record; a file read there gives the figures
// of the file itself.
TEST(AveragesTest, InputThroughTheSharedRecordMatchesTheFile) {
    // Reads a small trend file once straight into TrendData and once through InstallTrendData and
    // TrendDataFromState, the way the windows read it; both must give equal rows and texts.
    // Period2 is (12.5+12.25)/2 = 12.375, shown as 12.38; P/E is 12.5/1.25 = 10; Change1 is
    // 1.25/1.1 - 1 = 13.64%.
    const auto parsed = ParseQrx(
        "3,2,\"Sample Fund\",10\r\n1996,1.25\r\n1995,1.1\r\n"
        "1,#1997-01-17#,12.5\r\n2,#1997-01-10#,12.25\r\n3,#1997-01-03#,12\r\n");
    ASSERT_TRUE(parsed) << parsed.error;
    AppState s;
    s.CurrencySymbol = "$";
    InstallTrendData(s, *parsed.value);
    const auto fromData = ComputeAveragesAndRatios(RatiosInputFromData(*parsed.value, "$"));
    const auto held = TrendDataFromState(s);
    ASSERT_TRUE(held) << held.error;
    const auto fromState = ComputeAveragesAndRatios(RatiosInputFromData(*held.value, s.CurrencySymbol));
    EXPECT_EQ(fromData.rows, fromState.rows);
    EXPECT_EQ(ComputedTexts(fromData), ComputedTexts(fromState));
    ExpectLabels(fromData, {{V(RatiosLine::Period2), "12.38 "},
                            {V(RatiosLine::PriceEarnings), "10.00  "},
                            {V(RatiosLine::Change1), "13.64%"}});
}

TEST(AveragesTest, PeriodCaptionsFollowTheCheckBox) {
    // The check box offers the other mode, and the captions read Weeks or Data values. The
    // all-values caption carries the record count passed in and is sent last. Only captions are
    // sent, so the figures on screen stay.
    const auto weeks = ShowPeriodCaptions(0, 25);
    const auto values = ShowPeriodCaptions(1, 25);
    EXPECT_EQ(weeks.checkBox, "Change to Data Values");
    EXPECT_EQ(values.checkBox, "Change to Weeks");
    EXPECT_EQ(Shown(weeks.texts)[C(RatiosLine::Period2)], " 2 Weeks");
    EXPECT_EQ(Shown(values.texts)[C(RatiosLine::Period2)], " 2 Data values");
    EXPECT_EQ(Shown(values.texts)[C(RatiosLine::Period104)], " 104 Data values");
    EXPECT_EQ(weeks.texts.back(),
              (RatiosText{RatiosLine::AllValues, RatiosPart::Caption, " 25 Weeks (All)"}));
    EXPECT_EQ(values.texts.back(),
              (RatiosText{RatiosLine::AllValues, RatiosPart::Caption, " 25 Values (All)"}));
    EXPECT_EQ(Shown(values.texts)[C(RatiosLine::AllValues)], " 25 Values (All)");
    for (const RatiosText& t : values.texts) EXPECT_EQ(t.part, RatiosPart::Caption);  // figures stay
}

TEST(AveragesTest, ClearingShowsEmptyFigures) {
    // Clearing with 25 records shows figures as ".00" and the direction as a blank; the earnings
    // value keeps the currency sign. The change and target captions are emptied, and the risk
    // caption is not sent at all.
    const auto cleared = Shown(ClearRatiosDisplay(25, "$"));
    ExpectLabels(cleared, {{V(RatiosLine::Period2), ".00 "},
                           {V(RatiosLine::AllValues), ".00 "},
                           {C(RatiosLine::AllValues), " 25 Weeks (All)"},
                           {V(RatiosLine::Direction), " "},
                           {V(RatiosLine::LastValue), ".00   "},
                           {V(RatiosLine::HighLast), ".00%"},
                           {V(RatiosLine::LowLast), ".00%"},
                           {V(RatiosLine::Earnings), "$.00   "},
                           {V(RatiosLine::Change1), ""},
                           {C(RatiosLine::Target), ""},
                           {V(RatiosLine::Target), ".00   "},
                           {V(RatiosLine::PriceEarnings), ".00   "}});
    EXPECT_FALSE(cleared.contains(C(RatiosLine::Risk)));  // the risk caption stays
}

}  // namespace
}  // namespace qv
