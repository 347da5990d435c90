/*
 * TypeTable gives each distinct list of entity names an id, in order of first appearance.
 * InstanceIndex maps instance numbers to those ids, keeping small numbers in a vector and large
 * ones in a map.
 */
#include "step/instance_index.h"

namespace Step {

std::uint32_t TypeTable::intern(const std::vector<std::string>& names) {
    key_.clear();
    // Each name ends in NUL, so ["AB"] gives "AB\0" and ["A", "B"] gives "A\0B\0". key_ is reused
    // between calls.
    for (const std::string& name : names) key_.append(name).push_back('\0');
    auto found = ids_.find(key_);
    if (found != ids_.end()) return found->second;
    const auto id = static_cast<std::uint32_t>(types_.size());
    types_.push_back(names);
    ids_.emplace(key_, id);
    return id;
}

bool InstanceIndex::add(std::uint64_t number, std::uint32_t type) {
    // Numbers of real files are nearly dense; a stray huge one must not make the table huge.
    const std::uint64_t denseLimit = 4 * count_ + (1u << 20);
    if (number < dense_.size() || number < denseLimit) {
        if (number >= dense_.size()) {
            std::uint64_t grown = dense_.size() + dense_.size() / 2;
            if (grown < number + 1) grown = number + 1;
            if (grown > denseLimit) grown = denseLimit;
            if (grown < number + 1) grown = number + 1;
            dense_.resize(grown, none);
        }
        // A number stored in sparse_ while beyond the limit can later fall inside a grown dense_,
        // so both are checked.
        if (dense_[number] != none || sparse_.count(number)) return false;
        dense_[number] = type;
    } else if (!sparse_.emplace(number, type).second) {
        return false;
    }
    ++count_;
    if (number > largest_) largest_ = number;
    return true;
}

// none when the number was never added.
std::uint32_t InstanceIndex::typeOf(std::uint64_t number) const {
    if (number < dense_.size() && dense_[number] != none) return dense_[number];
    auto found = sparse_.find(number);
    return found == sparse_.end() ? none : found->second;
}

}  // namespace Step
