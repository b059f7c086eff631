// Batch input lines, JSON Lines and CSV: every line gives a result line or an error with its
// number, and the run ends with a status of 0, 1 or 2; a scenario never starts another batch.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/cli/cli_verbs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The settings file of the user running the fuzzer is no input.
    setenv("XDG_CONFIG_HOME", "/nonexistent-quorvane-fuzz", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the calculator and the output form.
    static const char* const kNames[] = {"growth", "deposit", "compound", "income", "401k", "capital"};
    const std::string name = kNames[data[0] % 6];
    qv::cli::BatchOptions options;
    options.csv = (data[0] & 0x80) != 0;
    options.threads = (data[0] & 0x40) ? 2 : 1;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::ostringstream out, err;
    int status = 0;
    try {
        status = qv::cli::RunBatchLines(name, in, options, out, err);
    } catch (const std::exception&) {
        // A bad header or option is a usage error, reported by the caller.
        return 0;
    }
    if (status < 0 || status > 2) std::abort();
    return 0;
}
