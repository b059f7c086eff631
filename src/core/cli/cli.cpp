/*
 * The command-line mode. RunCli turns argv into words, and Dispatch routes on the first word (the
 * verb) and passes the second on as a calculator name or subcommand. RunCli also turns every
 * exception that escapes into a message on err and an exit status. The PDF writer is a file-level
 * pointer that the program sets and the verbs read back. GuardStandardStreams only helps if it
 * runs before the program opens any file, and FinishStandardOutput runs after the output is
 * written, so that a failed write changes the status.
 */
#include "core/cli/cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "core/cli/cli_args.h"
#include "core/cli/cli_verbs.h"

namespace qv {

namespace {

// Null until SetPdfWriter is called, so GetPdfWriter returns null when no writer was installed.
PdfWriter g_pdfWriter = nullptr;

std::string Usage() {
    return "usage: quorvane                      start the windows\n"
           "       quorvane FILE.qrx              start the windows on a trend file\n"
           "       quorvane calc NAME [options]   print a calculator's result grid\n"
           "       quorvane report NAME [options] print a calculator's report\n"
           "       quorvane solve NAME --for INPUT [options]  the input that meets a target\n"
           "       quorvane trend stats FILE.qrx  print the averages and ratios of a trend file\n"
           "       quorvane trend import PRICES.csv --out FILE.qrx  make a trend file of a price CSV\n"
           "       quorvane trend export FILE.qrx [--csv OUT]      a trend file's records as CSV\n"
           "       quorvane risk growth|income [options] SOURCE    the plan over many return sequences\n"
           "\n"
           "calculators: " +
           cli::CalculatorList() + "\n" + "Every verb takes --symbol S and --help. Rates are in percent.\n";
}

// An empty argument list gives an empty verb, which matches nothing and ends in the
// unknown-command error.
int Dispatch(const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
    const std::string verb = a.empty() ? "" : a[0];
    if (verb == "--help" || verb == "-h" || verb == "help") {
        out << Usage();
        return 0;
    }
    if (verb == "calc" || verb == "report") {
        const bool report = verb == "report";
        // With no name given, the help goes to err as a failed invocation (status 2); asked for
        // explicitly, it goes to out with status 0.
        if (a.size() < 2 || a[1] == "--help" || a[1] == "-h") {
            (a.size() < 2 ? err : out) << cli::CalcHelp(report);
            return a.size() < 2 ? 2 : 0;
        }
        // The words after the name, possibly none, are passed on as the verb's own options.
        return cli::RunCalculator(a[1], {a.begin() + 2, a.end()}, report, out, err);
    }
    if (verb == "solve") {
        if (a.size() < 2 || a[1] == "--help" || a[1] == "-h") {
            (a.size() < 2 ? err : out) << cli::SolveHelp();
            return a.size() < 2 ? 2 : 0;
        }
        return cli::RunSolve(a[1], {a.begin() + 2, a.end()}, out, err);
    }
    if (verb == "trend") {
        if (a.size() < 2 || a[1] == "--help" || a[1] == "-h") {
            (a.size() < 2 ? err : out) << cli::TrendFamilyHelp();
            return a.size() < 2 ? 2 : 0;
        }
        const std::vector<std::string> rest(a.begin() + 2, a.end());
        if (a[1] == "stats") return cli::RunTrendStats(rest, out, err);
        if (a[1] == "import") return cli::RunTrendImport(rest, out, err);
        if (a[1] == "export") return cli::RunTrendExport(rest, out, err);
        throw cli::UsageError("unknown trend command '" + a[1] + "'");
    }
    if (verb == "risk") {
        if (a.size() < 2 || a[1] == "--help" || a[1] == "-h") {
            (a.size() < 2 ? err : out) << cli::RiskFamilyHelp();
            return a.size() < 2 ? 2 : 0;
        }
        return cli::RunRiskVerb(a[1], {a.begin() + 2, a.end()}, out, err);
    }
    throw cli::UsageError("unknown command '" + verb + "'");
}

}  // namespace

void SetPdfWriter(PdfWriter writer) {
    g_pdfWriter = writer;
}
PdfWriter GetPdfWriter() {
    return g_pdfWriter;
}

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    try {
        return Dispatch(args, out, err);
    } catch (const cli::UsageError& e) {
        err << "quorvane: " << e.what() << " (try --help)\n";
        return 2;
    } catch (const std::bad_alloc&) {
        err << "quorvane: out of memory\n";
        return 1;
    } catch (const std::exception& e) {
        // No input may end the program unexplained.
        err << "quorvane: " << e.what() << "\n";
        return 1;
    }
}

void GuardStandardStreams() {
    // open() takes the lowest free number: in this order each lands on the one that is closed.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", O_RDONLY);
}

int FinishStandardOutput(int status) {
    // errno is cleared first so that a value left over from earlier calls is not reported as the
    // cause; a failure that sets no errno is reported without a reason.
    errno = 0;
    std::cout.flush();
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout.good();
    if (!failed) return status;
    const int err = errno;
    std::cerr << "quorvane: cannot write the output" << (err ? std::string(": ") + std::strerror(err) : "")
              << "\n";
    return 1;
}

}  // namespace qv
