#include "core/trenddb/averages.h"

#include <cmath>
#include <exception>

#include "core/base/format.h"
#include "core/trenddb/qrx_file.h"
#include "core/trenddb/trend_records.h"

namespace qv {

namespace {

constexpr int kPeriods[] = {2, 4, 6, 8, 26, 52, 104};
const char* const kPeriodLabels[] = {"Label4", "Label5", "Label6", "Label7", "Label8", "Label34", "Label28"};
const char* const kAverageLabels[] = {"Label11", "Label12", "Label13", "Label14",
                                      "Label15", "Label35", "Label29", "Label53"};
// Caption and value labels of the earnings changes, for the years of rows 2..5.
const char* const kChangeCaptions[] = {"Label23", "Label44", "Label46", "Label47"};
const char* const kChangeValues[] = {"Label24", "Label31", "Label32", "Label33"};

// The old program stopped on an overflow where doubles go infinite.
double Finite(double v) {
    if (!std::isfinite(v)) throw RuntimeError("Overflow");
    return v;
}

double Number(const Cell& c) {
    const auto n = CellNumber(c);
    if (!n) throw RuntimeError("Type mismatch");
    return *n;
}

}  // namespace

RatiosInput RatiosInputFromState(const AppState& s) {
    RatiosInput in;
    for (int i = 1; i <= s.RecordCount && i <= s.WorkTable.LastRow() && s.WorkTable.LastCol() >= 2; ++i)
        in.values.push_back(s.WorkTable(2, i));
    for (int k = 1; k <= 5 && k <= s.EarningsTable.LastRow() && s.EarningsTable.LastCol() >= 1; ++k) {
        in.years[k - 1] = s.EarningsTable(0, k);
        in.earnings[k - 1] = s.EarningsTable(1, k);
    }
    in.earningsCount = s.EarningsCount;
    in.factor = s.EarningsFactor;
    in.databaseName = s.DatabaseName;
    in.currencySymbol = s.CurrencySymbol;
    return in;
}

RatiosInput RatiosInputFromData(const TrendData& data, const std::string& currencySymbol) {
    RatiosInput in;
    for (const auto& r : data.records) in.values.push_back(r.value);
    for (size_t k = 0; k < data.earnings.size() && k < 5; ++k) {
        in.years[k] = data.earnings[k][0];
        in.earnings[k] = data.earnings[k][1];
    }
    in.earningsCount = static_cast<int>(data.earnings.size());
    in.factor = data.factor;
    in.databaseName = data.name;
    in.currencySymbol = currencySymbol;
    return in;
}

std::optional<std::string> RatiosOutcome::Text(const std::string& label) const {
    std::optional<std::string> found;
    for (const auto& l : labels)
        if (l.label == label) found = l.text;
    return found;
}

RatiosOutcome ComputeAveragesAndRatios(const RatiosInput& in) {
    RatiosOutcome out;
    out.labels.push_back({"Label2", in.databaseName});
    const int n = static_cast<int>(in.values.size());
    if (n <= 1) return out;
    out.riskRed = false;

    TrendRatios r;
    std::array<double, 5> years{};
    int reached = 0;  // the record the running sum is at; 0 once the sum is complete
    try {
        double sum = 0;
        std::array<double, 7> periodSums{};
        double allSum = 0;
        r.HighValue = 1;
        for (int i = 1; i <= n; ++i) {
            reached = i;
            const double v = Number(in.values[i - 1]);
            sum = Finite(sum + v);
            if (i == 1) r.LowValue = r.LastValue = v;
            if (v > r.HighValue) r.HighValue = v;
            if (v < r.LowValue) r.LowValue = v;
            for (int p = 0; p < 7; ++p)
                if (i == kPeriods[p]) periodSums[p] = sum;
            if (i == n) allSum = sum;
        }
        reached = 0;
        double* averages[] = {&r.Average2,  &r.Average4,  &r.Average6,  &r.Average8,
                              &r.Average26, &r.Average52, &r.Average104};
        for (int p = 0; p < 7; ++p) *averages[p] = DivDbl(periodSums[p], kPeriods[p]);
        r.AverageAll = DivDbl(allSum, n);

        r.HighLowDifference = Finite(DivDbl(r.HighValue, r.LowValue) - 1);
        r.HighLastDifference = Finite(DivDbl(r.LastValue, r.HighValue) - 1);
        r.LowLastDifference = Finite(DivDbl(r.LastValue, r.LowValue) - 1);

        const double e1 = Number(in.earnings[0]);
        r.HasEarnings = e1 != 0;
        const double factor = in.factor;
        if (r.HasEarnings) {
            r.LatestEarnings = e1;
            r.PriceEarnings = Finite(DivDbl(r.LastValue, e1));
            r.RiskChange = Finite(-1 * DivDbl(r.PriceEarnings - factor, r.PriceEarnings));
        }
        for (int k = 1; k <= in.earningsCount - 1 && k <= 4; ++k)
            r.EarningsChanges[k - 1] =
                Currency::FromDouble(Finite(DivDbl(Number(in.earnings[k - 1]), Number(in.earnings[k])) - 1));

        if (r.Average2 > r.Average8)
            r.Direction = "Upswing";
        else if (r.Average2 < r.Average8)
            r.Direction = "Downswing";
        else
            r.Direction = "Sideways";
        if (r.Average8 == 0) r.Direction = "Need 8 Points";

        if (r.HasEarnings) r.TargetValue = Finite(r.LastValue + r.RiskChange * r.LastValue);
        for (int k = 0; k < 5; ++k) years[k] = Number(in.years[k]);
    } catch (const std::exception&) {
        const std::string value = reached > 0 ? CellPlainText(in.values[reached - 1]) : std::string();
        out.message =
            Message{"Check data values for this error: " + value, "Data Error", Buttons::Ok, Icon::None};
        return out;
    }

    out.computed = true;
    out.ratios = r;
    auto put = [&out](const std::string& label, std::string text) {
        out.labels.push_back({label, std::move(text)});
    };
    const double averages[] = {r.Average2,  r.Average4,  r.Average6,   r.Average8,
                               r.Average26, r.Average52, r.Average104, r.AverageAll};
    for (int p = 0; p < 8; ++p) put(kAverageLabels[p], Format(averages[p], "####,,###.00") + " ");
    put("Label52", StrNum(int64_t{n}) + " Weeks (All)");
    put("Label16", r.Direction + " ");
    put("Label41", Format(r.LastValue, "####,,###.00") + "  ");
    put("Label19", Format(r.HighValue, "####,,###.00") + "  ");
    put("Label20", Format(r.LowValue, "####,,###.00") + "  ");
    put("Label27", Format(r.HighLowDifference, "###,,###.00%"));
    put("Label37", Format(r.HighLastDifference, "#,,###.00%"));
    put("Label38", Format(r.LowLastDifference, "####.00%"));
    if (years[0] != 0) {
        put("Label42", " Annual Earnings " + CellPlainText(in.years[0]));
        put("Label43", in.currencySymbol + Format(r.LatestEarnings, "#,,###.00") + "  ");
    } else {
        put("Label42", " Annual Earnings ");
        put("Label43", "");
    }
    for (int k = 2; k <= 5; ++k) {
        if (years[k - 1] != 0) {
            put(kChangeCaptions[k - 2],
                " Change " + CellPlainText(in.years[k - 1]) + " - " + CellPlainText(in.years[k - 2]));
            put(kChangeValues[k - 2], Format(r.EarningsChanges[k - 2], "###.00%"));
        } else {
            put(kChangeCaptions[k - 2], "");
            put(kChangeValues[k - 2], "");
        }
    }
    if (!r.HasEarnings) {
        // No earnings: the risk row stays empty rather than showing a made-up .00%.
        put("Label17", "");
        for (const char* label : {"Label49", "Label50", "Label10", "Label22"}) put(label, "");
        return out;
    }
    put("Label17", Format(r.RiskChange, "###.00%"));
    out.riskRed = r.RiskChange < 0;
    put("Label49", r.RiskChange > 0   ? " Could Rise to:"
                   : r.RiskChange < 0 ? " Could Drop to:"
                                      : " Could Remain at:");
    put("Label50", Format(r.TargetValue, "##,,###.00") + "  ");
    // Written as the old Str() did: a blank where the sign of a positive number goes.
    put("Label10",
        " Risk at" + std::string(in.factor < 0 ? "" : " ") + PlainNumber(in.factor) + " times Earnings");
    put("Label22", Format(r.PriceEarnings, "###,,###.00") + "  ");
    return out;
}

std::vector<LabelText> ShowPeriodCaptions(int16_t ratiosByDataValues, int16_t recordCount) {
    const bool byValues = ratiosByDataValues == 1;
    std::vector<LabelText> out;
    out.push_back({"WeekPoints", byValues ? "Change to Weeks" : "Change to Data Values"});
    for (int p = 0; p < 7; ++p)
        out.push_back(
            {kPeriodLabels[p], " " + std::to_string(kPeriods[p]) + (byValues ? " Data values" : " Weeks")});
    out.push_back({"Label52", StrNum(int64_t{recordCount}) + (byValues ? " Values (All)" : " Weeks (All)")});
    return out;
}

std::vector<LabelText> ClearRatiosDisplay(int16_t recordCount, const std::string& currencySymbol) {
    // An empty figure shows as the mask applied to 0.
    std::vector<LabelText> out;
    for (const char* label : kAverageLabels) out.push_back({label, Format(0.0, "####,,###.00") + " "});
    out.push_back({"Label52", StrNum(int64_t{recordCount}) + " Weeks (All)"});
    out.push_back({"Label16", " "});
    for (const char* label : {"Label41", "Label19", "Label20"})
        out.push_back({label, Format(0.0, "####,,###.00") + "   "});
    out.push_back({"Label27", Format(0.0, "###,,###.00%")});
    out.push_back({"Label37", Format(0.0, "#,,###.00%")});
    out.push_back({"Label38", Format(0.0, "#,,###.00%")});
    out.push_back({"Label43", currencySymbol + Format(0.0, "#,,###.00") + "   "});
    for (const char* label : kChangeValues) out.push_back({label, ""});
    out.push_back({"Label17", Format(0.0, "###.00%")});
    out.push_back({"Label49", ""});
    out.push_back({"Label50", Format(0.0, "##,,###.00") + "   "});
    out.push_back({"Label22", Format(0.0, "###,,###.00") + "   "});
    return out;
}

}  // namespace qv
