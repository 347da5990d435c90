#pragma once
// Reads any statement of an exchange file again by the offset the first pass found it at, through a window of
// the file: a converter that follows references jumps about the file, and a mapping of it would count every
// page it touched against the process, so a large model would cost its whole size in memory. A gzip-compressed
// file cannot be read at an offset: it is unpacked once into an unnamed temporary file, gone when the reader is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "step/statement_scanner.h"

namespace Step {

class StatementReader {
public:
    StatementReader() = default;
    ~StatementReader();
    StatementReader(const StatementReader&) = delete;
    StatementReader& operator=(const StatementReader&) = delete;

    // False when the file cannot be opened or unpacked; error() tells why.
    bool open(const std::string& path);
    const std::string& error() const { return error_; }
    // The statement that starts at offset, as StatementScanner cuts it (comments blanked, no ';'); line and
    // column are where the scanner found it, kept for messages. False when offset is past the end or the file
    // cannot be read; statement.complete is false when the file ends inside it.
    bool statementAt(std::uint64_t offset, std::uint64_t line, std::uint32_t column, Statement& statement);

private:
    // The byte at offset, reading the window that holds it; -1 past the end or on a read error.
    int byteAt(std::uint64_t offset);
    bool unpack(const std::string& path);
    int fd_ = -1;
    std::string error_;
    std::vector<char> window_;
    std::uint64_t windowStart_ = 0;
    std::size_t windowSize_ = 0;
};

}  // namespace Step
