/*
 * Parses one statement's text with a recursive-descent Cursor into a flat StepValues array. Each
 * value records its kind and its offset in the text, and strings are decoded into a side buffer. A
 * list or typed value stores in extent how many values after it belong to it, so nesting needs no
 * pointers. parseInstance and parseRecord each build a Cursor over the text, and StepValues keeps
 * a pointer to that same text for text() and reference(). The text must therefore stay unchanged
 * and alive while the values are used. Every failure fills ParseError with an offset in the text
 * and a message, then returns false.
 */
#include "step/record_parser.h"

#include "step/string_decoding.h"

namespace Step {

// Gives phrases for messages that name the kind a value turned out to be; Missing and Derived are
// shown as their written tokens.
const char* kindName(StepValue::Kind kind) {
    switch (kind) {
        case StepValue::Kind::Missing:
            return "$";
        case StepValue::Kind::Derived:
            return "*";
        case StepValue::Kind::Integer:
            return "an integer";
        case StepValue::Kind::Real:
            return "a real";
        case StepValue::Kind::String:
            return "a string";
        case StepValue::Kind::Enumeration:
            return "an enumeration";
        case StepValue::Kind::Binary:
            return "a binary";
        case StepValue::Kind::Reference:
            return "a reference";
        case StepValue::Kind::Typed:
            return "a typed value";
        case StepValue::Kind::List:
            return "a list";
    }
    return "a value";
}

namespace {

using Kind = StepValue::Kind;

// Deeper nesting is no real model: refusing it keeps the recursion bounded.
constexpr int maxDepth = 64;

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) { return isUpper(c) || isDigit(c) || c == '_' || (c >= 'a' && c <= 'z'); }

class Cursor {
public:
    Cursor(const std::string& text, ParseError& error) : text_(text), error_(error) {}

    // Newlines count as blanks because comments reach the parser as spaces with their newlines
    // kept.
    void skipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    // Returns '\0' at the end, which matches no token character, so callers can test for a
    // character without a bounds check.
    char peek() {
        skipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    bool expect(char c, const char* what) {
        if (peek() != c) return fail(std::string("expected ") + what);
        ++pos_;
        return true;
    }
    bool fail(const std::string& message) {
        error_.offset = pos_;
        if (pos_ >= text_.size())
            error_.message = message + " before the end of the statement";
        else
            error_.message = message + " at '" + text_[pos_] + "'";
        return false;
    }
    // Used for errors that belong where a token began rather than where reading stopped, such as
    // an unterminated string reported at its opening quote.
    bool failAt(std::size_t at, const std::string& message) {
        error_.offset = at;
        error_.message = message;
        return false;
    }

    // A keyword: a letter then letters, digits, '_'; '!' for user-defined ones.
    bool name(std::string_view& out) {
        skipBlanks();
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '!') ++pos_;
        if (pos_ >= text_.size() || !(isUpper(text_[pos_]) || (text_[pos_] >= 'a' && text_[pos_] <= 'z')))
            return fail("expected an entity name");
        while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
        out = std::string_view(text_).substr(start, pos_ - start);
        return true;
    }

    // The test before each step guarantees that value * 10 + digit fits in 64 bits, so a number
    // that is too large is refused rather than wrapped.
    bool number(std::uint64_t& out) {
        if (!expect('#', "'#'")) return false;
        if (pos_ >= text_.size() || !isDigit(text_[pos_])) return fail("expected an instance number");
        std::uint64_t value = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            const unsigned digit = static_cast<unsigned>(text_[pos_] - '0');
            if (value > (UINT64_MAX - digit) / 10) return fail("instance number too large");
            value = value * 10 + digit;
            ++pos_;
        }
        out = value;
        return true;
    }

