/*
 * Maps an exchange file read-only and re-cuts one statement from a byte offset using the same
 * rules as StatementScanner::next. Strings are copied verbatim, each comment byte becomes a space
 * (newlines are kept), and '\r' becomes a space. The first ';' outside strings and comments ends
 * the statement. The text therefore holds one character per file byte, so positionOf can turn an
 * offset in it into a line and column.
 */
#include "step/mapped_exchange_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Step {

MappedExchangeFile::~MappedExchangeFile() {
    if (data_) munmap(const_cast<char*>(data_), size_);
}

// Empty and non-regular files are refused. The descriptor is closed once the file is mapped,
// because a POSIX mapping stays valid without it.
bool MappedExchangeFile::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat status;
    bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
    if (ok) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ok = mapped != MAP_FAILED;
        if (ok) {
            data_ = static_cast<const char*>(mapped);
            size_ = static_cast<std::size_t>(status.st_size);
        }
    }
    ::close(fd);
    return ok;
}

bool MappedExchangeFile::statementAt(std::uint64_t offset, std::uint64_t line, std::uint32_t column,
                                     Statement& statement) const {
    statement.text.clear();
    statement.complete = false;
    statement.overlong = false;
    statement.offset = offset;
    statement.line = line;
    statement.column = column;
    // No blanks are skipped here: the offset is taken as the statement's first character, as the
    // scanner recorded it.
    if (offset >= size_) return false;
    enum class State { Outside, String, Comment };
    State state = State::Outside;
    bool starInComment = false;  // "/*/" does not end the comment it opens
    for (std::size_t i = static_cast<std::size_t>(offset); i < size_; ++i) {
        const char c = data_[i];
        switch (state) {
            case State::String:
                statement.text.push_back(c);
                if (c == '\'') state = State::Outside;
                break;
            case State::Comment:
                statement.text.push_back(c == '\n' ? '\n' : ' ');
                if (c == '/' && starInComment) state = State::Outside;
                starInComment = c == '*';
                break;
            case State::Outside:
                if (c == ';') {
                    statement.complete = true;
                    return true;
                }
                if (c == '/' && i + 1 < size_ && data_[i + 1] == '*') {
                    state = State::Comment;
                    starInComment = false;
                    statement.text.append("  ");
                    ++i;
                    break;
                }
                if (c == '\'') state = State::String;
                statement.text.push_back(c == '\r' ? ' ' : c);
                break;
        }
    }
    // Reaching the end of the mapping inside a statement still returns true, with complete left
    // false.
    return true;
}

}  // namespace Step
