#pragma once
// An exchange file mapped into memory, so a converter can read any statement again by the offset the first
// pass found it at, without holding the model: the system pages the file in and out as it needs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "step/statement_scanner.h"

namespace Step {

class MappedExchangeFile {
public:
    MappedExchangeFile() = default;
    ~MappedExchangeFile();
    MappedExchangeFile(const MappedExchangeFile&) = delete;
    MappedExchangeFile& operator=(const MappedExchangeFile&) = delete;

    // False when the file cannot be opened or mapped.
    bool open(const std::string& path);
    // The statement that starts at offset, as StatementScanner cuts it (comments blanked, no ';'); line and
    // column are where the scanner found it, kept for messages. False when offset is past the end.
    bool statementAt(std::uint64_t offset, std::uint64_t line, std::uint32_t column, Statement& statement) const;

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace Step
