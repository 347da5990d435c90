/*
 * Checks whether a text is an absolute IRI that can be written, returning an empty string when it
 * is and a short reason when it is not. The scheme is checked first, then every character, then
 * the count of '#', so the first failing rule gives the reason.
 */
#include "rdf/term/iri_syntax.h"

#include <algorithm>
#include <cstring>

namespace RdfCpp {
namespace {

bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string iriFault(const std::string& text) {
    if (text.empty()) return "it is empty";
    const std::string::size_type colon = text.find(':');
    // A scheme needs at least one character before the first ':' and must start with a letter:
    // "https:x" passes, while ":x", "1a:x" and "x" fail.
    bool scheme = colon != std::string::npos && colon > 0 && isAlpha(text[0]);
    for (std::string::size_type i = 1; scheme && i < colon; ++i) {
        const char c = text[i];
        scheme = isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
    }
    if (!scheme) return "it does not start with a scheme such as https:";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // This check runs before the strchr test, so a NUL byte is reported here and strchr never
        // gets 0, which would match the set's own terminator.
        if (byte < 0x20 || byte == 0x7f) return "it holds a control character";
        if (c == ' ') return "it holds a blank";
        if (std::strchr("<>\"{}|\\^`", c)) return std::string("it holds the character ") + c;
    }
    if (std::count(text.begin(), text.end(), '#') > 1) return "it holds more than one #";
    return std::string();
}

}  // namespace RdfCpp
