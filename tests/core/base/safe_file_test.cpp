// The settings file written whole and read with care; files read and written by the safe helpers.
#include "core/base/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <thread>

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

TEST_F(SettingsFile, WrittenWholeOrNotAtAll) {
    AppState s;
    s.CurrencySymbol = "\u20ac";
    s.PrinterFontChoice = 2;
    s.UserName = "Ann";
    ASSERT_EQ(PersonalSettingsPath(), file.string());
    ASSERT_TRUE(SavePersonalSettings(s));
    EXPECT_EQ(ReadBytes(file), "\"\x80\",2,\"Ann\"\r\n");
    fs::permissions(file, fs::perms(0600));

    // A write that fails half-way leaves the file as it was, and nothing beside it.
    s.UserName = "Bob";
    SetWriteLimitHook([](size_t n) { return n / 2; });
    EXPECT_FALSE(SavePersonalSettings(s));
    SetWriteLimitHook(nullptr);
    EXPECT_EQ(ReadBytes(file), "\"\x80\",2,\"Ann\"\r\n");
    EXPECT_EQ(Entries(), 1);

    ASSERT_TRUE(SavePersonalSettings(s));
    EXPECT_EQ(ReadBytes(file), "\"\x80\",2,\"Bob\"\r\n");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    EXPECT_EQ(Entries(), 1);
    AppState read;
    LoadPersonalSettings(read);
    EXPECT_EQ(read.UserName, "Bob");
    EXPECT_EQ(read.CurrencySymbol, "\u20ac");
}

TEST_F(SettingsFile, APipeInItsPlaceDoesNotStopTheStart) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    // In a child, so that a reader that blocks fails the test instead of hanging it.
    const pid_t pid = fork();
    if (pid == 0) {
        AppState s;
        LoadPersonalSettings(s);
        _exit(s.CurrencySymbol == "$" && s.UserName.empty() ? 0 : 1);
    }
    int status = -1;
    for (int waited = 0; waited < 500 && waitpid(pid, &status, WNOHANG) == 0; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
    LoadPersonalSettings(s);
    EXPECT_EQ(s.UserName, "Ann");
    EXPECT_EQ(s.PrinterFontChoice, 1);

    bool tooLarge = false;
    const auto head = ReadRegularFile(file.string(), kMaxSettingsBytes, &tooLarge);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->size(), kMaxSettingsBytes);
    EXPECT_TRUE(tooLarge);
    EXPECT_FALSE(ReadRegularFile(file.string(), kMaxSettingsBytes, &tooLarge, true));
    EXPECT_FALSE(ReadRegularFile(dir.string(), kMaxSettingsBytes)) << "a folder is no file";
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
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace qv
