// trend import and trend export: price CSVs into new trend files, trend files out as CSV.
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/safe_file.h"
#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"
#include "core/trenddb/price_import.h"
#include "core/trenddb/qrx_file.h"

namespace qv::cli {

namespace {

namespace fs = std::filesystem;

// Shared by import and export. The symbol is accepted only so that every verb takes it; neither of
// these two verbs reads its value.
const OptionSpec kSymbol{"symbol", "S", "accepted like every verb's; CSV numbers carry no symbol", false};
const OptionSpec kHelp{"help", "", "show this help", false};

const std::vector<OptionSpec>& ImportOptions() {
    // Built once on the first call; --out is the only required option.
    static const std::vector<OptionSpec> specs = {
        {"out", "FILE.qrx", "the trend file to write", true},
        {"name", "TITLE", "title of the database (default: the CSV file's name), at most 44 characters",
         false},
        {"column", "C", "the price column by its heading or its number from 1 (default: the closing price)",
         false},
        {"date-order", "dmy|mdy", "how to read dates like 03/04/2020 when the data cannot tell", false},
        {"force", "", "replace FILE.qrx if it exists (the old one is kept as FILE.qrx.bak)", false},
        kSymbol,
        kHelp,
    };
    return specs;
}

const std::vector<OptionSpec>& ExportOptions() {
    static const std::vector<OptionSpec> specs = {
        {"csv", "OUT", "write the CSV to OUT instead of standard output", false},
        kSymbol,
        kHelp,
    };
    return specs;
}

std::string ImportHelp() {
    return "usage: quorvane trend import PRICES.csv --out FILE.qrx [--name TITLE] [--column C]\n"
           "                             [--date-order dmy|mdy] [--force]\n\n"
           "Makes a new trend file of a price CSV (a date column and one or more price columns,\n"
           "comma, semicolon or tab separated; UTF-8, or UTF-16 with a byte-order mark; at most\n"
           "64 MB). Prices may carry a currency sign or code ($73.23, 73,23 EUR) and the file's\n"
           "decimal comma (1.234,56). Daily prices become one value a week, the last trading\n"
           "day's; weekly and monthly prices are kept. The newest 1000 are kept, newest first.\n"
           "Without --column the closing price is taken by its heading (Close, Close/Last,\n"
           "Schlusskurs, Clôture, Cierre, Chiusura, Slot; else Adj Close; else Kurs, Price, NAV),\n"
           "else the last column of prices; never a volume.\n"
           "Prints a summary on standard output: the date range, the count and every line skipped.\n"
           "A file whose dates read both day first and month first needs --date-order.\n\noptions:\n" +
           OptionsHelp(ImportOptions());
}

std::string ExportHelp() {
    return "usage: quorvane trend export FILE.qrx [--csv OUT]\n\n"
           "Prints the records of a trend file as CSV (Record, Date, Value; ISO dates, full\n"
           "precision); when it has earnings, an empty line and the earnings (Year, Earnings).\n"
           "\noptions:\n" +
           OptionsHelp(ExportOptions());
}

// The file named first, then the options; nothing when the help was asked for (it is written).
struct FileVerb {
    std::string path;
    ParsedOptions options;
};
// After writing the help it returns nothing, and callers then return 0. Otherwise the first
// argument must not start with "--", and the remaining arguments are parsed against specs.
std::optional<FileVerb> ReadFileVerb(const std::vector<std::string>& args, std::ostream& out,
                                     const std::string& help, const std::string& missing,
                                     const std::vector<OptionSpec>& specs) {
    if (WantsHelp(args)) {
        out << help;
        return std::nullopt;
    }
    if (args.empty() || args[0].compare(0, 2, "--") == 0) throw UsageError(missing);
    return FileVerb{args[0], ParseOptions({args.begin() + 1, args.end()}, specs)};
}

}  // namespace

std::string TrendFamilyHelp() {
    return "usage: quorvane trend stats FILE.qrx [--json] [--data-values] [--symbol S]\n"
           "       quorvane trend import PRICES.csv --out FILE.qrx [options]\n"
           "       quorvane trend export FILE.qrx [--csv OUT]\n\n"
           "  stats     the averages and ratios of a trend file\n"
           "  import    a new trend file of a price CSV\n"
           "  export    a trend file's records and earnings as CSV\n\n"
           "'quorvane trend NAME --help' lists the options of each.\n";
}

int RunTrendImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto verb =
        ReadFileVerb(args, out, ImportHelp(), "trend import needs a PRICES.csv", ImportOptions());
    if (!verb) return 0;
    const std::string& path = verb->path;
    const ParsedOptions& o = verb->options;

