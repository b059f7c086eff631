// The settings file written whole and read with care; files read and written by the safe helpers.
#include "core/base/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "core/base/app_state.h"
#include "core/base/printable.h"
#include "core/base/settings.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
    return ReadRegularFile(p.string(), SIZE_MAX).value_or("");
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvane-settings-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "quorvane");
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved = old;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        file = dir / "quorvane" / "Personal.qrp";
    }
    void TearDown() override {
        SetWriteLimitHook(nullptr);
        if (saved) {
            setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        fs::remove_all(dir);
    }
    void Write(const std::string& bytes) { ASSERT_EQ(WriteNewFileSynced(file.string(), bytes, 0644), 0); }
    int Entries() const {
        return static_cast<int>(
            std::distance(fs::directory_iterator(dir / "quorvane"), fs::directory_iterator()));
    }

    fs::path dir, file;
    std::optional<std::string> saved;
};

// Saves three fields and checks the exact bytes: each field quoted or bare, separated by commas,
// ended by CR LF, with the currency symbol stored as the single byte shown. Loading turns that
// byte back into the same UTF-8 text, as the last expectation shows.
TEST_F(SettingsFile, WrittenWholeOrNotAtAll) {
    AppState s;
    s.CurrencySymbol = "\u20ac";
    s.PrinterFontChoice = 2;
    s.UserName = "Ann";
    ASSERT_EQ(PersonalSettingsPath(), file.string());
    ASSERT_TRUE(SavePersonalSettings(s));
    EXPECT_EQ(ReadBytes(file), "\"\x80\",2,\"Ann\"\r\n");
    // The mode is narrowed here so that the later check can show that a replacing save keeps the
    // mode of the file it replaces.
    fs::permissions(file, fs::perms(0600));

    // A write that fails half-way leaves the file as it was, and nothing beside it.
    s.UserName = "Bob";
    // Each write call may move only half the bytes it asks for, so the save can never finish; it
    // must report failure and remove its partial temporary file.
    SetWriteLimitHook([](size_t n) { return n / 2; });
    EXPECT_FALSE(SavePersonalSettings(s));
    SetWriteLimitHook(nullptr);
    EXPECT_EQ(ReadBytes(file), "\"\x80\",2,\"Ann\"\r\n");
    // One entry means the settings file alone, with no temporary or backup left beside it.
    EXPECT_EQ(Entries(), 1);

    ASSERT_TRUE(SavePersonalSettings(s));
    EXPECT_EQ(ReadBytes(file), "\"\x80\",2,\"Bob\"\r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    EXPECT_EQ(Entries(), 1);
    AppState read;
    // The result of the load is not checked here; only the fields it fills are compared.
    LoadPersonalSettings(read);
    EXPECT_EQ(read.UserName, "Bob");
    EXPECT_EQ(read.CurrencySymbol, "\u20ac");
}

TEST_F(SettingsFile, APipeInItsPlaceDoesNotStopTheStart) {
    // A FIFO at the settings path: opening it for reading with no writer would wait forever.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    // In a child, so that a reader that blocks fails the test instead of hanging it.
    const pid_t pid = fork();
    // The child loads into a default state and reports through its exit code: 0 only if the
    // defaults survive, a "$" symbol and no user name, so the pipe was skipped and not read.
    if (pid == 0) {
        AppState s;
        LoadPersonalSettings(s);
        // _exit skips the test framework's exit handlers, which belong to the parent.
        _exit(s.CurrencySymbol == "$" && s.UserName.empty() ? 0 : 1);
    }
    int status = -1;
    // Polls at most 500 times at 10 ms, about five seconds. WNOHANG returns 0 without touching
    // status while the child runs, so status stays -1 until it exits.
    for (int waited = 0; waited < 500 && waitpid(pid, &status, WNOHANG) == 0; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Still -1 means the child never finished: it is killed and reaped so the run neither hangs
    // nor leaves a zombie.
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "reading the settings blocked on a pipe";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SettingsFile, AHugeFileIsReadOnlyAsFarAsTheLineNeeds) {
    Write("\"\x80\",1,\"Ann\"\r\n");
    // A sparse gigabyte behind the line.
    ASSERT_EQ(truncate(file.c_str(), off_t{1} << 30), 0);
    AppState s;
    // Loading still takes every field from the first line despite the size.
    LoadPersonalSettings(s);
    EXPECT_EQ(s.UserName, "Ann");
    EXPECT_EQ(s.PrinterFontChoice, 1);

    bool tooLarge = false;
    // Capped at kMaxSettingsBytes, the reader returns exactly that many bytes and sets tooLarge.
    const auto head = ReadRegularFile(file.string(), kMaxSettingsBytes, &tooLarge);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->size(), kMaxSettingsBytes);
    EXPECT_TRUE(tooLarge);
    // With the last argument true, the same oversized file yields no value instead of its head.
    EXPECT_FALSE(ReadRegularFile(file.string(), kMaxSettingsBytes, &tooLarge, true));
    EXPECT_FALSE(ReadRegularFile(dir.string(), kMaxSettingsBytes)) << "a folder is no file";
}

TEST_F(SettingsFile, APipeOrDeviceItLinksToIsNeverReplaced) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The settings path becomes a symbolic link to the FIFO; the save must fail without writing
    // into the pipe or swapping it for a regular file.
    fs::create_symlink(fifo, file);
    AppState s;
    s.CurrencySymbol = "$";
    EXPECT_FALSE(SavePersonalSettings(s));
    EXPECT_TRUE(fs::is_fifo(fifo));
    fs::remove(file);
    fs::create_symlink("/dev/null", file);
    EXPECT_FALSE(SavePersonalSettings(s));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // The link itself also remains, so the failed save did not put a regular file in its place.
    EXPECT_TRUE(fs::is_symlink(file));
}

