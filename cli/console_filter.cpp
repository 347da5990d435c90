/*
 * Diverts everything written to a source stream (std::cout at the call sites named in the header)
 * into a line buffer. Each finished line is then either passed on, restyled, to the target
 * stream's buffer or dropped. The constructor installs the filter as the source's streambuf and
 * keeps the old one. The destructor writes any unfinished line and puts the old buffer back, so
 * the filter must outlive the writes it is meant to catch. Because no put area is ever set, each
 * character reaches overflow singly. emitLine applies isProblemLine and restyledLine to the whole
 * line, newline included.
 */
#include "cli/console_filter.h"

#include <utility>

namespace {

// compare clamps the count to the text's length, so a text shorter than head compares unequal.
bool startsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

// "RdfCpp::ConnectorLocal::_save * " and the like: names of the library's operations, meaningless to users.
std::string withoutOperationName(const std::string& message) {
    // Text up to " * " is dropped only when every character before it is an identifier character,
    // ':' , '_' or '~'. "RdfCpp::ConnectorLocal::_save * cannot open" becomes "cannot open". "file
    // a.owl * x" is kept whole because of its space and '.'.
    const std::string::size_type star = message.find(" * ");
    if (star == std::string::npos) return message;
    for (std::string::size_type i = 0; i < star; ++i) {
        const char c = message[i];
        if (!(c == ':' || c == '_' || c == '~' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              (c >= '0' && c <= '9')))
            return message;
    }
    return message.substr(star + 3);
}

}  // namespace

bool isProblemLine(const std::string& line) {
    if (line.compare(0, 12, "- N.Errors: ") == 0) return false;  // the report's count, printed every run
    // Markers are searched for anywhere in the line, with their case as listed. Any line
    // containing, say, "error" is a problem line, while "Warning" in mixed case is not.
    for (const char* marker : {"ERROR", "Error", "error", "Exception", "WARNING"}) {
        if (line.find(marker) != std::string::npos) return true;
    }
    return false;
}

std::string restyledLine(const std::string& line, const std::string& command) {
    const std::string prefix = "sartell " + command + ": ";
    // The tags are tried in order. "ERROR: bad" with command "ontology" becomes "sartell ontology:
    // bad".
    for (const char* tag : {"ERROR: ", "Exception: "})
        if (startsWith(line, tag)) return prefix + withoutOperationName(line.substr(std::string(tag).size()));
    // 9 is the length of "WARNING: ", so only the message after the tag is kept, and "warning: "
    // is put back after the prefix.
    if (startsWith(line, "WARNING: ")) return prefix + "warning: " + withoutOperationName(line.substr(9));
    return line;
}

// The members are initialised in declaration order. The target's buffer is taken before the source
// is redirected, and rdbuf(this) returns the source's previous buffer, which is kept for the
// destructor.
ConsoleFilter::ConsoleFilter(std::ostream& source, std::ostream& target, bool everything, std::string command)
    : source_(source),
      target_(target.rdbuf()),
      saved_(source.rdbuf(this)),
      everything_(everything),
      command_(std::move(command)) {}

ConsoleFilter::~ConsoleFilter() {
    // A final line without a newline would otherwise never pass through emitLine.
    if (!line_.empty()) emitLine();
    source_.rdbuf(saved_);
    target_->pubsync();
}

int ConsoleFilter::overflow(int c) {
    // An end-of-file call carries no character. not_eof answers it as a success without touching
    // the line.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    line_ += static_cast<char>(c);
    if (c == '\n') emitLine();
    return c;
}

// Straight to the target's buffer: standard error is tied to std::cout, so flushing it as a stream would
// flush this buffer again.
int ConsoleFilter::sync() { return target_->pubsync(); }

void ConsoleFilter::emitLine() {
    // With everything set, every line passes, but problem lines are still restyled. The line keeps
    // its '\n', so it is written with its own line end.
    if (everything_ || isProblemLine(line_)) {
        const std::string shown = restyledLine(line_, command_);
        target_->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
    }
    line_.clear();
}