    // '(' values ')' into consecutive values; count (optional) receives how many there are.
    bool parameters(int depth, std::uint32_t* count) {
        // Empty parentheses are allowed and give a count of zero; a trailing comma, as in (1,),
        // fails at ')' with "expected a value".
        if (!expect('(', "'('")) return false;
        std::uint32_t n = 0;
        if (peek() == ')') {
            ++pos_;
            if (count) *count = 0;
            return true;
        }
        for (;;) {
            if (!value(depth)) return false;
            ++n;
            const char c = peek();
            if (c == ',') {
                ++pos_;
                continue;
            }
            if (c == ')') {
                ++pos_;
                if (count) *count = n;
                return true;
            }
            return fail("expected ',' or ')'");
        }
    }

    // Every value added while reading the parentheses is a descendant of the one at index, so
    // extent counts them. For (1,(2,3)), the outer list at index 1 gets extent 4 and the inner
    // list at index 3 gets 2.
    bool aggregate(std::uint32_t index, int depth) {
        if (!parameters(depth + 1, nullptr)) return false;
        values_->at(index).extent = values_->size() - index - 1;
        return true;
    }

    // The first character decides the kind. Depth grows by one per aggregate level, so nesting
    // beyond 64 levels fails instead of recursing further.
    bool value(int depth) {
        if (depth > maxDepth) return fail("values nested too deeply");
        const char c = peek();
        switch (c) {
            case '$':
                values_->add(Kind::Missing, pos_++);
                return true;
            case '*':
                values_->add(Kind::Derived, pos_++);
                return true;
            case '#': {
                const std::uint32_t index = values_->add(Kind::Reference, pos_);
                std::uint64_t number = 0;
                if (!this->number(number)) return false;
                // The length is the count of digits after '#', which text() and reference() read
                // back.
                values_->at(index).length = static_cast<std::uint32_t>(pos_ - values_->at(index).offset - 1);
                return true;
            }
            case '\'':
                return string(values_->add(Kind::String, pos_));
            case '.':
                return enumeration(values_->add(Kind::Enumeration, pos_));
            case '"':
                return binary(values_->add(Kind::Binary, pos_));
            case '(':
                return aggregate(values_->add(Kind::List, pos_), depth);
            default:
                break;
        }
        // A sign or digit starts a number: it is added as an integer, and numeric() turns it into
        // a real if a point follows.
        if (c == '+' || c == '-' || isDigit(c)) return numeric(values_->add(Kind::Integer, pos_));
        if (isUpper(c) || c == '!' || (c >= 'a' && c <= 'z')) {
            // A typed value such as NAME(3.0) keeps the length of its name and, like a list, the
            // extent of its parameters.
            const std::uint32_t index = values_->add(Kind::Typed, pos_);
            std::string_view typeName;
            if (!name(typeName)) return false;
            values_->at(index).length = static_cast<std::uint32_t>(typeName.size());
            return aggregate(index, depth);
        }
        return fail("expected a value");
    }

