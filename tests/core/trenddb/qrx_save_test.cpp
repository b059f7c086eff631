// Saving a trend file: the old file and its backup survive anything that stops a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <set>

#include "core/base/safe_file.h"
#include "core/trenddb/qrx_file.h"
#include "core/trenddb/trend_records.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
    return ReadRegularFile(p.string(), SIZE_MAX).value_or("");
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    ASSERT_EQ(WriteNewFileSynced(p.string(), bytes, 0644), 0) << p;
}

// Version v of a database of `records` records: every value is v.
std::string Version(int v, int records = kMaxFileRecords) {
    TrendData d;
    d.name = "Fund";
    for (int i = 1; i <= records; ++i)
        d.records.push_back(
            TrendRecord{Cell{double(i)}, Cell{Date::FromYmd(1990, 1, 1 + (i % 28))}, Cell{double(v)}});
    return *QrxBytes(d).value;
}

// The version a file holds, or -1 unless it is a complete one.
int VersionOf(const fs::path& p) {
    const std::string bytes = ReadBytes(p);
    const auto read = ParseQrx(bytes);
    if (!read || read.value->records.size() != size_t(kMaxFileRecords)) return -1;
    const auto v = CellNumber(read.value->records[0].value);
    if (!v || bytes != Version(int(*v))) return -1;
    return int(*v);
}

int TempFiles(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tmp") ++n, ADD_FAILURE() << "left: " << e.path();
    return n;
}

// Runs f in a child process, unprivileged where the test runs as root; its exit code.
int InChild(const std::function<bool()>& f, bool unprivileged) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        _exit(f() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 4;
}

class QrxSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvane-save-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms(0755));
        file = dir / "fund.qrx";
        backup = dir / "fund.qrx.bak";
    }
    void TearDown() override {
        SetWriteLimitHook(nullptr);
        fs::permissions(dir, fs::perms(0755));
        fs::remove_all(dir);
    }
    fs::path dir, file, backup;
};

// A save is killed at each named point of the write in turn, at every time it passes the point
// (the backups' points once per backup moved). Before each kill the file holds version 4 and
// its backups 3, 2 and 1; the killed save was writing version 5.
TEST_F(QrxSave, SavesKilledAtEveryWritePointLeaveCompleteFiles) {
    const std::vector<fs::path> backups{backup, dir / "fund.qrx.bak2", dir / "fund.qrx.bak3"};
    const auto prepare = [&] {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        WriteBytes(file, Version(4));
        for (int i = 0; i < 3; ++i) WriteBytes(backups[size_t(i)], Version(3 - i));
    };
    bool renamed = false;  // whether the point comes after the new bytes took the name
    int kills = 0;
    for (const char* point : kWritePoints) {
        renamed = renamed || std::string(point) == "renamed";
        int reached = 0;
        for (int nth = 1;; ++nth) {
            prepare();
            const std::string at = std::string(point) + ":" + std::to_string(nth);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                setenv("QUORVANE_KILL_AT", at.c_str(), 1);
                _exit(SaveFileAtomically(file.string(), Version(5)) ? 1 : 0);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            if (WIFEXITED(status)) {
                // The save passed the point fewer than nth times, and finished.
                ASSERT_EQ(WEXITSTATUS(status), 0) << at;
                EXPECT_EQ(VersionOf(file), 5) << at;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << at;
            ++reached, ++kills;
            // The target holds the old version until the rename, the new one after it.
            EXPECT_EQ(VersionOf(file), renamed ? 5 : 4) << at;
            // Every backup is a complete version, in order, and only the oldest may be gone.
            std::set<int> held{VersionOf(file)};
            int newer = VersionOf(file);
            for (const fs::path& b : backups) {
                const int v = VersionOf(b);
                EXPECT_GE(v, 1) << at << ": " << b.filename();
                EXPECT_LE(v, newer) << at << ": " << b.filename();
                newer = v;
                held.insert(v);
            }
            for (int v : {2, 3, 4}) EXPECT_TRUE(held.count(v)) << at << ": version " << v << " is lost";
            // The next save clears what the killed one left and goes on.
            ASSERT_FALSE(SaveFileAtomically(file.string(), Version(6))) << at;
            EXPECT_EQ(VersionOf(file), 6) << at;
            EXPECT_EQ(VersionOf(backup), renamed ? 5 : 4) << at;
            EXPECT_EQ(TempFiles(dir), 0) << at;
        }
        EXPECT_GT(reached, 0) << "no save reached " << point;
        RecordProperty(std::string("kills at ") + point, reached);
    }
    RecordProperty("kills", kills);
    std::printf("killed %d times at %zu write points; every name held a complete version\n", kills,
                std::size(kWritePoints));
}

TEST_F(QrxSave, PermissionsAreKeptAndLinksFollowed) {
    WriteBytes(file, Version(1, 2));
    fs::permissions(file, fs::perms(0600));
    ASSERT_FALSE(SaveFileAtomically(file.string(), Version(2, 2)));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(backup).permissions(), fs::perms(0600));
    EXPECT_EQ(ReadBytes(backup), Version(1, 2));

    fs::create_directory(dir / "real");
    fs::create_symlink("real/linked.qrx", dir / "link.qrx");
    WriteBytes(dir / "real" / "linked.qrx", "old");
    ASSERT_FALSE(SaveFileAtomically((dir / "link.qrx").string(), Version(3, 2)));
    EXPECT_TRUE(fs::is_symlink(dir / "link.qrx"));
    EXPECT_EQ(ReadBytes(dir / "real" / "linked.qrx"), Version(3, 2));
    EXPECT_EQ(ReadBytes(dir / "real" / "linked.qrx.bak"), "old");
    EXPECT_FALSE(fs::exists(dir / "link.qrx.bak"));
}