// The checked writer, in a folder of its own.
class CheckedWriter : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvane-writer-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        // Mode 0777 lets a child that has dropped to another uid create temporary files here.
        fs::permissions(dir, fs::perms(0777));
        file = dir / "report.csv";
    }
    void TearDown() override {
        // Both hooks are process-wide, so a test that stops early must not leave them set for the
        // next test.
        SetWriteLimitHook(nullptr);
        SetWriteFaultHook(nullptr);
        fs::remove_all(dir);
    }
    // Every entry of the folder but the file itself: temporary files or backups left over.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path() != file) names.push_back(e.path().filename().string());
        return names;
    }
    fs::path dir, file;
};

TEST_F(CheckedWriter, EveryFailedStepLeavesTheTargetAsItWas) {
    ASSERT_TRUE(WriteFileChecked(file.string(), "old"));
    // Static so the captureless hook lambda can read the step to fail; err below is static for the
    // same reason.
    static WriteStep failing;
    // Each case injects one errno at one step and gives the start of the expected message; the
    // message must also contain WriteFailureReason's text for that errno.
    const struct {
        WriteStep step;
        int err;
        const char* says;
    } cases[] = {
        {WriteStep::Data, ENOSPC, "Cannot write in "},
        {WriteStep::FileSync, EIO, "Cannot write in "},
        {WriteStep::Rename, EXDEV, "Cannot replace "},
    };
    for (const auto& c : cases) {
        failing = c.step;
        static int err;
        err = c.err;
        // The hook returns the errno for the chosen step and 0, meaning no fault, for every other
        // step.
        SetWriteFaultHook([](WriteStep step) { return step == failing ? err : 0; });
        const WriteResult r = WriteFileChecked(file.string(), "new");
        SetWriteFaultHook(nullptr);
        EXPECT_EQ(r.error, c.err);
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(WriteFailureReason(c.err)), std::string::npos) << r.message;
        EXPECT_EQ(ReadBytes(file), "old");
        // No temporary file may survive any failed step.
        EXPECT_TRUE(Others().empty());
    }
    // A full disk part-way through a write larger than any buffer, and smaller than one.
    for (size_t size : {size_t{100}, size_t{1} << 20}) {
        // Every write call gets one byte less than it asks for, for example 99 of 100, and the
        // writer must report that short write as ENOSPC.
        SetWriteLimitHook([](size_t n) { return n - 1; });
        const WriteResult full = WriteFileChecked(file.string(), std::string(size, 'x'));
        SetWriteLimitHook(nullptr);
        EXPECT_EQ(full.error, ENOSPC);
        EXPECT_EQ(full.message, "Cannot write in " + dir.string() + " (the disk is full)");
        EXPECT_EQ(ReadBytes(file), "old");
        EXPECT_TRUE(Others().empty());
    }
    // The folder not flushed after the rename: the new file is there, and the failure is told.
    SetWriteFaultHook([](WriteStep step) { return step == WriteStep::FolderSync ? EIO : 0; });
    const WriteResult unsynced = WriteFileChecked(file.string(), "new");
    EXPECT_EQ(unsynced.error, EIO);
    // replaced together with an error: the new contents are in place, but their durability is not
    // confirmed.
    EXPECT_TRUE(unsynced.replaced);
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(unsynced.message, file.string() +
                                    " was replaced, but its folder could not be flushed to the disk "
                                    "(Input/output error)");
}

