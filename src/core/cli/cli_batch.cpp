// calc NAME --batch FILE|-: one scenario per input line, one result per output line. Each
// scenario runs through the same calculator entry as a single calc, so a batch gives exactly
// what the scenarios would give one by one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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

// The option name of a scenario's key: given with or without "--".
std::string OptionName(const std::string& key) {
    return key.rfind("--", 0) == 0 ? key.substr(2) : key;
}

// The options of a scenario as command-line words; empty with `error` set when a key is no
// value option of the calculator (a scenario never names --batch, --csv or --json).
std::vector<std::string> Words(const Scenario& scenario, const std::vector<std::string>& allowed,
                               std::string& error) {
    std::vector<std::string> words;
    for (const auto& [key, value] : scenario) {
        const std::string name = OptionName(key);
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            std::string list;
            for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
            error = "'" + key + "' is no option of a scenario (these are: " + list + ")";
            return {};
        }
        words.push_back("--" + name);
        words.push_back(value);
    }
    return words;
}

// Reads one line of at most kMaxBatchLine bytes; a longer one is passed over to its end
// without being kept. False at the end of the input.
bool ReadLine(std::streambuf& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c = in.sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.sbumpc()) {
        if (line.size() < kMaxBatchLine)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    return true;
}

struct Outcome {
    int status = 0;
    std::string out;
    std::string error;
};

// A stream that appends to a string: a result is written once, without a stream buffer's
// doublings and copies.
class StringSink : public std::streambuf {
public:
    explicit StringSink(std::string& text) : text_(text) {}

protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) text_ += static_cast<char>(c);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text_.append(s, static_cast<size_t>(n));
        return n;
    }

private:
    std::string& text_;
};

Outcome RunOne(const std::string& name, std::vector<std::string> words, const BatchOptions& options) {
    words.insert(words.end(), options.common.begin(), options.common.end());
    words.push_back(options.csv ? "--csv" : "--json");
    Outcome o;
    StringSink outSink(o.out);
    std::ostream out(&outSink);
    std::ostringstream err;
    try {
        o.status = RunScenario(name, words, out, err, &options.settings);
    } catch (const UsageError& e) {
        o.status = 2;
        err << e.what();
    } catch (const std::bad_alloc&) {
        o.status = 1;
        err << "out of memory";
    } catch (const std::exception& e) {
        o.status = 1;
        err << e.what();
    }
    o.error = std::move(err).str();
    while (!o.error.empty() && o.error.back() == '\n') o.error.pop_back();
    return o;
}

// A line read: a scenario to run, or its error already known.
struct Job {
    int line = 0;
    std::vector<std::string> words;
    std::optional<Outcome> refused;
};

// Runs the jobs' scenarios over `threads` workers; each result lands in its job's place, so the
// output keeps the input's order whatever the number of workers.
std::vector<Outcome> RunJobs(const std::string& name, std::vector<Job>& jobs, const BatchOptions& options) {
    std::vector<Outcome> results(jobs.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
            results[i] = jobs[i].refused ? std::move(*jobs[i].refused)
                                         : RunOne(name, std::move(jobs[i].words), options);
    };
    const size_t workers = std::min<size_t>(options.threads, (jobs.size() + 15) / 16);
    std::vector<std::thread> pool;
    for (size_t t = 1; t < workers; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return results;
}

class BatchWriter {
public:
    BatchWriter(std::ostream& out, bool csv) : out_(out), csv_(csv) {}

    void Result(int line, const Outcome& o) {
        if (!csv_) {
            if (o.status == 2 || o.out.size() < 2 || o.out.front() != '{')
                return Error(line, o.status, o.error);
            // The calc's own JSON object, with the line and status in front.
            out_ << "{\"line\":" << line << ",\"status\":" << o.status << ",";
            out_.write(o.out.data() + 1, static_cast<std::streamsize>(o.out.size() - 1));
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
            out_ << JsonObject()
                        .Add("line", std::to_string(line))
                        .Add("status", std::to_string(status))
                        .Add("error", JsonString(message))
                        .Text()
                 << "\n";
        }
    }

private:
    std::ostream& out_;
    bool csv_;
    bool headerWritten_ = false;
};

}  // namespace

int RunBatch(const std::string& name, const std::string& source, const BatchOptions& options,
             std::ostream& out, std::ostream& err) {
    if (source == "-") return RunBatchLines(name, std::cin, options, out, err);
    // Non-blocking, so that a pipe in the file's place cannot stop the program; only a regular
    // file has an end to read to.
    const int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err << "quorvane: cannot read " << source << ": " << std::strerror(errno) << "\n";
        return 2;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        err << "quorvane: --batch wants a regular file, or - for standard input: " << source << "\n";
        return 2;
    }
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::in);
    std::istream file(&buffer);
    return RunBatchLines(name, file, options, out, err);
}

int RunBatchLines(const std::string& name, std::istream& in, const BatchOptions& options, std::ostream& out,
                  std::ostream& err) {
    const std::vector<std::string> allowed = ScenarioOptions(name);
    BatchWriter writer(out, options.csv);
    std::vector<std::string> header;  // the CSV input's option names; empty for JSON Lines
    bool first = true;
    int failed = 0;
    // Lines are run in blocks, so that a long input needs no more memory than one block's results.
    constexpr size_t kBlock = 256;
    std::vector<Job> jobs;
    const auto flush = [&] {
        std::vector<Outcome> results = RunJobs(name, jobs, options);
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (results[i].status != 0) ++failed;
            writer.Result(jobs[i].line, results[i]);
        }
        jobs.clear();
    };
    const auto refuse = [&](int line, const std::string& message) {
        jobs.push_back({line, {}, Outcome{2, "", message}});
    };
    std::string text;
    bool tooLong = false;
    for (int line = 1; ReadLine(*in.rdbuf(), text, tooLong); ++line) {
        if (jobs.size() == kBlock) flush();
        if (tooLong) {
            const std::string why = "longer than " + std::to_string(kMaxBatchLine) + " bytes";
            if (first) {
                err << "quorvane: line " << line << ": " << why << "\n";
                return 2;
            }
            refuse(line, "the line is " + why);
            continue;
        }
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        Scenario scenario;
        if (first && text[text.find_first_not_of(" \t")] != '{') {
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
                refuse(line, "expected " + std::to_string(header.size()) + " fields");
                continue;
            }
            for (size_t i = 0; i < header.size(); ++i)
                if (!row.rows.front().fields[i].empty())
                    scenario.emplace_back(header[i], row.rows.front().fields[i]);
        } else if (!ParseJsonObject(text, scenario, error)) {
            refuse(line, error);
            continue;
        }
        std::vector<std::string> words = Words(scenario, allowed, error);
        if (!error.empty()) {
            refuse(line, error);
            continue;
        }
        jobs.push_back({line, std::move(words), std::nullopt});
    }
    flush();
    return failed == 0 ? 0 : 1;
}

}  // namespace qv::cli
