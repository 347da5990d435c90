/*
 * Reads an exchange file, plain or gzip-compressed, through zlib into a 1 MiB buffer. It cuts the
 * file into statements at each ';' outside strings and comments, tracking the byte offset, line
 * and column where each one begins. Once a statement starts, its text holds one character per
 * source byte: comments become spaces with their newlines kept, and '\r' becomes a space. This
 * lets positionOf map an offset in the text back to a line and column. A read error ends the
 * stream as end of file does and leaves its reason in readError_.
 */
#include "step/statement_scanner.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <string>

namespace Step {

void positionOf(const Statement& statement, std::size_t offset, std::uint64_t& line, std::uint32_t& column) {
    line = statement.line;
    column = statement.column;
    const std::size_t end = offset < statement.text.size() ? offset : statement.text.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (statement.text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

void StatementScanner::FileCloser::operator()(void* file) const {
    if (file) gzclose(static_cast<gzFile>(file));
}

bool StatementScanner::open(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    // gzopen also reads files that are not compressed, so one path serves both kinds; zlib
    // requires gzbuffer to come before the first read.
    file_.reset(gzopen(path.c_str(), "rb"));
    if (!file_) return false;
    gzbuffer(static_cast<gzFile>(file_.get()), 1 << 17);
    readError_.clear();
    size_ = static_cast<std::uint64_t>(status.st_size);
    buffer_.resize(1 << 20);
    position_ = end_ = 0;
    consumed_ = 0;
    line_ = 1;
    column_ = 1;
    fill();
    compressed_ = gzdirect(static_cast<gzFile>(file_.get())) == 0;
    magic_.assign(buffer_.data(), end_ < 4 ? end_ : 4);
    // Editors on Windows start UTF-8 files with a byte-order mark; it is no part of the exchange structure.
    if (magic_.compare(0, 3, "\xEF\xBB\xBF") == 0) position_ = consumed_ = 3;
    return true;
}

// After an error file_ is dropped, so every later fill returns false and next() ends as at end of
// file.
bool StatementScanner::fill() {
    if (!file_) return false;
    position_ = 0;
    end_ = 0;
    const int read = gzread(static_cast<gzFile>(file_.get()), buffer_.data(), static_cast<unsigned>(buffer_.size()));
    int code = Z_OK;
    const char* message = read <= 0 ? gzerror(static_cast<gzFile>(file_.get()), &code) : "";
    if (read < 0 || code == Z_BUF_ERROR) {
        // zlib puts the path before its message; ours is given with every message already.
        const char* reason = std::strrchr(message, ':');
        message = reason ? reason + 2 : message;
        // A cut gzip stream reads as an early end, told apart only by its error code.
        readError_ = code == Z_BUF_ERROR ? std::string("the gzip data is cut off")
                     : gzdirect(static_cast<gzFile>(file_.get())) == 0
                         ? std::string("the gzip data is corrupt: ") + message
                         : std::string("cannot read the file: ") + message;
        file_.reset();
        return false;
    }
    end_ = static_cast<std::size_t>(read);
    return end_ > 0;
}

// For a compressed file this is the position in the packed input, comparable with size_, the size
// on disk; for a plain file it is the bytes handed out.
std::uint64_t StatementScanner::bytesRead() const {
    if (!compressed_ || !file_) return consumed_;
    return static_cast<std::uint64_t>(gzoffset(static_cast<gzFile>(file_.get())));
}

namespace {

// Characters that end a plain run outside strings and comments, and inside strings.
struct RunEnds {
    // A run stops at any character that needs its own handling: ';' ends a statement, a quote
    // switches state, '/' may open a comment, '\n' moves the line and '\r' becomes a space. Inside
    // a string only the closing quote and '\n' matter.
    bool outside[256] = {};
    bool inString[256] = {};
    RunEnds() {
        for (unsigned char c : std::string(";'/\n\r")) outside[c] = true;
        for (unsigned char c : std::string("'\n")) inString[c] = true;
    }
};
const RunEnds runEnds;

}  // namespace

bool StatementScanner::next(Statement& statement) {
    enum class State { Outside, String, Comment };
    statement.text.clear();
    statement.complete = false;
    statement.overlong = false;
    State state = State::Outside;
    bool started = false;
    bool pendingSlash = false;
    bool starInComment = false;
    std::uint64_t slashOffset = 0, slashLine = 1;
    std::uint32_t slashColumn = 1;
    auto startAt = [&](std::uint64_t offset, std::uint64_t line, std::uint32_t column) {
        started = true;
        statement.offset = offset;
        statement.line = line;
        statement.column = column;
    };
    for (;;) {
        // Past the limit the text is dropped and the statement is marked overlong. Unless
        // stopAtLimit_ is set, scanning goes on to its ';' and discards the text each time it
        // passes the limit, so the next call starts at the next statement.
        if (statement.text.size() > limit_) {
            statement.overlong = true;
            statement.text.clear();
            if (stopAtLimit_) return true;
        }
        if (position_ == end_ && !fill()) break;
        // Plain characters are copied a run at a time; only the ones that matter are looked at singly.
        if (started && !pendingSlash && state != State::Comment) {
            const bool* ends = state == State::String ? runEnds.inString : runEnds.outside;
            std::size_t stop = position_;
            while (stop < end_ && !ends[static_cast<unsigned char>(buffer_[stop])]) ++stop;
            if (stop > position_) {
                statement.text.append(buffer_.data() + position_, stop - position_);
                // A run holds no newline, so only the column moves.
                column_ += static_cast<std::uint32_t>(stop - position_);
                consumed_ += stop - position_;
                position_ = stop;
                // The buffer ran out mid-run, so it is refilled before any single character is
                // looked at.
                if (position_ == end_) continue;
            }
        }
        const char c = buffer_[position_++];
        const std::uint64_t offset = consumed_++;
        const std::uint64_t line = line_;
        const std::uint32_t column = column_;
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        if (state == State::String) {
            statement.text.push_back(c);
            if (c == '\'') state = State::Outside;
            continue;
        }
        if (state == State::Comment) {
            if (started) statement.text.push_back(c == '\n' ? '\n' : ' ');
            if (c == '/' && starInComment) state = State::Outside;
            starInComment = c == '*';
            continue;
        }
        // A '/' is decided only by the character after it: '*' opens a comment, and anything else
        // makes the slash part of the text. A statement that starts with the slash takes the
        // slash's saved position.
        if (pendingSlash) {
            pendingSlash = false;
            if (c == '*') {
                state = State::Comment;
                starInComment = false;
                if (started) statement.text.append("  ");
                continue;
            }
            if (!started) startAt(slashOffset, slashLine, slashColumn);
            statement.text.push_back('/');
        }
        if (c == '/') {
            pendingSlash = true;
            slashOffset = offset;
            slashLine = line;
            slashColumn = column;
            continue;
        }
        if (!started) {
            // Blanks and comments before a statement are skipped, so its offset is its first other
            // character.
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            startAt(offset, line, column);
        }
        if (c == ';') {
            statement.complete = true;
            return true;
        }
        if (c == '\'') state = State::String;
        statement.text.push_back(c == '\r' ? ' ' : c);
    }
    // A '/' held at the end of the file is still text. The result is false only when nothing but
    // blanks and comments remained; a statement cut off by the end returns true with complete
    // false.
    if (pendingSlash) {
        if (!started) startAt(slashOffset, slashLine, slashColumn);
        statement.text.push_back('/');
    }
    return started;
}

}  // namespace Step