TEST_F(CheckedWriter, AFullFileSystemLeavesTheTargetAsItWas) {
    // A small file system of its own where the test may mount one; the seam above otherwise.
    const fs::path small = dir / "small";
    fs::create_directory(small);
    // Mounting needs privilege; without it the test is skipped. The 64 KiB tmpfs holds "old" but
    // not 200 KiB.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no permission to mount a file system here";
    // Detaches the mount when the test leaves this scope, including after a failed ASSERT;
    // MNT_DETACH works even while the mount is busy.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small.string()};
    const fs::path target = small / "prices.csv";
    ASSERT_TRUE(WriteFileChecked(target.string(), "old"));
    const WriteResult r = WriteFileChecked(target.string(), std::string(200 * 1024, 'x'));
    EXPECT_EQ(r.error, ENOSPC);
    EXPECT_EQ(r.message, "Cannot write in " + small.string() + " (the disk is full)");
    EXPECT_EQ(ReadBytes(target), "old");
    // One entry: only the old file, the partial temporary having been removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(small), fs::directory_iterator()), 1);
}

TEST_F(CheckedWriter, TargetsThatAreNoFileAreRefused) {
    // Two links that point at each other, so resolving either fails with ELOOP.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    const WriteResult loop = WriteFileChecked((dir / "loop-a").string(), "x");
    EXPECT_EQ(loop.error, ELOOP);
    EXPECT_EQ(loop.message, (dir / "loop-a").string() + " is a loop of symbolic links");
    // The refused save leaves the looping link itself in place.
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a"));

    fs::create_directory(dir / "folder");
    const WriteResult folder = WriteFileChecked((dir / "folder").string(), "x");
    EXPECT_EQ(folder.message, (dir / "folder").string() + " is not a regular file");
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(CheckedWriter, HardLinksAreToldAndKeepTheOldVersion) {
    ASSERT_TRUE(WriteFileChecked(file.string(), "old"));
    // With one name the result does not set otherNames.
    EXPECT_FALSE(WriteFileChecked(file.string(), "again").otherNames);
    // A second name for the same inode.
    fs::create_hard_link(file, dir / "other-name.csv");
    const WriteResult r = WriteFileChecked(file.string(), "new");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.otherNames);
    EXPECT_EQ(ReadBytes(file), "new");
    // The save puts a new file in place of the first name, so the other name still shows the
    // previous contents, "again".
    EXPECT_EQ(ReadBytes(dir / "other-name.csv"), "again");
    EXPECT_STREQ(kOtherNamesNote, "this file had other names; they keep the old version");
}

TEST_F(CheckedWriter, TheLastThreeVersionsAreKept) {
    for (const char* v : {"v1", "v2", "v3", "v4", "v5"})
        ASSERT_TRUE(WriteFileChecked(file.string(), v, WriteOptions{3}));
    EXPECT_EQ(ReadBytes(file), "v5");
    EXPECT_EQ(ReadBytes(dir / "report.csv.bak"), "v4");
    EXPECT_EQ(ReadBytes(dir / "report.csv.bak2"), "v3");
    EXPECT_EQ(ReadBytes(dir / "report.csv.bak3"), "v2");
    EXPECT_EQ(Others().size(), 3u);
}

TEST_F(CheckedWriter, LongNamesAndTheirTemporaryFilesFit) {
    // Names up to 255 bytes, the usual per-name limit on Linux file systems; they leave no room
    // for an added suffix, so the temporary name must still fit and still be recognised by
    // IsTempNameOf.
    for (size_t length : {size_t{241}, size_t{242}, size_t{255}}) {
        const fs::path longName = dir / std::string(length, 'n');
        ASSERT_TRUE(WriteFileChecked(longName.string(), "a")) << length;
        const WriteResult again = WriteFileChecked(longName.string(), "b", WriteOptions{3});
        ASSERT_TRUE(again) << length << ": " << again.message;
        EXPECT_EQ(ReadBytes(longName), "b");
        const std::string temp = TempNameBeside(dir.string(), longName.filename().string());
        EXPECT_LE(fs::path(temp).filename().string().size(), 255u);
        EXPECT_TRUE(IsTempNameOf(fs::path(temp).filename().string(), longName.filename().string()));
    }
}

