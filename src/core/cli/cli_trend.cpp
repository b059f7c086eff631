// trend stats: the averages window's figures for a trend file, as caption and value lines.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/printable.h"
#include "core/base/settings.h"
#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/cli/json_writer.h"
#include "core/trenddb/averages.h"
#include "core/trenddb/qrx_file.h"

namespace qv::cli {

namespace {

const std::vector<OptionSpec>& TrendOptions() {
    static const std::vector<OptionSpec> specs = {
        {"symbol", "S", "currency symbol (default: the one in your settings, else $)", false},
        {"json", "", "print one JSON object instead of the lines", false},
        {"help", "", "show this help", false},
    };
    return specs;
}

// The window's rows: a caption label (or a fixed caption) beside its value label.
struct Row {
    const char* caption;  // a label name, or the caption itself when `fixed`
    bool fixed;
    const char* value;  // empty: a heading without a value
};
const Row kRows[] = {
    {"Label4", false, "Label11"},
    {"Label5", false, "Label12"},
    {"Label6", false, "Label13"},
    {"Label7", false, "Label14"},
    {"Label8", false, "Label15"},
    {"Label34", false, "Label35"},
    {"Label28", false, "Label29"},
    {"Label52", false, "Label53"},
    {" Market Direction", true, "Label16"},
    {" Last Data Value", true, "Label41"},
    {" Difference between:", true, ""},
    {" High and Last Data Value", true, "Label37"},
    {" Low and Last Data Value", true, "Label38"},
    {" High Value from all Data", true, "Label19"},
    {" Low Value from all Data", true, "Label20"},
    {" Difference        =", true, "Label27"},
    {"Label42", false, "Label43"},
    {"Label23", false, "Label24"},
    {"Label44", false, "Label31"},
    {"Label46", false, "Label32"},
    {"Label47", false, "Label33"},
    {" Price/Earnings Ratio", true, "Label22"},
    {"Label10", false, "Label17"},
    {"Label49", false, "Label50"},
};

std::string Trim(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string Figure(double value) {
    return JsonNumber(value);
}

// Every label's final text, blanks kept, by name (a label filled twice keeps its last text).
std::string LabelsObject(const std::vector<LabelText>& labels) {
    std::vector<std::pair<std::string, std::string>> last;
    for (const LabelText& l : labels) {
        auto it = std::find_if(last.begin(), last.end(), [&l](const auto& p) { return p.first == l.label; });
        if (it != last.end())
            it->second = l.text;
        else
            last.emplace_back(l.label, l.text);
    }
    std::string out = "{";
    for (const auto& [name, text] : last) {
        if (out.size() > 1) out += ",";
        out += JsonString(name) + ":" + JsonString(text);
    }
    return out + "}";
}

}  // namespace

std::string TrendHelp() {
    return "usage: quorvane trend stats FILE.qrx [--json] [--symbol S]\n\n"
           "Prints the averages and ratios of a trend file as the averages window shows them.\n\noptions:\n" +
           OptionsHelp(TrendOptions());
}

int RunTrendStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << TrendHelp();
        return 0;
    }
    if (args.empty() || args[0].compare(0, 2, "--") == 0) throw UsageError("trend stats needs a FILE.qrx");
    const std::string path = args[0];
    const ParsedOptions o = ParseOptions({args.begin() + 1, args.end()}, TrendOptions());

    AppState s;
    LoadPersonalSettings(s);
    if (auto symbol = o.Text("symbol")) s.CurrencySymbol = *symbol;

    const TrendResult<TrendData> read = ReadQrxFile(path);
    if (!read) {
        err << LoadingErrorMessage().text << "\n" << path << ": " << read.error << "\n";
        return 1;
    }
    const TrendData& data = *read.value;
    const int n = static_cast<int>(data.records.size());
    RatiosOutcome r = ComputeAveragesAndRatios(RatiosInputFromData(data, s.CurrencySymbol));
    if (r.message) {
        if (o.Has("json"))
            out << "{\"name\":" << JsonString(data.name) << ",\"records\":" << n
                << ",\"message\":" << JsonString(r.message->text) << "}\n";
        else
            err << r.message->text << "\n";
        return 1;
    }
    if (!r.computed) {
        err << "quorvane: " << path << " holds " << n << (n == 1 ? " record" : " records")
            << "; the averages need two or more\n";
        return 1;
    }
    // The captions of the periods follow the labels the computation filled.
    for (const LabelText& l : ShowPeriodCaptions(0, static_cast<int16_t>(n))) r.labels.push_back(l);
    const auto text = [&r](const std::string& label) { return r.Text(label).value_or(""); };

    std::vector<std::pair<std::string, std::string>> lines;
    for (const Row& row : kRows) {
        const std::string caption = row.fixed ? row.caption : text(row.caption);
        const std::string value = *row.value ? text(row.value) : "";
        if (Trim(caption).empty() && Trim(value).empty()) continue;
        lines.emplace_back(Trim(caption), Trim(value));
    }

    if (o.Has("json")) {
        const TrendRatios& t = r.ratios;
        std::vector<std::string> pairs;
        for (const auto& [c, v] : lines) pairs.push_back(JsonStrings({c, v}));
        std::vector<std::string> changes;
        for (Currency c : t.EarningsChanges) changes.push_back(JsonCurrency(c));
        const auto earnings = [&t](double v) { return t.HasEarnings ? Figure(v) : std::string("null"); };
        out << "{\"name\":" << JsonString(data.name) << ",\"records\":" << n
            << ",\"averages\":{\"2\":" << Figure(t.Average2) << ",\"4\":" << Figure(t.Average4)
            << ",\"6\":" << Figure(t.Average6) << ",\"8\":" << Figure(t.Average8)
            << ",\"26\":" << Figure(t.Average26) << ",\"52\":" << Figure(t.Average52)
            << ",\"104\":" << Figure(t.Average104) << ",\"all\":" << Figure(t.AverageAll) << "}"
            << ",\"lastValue\":" << Figure(t.LastValue) << ",\"highValue\":" << Figure(t.HighValue)
            << ",\"lowValue\":" << Figure(t.LowValue)
            << ",\"highLowDifference\":" << Figure(t.HighLowDifference)
            << ",\"highLastDifference\":" << Figure(t.HighLastDifference)
            << ",\"lowLastDifference\":" << Figure(t.LowLastDifference)
            << ",\"direction\":" << JsonString(t.Direction)
            << ",\"latestEarnings\":" << earnings(t.LatestEarnings)
            << ",\"priceEarnings\":" << earnings(t.PriceEarnings)
            << ",\"riskChange\":" << earnings(t.RiskChange) << ",\"targetValue\":" << earnings(t.TargetValue)
            << ",\"earningsChanges\":" << JsonArray(changes) << ",\"lines\":" << JsonArray(pairs)
            << ",\"labels\":" << LabelsObject(r.labels)
            << ",\"riskRed\":" << (r.riskRed ? (*r.riskRed ? "true" : "false") : "null")
            << ",\"message\":null}\n";
        return 0;
    }
    size_t width = 0;
    size_t valueWidth = 0;
    for (const auto& l : lines) {
        width = std::max(width, l.first.size());
        valueWidth = std::max(valueWidth, l.second.size());
    }
    out << PrintableText(data.name) << "\n";
    for (const auto& [caption, value] : lines) {
        std::string line = caption + std::string(width - caption.size() + 2, ' ');
        if (!value.empty()) line += std::string(valueWidth - value.size(), ' ') + value;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
    return 0;
}

}  // namespace qv::cli
