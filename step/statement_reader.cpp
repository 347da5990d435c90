#include "step/statement_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Step {
namespace {

// Statements a converter reads one after another often lie close together: one read serves many.
constexpr std::size_t windowBytes = std::size_t(1) << 16;

}  // namespace

StatementReader::~StatementReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool StatementReader::open(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path.c_str(), O_RDONLY);
    windowSize_ = 0;
    return fd_ >= 0;
}

int StatementReader::byteAt(std::uint64_t offset) {
    if (offset < windowStart_ || offset >= windowStart_ + windowSize_) {
        if (fd_ < 0) return -1;
        window_.resize(windowBytes);
        windowStart_ = offset;
        const ssize_t got = ::pread(fd_, window_.data(), windowBytes, static_cast<off_t>(offset));
        windowSize_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        if (windowSize_ == 0) return -1;
    }
    return static_cast<unsigned char>(window_[static_cast<std::size_t>(offset - windowStart_)]);
}

bool StatementReader::statementAt(std::uint64_t offset, std::uint64_t line, std::uint32_t column,
                                  Statement& statement) {
    statement.text.clear();
    statement.complete = false;
    statement.overlong = false;
    statement.offset = offset;
    statement.line = line;
    statement.column = column;
    if (byteAt(offset) < 0) return false;
    enum class State { Outside, String, Comment };
    State state = State::Outside;
    bool starInComment = false;  // "/*/" does not end the comment it opens
    for (std::uint64_t i = offset;; ++i) {
        const int byte = byteAt(i);
        if (byte < 0) break;
        const char c = static_cast<char>(byte);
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
                if (c == '/' && byteAt(i + 1) == '*') {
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
    return true;
}

}  // namespace Step
