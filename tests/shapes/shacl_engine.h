#pragma once
// Validation with a real SHACL engine: shacl-engine under node, through scripts/validate-shacl.mjs.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace shapestest {

struct Validation {
    int status = -1;                   // 0 conforms, 1 violations, 2 the files could not be read
    std::vector<std::string> results;  // one line per result
    std::string output;
};

inline bool nodeAvailable() { return std::system("node --version >/dev/null 2>&1") == 0; }

inline Validation validate(const std::string& data, const std::string& shapes) {
    const std::string command =
        "node '" SARTELL_SOURCE_DIR "/scripts/validate-shacl.mjs' '" + data + "' '" + shapes + "' 2>&1";
    Validation validation;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) return validation;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) validation.output.append(buffer, n);
    const int status = pclose(pipe.release());
    validation.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(validation.output);
    for (std::string line; std::getline(lines, line);) validation.results.push_back(line);
    // The last line sums up: "conforms" or "N violations".
    if (!validation.results.empty()) validation.results.pop_back();
    return validation;
}

}  // namespace shapestest

#define SKIP_WITHOUT_NODE()                                                             \
    do {                                                                                \
        if (!shapestest::nodeAvailable()) GTEST_SKIP() << "node is not installed here"; \
    } while (0)
