// What the command line writes is checked: standard output that cannot be written is an error,
// batch input is read with bounds, and the files it writes are only the ones asked for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"
#include "support/cli_run.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The sample record file sits in the data directory two levels above QUORVANE_TEST_DATA; the
// export and stats verbs below read it.
std::string Sample() {
    return std::string(QUORVANE_TEST_DATA) + "/../../data/Sample.qrx";
}

// Each test gets its own directory under the system temp directory, with a random number in its
// name so that runs side by side do not share it. TearDown removes the directory and everything
// the test left in it.
class CliFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // XDG_CONFIG_HOME points at a directory that does not exist, so no user settings reach the
        // program under test.
        setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
        dir = fs::temp_directory_path() / ("quorvane-cli-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes in binary mode so that line ends such as "\r\n" reach the file exactly as given.
    // Returns the full path for use as a command line argument.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

// The program itself, its standard output sent to `target` ("closed" for none); exit status
// and standard error.
CliRun Program(const std::vector<std::string>& args, const std::string& target) {
    // Only standard error goes through a pipe. Standard output goes to a file or device, or stays
    // closed, so that write failures can be provoked.
    int errPipe[2];
    if (pipe(errPipe) != 0) return {-1, "", "pipe"};
    const pid_t pid = fork();
    if (pid == 0) {
        // In the child, descriptor 2 becomes the pipe's write end. Both original pipe descriptors
        // are then closed, so only descriptors 2 and 1 stay open for the program.
        dup2(errPipe[1], 2);
        close(errPipe[0]);
        close(errPipe[1]);
        // open returns the lowest free descriptor, which is 1 once it is closed here, because 0 is
        // still open. Any other result exits with 99. With "closed", descriptor 1 stays closed, so
        // the program's writes fail with EBADF.
        close(1);
        if (target != "closed" && open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) != 1) _exit(99);
        // The pointers in argv point into words, which stays alive until execv replaces the
        // process. Exit code 98 means execv itself failed.
        std::vector<std::string> words{QUORVANE_PROGRAM};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        // Set again in the child, because execv passes on the current environment to the program.
        setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
        execv(argv[0], argv.data());
        _exit(98);
    }
    // The parent must close its copy of the write end. Otherwise read never sees end of file and
    // the loop below never ends.
    close(errPipe[1]);
    CliRun r{-1, "", ""};
    char buf[4096];
    // Standard error is drained before waitpid, so a child that fills the pipe is never left
    // blocked while the parent waits for it.
    for (ssize_t n; (n = read(errPipe[0], buf, sizeof buf)) > 0;) r.err.append(buf, size_t(n));
    close(errPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal reports 128 plus the signal number, as shells do; for example,
    // SIGPIPE (13) gives 141.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// Every verb runs three times. /dev/full fails each write with ENOSPC, and a closed descriptor
// fails with EBADF. The run to /dev/null must succeed, which shows that the two failures come only
// from the output.
TEST(CliStandardOutput, AFailedWriteIsAnErrorForEveryVerb) {
    const std::vector<std::vector<std::string>> verbs = {
        {"--help"},
        {"calc", "--help"},
        {"calc", "growth", "--help"},
        {"report", "growth", "--help"},
        {"trend", "--help"},
        {"calc", "growth", "--lump", "1000", "--annual", "100", "--rate", "5", "--years", "10"},
        {"calc", "growth", "--lump", "1000", "--annual", "100", "--rate", "5", "--years", "10", "--csv"},
        {"calc", "deposit", "--deposit", "100", "--rate", "5", "--every", "month", "--json"},
        {"report", "capital", "--capital", "1000", "--rate", "5", "--years", "10"},
        {"trend", "stats", Sample()},
        {"trend", "export", Sample()},
    };
    for (const auto& args : verbs) {
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        const CliRun full = Program(args, "/dev/full");
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.err, "quorvane: cannot write the output: No space left on device\n");
        const CliRun closed = Program(args, "closed");
        EXPECT_EQ(closed.status, 1);
        EXPECT_EQ(closed.err, "quorvane: cannot write the output: Bad file descriptor\n");
        const CliRun fine = Program(args, "/dev/null");
        EXPECT_EQ(fine.status, 0) << fine.err;
        EXPECT_EQ(fine.err, "");
    }
}

// Keys that are options of the command line itself, rather than of the calculator, are refused
// line by line with status 2. The valid sixth line still gets its rows, and the run as a whole
// exits 1.
TEST_F(CliFiles, BatchScenariosTakeOnlyTheCalculatorsOwnValues) {
    // A line naming the batch itself once recursed until the stack ran out.
    const std::string self = (dir / "self.jsonl").string();
    Write("self.jsonl", "{\"batch\":\"" + self +
                            "\"}\n{\"--batch\":\"-\"}\n{\"csv\":\"true\"}\n"
                            "{\"json\":\"true\"}\n{\"symbol\":\"DM\"}\n"
                            "{\"lump\":1000,\"annual\":100,\"rate\":5,\"years\":10}\n");
    const CliRun jsonl = Cli({"calc", "growth", "--batch", self});
    EXPECT_EQ(jsonl.status, 1);
    std::istringstream lines(jsonl.out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    // Each input line yields exactly one output line, in input order.
    ASSERT_EQ(got.size(), 6u) << jsonl.out;
    const std::string known =
        " is no option of a scenario (these are: lump, annual, rate, years, inflation, increase)";
    EXPECT_EQ(got[0], "{\"line\":1,\"status\":2,\"error\":\"'batch'" + known + "\"}");
    EXPECT_EQ(got[1], "{\"line\":2,\"status\":2,\"error\":\"'--batch'" + known + "\"}");
    EXPECT_EQ(got[2], "{\"line\":3,\"status\":2,\"error\":\"'csv'" + known + "\"}");
    EXPECT_EQ(got[3], "{\"line\":4,\"status\":2,\"error\":\"'json'" + known + "\"}");
    EXPECT_EQ(got[4], "{\"line\":5,\"status\":2,\"error\":\"'symbol'" + known + "\"}");
    EXPECT_EQ(got[5].rfind("{\"line\":6,\"status\":0,\"rows\":", 0), 0u) << got[5];

    // The same in a CSV header: the key is refused on every line that gives it a value.
    const std::string csv =
        Write("self.csv", "lump,annual,rate,years,batch\r\n1000,100,5,10,\r\n1,1,1,1,x\r\n");
    const CliRun table = Cli({"calc", "growth", "--batch", csv, "--csv"});
    EXPECT_EQ(table.status, 1);
    EXPECT_NE(table.out.find("\r\n2,0,,Total,"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\r\n3,2,\"'batch' is no option of a scenario"), std::string::npos) << table.out;

    // --batch beside --batch, in either form.
    EXPECT_EQ(Cli({"calc", "growth", "--batch", self, "--batch=-"}).status, 2);
}

// A FIFO, a directory and a character device (/dev/zero) are each refused before any reading.
// Reading a FIFO would wait for a writer, and /dev/zero never ends.
TEST_F(CliFiles, BatchInputIsARegularFileOrStandardInput) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& source : {fifo, dir.string(), std::string("/dev/zero")}) {
        const CliRun r = Cli({"calc", "capital", "--batch", source});
        EXPECT_EQ(r.status, 2) << source;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quorvane: --batch wants a regular file, or - for standard input: " + source + "\n");
    }
    // A missing file gets a different message, which ends in the system's error text.
    const CliRun missing = Cli({"calc", "capital", "--batch", (dir / "none").string()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "quorvane: cannot read " + (dir / "none").string() + ": No such file or directory\n");
}

TEST_F(CliFiles, LongBatchLinesAreRefusedByNumber) {
    const std::string good = "{\"capital\":1000,\"rate\":5,\"years\":3}\n";
    const std::string file =
        Write("long.jsonl", good + "{\"capital\":\"" + std::string(70000, '1') + "\"}\n" + good);
    const CliRun r = Cli({"calc", "capital", "--batch", file});
    EXPECT_EQ(r.status, 1);
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string l; std::getline(lines, l);) got.push_back(l);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], "{\"line\":2,\"status\":2,\"error\":\"the line is longer than 65536 bytes\"}");
    EXPECT_EQ(got[2].rfind("{\"line\":3,\"status\":0,", 0), 0u);

    // A header too long to be one ends the run.
    const std::string header = Write("long.csv", std::string(70000, 'x') + "\n1\n");
    const CliRun h = Cli({"calc", "capital", "--batch", header, "--csv"});
    EXPECT_EQ(h.status, 2);
    EXPECT_EQ(h.err, "quorvane: line 1: longer than 65536 bytes\n");
}

// Running the export twice to the same path must leave exactly one entry in the directory, so
// neither run leaves a temporary or extra file behind.
TEST_F(CliFiles, TrendExportWritesOnlyItsFile) {
    const std::string out = (dir / "records.csv").string();
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_EQ(Cli({"trend", "export", Sample(), "--csv", out}).status, 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::exists(out));
}

// As the expected text shows, each invalid byte becomes one replacement character (EF BF BD): two
// after "Fund " and three for the last sequence. The valid "café" is kept unchanged.
TEST(CliJson, InvalidUtf8IsReplaced) {
    const CliRun r = Cli({"calc", "compound", "--cost", "100", "--value", "200", "--years", "5", "--name",
                          "Fund \xff\xc3 caf\xc3\xa9 \xed\xa0\x80", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Fund \xEF\xBF\xBD\xEF\xBF\xBD caf\xc3\xa9 \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\xff'), std::string::npos);
}

}  // namespace
}  // namespace qv