    bool string(std::uint32_t index) {
        // Finds the closing quote first, stepping over doubled quotes, then decodes the raw text
        // between the quotes in one call. For 'it''s', the scan stops at the last quote.
        const std::size_t start = ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) return failAt(start - 1, "unterminated string");
            if (text_[pos_] == '\'') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    pos_ += 2;
                    continue;
                }
                break;
            }
            ++pos_;
        }
        // All decoded strings of a statement share one buffer. Here extent is reused as the start
        // in that buffer and length as the decoded size, which text() relies on.
        std::string& decoded = values_->decoded();
        const std::size_t from = decoded.size();
        std::size_t errorAt = 0;
        if (!decodeStepString(text_.data() + start, text_.data() + pos_, decoded, errorAt))
            return failAt(start + errorAt, "malformed string escape");
        StepValue& v = values_->at(index);
        v.extent = static_cast<std::uint32_t>(from);
        v.length = static_cast<std::uint32_t>(decoded.size() - from);
        ++pos_;
        return true;
    }

    bool enumeration(std::uint32_t index) {
        // Accepts letters, digits and '_' between two points, at least one of them. For example,
        // .T. gives length 1 and text() returns T.
        const std::size_t start = ++pos_;
        while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
        if (pos_ == start || pos_ >= text_.size() || text_[pos_] != '.')
            return failAt(start - 1, "malformed enumeration value");
        values_->at(index).length = static_cast<std::uint32_t>(pos_ - start);
        ++pos_;
        return true;
    }

    bool binary(std::uint32_t index) {
        // Accepts only uppercase hex digits, at least one, and the first of them must be 0 to 3.
        const std::size_t start = ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            const char h = text_[pos_];
            if (!(isDigit(h) || (h >= 'A' && h <= 'F'))) return failAt(pos_, "malformed binary value");
            ++pos_;
        }
        if (pos_ >= text_.size() || pos_ == start || text_[start] > '3')
            return failAt(start - 1, "malformed binary value");
        values_->at(index).length = static_cast<std::uint32_t>(pos_ - start);
        ++pos_;
        return true;
    }

    // [+-]digits[.digits*][E[+-]digits], kept as written.
    bool numeric(std::uint32_t index) {
        const std::size_t start = pos_;
        if (text_[pos_] == '+' || text_[pos_] == '-') ++pos_;
        const std::size_t digits = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
        if (pos_ == digits) return failAt(start, "malformed number");
        Kind kind = Kind::Integer;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            kind = Kind::Real;
            ++pos_;
            while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == 'E' || text_[pos_] == 'e')) {
                ++pos_;
                if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
                const std::size_t exponent = pos_;
                while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
                if (pos_ == exponent) return failAt(start, "malformed real");
            }
        }
        if (pos_ < text_.size() && (isNameChar(text_[pos_]) || text_[pos_] == '.'))
            return failAt(start, "malformed number");
        StepValue& v = values_->at(index);
        v.kind = kind;
        v.length = static_cast<std::uint32_t>(pos_ - start);
        return true;
    }

    // first and end bracket this record's values in the shared array, while count holds only its
    // direct parameters.
    bool record(StepRecord& r) {
        skipBlanks();
        r.offset = pos_;
        if (!name(r.name)) return false;
        r.first = values_->size();
        if (!parameters(0, &r.count)) return false;
        r.end = values_->size();
        return true;
    }

    // Each part is a full NAME(...) record sharing the instance's value array; #5=() with no parts
    // is refused.
    bool complexParts(StepInstance& instance) {
        ++pos_;  // '('
        instance.isComplex = true;
        while (peek() != ')') {
            if (pos_ >= text_.size()) return fail("expected ')'");
            instance.parts.emplace_back();
            if (!record(instance.parts.back())) return false;
        }
        ++pos_;
        if (instance.parts.empty()) return failAt(pos_ - 1, "complex instance without parts");
        return true;
    }

    // Values are reset before anything is read. The scanner drops the ';', so the instance must
    // run to the end of the text.
    bool instance(StepInstance& instance) {
        instance.parts.clear();
        instance.isComplex = false;
        values_ = &instance.values;
        values_->reset(text_);
        if (!number(instance.number)) return false;
        if (!expect('=', "'='")) return false;
        if (peek() == '(') {
            if (!complexParts(instance)) return false;
        } else {
            instance.parts.emplace_back();
            if (!record(instance.parts.back())) return false;
        }
        return atEnd() || fail("expected ';'");
    }

    bool headerRecord(StepRecord& r, StepValues& values) {
        values_ = &values;
        values_->reset(text_);
        return record(r) && (atEnd() || fail("expected ';'"));
    }

private:
    const std::string& text_;
    ParseError& error_;
    std::size_t pos_ = 0;
    StepValues* values_ = nullptr;
};

}  // namespace

