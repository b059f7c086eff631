// trend stats: the averages window's figures for a trend file, as caption and value lines.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/printable.h"
#include "core/base/result_csv.h"
#include "core/base/settings.h"
#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/cli/json_writer.h"
#include "core/trenddb/averages.h"
#include "core/trenddb/qrx_file.h"

namespace qv::cli {

namespace {

const std::vector<OptionSpec>& TrendOptions() {
    // Built once on the first call, so later calls share the same vector.
    static const std::vector<OptionSpec> specs = {
        {"symbol", "S", "currency symbol (default: the one in your settings, else $)", false},
        {"json", "", "print one JSON object instead of the lines", false},
        {"data-values", "", "count the periods in data values, not weeks (the window's check box)", false},
        {"help", "", "show this help", false},
    };
    return specs;
}

// Every averages figure in the JSON goes through JsonNumber's formatting.
std::string Figure(double value) {
    return JsonNumber(value);
}

// The keys of the "labels" object: the averages window's old control names, which scripts
// reading this output have always used; the window keeps its own names.
struct LabelKey {
    const char* caption;
    const char* value;  // empty for the heading
};
// Indexed by the line value of RatiosText converted to int. kRatiosLines entries give each
// averages line one caption key and one value key, and the entry whose value key is empty is the
// heading.
constexpr LabelKey kLabelKeys[kRatiosLines] = {
    {"Label4", "Label11"},  {"Label5", "Label12"},  {"Label6", "Label13"},  {"Label7", "Label14"},
    {"Label8", "Label15"},  {"Label34", "Label35"}, {"Label28", "Label29"}, {"Label52", "Label53"},
    {"Label9", "Label16"},  {"Label40", "Label41"}, {"Label48", ""},        {"Label36", "Label37"},
    {"Label45", "Label38"}, {"Label18", "Label19"}, {"Label3", "Label20"},  {"Label26", "Label27"},
    {"Label42", "Label43"}, {"Label23", "Label24"}, {"Label44", "Label31"}, {"Label46", "Label32"},
    {"Label47", "Label33"}, {"Label21", "Label22"}, {"Label10", "Label17"}, {"Label49", "Label50"},
};
constexpr const char* kTitleKey = "Label2";
constexpr const char* kCheckBoxKey = "WeekPoints";

// Picks the caption key or the value key of the text's line, according to which part of the line
// the text fills.
std::string LabelKeyOf(const RatiosText& t) {
    const LabelKey& k = kLabelKeys[static_cast<int>(t.line)];
    return t.part == RatiosPart::Caption ? k.caption : k.value;
}

// The averages window's texts as the computation and the week captions leave them, blanks
// kept, by key in the order they are filled (a text filled twice keeps its last value).
std::string LabelsObject(const RatiosOutcome& r, int16_t recordCount, int16_t byDataValues) {
    // A vector is used instead of a map so the keys stay in the order of their first fill while a
    // later fill overwrites in place. put("a","1"), put("b","2"), put("a","3") yields a:"3",
    // b:"2".
    std::vector<std::pair<std::string, std::string>> last;
    const auto put = [&last](const std::string& name, const std::string& text) {
        auto it = std::find_if(last.begin(), last.end(), [&name](const auto& p) { return p.first == name; });
        if (it != last.end())
            it->second = text;
        else
            last.emplace_back(name, text);
    };
    // The title comes first, then the computed texts, then the check box and the period captions.
    // A caption therefore overrides a computed text that has the same key.
    put(kTitleKey, r.title);
    for (const RatiosText& t : ComputedTexts(r)) put(LabelKeyOf(t), t.text);
    // The period captions depend on whether the periods are counted in data values and on the
    // number of records.
    const PeriodCaptions captions = ShowPeriodCaptions(byDataValues, recordCount);
    put(kCheckBoxKey, captions.checkBox);
    for (const RatiosText& t : captions.texts) put(LabelKeyOf(t), t.text);
    JsonObject out;
    for (const auto& [name, text] : last) out.Add(name, JsonString(text));
    return out.Text();
}

}  // namespace

std::string TrendHelp() {
    return "usage: quorvane trend stats FILE.qrx [--json] [--data-values] [--symbol S]\n\n"
           "Prints the averages and ratios of a trend file as the averages window shows them.\n\noptions:\n" +
           OptionsHelp(TrendOptions());
}

int RunTrendStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << TrendHelp();
        return 0;
    }
    // The first argument must be the file. An argument that starts with "--", or no argument at
    // all, is treated as a missing file.
    if (args.empty() || args[0].compare(0, 2, "--") == 0) throw UsageError("trend stats needs a FILE.qrx");
    const std::string path = args[0];
    // Only the arguments after the file are parsed as options.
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
    // The record count is used for the JSON "records" field, for the too-few-records message and
    // for the labels.
    const int n = static_cast<int>(data.records.size());
    RatiosInput input = RatiosInputFromData(data, s.CurrencySymbol);
    // The flag is stored as 1 or 0, the integer form the averages input takes.
    input.ratiosByDataValues = o.Has("data-values") ? 1 : 0;
    const RatiosOutcome r = ComputeAveragesAndRatios(input);
    // On a message, JSON mode writes a small object to the output stream and text mode writes to
    // the error stream; both exit with status 1.
    if (r.message) {
        if (o.Has("json"))
            out << JsonObject()
                       .Add("name", JsonString(data.name))
                       .Add("records", std::to_string(n))
                       .Add("message", JsonString(r.message->text))
                       .Text()
                << "\n";
        else
            err << r.message->text << "\n";
        return 1;
    }
    // Nothing was computed: the record count is reported with "record" or "records" to match n,
    // and the status is 1.
    if (!r.computed) {
        err << "quorvane: " << path << " holds " << n << (n == 1 ? " record" : " records")
            << "; the averages need two or more\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> lines;
    for (const RatiosRow& row : r.rows) {
        // A row whose caption and value both flatten to empty text is dropped, so neither the text
        // lines nor the JSON "lines" contain blank rows.
        if (OneLine(row.caption).empty() && OneLine(row.value).empty()) continue;
        lines.emplace_back(OneLine(row.caption), OneLine(row.value));
    }

    if (o.Has("json")) {
        const TrendRatios& t = r.ratios;
        std::vector<std::string> pairs;
        for (const auto& [c, v] : lines) pairs.push_back(JsonStrings({c, v}));
        std::vector<std::string> changes;
        for (Currency c : t.EarningsChanges) changes.push_back(JsonCurrency(c));
        // Without earnings, each earnings figure is written as JSON null instead of a number.
        const auto earnings = [&t](double v) { return t.HasEarnings ? Figure(v) : std::string("null"); };
        JsonObject averages;
        averages.Add("2", Figure(t.Average2)).Add("4", Figure(t.Average4)).Add("6", Figure(t.Average6));
        averages.Add("8", Figure(t.Average8)).Add("26", Figure(t.Average26)).Add("52", Figure(t.Average52));
        averages.Add("104", Figure(t.Average104)).Add("all", Figure(t.AverageAll));
        JsonObject json;
        json.Add("name", JsonString(data.name)).Add("records", std::to_string(n));
        json.Add("averages", averages.Text());
        json.Add("lastValue", Figure(t.LastValue)).Add("highValue", Figure(t.HighValue));
        json.Add("lowValue", Figure(t.LowValue)).Add("highLowDifference", Figure(t.HighLowDifference));
        json.Add("highLastDifference", Figure(t.HighLastDifference));
        json.Add("lowLastDifference", Figure(t.LowLastDifference)).Add("direction", JsonString(t.Direction));
        json.Add("latestEarnings", earnings(t.LatestEarnings))
            .Add("priceEarnings", earnings(t.PriceEarnings));
        json.Add("riskChange", earnings(t.RiskChange)).Add("targetValue", earnings(t.TargetValue));
        json.Add("earningsChanges", JsonArray(changes)).Add("lines", JsonArray(pairs));
        // The record count is narrowed to int16_t, the type LabelsObject and ShowPeriodCaptions
        // take.
        json.Add("labels", LabelsObject(r, static_cast<int16_t>(n), input.ratiosByDataValues));
        // riskRed has three states: unset gives null, and otherwise it gives true or false.
        json.Add("riskRed", r.riskRed ? (*r.riskRed ? "true" : "false") : "null").Add("message", "null");
        out << json.Text() << "\n";
        return 0;
    }
    // Each caption is padded to the longest caption plus two spaces, and each value is
    // right-aligned to the longest value.
    size_t width = 0;
    size_t valueWidth = 0;
    for (const auto& l : lines) {
        width = std::max(width, l.first.size());
        valueWidth = std::max(valueWidth, l.second.size());
    }
    out << PrintableText(data.name) << "\n";
    for (const auto& [caption, value] : lines) {
        // Captions "Avg" and "High" give width 4, and values "1.5" and "12.25" give valueWidth 5.
        // The line becomes "Avg", then 3 spaces, then 2 more, then "1.5"; trailing spaces are cut,
        // so a row with no value ends at its caption.
        std::string line = caption + std::string(width - caption.size() + 2, ' ');
        if (!value.empty()) line += std::string(valueWidth - value.size(), ' ') + value;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
    return 0;
}

}  // namespace qv::cli