TEST_F(QrxSave, AFileWithOtherNamesIsSavedAndSaysSo) {
    AppState s;
    const fs::path sample = fs::path(QUORVANE_TEST_DATA) / ".." / ".." / "data" / "Sample.qrx";
    ASSERT_FALSE(LoadTrendFile(s, sample.string()));
    fs::copy_file(sample, file);
    fs::create_hard_link(file, dir / "other.qrx");
    s.DatabaseName += " (new)";
    bool otherNames = false;
    ASSERT_FALSE(SaveTrendFile(s, file.string(), &otherNames));
    EXPECT_TRUE(otherNames);
    // The other name keeps the old version, as the backup does.
    EXPECT_EQ(ReadBytes(dir / "other.qrx"), ReadBytes(sample));
    EXPECT_NE(ReadBytes(file), ReadBytes(sample));
    ASSERT_FALSE(SaveTrendFile(s, file.string(), &otherNames));
    EXPECT_FALSE(otherNames);
}

TEST_F(QrxSave, TheUserChoosesHowManyVersionsAreKept) {
    AppState s;
    ASSERT_FALSE(
        LoadTrendFile(s, (fs::path(QUORVANE_TEST_DATA) / ".." / ".." / "data" / "Sample.qrx").string()));
    for (const int kept : {9, 0}) {
        SCOPED_TRACE(kept);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<std::string> saved;
        for (int v = 1; v <= 11; ++v) {
            s.DatabaseName = "Fund " + std::to_string(v);
            ASSERT_FALSE(SaveTrendFile(s, file.string(), nullptr, kept));
            saved.push_back(ReadBytes(file));
        }
        for (int n = 1; n <= 10; ++n) {
            const fs::path bak = dir / ("fund.qrx.bak" + (n > 1 ? std::to_string(n) : ""));
            ASSERT_EQ(fs::exists(bak), n <= kept) << bak;
            if (n <= kept) {
                EXPECT_EQ(ReadBytes(bak), saved[static_cast<size_t>(10 - n)]) << bak;
            }
        }
    }
}

TEST_F(QrxSave, TheLastThreeVersionsAreKept) {
    for (int v = 1; v <= 4; ++v) ASSERT_FALSE(SaveFileAtomically(file.string(), Version(v, 2)));
    // Saving the same data twice does not lose the version before.
    ASSERT_FALSE(SaveFileAtomically(file.string(), Version(4, 2)));
    EXPECT_EQ(ReadBytes(file), Version(4, 2));
    EXPECT_EQ(ReadBytes(backup), Version(4, 2));
    EXPECT_EQ(ReadBytes(dir / "fund.qrx.bak2"), Version(3, 2));
    EXPECT_EQ(ReadBytes(dir / "fund.qrx.bak3"), Version(2, 2));
    EXPECT_EQ(TempFiles(dir), 0);
}

TEST_F(QrxSave, StaleTemporaryFilesOfTheNameGo) {
    const char* stale[] = {".fund.qrx.0badf00d.tmp", ".fund.qrx.12345678.tmp"};
    const char* others[] = {".other.qrx.0badf00d.tmp", ".fund.qrx.notmine.tmp", "fund.qrx.0badf00d.tmp"};
    for (const char* n : stale) WriteBytes(dir / n, "half");
    for (const char* n : others) WriteBytes(dir / n, "keep");
    ASSERT_FALSE(SaveFileAtomically(file.string(), Version(1, 1)));
    for (const char* n : stale) EXPECT_FALSE(fs::exists(dir / n)) << n;
    for (const char* n : others) EXPECT_TRUE(fs::exists(dir / n)) << n;
}

TEST_F(QrxSave, FailuresSayWhyAndKeepTheOldFile) {
    AppState s;
    InitTrendData(s);
    InstallTrendData(s, *ParseQrx(Version(2, 3)).value);
    s.FileChanged = 1;
    WriteBytes(file, Version(1, 3));
    auto unchanged = [&] {
        EXPECT_EQ(ReadBytes(file), Version(1, 3));
        EXPECT_FALSE(fs::exists(backup));
        EXPECT_EQ(TempFiles(dir), 0);
        EXPECT_EQ(s.FileChanged, 1);
    };
    // A full disk, as the write sees it.
    SetWriteLimitHook([](size_t n) { return n / 2; });
    const auto full = SaveTrendFile(s, file.string());
    SetWriteLimitHook(nullptr);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->title, "Saving Error");
    EXPECT_EQ(full->text.find("Bad Filename"), std::string::npos) << full->text;
    EXPECT_NE(full->text.find("the disk is full"), std::string::npos) << full->text;
    unchanged();

    // A real limit on the file size, and a folder that cannot be written to.
    auto refused = [&](const char* why) {
        const auto m = SaveTrendFile(s, file.string());
        return m && m->title == "Saving Error" && m->text.find(why) != std::string::npos &&
               m->text.find("Bad Filename") == std::string::npos;
    };
    EXPECT_EQ(InChild(
                  [&] {
                      signal(SIGXFSZ, SIG_IGN);
                      rlimit limit{40, 40};
                      setrlimit(RLIMIT_FSIZE, &limit);
                      return refused("the disk is full");
                  },
                  false),
              0);
    unchanged();
    fs::permissions(dir, fs::perms(0555));
    EXPECT_EQ(InChild([&] { return refused("no permission"); }, true), 0);
    fs::permissions(dir, fs::perms(0755));
    unchanged();

    // A name that cannot be a file keeps the old sentence.
    const auto named = SaveTrendFile(s, dir.string() + "/");
    ASSERT_TRUE(named);
    EXPECT_TRUE(named->text.ends_with(" Bad Filename. Must be in the form MYFILE.QRX")) << named->text;
}

}  // namespace
}  // namespace qv
