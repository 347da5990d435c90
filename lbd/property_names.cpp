/*
 * Builds props: local names. lowerCamelCase drops separator bytes and changes the case of only the
 * first character of each word, so "fire rating" gives fireRating while the other letters keep
 * their case.
 */
#include "lbd/property_names.h"

namespace Lbd {
namespace {

bool isWordCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string lowerCamelCase(const std::string& name) {
    std::string out;
    bool wordStart = true;
    for (char c : name) {
        if (!isWordCharacter(static_cast<unsigned char>(c))) {
            wordStart = true;
            continue;
        }
        if (wordStart) c = out.empty() ? lower(c) : upper(c);
        wordStart = false;
        out.push_back(c);
    }
    return out;
}

std::string attributePropertyName(const std::string& attribute, const std::string& entity) {
    if (attribute == "Tag") return "batid_attribute_simple";
    std::string name = attribute;
    // Only the first character is lowered, so Name with IfcWall gives
    // nameIfcWall_attribute_simple.
    if (!name.empty()) name[0] = lower(name[0]);
    return name + entity + "_attribute_simple";
}

}  // namespace Lbd
