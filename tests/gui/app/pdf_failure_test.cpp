// A PDF that cannot be written completely is a failure: said so, exit 1, no part of it left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/safe_file.h"
#include "core/cli/cli.h"
#include "gui/app/cli_pdf_writer.h"

namespace {

namespace fs = std::filesystem;

// code stays -1 unless RunCli returns.
struct CliRun {
    int code = -1;
    std::string err;      // what RunCli wrote
    std::string stderr_;  // what reached the process's stderr meanwhile (Qt's warnings)
};

// Runs the "report growth" command with fixed figures and sends the PDF to pdf. File descriptor 2
// points at a temporary file for the run, so text written straight to the process's stderr, such
// as Qt's warnings, is caught apart from the err stream RunCli is given. Nothing may go to out.
CliRun Report(const std::string& pdf) {
    qv::InstallCliPdfWriter();
    std::vector<std::string> words = {"quorvane", "report", "growth",  "--lump", "1000",  "--annual", "100",
                                      "--rate",   "5",      "--years", "10",     "--pdf", pdf};
    std::vector<char*> argv;
    // std::string::data() gives a writable char* since C++17. words must outlive argv.
    for (std::string& w : words) argv.push_back(w.data());
    std::ostringstream out, err;
    char name[] = "/tmp/quorvane-stderr-XXXXXX";
    const int capture = mkstemp(name);
    // Flushed before the swap so earlier buffered stderr text does not land in the capture, and
    // flushed again after the run so the run's own text does.
    fflush(stderr);
    const int saved = dup(2);
    dup2(capture, 2);
    CliRun r;
    r.code = qv::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // Rewound so the capture is read from its start.
    lseek(capture, 0, SEEK_SET);
    char buf[4096];
    for (ssize_t n; (n = read(capture, buf, sizeof buf)) > 0;) r.stderr_.append(buf, size_t(n));
    close(capture);
    unlink(name);
    r.err = err.str();
    EXPECT_EQ(out.str(), "");
    return r;
}

// A good path gives a PDF over 1000 bytes and no warnings. /dev/full fails every write for lack of
// space, so that run exits 1 naming the path, and /dev/full must still be a character device
// rather than a file put in its place.
TEST(PdfFailure, ReportedWithExitOneAndNothingLeft) {
    QTemporaryDir dir;
    const std::string good = dir.filePath("growth.pdf").toStdString();
    const CliRun ok = Report(good);
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_EQ(ok.err, "");
    EXPECT_EQ(ok.stderr_, "") << "no Qt warning in normal use";
    ASSERT_GT(fs::file_size(good), 1000u);

    const CliRun full = Report("/dev/full");
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.err.find("/dev/full cannot be written"), std::string::npos) << full.err;
    EXPECT_EQ(full.stderr_, "");
    struct stat st {};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device stays";

    // A long path is quoted shortened.
    const std::string deep = "/proc/" + std::string(200, 'x') + "/growth.pdf";
    // The 200-character folder name must be shortened with "...", so the whole message stays under
    // 200 characters.
    const CliRun longName = Report(deep);
    EXPECT_EQ(longName.code, 1);
    EXPECT_LT(longName.err.size(), 200u) << longName.err;
    EXPECT_NE(longName.err.find("..."), std::string::npos) << longName.err;
}

// Runs once with no file at the path and once with a 3-byte "old" file already there.
TEST(PdfFailure, AFullDiskLeavesTheOldFileOrNone) {
    QTemporaryDir dir;
    for (const bool existed : {false, true}) {
        const std::string path = dir.filePath(existed ? "old.pdf" : "new.pdf").toStdString();
        if (existed) {
            FILE* f = fopen(path.c_str(), "w");
            fputs("old", f);
            fclose(f);
        }
        // In a child whose files may not grow past 4 KiB: the PDF (some 11 KiB) is cut short.
        const pid_t pid = fork();
        // In the child, SIGXFSZ is ignored so a write past RLIMIT_FSIZE fails instead of ending
        // the process. The exit code tells the parent what happened: 0 for the expected report, 2
        // for exit 1 with other text, 1 for a run that passed.
        if (pid == 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            const CliRun r = Report(path);
            _exit(r.code == 1 && r.err.find("could not be completed") != std::string::npos ? 0
                  : r.code == 1                                                            ? 2
                                                                                           : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 1) << "a cut-short PDF passed as written";
        if (existed) {
            // The old file keeps its 3 bytes.
            EXPECT_EQ(fs::file_size(path), 3u);
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
        int left = 0;
        // Counts every entry other than the PDF's own path, so a leftover temporary file shows up.
        for (const auto& e : fs::directory_iterator(dir.path().toStdString())) left += e.path() != path;
        EXPECT_EQ(left, 0) << "no temporary file stays";
    }
}

// The PDF goes through the checked writer: a write that fails as on a full disk (the writer's
// seam, and a small full file system where the test may mount one) leaves the old file.
TEST(PdfFailure, AFullDiskKeepsTheExistingPdf) {
    // Two write limits go through the hook: nothing at all, and 100 bytes short of each request.
    // Both must fail with the disk-full text and leave the earlier PDF's size unchanged.
    QTemporaryDir dir;
    const std::string path = dir.filePath("kept.pdf").toStdString();
    ASSERT_EQ(Report(path).code, 0);
    const auto before = fs::file_size(path);
    for (size_t (*limit)(size_t) : {+[](size_t) { return size_t{0}; }, +[](size_t n) { return n - 100; }}) {
        qv::SetWriteLimitHook(limit);
        const CliRun full = Report(path);
        qv::SetWriteLimitHook(nullptr);
        EXPECT_EQ(full.code, 1);
        EXPECT_NE(full.err.find("cannot be written (Cannot write in "), std::string::npos) << full.err;
        EXPECT_NE(full.err.find("(the disk is full)"), std::string::npos) << full.err;
        EXPECT_EQ(fs::file_size(path), before);
    }

    const fs::path small = dir.filePath("small").toStdString();
    fs::create_directory(small);
    // Mounting a tmpfs needs privileges. Without them the rest of the test is skipped.
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8k") != 0) GTEST_SKIP() << "may not mount here";
    // Detaches the mount when the test leaves, including after a failed ASSERT.
    struct Unmount {
        std::string at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{small.string()};
    const std::string onSmall = (small / "growth.pdf").string();
    FILE* f = fopen(onSmall.c_str(), "w");
    ASSERT_TRUE(f);
    fputs("old", f);
    fclose(f);
    const CliRun full = Report(onSmall);
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.err.find("(the disk is full)"), std::string::npos) << full.err;
    EXPECT_EQ(fs::file_size(onSmall), 3u);
    // Only the old file is left in the small file system.
    EXPECT_EQ(std::distance(fs::directory_iterator(small), fs::directory_iterator()), 1);
}

TEST(PdfFailure, AMissingFolderIsNotMade) {
    // A path whose folder is missing fails with exit 1, and the folder is not created.
    const CliRun r = Report("/nonexistent-quorvane/x.pdf");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find("The file /nonexistent-quorvane/x.pdf cannot be written: its folder does not exist."),
        std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists("/nonexistent-quorvane"));
}

TEST(PdfFailure, AnEmptyNameIsRefusedNotPrinted) {
    // An empty --pdf name is a usage error: it exits with 2 and nothing is printed.
    const CliRun r = Report("");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--pdf needs a file name"), std::string::npos) << r.err;
}

}  // namespace