// Keeps a pointer to the text, not a copy. The array is emptied and asked to release its block
// before the larger reserve, so the old block need not be held alongside the new one.
void StepValues::reset(const std::string& statementText) {
    text_ = &statementText;
    // Every value takes at least two bytes of text: reserving that much up front costs address space only, and
    // spares a huge statement the copy a growing vector makes, which would double its peak.
    if (values_.capacity() < statementText.size() / 2 + 2) {
        values_.clear();
        values_.shrink_to_fit();
        values_.reserve(statementText.size() / 2 + 2);
    }
    values_.resize(1);  // index 0 stays unused
    decoded_.clear();
}

// Returns an index rather than a reference, since a later add may move the elements.
std::uint32_t StepValues::add(StepValue::Kind kind, std::size_t offset) {
    values_.emplace_back();
    StepValue& v = values_.back();
    v.kind = kind;
    v.offset = static_cast<std::uint32_t>(offset);
    return static_cast<std::uint32_t>(values_.size() - 1);
}

// Counts the steps next() takes from firstItem to endItems of the aggregate at index.
std::uint32_t StepValues::itemCount(std::uint32_t index) const {
    std::uint32_t count = 0;
    for (std::uint32_t i = firstItem(index), end = endItems(index); i < end; i = next(i)) ++count;
    return count;
}

// Strings come from the decoded buffer. For enumerations, binaries and references the offset sits
// on the leading '.', '"' or '#', hence the +1. Numbers and typed names are read from their first
// character, and Missing and Derived have no text.
std::string_view StepValues::text(const StepValue& value) const {
    switch (value.kind) {
        case Kind::String:
            return std::string_view(decoded_).substr(value.extent, value.length);
        case Kind::Enumeration:
        case Kind::Binary:
        case Kind::Reference:
            return std::string_view(*text_).substr(value.offset + 1, value.length);
        case Kind::Integer:
        case Kind::Real:
        case Kind::Typed:
            return std::string_view(*text_).substr(value.offset, value.length);
        default:
            return {};
    }
}

// Rebuilds the number from the digits that text() returns for a reference; number() has already
// refused any that would not fit in 64 bits.
std::uint64_t StepValues::reference(const StepValue& value) const {
    std::uint64_t number = 0;
    for (char c : text(value)) number = number * 10 + static_cast<unsigned>(c - '0');
    return number;
}

// Rewrites a real as written in the file: a leading '+' is dropped, a point with no digits after
// it gets a 0, and the exponent letter becomes 'E'. So +1.E5 becomes 1.0E5 and -2.50e-3 becomes
// -2.50E-3, while text without a point is copied as is.
void appendReal(std::string& out, std::string_view written) {
    std::size_t i = 0;
    if (!written.empty() && written[0] == '+') ++i;
    const std::size_t point = written.find('.', i);
    if (point == std::string_view::npos) {
        out.append(written.data() + i, written.size() - i);
        return;
    }
    out.append(written.data() + i, point + 1 - i);
    std::size_t j = point + 1;
    const std::size_t digits = j;
    while (j < written.size() && written[j] >= '0' && written[j] <= '9') ++j;
    if (j == digits)
        out.push_back('0');
    else
        out.append(written.data() + digits, j - digits);
    if (j < written.size()) {
        out.push_back('E');
        out.append(written.data() + j + 1, written.size() - j - 1);
    }
}

bool parseInstance(const std::string& text, StepInstance& instance, ParseError& error) {
    Cursor cursor(text, error);
    return cursor.instance(instance);
}

bool parseRecord(const std::string& text, StepRecord& record, StepValues& values, ParseError& error) {
    Cursor cursor(text, error);
    return cursor.headerRecord(record, values);
}

// Accepts only a single word of name characters and '-', so END-ISO-10303-21 passes and DATA comes
// back without the blanks around it. Anything with parentheses, quotes or inner blanks gives an
// empty string.
std::string statementKeyword(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\n')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\n')) --end;
    for (std::size_t i = begin; i < end; ++i)
        if (!(isNameChar(text[i]) || text[i] == '-')) return {};
    return text.substr(begin, end - begin);
}

}  // namespace Step
