/*
 * Decodes the text between an exchange-file string's quotes into UTF-8, appending to the caller's
 * buffer. decodeStepString walks the bytes once. Plain ASCII is copied as it is. A byte at or
 * above 0x80 is copied when it starts a well-formed UTF-8 sequence and is otherwise taken as one
 * Latin-1 code point. Each backslash escape becomes code points that appendUtf8 encodes, checked
 * by the helpers above it. A malformed escape stops decoding with its offset in errorAt and leaves
 * in out whatever was appended before it.
 */
#include "step/string_decoding.h"

#include <cstring>

namespace Step {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// count hex digits at p as one number; -1 when they are not all hex digits.
long readHex(const char* p, const char* end, int count) {
    // The length is checked before any digit is read, so an escape cut off by the end of the
    // string never reads past end: "\X\4" at the end gives -1 here.
    if (end - p < count) return -1;
    long value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = hexDigit(p[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool startsWith(const char* p, const char* end, const char* text) {
    const std::size_t n = std::strlen(text);
    return static_cast<std::size_t>(end - p) >= n && std::memcmp(p, text, n) == 0;
}

// Zero, values above U+10FFFF and the surrogate range D800–DFFF are refused; the -1 that readHex
// returns for bad digits fails here too, because it is not above zero.
bool validCodePoint(long value) { return value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF); }

// Length of a well-formed UTF-8 sequence at p, 0 when there is none.
std::size_t utf8Length(const unsigned char* p, const unsigned char* end) {
    // Lead bytes 0x80–0xC1 (continuation bytes and two-byte forms that could only be overlong) and
    // 0xF5 and above are never leads, so they return 0 at once.
    const unsigned char lead = p[0];
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is not UTF-8, so its lead byte is left to be
    // read as Latin-1.
    if (static_cast<std::size_t>(end - p) < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    // Indexed by length, this gives the smallest code point that needs that many bytes: E0 80 80
    // decodes to 0, below 0x800, so it is refused as overlong, as are ED A0 80 (the surrogate
    // D800) and F4 90 80 80 (above 10FFFF).
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

// Chooses 1 to 4 bytes by range. For example, 0xE9 becomes C3 A9: 0xC0|(0xE9>>6)=0xC3 and
// 0x80|(0xE9&0x3F)=0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool decodeStepString(const char* begin, const char* end, std::string& out, std::size_t& errorAt) {
    const char* p = begin;
    auto fail = [&](const char* at) {
        errorAt = static_cast<std::size_t>(at - begin);
        return false;
    };
    while (p < end) {
        const char c = *p;
        // Both a lone and a doubled quote give one quote; only the doubled form moves on by two.
        if (c == '\'') {
            out.push_back('\'');
            p += (p + 1 < end && p[1] == '\'') ? 2 : 1;
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            const auto* u = reinterpret_cast<const unsigned char*>(p);
            const std::size_t length = utf8Length(u, reinterpret_cast<const unsigned char*>(end));
            if (length) {
                out.append(p, length);
                p += length;
            } else {
                // A byte that starts no valid sequence is taken as a Latin-1 character: a lone
                // 0xE9 becomes U+00E9, written as C3 A9.
                appendUtf8(out, static_cast<unsigned char>(c));
                ++p;
            }
            continue;
        }
        if (c != '\\') {
            out.push_back(c);
            ++p;
            continue;
        }
        const char* escape = p;
        // Two backslashes in the file stand for one.
        if (startsWith(p, end, "\\\\")) {
            out.push_back('\\');
            p += 2;
        } else if (startsWith(p, end, "\\S\\")) {
            if (end - p < 4) return fail(escape);
            // The upper half of the ISO 8859 page; only page A (Latin-1) is mapped.
            appendUtf8(out, static_cast<unsigned char>(p[3]) + 0x80u);
            p += 4;
        } else if (end - p >= 4 && p[1] == 'P' && p[2] >= 'A' && p[2] <= 'I' && p[3] == '\\') {
            p += 4;
        } else if (startsWith(p, end, "\\X\\")) {
            // Exactly two hex digits follow; the step of 5 skips the backslash, X, backslash and
            // both digits. \X\E9 gives U+00E9, while \X\00 fails because zero is not a valid code
            // point.
            const long value = readHex(p + 3, end, 2);
            if (!validCodePoint(value)) return fail(escape);
            appendUtf8(out, static_cast<char32_t>(value));
            p += 5;
        } else if (startsWith(p, end, "\\X2\\") || startsWith(p, end, "\\X4\\")) {
            const int width = p[2] == '2' ? 4 : 8;
            p += 4;
            long high = -1;  // a pending UTF-16 high surrogate
            // If the string ends before \X0\, the next readHex finds too few digits and the escape
            // fails.
            while (!startsWith(p, end, "\\X0\\")) {
                long value = readHex(p, end, width);
                if (value < 0) return fail(escape);
                p += width;
                // A high surrogate waits for the unit after it. A second high surrogate while one
                // is pending goes on to the pairing below and fails there.
                if (width == 4 && value >= 0xD800 && value <= 0xDBFF && high < 0) {
                    high = value;
                    continue;
                }
                if (width == 4 && high >= 0) {
                    if (value < 0xDC00 || value > 0xDFFF) return fail(escape);
                    // For D83D DE00: 0x10000 + (0x3D<<10) + 0x200 = 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    value = 0x10000 + ((high - 0xD800) << 10) + (value - 0xDC00);
                    high = -1;
                }
                if (!validCodePoint(value)) return fail(escape);
                appendUtf8(out, static_cast<char32_t>(value));
            }
            if (high >= 0) return fail(escape);
            p += 4;
        } else {
            // A lone backslash (a Windows path written by a careless exporter) stays as written.
            out.push_back('\\');
            ++p;
        }
    }
    // Empty input succeeds and leaves out unchanged.
    return true;
}

}  // namespace Step
