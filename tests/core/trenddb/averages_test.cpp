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

RatiosInput Values(std::vector<double> values) {
    RatiosInput in;
    in.values.assign(values.begin(), values.end());
    in.databaseName = "Sample Fund";
    in.currencySymbol = "$";
    return in;
}

void SetEarnings(RatiosInput& in, std::vector<std::pair<double, double>> rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        in.years[k] = rows[k].first;
        in.earnings[k] = rows[k].second;
    }
    in.earningsCount = static_cast<int>(rows.size());
}

// The texts by the window's label names, as the window is told to show them.
std::map<std::string, std::string> Shown(const std::vector<RatiosText>& texts) {
    std::map<std::string, std::string> out;
    for (const RatiosText& t : texts) out[AveratiosControl(t.line, t.part)] = t.text;
    return out;
}

std::map<std::string, std::string> Shown(const RatiosOutcome& out) {
    auto shown = Shown(ComputedTexts(out));
    shown[kAveratiosTitle] = out.title;
    return shown;
}

void ExpectLabels(const std::map<std::string, std::string>& shown,
                  const std::map<std::string, std::string>& expected) {
    for (const auto& [label, text] : expected) {
        const auto got = shown.find(label);
        ASSERT_NE(got, shown.end()) << label << " was not filled";
        EXPECT_EQ(got->second, text) << label;
    }
}

void ExpectLabels(const RatiosOutcome& out, const std::map<std::string, std::string>& expected) {
    ExpectLabels(Shown(out), expected);
}

TEST(AveragesTest, FiveValuesGiveShortAveragesAndNeedEightPoints) {
    const auto out = ComputeAveragesAndRatios(Values({10, 11, 12, 13, 14}));
    ASSERT_TRUE(out.computed);
    EXPECT_DOUBLE_EQ(out.ratios.Average2, 10.5);
    EXPECT_DOUBLE_EQ(out.ratios.Average4, 11.5);
    EXPECT_EQ(out.ratios.Average6, 0);
    EXPECT_DOUBLE_EQ(out.ratios.AverageAll, 12.0);
    ExpectLabels(out, {{"Label2", "Sample Fund"},
                       {"Label11", "10.50 "},
                       {"Label12", "11.50 "},
                       {"Label13", ".00 "},
                       {"Label14", ".00 "},
                       {"Label15", ".00 "},
                       {"Label35", ".00 "},
                       {"Label29", ".00 "},
                       {"Label53", "12.00 "},
                       {"Label52", " 5 Weeks (All)"},
                       {"Label16", "Need 8 Points "},
                       {"Label41", "10.00  "},
                       {"Label19", "14.00  "},
                       {"Label20", "10.00  "},
                       {"Label27", "40.00%"},
                       {"Label37", "-28.57%"},
                       {"Label38", ".00%"}});
}

TEST(AveragesTest, DirectionComparesTwoWithEightNewest) {
    struct Case {
        std::vector<double> values;
        const char* direction;
    };
    const Case cases[] = {
        {{20, 20, 10, 10, 10, 10, 10, 10}, "Upswing "},
        {{10, 10, 10, 10, 10, 10, 10, 10}, "Sideways "},
        {{5, 5, 10, 10, 10, 10, 10, 10}, "Downswing "},
        {{20, 20, 10, 10, 10, 10, 10}, "Need 8 Points "},
    };
    for (const auto& c : cases) {
        const auto out = ComputeAveragesAndRatios(Values(c.values));
        EXPECT_EQ(Shown(out)["Label16"], c.direction) << c.values.size() << " values";
    }
}

TEST(AveragesTest, LongHistoryFillsEveryPeriod) {
    std::vector<double> values;
    for (int i = 1; i <= 110; ++i) values.push_back(i);  // newest is 1
    const auto out = ComputeAveragesAndRatios(Values(values));
    ExpectLabels(out, {{"Label11", "1.50 "},
                       {"Label14", "4.50 "},
                       {"Label15", "13.50 "},
                       {"Label35", "26.50 "},
                       {"Label29", "52.50 "},
                       {"Label53", "55.50 "},
                       {"Label16", "Downswing "},
                       {"Label19", "110.00  "},
                       {"Label27", "10,900.00%"}});
}

