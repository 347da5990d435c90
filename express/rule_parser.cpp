/*
 * Reads the WHERE rules of entities and defined types. Entity rules are kept as text under their
 * label. A defined-type rule is sorted by its text into a set of allowed values, a range on SELF,
 * or a line on standard output naming the type and label.
 */
#include "express/rule_parser.h"

#include <iostream>

#include "express/text_ops.h"

namespace {

void reportNotHandled(const ExpressDefinedType& type, const std::string& label) {
    std::cout << "    NOT handled Rule of: " << type.name << "  -  " << label << std::endl;
}

void readAllowedValues(std::string text, const std::string& label, ExpressDefinedType& type) {
    type.hasInRule = true;
    type.inRule = label;
    // Commas are already gone because the tokenizer counts them as blanks, so SELF IN ['A', 'B'];
    // leaves A B and yields the allowed values A and B.
    text = erasedAll(std::move(text), {"SELF IN ", ";", "[", "]", "'"});
    for (const std::string& value : splitNonEmpty(text, " ")) type.allowedValues.insert(value);
}

void readRange(std::string text, const std::string& label, ExpressDefinedType& type) {
    text = erasedAll(std::move(text), {";", "{", "}"});
    std::vector<std::string> words = splitNonEmpty(text, " ");
    // Three words compare SELF with one bound, so SELF >= 0 gives minValue 0, inclusive. Five
    // words give both bounds, so 0 <= SELF < 100 gives min 0 inclusive and max 100 exclusive.
    if (words.size() == 3) {
        const std::string& comparison = words[1];
        if (comparison == "<" || comparison == "<=") {
            type.rangeRule = label;
            type.maxValue = words[2];
            if (comparison == "<=") type.maxInclusive = true;
        } else if (comparison == ">" || comparison == ">=") {
            type.rangeRule = label;
            type.minValue = words[2];
            if (comparison == ">=") type.minInclusive = true;
        } else {
            reportNotHandled(type, label);
        }
    } else if (words.size() == 5) {
        type.rangeRule = label;
        type.minValue = words[0];
        type.maxValue = words[4];
        if (words[1] == "<=") type.minInclusive = true;
        if (words[3] == "<=") type.maxInclusive = true;
    } else {
        reportNotHandled(type, label);
    }
}

}  // namespace

void readEntityRule(TokenCursor tokens, std::map<std::string, std::string>& rules) {
    if (tokens.front().compare(0, 5, "SELF\\") == 0) return;
    std::string label = tokens.front();
    tokens.drop();
    std::string text = tokens.joinedWithBlanks();
    if (!label.empty() && !text.empty()) rules[label] = std::move(text);
}

void readTypeRule(TokenCursor tokens, ExpressDefinedType& type) {
    std::string label = tokens.front();
    tokens.drop();
    if (tokens.front() == ":") tokens.drop();
    std::string text = tokens.joinedWithBlanks();
    if (label.empty() || text.empty()) return;
    // SELF IN is tested first, so a membership rule never reaches the range reader. An indexed
    // SELF[ or a rule without SELF is only reported.
    if (text.find("SELF IN") != std::string::npos) {
        readAllowedValues(std::move(text), label, type);
    } else if (text.find("SELF[") != std::string::npos || text.find("SELF") == std::string::npos) {
        reportNotHandled(type, label);
    } else {
        readRange(std::move(text), label, type);
    }
}
