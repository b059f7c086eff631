// "trend stats" shows a file's title without letting its control characters reach the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"

namespace {

TEST(TrendStatsTitle, ControlCharactersAreShownAsCodes) {
    const std::string path = ::testing::TempDir() + "quorvane-title.qrx";
    {
        std::ofstream out(path, std::ios::binary);
        out << "2,0,\"Fund\x1b]0;owned\a\x1b[2J\",10\r\n1,#1997-01-10#,12.25\r\n2,#1997-01-03#,12\r\n";
    }
    for (const bool json : {false, true}) {
        std::vector<std::string> words = {"quorvane", "trend", "stats", path};
        if (json) words.push_back("--json");
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        std::ostringstream out, err;
        ASSERT_EQ(qv::RunCli(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
        const std::string text = out.str();
        EXPECT_EQ(text.find_first_of("\x1b\a"), std::string::npos) << text;
        if (json) {
            EXPECT_NE(text.find("\"name\":\"Fund\\u001b]0;owned\\u0007\\u001b[2J\""), std::string::npos)
                << text;
        } else {
            EXPECT_EQ(text.substr(0, text.find('\n')), "Fund\\x1B]0;owned\\x07\\x1B[2J");
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
