/*
 * Keeps a descriptor on the file, or on an unnamed temporary copy of its unpacked content when the
 * file begins with gzip's two-byte signature. Statements are re-cut from it through a 64 KiB
 * window filled with pread. Offsets are those the scanner counted in the unpacked stream, which is
 * why a compressed file must be unpacked before any offset can be read. statementAt applies the
 * scanner's cutting rules, one character per byte, so positionOf works on its text.
 */
#include "step/statement_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Step {
namespace {

// Statements a converter reads one after another often lie close together: one read serves many.
constexpr std::size_t windowBytes = std::size_t(1) << 16;

}  // namespace

StatementReader::~StatementReader() {
    if (fd_ >= 0) ::close(fd_);
}

// Reopening closes the previous file and empties the window, so none of the old bytes are served
// again.
bool StatementReader::open(const std::string& path) {
    if (fd_ >= 0) ::close(fd_);
    windowSize_ = 0;
    error_.clear();
    fd_ = ::open(path.c_str(), O_RDONLY);
    if (fd_ < 0) {
        error_ = std::string("cannot read the file: ") + std::strerror(errno);
        return false;
    }
    unsigned char magic[2] = {0, 0};
    // A file too short to hold the signature is read as plain text. When unpacking fails,
    // whichever descriptor is then held is closed.
    if (::pread(fd_, magic, sizeof magic, 0) == 2 && magic[0] == 0x1F && magic[1] == 0x8B && !unpack(path)) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

bool StatementReader::unpack(const std::string& path) {
    ::close(fd_);
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && *folder ? folder : "/tmp") + "/sartell-unpacked-XXXXXX";
    fd_ = ::mkstemp(&name[0]);
    if (fd_ < 0) {
        error_ = "cannot unpack the gzip data into a temporary file: " + std::string(std::strerror(errno));
        return false;
    }
    // Unnamed from the start, so no run, however it ends, leaves it behind.
    ::unlink(name.c_str());
    gzFile packed = gzopen(path.c_str(), "rb");
    if (!packed) {
        error_ = std::string("cannot read the file: ") + std::strerror(errno);
        return false;
    }
    std::vector<char> buffer(std::size_t(1) << 17);
    int got = 0;
    // write may store fewer bytes than asked or be interrupted, so each block is written in a loop
    // until all of it is out.
    while ((got = gzread(packed, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
        for (std::size_t written = 0; written < static_cast<std::size_t>(got);) {
            const ssize_t put = ::write(fd_, buffer.data() + written, static_cast<std::size_t>(got) - written);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                error_ = "cannot unpack the gzip data into a temporary file: " + std::string(std::strerror(errno));
                gzclose(packed);
                return false;
            }
            written += static_cast<std::size_t>(put);
        }
    }
    // The first pass has read the same data and reported its faults; what could be unpacked is kept.
    gzclose(packed);
    return true;
}

int StatementReader::byteAt(std::uint64_t offset) {
    // On a miss the window is reloaded starting at the requested offset, so reading forward costs
    // one pread per 64 KiB. A short read near the end just makes a smaller window.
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
                // byteAt(i + 1) is -1 at the end of the file, so a final '/' is kept as text.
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
