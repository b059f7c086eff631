// Command-line words from a fuzzer's input, and a command line that reads nothing of the user's.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/safe_file.h"

inline std::vector<std::string> WordsAtNul(const uint8_t* data, size_t size) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// The settings file of the user running the fuzzer is no input, nor is the terminal: "-" as a
// file reads an empty input.
inline void NoUserInputs() {
    setenv("XDG_CONFIG_HOME", "/nonexistent-quorvane-fuzz", 1);
    qv::SetStandardInputForTests(::open("/dev/null", O_RDONLY | O_CLOEXEC));
}