TEST(AveragesTest, HighValueStartsAtOne) {
    const auto out = ComputeAveragesAndRatios(Values({0.25, 0.5, 0.75}));
    ExpectLabels(out, {{"Label19", "1.00  "}, {"Label20", ".25  "}, {"Label41", ".25  "}});
}

// A quotient shows as the decimal it stands for: 8.09 / 8 - 1 is 0.01124999... in binary but
// 0.01125 to fifteen digits, so 1.13%; an average of 10.005 shows 10.01.
TEST(AveragesTest, FiguresRoundTheirDecimalNotTheirBinary) {
    struct Case {
        std::vector<double> values;
        std::map<std::string, std::string> labels;
    };
    const Case cases[] = {
        {{8.09, 8, 8.05}, {{"Label27", "1.13%"}, {"Label38", "1.13%"}, {"Label37", ".00%"}}},
        {{3.34, 3.2, 3.3}, {{"Label27", "4.38%"}, {"Label38", "4.38%"}}},
        {{10.01, 10, 10.5}, {{"Label11", "10.01 "}, {"Label53", "10.17 "}}},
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
        std::map<std::string, std::string> labels;
        bool red;
    };
    const Case cases[] = {
        {30,
         10,
         {{"Label22", "15.00  "},
          {"Label17", "-33.33%"},
          {"Label49", " Could Drop to:"},
          {"Label50", "20.00  "},
          {"Label10", " Risk at 10 times Earnings"},
          {"Label43", "$2.00  "}},
         true},
        {15, 10, {{"Label17", "33.33%"}, {"Label49", " Could Rise to:"}, {"Label50", "20.00  "}}, false},
        {20, 10, {{"Label17", ".00%"}, {"Label49", " Could Remain at:"}, {"Label50", "20.00  "}}, false},
        {30, 7.5f, {{"Label10", " Risk at 7.5 times Earnings"}}, true},
    };
    for (const auto& c : cases) {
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
    EXPECT_EQ(out.ratios.EarningsChanges[0], Currency::FromRaw(1364));
    ExpectLabels(out, {{"Label42", " Annual Earnings 2000"},
                       {"Label43", "$1.25  "},
                       {"Label23", " Change 1995 - 2000"},
                       {"Label24", "13.64%"},
                       {"Label44", " Change 1994 - 1995"},
                       {"Label31", "10.00%"},
                       {"Label46", ""},
                       {"Label32", ""},
                       {"Label47", ""},
                       {"Label33", ""}});
}

// What any front end reads: every line in screen order with its caption, its text and the
// number behind it.
TEST(AveragesTest, RowsCarryCaptionsTextsAndFigures) {
    auto in = Values({30, 25, 20});
    SetEarnings(in, {{2000, 1.25}, {1995, 1.10}});
    const auto out = ComputeAveragesAndRatios(in);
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
    EXPECT_EQ(byValues.Row(RatiosLine::Period104)->caption, " 104 Data values");
    EXPECT_EQ(byValues.Row(RatiosLine::AllValues)->caption, " 3 Values (All)");
    EXPECT_EQ(byValues.Row(RatiosLine::Period104)->value, out.Row(RatiosLine::Period104)->value);
}

TEST(AveragesTest, EachControlShowsOneText) {
    std::set<std::string> names{kAveratiosTitle, kAveratiosCheckBox};
    size_t texts = 2;
    for (const AveratiosControls& c : kAveratiosControls) {
        for (const char* name : {c.caption, c.value}) {
            if (!*name) continue;
            names.insert(name);
            ++texts;
        }
    }
    EXPECT_EQ(names.size(), texts);
    EXPECT_EQ(std::string(AveratiosControl(RatiosLine::Risk, RatiosPart::Caption)), "Label10");
    EXPECT_EQ(std::string(AveratiosControl(RatiosLine::Risk, RatiosPart::Value)), "Label17");
}

TEST(AveragesTest, NoEarningsLeavesTheEarningsRowsEmpty) {
    const auto out = ComputeAveragesAndRatios(Values({30, 25, 20}));
    ASSERT_TRUE(out.computed);
    EXPECT_FALSE(out.ratios.HasEarnings);
    EXPECT_EQ(out.riskRed, false);
    ExpectLabels(out, {{"Label42", " Annual Earnings "},
                       {"Label43", ""},
                       {"Label23", ""},
                       {"Label24", ""},
                       {"Label17", ""},
                       {"Label49", ""},
                       {"Label50", ""},
                       {"Label10", ""},
                       {"Label22", ""}});
}

TEST(AveragesTest, OneRecordShowsOnlyTheTitle) {
    for (const auto& values : {std::vector<double>{}, std::vector<double>{12.5}}) {
        const auto out = ComputeAveragesAndRatios(Values(values));
        EXPECT_FALSE(out.computed);
        EXPECT_FALSE(out.message);
        EXPECT_FALSE(out.riskRed.has_value());
        EXPECT_EQ(out.title, "Sample Fund");
        EXPECT_TRUE(out.rows.empty());
        EXPECT_EQ(Shown(out), (std::map<std::string, std::string>{{"Label2", "Sample Fund"}}));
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
    in.values[0] = std::string("30");
    EXPECT_TRUE(ComputeAveragesAndRatios(in).computed);
}

TEST(AveragesTest, InputFromFileDataMatchesInputFromState) {
    const auto parsed = ParseQrx(
        "3,2,\"Sample Fund\",10\r\n1996,1.25\r\n1995,1.1\r\n"
        "1,#1997-01-17#,12.5\r\n2,#1997-01-10#,12.25\r\n3,#1997-01-03#,12\r\n");
    ASSERT_TRUE(parsed) << parsed.error;
    AppState s;
    s.CurrencySymbol = "$";
    InstallTrendData(s, *parsed.value);
    const auto fromData = ComputeAveragesAndRatios(RatiosInputFromData(*parsed.value, "$"));
    const auto fromState = ComputeAveragesAndRatios(RatiosInputFromState(s));
    EXPECT_EQ(fromData.rows, fromState.rows);
    EXPECT_EQ(ComputedTexts(fromData), ComputedTexts(fromState));
    ExpectLabels(fromData, {{"Label11", "12.38 "}, {"Label22", "10.00  "}, {"Label24", "13.64%"}});
}

TEST(AveragesTest, PeriodCaptionsFollowTheCheckBox) {
    const auto weeks = ShowPeriodCaptions(0, 25);
    const auto values = ShowPeriodCaptions(1, 25);
    EXPECT_EQ(weeks.checkBox, "Change to Data Values");
    EXPECT_EQ(values.checkBox, "Change to Weeks");
    EXPECT_EQ(Shown(weeks.texts)["Label4"], " 2 Weeks");
    EXPECT_EQ(Shown(values.texts)["Label4"], " 2 Data values");
    EXPECT_EQ(Shown(values.texts)["Label28"], " 104 Data values");
    EXPECT_EQ(weeks.texts.back(),
              (RatiosText{RatiosLine::AllValues, RatiosPart::Caption, " 25 Weeks (All)"}));
    EXPECT_EQ(values.texts.back(),
              (RatiosText{RatiosLine::AllValues, RatiosPart::Caption, " 25 Values (All)"}));
    EXPECT_EQ(Shown(values.texts)["Label52"], " 25 Values (All)");
    for (const RatiosText& t : values.texts) EXPECT_EQ(t.part, RatiosPart::Caption);  // figures stay
}

TEST(AveragesTest, ClearingShowsEmptyFigures) {
    const auto cleared = Shown(ClearRatiosDisplay(25, "$"));
    ExpectLabels(cleared, {{"Label11", ".00 "},
                           {"Label53", ".00 "},
                           {"Label52", " 25 Weeks (All)"},
                           {"Label16", " "},
                           {"Label41", ".00   "},
                           {"Label37", ".00%"},
                           {"Label38", ".00%"},
                           {"Label43", "$.00   "},
                           {"Label24", ""},
                           {"Label49", ""},
                           {"Label50", ".00   "},
                           {"Label22", ".00   "}});
    EXPECT_FALSE(cleared.contains("Label2"));   // the title stays
    EXPECT_FALSE(cleared.contains("Label10"));  // and the risk caption
}

}  // namespace
}  // namespace qv
