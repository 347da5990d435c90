#pragma once
// The values of an exchange file's parameter lists, parsed into one flat array per statement: a value and then
// its items, depth first. Twelve bytes a value and no allocation per value, so a list of a million points costs
// tens of megabytes, not gigabytes, and a statement of any size parses into reused storage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Step {

struct StepValue {
    enum class Kind : std::uint8_t {
        Missing,
        Derived,
        Integer,
        Real,
        String,
        Enumeration,
        Binary,
        Reference,
        Typed,
        List
    };
    std::uint32_t offset = 0;   // in the statement text, for messages
    std::uint32_t length : 28;  // of the value's text (see StepValues::text); statements stay below 256 MB
    Kind kind : 4;
    // List and Typed: how many values of the array its items take; String: where its decoded text starts.
    std::uint32_t extent = 0;

    StepValue() : length(0), kind(Kind::Missing) {}
    bool isAggregate() const { return kind == Kind::List || kind == Kind::Typed; }
};

// The parsed values of one statement. Value 0 is never used, so an index of 0 means "none".
class StepValues {
public:
    const StepValue& operator[](std::uint32_t index) const { return values_[index]; }
    // The index after the value and its items.
    std::uint32_t next(std::uint32_t index) const {
        const StepValue& v = values_[index];
        return index + 1 + (v.isAggregate() ? v.extent : 0);
    }
    // Items of a List, parameters of a Typed value: [firstItem, endItems), walked with next().
    std::uint32_t firstItem(std::uint32_t index) const { return index + 1; }
    std::uint32_t endItems(std::uint32_t index) const { return next(index); }
    std::uint32_t itemCount(std::uint32_t index) const;

    // Integer and Real: the lexical form as written; String: the decoded UTF-8 text; Enumeration: the name
    // without dots; Binary: the hex digits; Typed: the type keyword; Reference: the digits.
    std::string_view text(const StepValue& value) const;
    std::uint64_t reference(const StepValue& value) const;

    // For the parser.
    void reset(const std::string& statementText);
    std::uint32_t add(StepValue::Kind kind, std::size_t offset);
    StepValue& at(std::uint32_t index) { return values_[index]; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(values_.size()); }
    std::string& decoded() { return decoded_; }

private:
    const std::string* text_ = nullptr;
    std::vector<StepValue> values_;
    std::string decoded_;  // the decoded strings, one after the other
};

// A real as xsd:double writes it: no '+', a digit after the point, 'E' for the exponent.
void appendReal(std::string& out, std::string_view written);

// One entity (or one partial entity of a complex instance): its name and its parameters [first, end).
struct StepRecord {
    std::string_view name;  // into the statement text
    std::uint32_t first = 0;
    std::uint32_t end = 0;
    std::uint32_t count = 0;
    std::size_t offset = 0;
};

// #N=NAME(...) has one part; a complex instance #N=(A(...)B(...)) one per partial entity, in file order.
struct StepInstance {
    std::uint64_t number = 0;
    std::vector<StepRecord> parts;
    bool isComplex = false;
    StepValues values;
};

const char* kindName(StepValue::Kind kind);

}  // namespace Step