TEST_F(CheckedWriter, OwnerKeptOrSetUidDropped) {
    // Giving files to another owner needs root.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files to others";
    ASSERT_TRUE(WriteFileChecked(file.string(), "old"));
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    // Sets the set-uid bit plus rwxr-x---, so the next check shows a save by root keeps owner,
    // group and the whole mode.
    ASSERT_EQ(chmod(file.c_str(), 04750), 0);
    ASSERT_TRUE(WriteFileChecked(file.string(), "by root"));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 04750u);

    // A user who cannot give the file back to its owner does not make a set-uid file of theirs.
    ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(file.c_str(), 04755), 0);
    // The child cannot give the new file back to root, so the file ends up owned by the child's
    // uid and must lose the set-uid bit: 04755 becomes 0755.
    const pid_t pid = fork();
    if (pid == 0) {
        // The gid is dropped first, because once setuid leaves root, setgid would be refused; exit
        // code 3 marks a failed drop.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        _exit(WriteFileChecked(file.string(), "by nobody") ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST_F(CheckedWriter, TemporaryFilesOfARunningSaveStay) {
    const std::string name = file.filename().string();
    // The three calls must return distinct names for the test to hold three separate files.
    const std::string live = TempNameBeside(dir.string(), name);
    const std::string stale = TempNameBeside(dir.string(), name);
    const std::string old = TempNameBeside(dir.string(), name);
    for (const std::string& t : {live, stale, old}) ASSERT_EQ(WriteNewFileSynced(t, "part", 0600), 0);
    const int liveFd = open(live.c_str(), O_RDONLY);
    const int oldFd = open(old.c_str(), O_RDONLY);
    // The locks mark live and old as held by a running save; stale has no lock at all.
    ASSERT_EQ(flock(liveFd, LOCK_EX), 0);
    ASSERT_EQ(flock(oldFd, LOCK_EX), 0);
    // Locked, but untouched for two minutes: its writer is gone.
    const timespec times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    // Both access and modification times are set back two minutes.
    ASSERT_EQ(utimensat(AT_FDCWD, old.c_str(), times, 0), 0);
    // A child holds no lock of ours: it sees what another save would see.
    const pid_t pid = fork();
    if (pid == 0) _exit(WriteFileChecked(file.string(), "new") ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The save removes the unlocked temporary and the locked but idle one, and keeps only the
    // locked, recent one.
    EXPECT_TRUE(fs::exists(live));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(old));
    close(liveFd);
    close(oldFd);
}

TEST_F(CheckedWriter, ConcurrentSavesOfOneFileAllSucceed) {
    // Two processes saving one file over and over: every save lands, or says another runs.
    auto saver = [&](char mark) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0; i < 200; ++i) {
                const WriteResult r =
                    WriteFileChecked(file.string(), std::string(4096, mark), WriteOptions{3});
                if (!r && r.message != "another save of this file is running") _exit(1);
            }
            _exit(0);
        }
        return pid;
    };
    const pid_t a = saver('a'), b = saver('b');
    for (pid_t pid : {a, b}) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string last = ReadBytes(file);
    // The final contents belong entirely to one writer, never a mix of both.
    EXPECT_TRUE(last == std::string(4096, 'a') || last == std::string(4096, 'b'));
    // rfind(prefix, 0) == 0 tests that a name starts with the backup prefix; any other leftover is
    // reported by name.
    for (const std::string& n : Others()) EXPECT_TRUE(n.rfind("report.csv.bak", 0) == 0) << "left: " << n;
}

TEST(PrintableText, ControlCharactersAreShownAsCodes) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"Sample Fund", "Sample Fund"},
        {"Caf\u00e9 \u20ac", "Caf\u00e9 \u20ac"},
        {"bell\a", "bell\\x07"},
        {"\x1b[2Jcleared", "\\x1B[2Jcleared"},
        {"tab\tline\r\n", "tab\\x09line\\x0D\\x0A"},
        {"del\x7f", "del\\x7F"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\x9B31m"},
        {"bad \xff utf8 \xc3", "bad \\xFF utf8 \\xC3"},
        {std::string("nul\0x", 5), "nul\\x00x"},
    };
    // Valid UTF-8 passes through; control bytes, DEL, a C1 character and invalid bytes become \x
    // codes in upper-case hex. The two-byte C1 character is shown as its code point, while stray
    // invalid bytes are shown one by one.
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace qv
