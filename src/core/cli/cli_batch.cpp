// calc NAME --batch FILE|-: one scenario per input line, one result per output line. Each
// scenario runs through the same calculator entry as a single calc, so a batch gives exactly
// what the scenarios would give one by one.
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/csv.h"
#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/cli/json_writer.h"

namespace qv::cli {

namespace {

using Scenario = std::vector<std::pair<std::string, std::string>>;  // option name, value

// A JSON Lines scenario: one flat object of option names to numbers or strings.
bool ParseJsonObject(const std::string& text, Scenario& out, std::string& error) {
    size_t i = 0;
    const auto skip = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    const auto string = [&](std::string& s) {
        if (i >= text.size() || text[i] != '"') return false;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] != '\\') {
                s += text[i];
                continue;
            }
            if (++i >= text.size()) return false;
            const char e = text[i];
            s += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        }
        if (i >= text.size()) return false;
        ++i;
        return true;
    };
    skip();
    if (i >= text.size() || text[i++] != '{') return error = "not a JSON object", false;
    skip();
    if (i < text.size() && text[i] == '}') return true;
    for (;;) {
        std::string key, value;
        skip();
        if (!string(key)) return error = "a name in double quotes expected", false;
        skip();
        if (i >= text.size() || text[i++] != ':') return error = "':' expected after \"" + key + "\"", false;
        skip();
        if (i < text.size() && text[i] == '"') {
            if (!string(value)) return error = "unterminated string", false;
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '}' &&
                   !std::isspace(static_cast<unsigned char>(text[i])))
                value += text[i++];
            if (value.empty() || value == "null") return error = "no value for \"" + key + "\"", false;
        }
        out.emplace_back(key, value);
        skip();
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        if (i < text.size() && text[i] == '}') {
            ++i;
            skip();
            if (i != text.size()) return error = "text after the object", false;
            return true;
        }
        return error = "',' or '}' expected", false;
    }
}

// The options of a scenario as command-line words; a name may be given with or without "--".
std::vector<std::string> Words(const Scenario& scenario) {
    std::vector<std::string> words;
    for (const auto& [name, value] : scenario) {
        words.push_back(name.rfind("--", 0) == 0 ? name : "--" + name);
        // Flags such as --json are not scenario options; "true" stands for a bare flag.
        if (value != "true") words.push_back(value);
    }
    return words;
}

struct Outcome {
    int status = 0;
    std::string out;
    std::string error;
};

Outcome RunOne(const std::string& name, std::vector<std::string> words,
               const std::vector<std::string>& common, const char* format) {
    words.insert(words.end(), common.begin(), common.end());
    words.push_back(format);
    std::ostringstream out, err;
    Outcome o;
    try {
        o.status = RunCalculator(name, words, false, out, err);
    } catch (const UsageError& e) {
        o.status = 2;
        err << e.what();
    } catch (const std::exception& e) {
        o.status = 1;
        err << e.what();
    }
    o.out = out.str();
    o.error = err.str();
    while (!o.error.empty() && o.error.back() == '\n') o.error.pop_back();
    return o;
}

class BatchWriter {
public:
    BatchWriter(std::ostream& out, bool csv) : out_(out), csv_(csv) {}

    void Result(int line, const Outcome& o) {
        if (!csv_) {
            if (o.status == 2 || o.out.size() < 2 || o.out.front() != '{')
                return Error(line, o.status, o.error);
            // The calc's own JSON object, with the line and status in front.
            out_ << "{\"line\":" << line << ",\"status\":" << o.status << "," << o.out.substr(1);
            if (o.out.back() != '\n') out_ << "\n";
            return;
        }
        if (o.status != 0) return Error(line, o.status, o.error);
        // The calc's CSV: its header, then rows; the last row is the result in one line (the
        // totals, or the deposit dialog's amount).
        const CsvTable table = ReadCsv(o.out);
        if (table.rows.size() < 2) return Error(line, 1, "no result");
        if (!headerWritten_) {
            std::vector<std::string> head{"line", "status", "message"};
            for (const std::string& h : table.rows.front().fields) head.push_back(h);
            out_ << CsvLine(head);
            headerWritten_ = true;
        }
        std::vector<std::string> fields{std::to_string(line), "0", ""};
        for (const std::string& f : table.rows.back().fields) fields.push_back(f);
        out_ << CsvLine(fields);
    }

    void Error(int line, int status, const std::string& message) {
        if (csv_) {
            if (!headerWritten_) {
                out_ << CsvLine({"line", "status", "message"});
                headerWritten_ = true;
            }
            out_ << CsvLine({std::to_string(line), std::to_string(status), message});
        } else {
            out_ << "{\"line\":" << line << ",\"status\":" << status << ",\"error\":" << JsonString(message)
                 << "}\n";
        }
    }

private:
    std::ostream& out_;
    bool csv_;
    bool headerWritten_ = false;
};

}  // namespace

int RunBatch(const std::string& name, const std::string& source, bool csv,
             const std::vector<std::string>& common, std::ostream& out, std::ostream& err) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (source != "-") {
        file.open(source, std::ios::binary);
        if (!file) {
            err << "quorvane: cannot read " << source << "\n";
            return 1;
        }
        in = &file;
    }
    BatchWriter writer(out, csv);
    const char* format = csv ? "--csv" : "--json";
    std::vector<std::string> header;  // the CSV input's option names; empty for JSON Lines
    bool first = true;
    int failed = 0;
    std::string text;
    for (int line = 1; std::getline(*in, text); ++line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        Scenario scenario;
        if (first && text.find_first_not_of(" \t") != std::string::npos &&
            text[text.find_first_not_of(" \t")] != '{') {
            // A CSV input: its header names the options.
            first = false;
            const CsvTable head = ReadCsv(text);
            if (head.rows.empty() || head.error) {
                err << "quorvane: line 1: the header cannot be read\n";
                return 2;
            }
            header = head.rows.front().fields;
            continue;
        }
        first = false;
        std::string error;
        if (!header.empty()) {
            const CsvTable row = ReadCsv(text, ',');
            if (row.rows.empty() || row.error || row.rows.front().fields.size() != header.size()) {
                writer.Error(line, 2, "expected " + std::to_string(header.size()) + " fields");
                ++failed;
                continue;
            }
            for (size_t i = 0; i < header.size(); ++i)
                if (!row.rows.front().fields[i].empty())
                    scenario.emplace_back(header[i], row.rows.front().fields[i]);
        } else if (!ParseJsonObject(text, scenario, error)) {
            writer.Error(line, 2, error);
            ++failed;
            continue;
        }
        const Outcome o = RunOne(name, Words(scenario), common, format);
        if (o.status != 0) ++failed;
        writer.Result(line, o);
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace qv::cli
