/*
 * Fills an ExchangeHeader from FILE_DESCRIPTION, FILE_NAME and FILE_SCHEMA records. Parameters
 * lists the value index of each of a record's parameters, then reads a parameter either as one
 * string or as a list of strings. Missing values leave their field as it was.
 */
#include "step/exchange_header.h"

namespace Step {
namespace {

using Kind = StepValue::Kind;

class Parameters {
public:
    Parameters(const StepRecord& record, const StepValues& values) : values_(values) {
        // Steps with values.next from record.first up to record.end.
        for (std::uint32_t i = record.first; i < record.end; i = values.next(i)) indexes_.push_back(i);
    }
    std::size_t size() const { return indexes_.size(); }
    bool text(std::size_t n, std::string& out) const {
        const StepValue& value = values_[indexes_[n]];
        // A missing value is accepted and leaves out unchanged; any kind other than a string is
        // malformed.
        if (value.kind == Kind::Missing) return true;
        if (value.kind != Kind::String) return false;
        out = values_.text(value);
        return true;
    }
    bool texts(std::size_t n, std::vector<std::string>& out) const {
        const std::uint32_t list = indexes_[n];
        if (values_[list].kind == Kind::Missing) return true;
        if (values_[list].kind != Kind::List) return false;
        // Items are appended; a non-string item returns false, but items before it stay in out.
        for (std::uint32_t i = values_.firstItem(list); i < values_.endItems(list); i = values_.next(i)) {
            if (values_[i].kind != Kind::String) return false;
            out.emplace_back(values_.text(values_[i]));
        }
        return true;
    }

private:
    const StepValues& values_;
    std::vector<std::uint32_t> indexes_;
};

}  // namespace

bool readHeaderRecord(const StepRecord& record, const StepValues& values, ExchangeHeader& header) {
    const Parameters p(record, values);
    // The parameter count is checked first (2, 7 or 1). Reading stops at the first malformed
    // parameter, with earlier fields already filled; other records return true unread.
    if (record.name == "FILE_DESCRIPTION")
        return p.size() == 2 && p.texts(0, header.descriptions) && p.text(1, header.implementationLevel);
    if (record.name == "FILE_NAME")
        return p.size() == 7 && p.text(0, header.name) && p.text(1, header.timeStamp) && p.texts(2, header.authors) &&
               p.texts(3, header.organizations) && p.text(4, header.preprocessorVersion) &&
               p.text(5, header.originatingSystem) && p.text(6, header.authorization);
    if (record.name == "FILE_SCHEMA") return p.size() == 1 && p.texts(0, header.schemas);
    return true;
}

}  // namespace Step
