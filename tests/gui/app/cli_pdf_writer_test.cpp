/*
 * Runs the command line's report command after InstallCliPdfWriter and checks the file named by
 * --pdf. A growth report must exit 0, print nothing to standard output and start with the %PDF
 * signature. When pdftotext can be run, the file's text must also hold the report's title and a
 * dollar figure. A capital report aimed below a plain file must exit 1, say on the error stream
 * that it could not be printed, and leave no file.
 */
#include "gui/app/cli_pdf_writer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"

namespace {

// Passes the words as argv, the first being the program name; words is taken by value so data()
// gives writable pointers that live through the call.
int Cli(std::vector<std::string> words, std::string& err) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    std::ostringstream out, errs;
    const int code = qv::RunCli(static_cast<int>(argv.size()), argv.data(), out, errs);
    err = errs.str();
    EXPECT_EQ(out.str(), "");
    return code;
}

std::string PdfText(const std::string& path) {
    std::string text;
    // The -layout text comes back through the pipe; if popen fails the text stays empty and the
    // finds below fail.
    if (FILE* p = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
        pclose(p);
    }
    return text;
}

TEST(CliPdf, ReportGoesToThePdfFile) {
    qv::InstallCliPdfWriter();
    QTemporaryDir dir;
    const std::string path = dir.filePath("growth.pdf").toStdString();
    std::string err;
    EXPECT_EQ(Cli({"quorvane", "report", "growth", "--lump", "1000", "--annual", "100", "--rate", "10",
                   "--years", "3", "--inflation", "3", "--increase", "5", "--pdf", path},
                  err),
              0)
        << err;
    std::ifstream in(path, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = PdfText(path);
    EXPECT_NE(text.find("Investment Growth Calculation"), std::string::npos) << text;
    EXPECT_NE(text.find("$1,573.42"), std::string::npos) << text;
}

TEST(CliPdf, AFileThatCannotBeWrittenIsReported) {
    qv::InstallCliPdfWriter();
    QTemporaryDir dir;
    // A folder cannot be made where a plain file stands.
    const std::string blocker = dir.filePath("plain").toStdString();
    std::ofstream(blocker) << "x";
    const std::string path = blocker + "/x.pdf";
    std::string err;
    EXPECT_EQ(Cli({"quorvane", "report", "capital", "--capital", "100", "--rate", "5", "--years", "5",
                   "--pdf", path},
                  err),
              1);
    EXPECT_NE(err.find("The report could not be printed."), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