    PriceImportOptions options;
    // An empty column leaves the choice of column to ImportPrices.
    options.column = o.Text("column").value_or("");
    // Only "dmy" and "mdy" are accepted. Without the option, options.dateOrder keeps its default.
    if (auto order = o.Text("date-order")) {
        if (*order == "dmy")
            options.dateOrder = DateOrder::DMY;
        else if (*order == "mdy")
            options.dateOrder = DateOrder::MDY;
        else
            throw UsageError("--date-order wants dmy or mdy, not '" + *order + "'");
    }
    // Without --name, the title is derived from the CSV's path.
    std::string name = o.Text("name").value_or(ImportedDatabaseName(path));
    // The name is too long when cutting it to kTrendTitleLength characters changes it, so a name
    // of exactly that length passes.
    if (FirstCharacters(name, kTrendTitleLength) != name)
        throw UsageError("--name is longer than 44 characters");
    // Dereferenced without a check; --out is marked required in ImportOptions.
    const std::string target = *o.Text("out");

    // Checked before it is read: a pipe, a device or a huge file is refused at once.
    const auto text = ReadPriceFile(path);
    // A failure to read the file is reported with its path, and the status is 1.
    if (!text) {
        err << "quorvane: " << path << ": " << text.error << "\n";
        return 1;
    }
    const PriceImport import = ImportPrices(*text.value, options);
    // A date order the data cannot settle gets an extra hint naming both values of --date-order.
    // Every other failure is printed as it is.
    if (import.status == PriceImportStatus::Ambiguous) {
        err << "quorvane: " << path << ": " << import.error
            << "; give --date-order dmy or --date-order mdy\n";
        return 1;
    }
    if (import.status != PriceImportStatus::Imported) {
        err << "quorvane: " << path << ": " << import.error << "\n";
        return 1;
    }
    // The error_code overload keeps a failing existence check from throwing. exists then returns
    // false, and the write that follows reports its own error.
    std::error_code ec;
    // Checked only after a successful import, so a bad CSV is reported even when the target
    // already exists.
    if (fs::exists(target, ec) && !o.Has("force")) {
        err << "quorvane: " << target << " exists; give --force to replace it\n";
        return 1;
    }
    // The bytes are built in full before anything is written, so data that cannot be encoded
    // leaves the target as it was.
    const auto bytes = QrxBytes(TrendDataFromImport(import, name));
    if (!bytes) {
        err << "quorvane: cannot write " << target << ": " << bytes.error << "\n";
        return 1;
    }
    // SaveFileAtomically returns an error text on failure; it is reported, and the status is 1.
    if (const auto error = SaveFileAtomically(target, *bytes.value)) {
        err << "quorvane: cannot write " << target << ": " << *error << "\n";
        return 1;
    }
    // The summary is printed only after the trend file has been written.
    out << ImportSummary(import);
    return 0;
}

int RunTrendExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto verb = ReadFileVerb(args, out, ExportHelp(), "trend export needs a FILE.qrx", ExportOptions());
    if (!verb) return 0;
    const std::string& path = verb->path;
    const ParsedOptions& o = verb->options;
    const TrendResult<TrendData> read = ReadQrxFile(path);
    if (!read) {
        err << LoadingErrorMessage().text << "\n" << path << ": " << read.error << "\n";
        return 1;
    }
    // The whole CSV is built in memory before it goes to the output stream or to a file.
    const std::string csv = TrendDataCsv(*read.value);
    const auto target = o.Text("csv");
    // Without --csv, the CSV goes to the output stream.
    if (!target) {
        out << csv;
        return 0;
    }
    // An export is made again from the trend file at will: no backup of the old one.
    if (const WriteResult written = WriteFileChecked(*target, csv); !written) {
        // WriteFileChecked's failure carries a message, which is reported with the target's name,
        // and the status is 1.
        err << "quorvane: cannot write " << *target << ": " << written.message << "\n";
        return 1;
    }
    return 0;
}

}  // namespace qv::cli
