// The command line in-process: the input is split at NUL bytes into the words after
// "quorvane". Every run ends with an exit code (0, 1 or 2) and never ends the process.
// Without a PDF writer installed, no verb writes a file.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/cli/cli.h"
#include "fuzz_words.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NoUserInputs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = WordsAtNul(data, size);
    words.insert(words.begin(), "quorvane");
    if (words.size() > 64) return 0;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::ostringstream out, err;
    const int code = qv::RunCli(static_cast<int>(words.size()), argv.data(), out, err);
    if (code < 0 || code > 2) std::abort();
    return 0;
}
