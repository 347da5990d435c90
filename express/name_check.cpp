/*
 * Removes declarations whose names cannot become parts of IRIs. Entities are checked by their own
 * name, then their supertypes and subtypes; an entity that stays then has its attributes checked.
 * Enumerations and selects are checked by name and items, and defined types by name and underlying
 * type. Each removal adds a leftOut entry and takes its names off propertyNameCount or
 * enumerationItemCount, so the counts match what remains. The entries are finally ordered by line,
 * and shownName makes any byte printable for these messages.
 */
#include "express/name_check.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// An empty name has no bytes to reject, so it counts as writable; an attribute with no targetType
// or inverseOf passes.
bool isWritable(const std::string& name) {
    for (unsigned char c : name) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_') return false;
    }
    return true;
}

template <typename Names>
const std::string* firstUnwritable(const Names& names) {
    for (const std::string& name : names)
        if (!isWritable(name)) return &name;
    return nullptr;
}

// Names the declaration's own name when that is at fault, else the name it refers to; of names the entity of
// an attribute.
std::string fault(const std::string& kind, const std::string& name, const std::string& of, const std::string& bad,
                  bool ownName) {
    // For example, an attribute Width of IfcWall with target type "X<" gives "the attribute Width
    // of IfcWall names "X<", which is not an EXPRESS identifier; the attribute is left out".
    const std::string where = of.empty() ? std::string() : " of " + shownName(of);
    if (ownName)
        return "the " + kind + " name \"" + shownName(bad) + "\"" + where + " is not an EXPRESS identifier; the " +
               kind + " is left out";
    return "the " + kind + " " + shownName(name) + where + " names \"" + shownName(bad) +
           "\", which is not an EXPRESS identifier; the " + kind + " is left out";
}

void uncount(std::map<std::string, int>& counts, const std::string& name) {
    auto found = counts.find(name);
    // A count that reaches zero removes its key, so the table lists only names still in use.
    if (found != counts.end() && --found->second <= 0) counts.erase(found);
}

void checkAttributes(ExpressSchema& schema, ExpressEntity& entity) {
    std::vector<ExpressAttribute>& attributes = entity.attributes;
    auto kept = std::remove_if(attributes.begin(), attributes.end(), [&](const ExpressAttribute& a) {
        // The name is tried first, then the target type, then the inverse. A bad pointer equal to
        // &a.name marks the attribute's own name as the fault.
        const std::string* bad = !isWritable(a.name)         ? &a.name
                                 : !isWritable(a.targetType) ? &a.targetType
                                 : !isWritable(a.inverseOf)  ? &a.inverseOf
                                                             : nullptr;
        if (!bad) return false;
        schema.leftOut.push_back({a.line, fault("attribute", a.name, entity.name, *bad, bad == &a.name)});
        uncount(schema.propertyNameCount, a.name);
        return true;
    });
    // remove_if keeps the order of the attributes that stay.
    attributes.erase(kept, attributes.end());
}

void checkEntities(ExpressSchema& schema) {
    // erase returns the next entry, so the iterator advances only on the kept path.
    for (auto entry = schema.entities.begin(); entry != schema.entities.end();) {
        ExpressEntity& entity = *entry->second;
        const bool own = !isWritable(entity.name);
        const std::string* bad = own ? &entity.name : firstUnwritable(entity.supertypes);
        if (!bad) bad = firstUnwritable(entity.subtypes);
        if (!bad) {
            checkAttributes(schema, entity);
            ++entry;
            continue;
        }
        schema.leftOut.push_back({entity.line, fault("entity", entity.name, "", *bad, own)});
        // The removed entity's attributes were counted when they were read, so they are uncounted
        // here.
        for (const ExpressAttribute& attribute : entity.attributes) uncount(schema.propertyNameCount, attribute.name);
        entry = schema.entities.erase(entry);
    }
}

// Serves enumerations and selects, which both hold items. forget undoes whatever counting the kind
// of type keeps.
template <typename Record, typename Forget>
void checkTypes(ExpressSchema& schema, std::map<std::string, Record*>& types, Forget forget) {
    for (auto entry = types.begin(); entry != types.end();) {
        const Record& type = *entry->second;
        const bool own = !isWritable(type.name);
        const std::string* bad = own ? &type.name : firstUnwritable(type.items);
        if (!bad) {
            ++entry;
            continue;
        }
        schema.leftOut.push_back({type.line, fault("type", type.name, "", *bad, own)});
        forget(type);
        entry = types.erase(entry);
    }
}

}  // namespace

void leaveOutUnwritableNames(ExpressSchema& schema) {
    checkEntities(schema);
    checkTypes(schema, schema.enumerations, [&schema](const ExpressEnumeration& type) {
        for (const std::string& item : type.items) uncount(schema.enumerationItemCount, item);
    });
    // Selects keep no counts, so nothing is forgotten.
    checkTypes(schema, schema.selects, [](const ExpressSelect&) {});
    for (auto entry = schema.definedTypes.begin(); entry != schema.definedTypes.end();) {
        const ExpressDefinedType& type = *entry->second;
        const bool own = !isWritable(type.name);
        if (own || !isWritable(type.underlyingType)) {
            schema.leftOut.push_back(
                {type.line, fault("type", type.name, "", own ? type.name : type.underlyingType, own)});
            entry = schema.definedTypes.erase(entry);
        } else {
            ++entry;
        }
    }
    // stable_sort keeps entries of the same line in the order they were added. The nesting entries
    // added while reading merge by line with these.
    std::stable_sort(schema.leftOut.begin(), schema.leftOut.end(),
                     [](const LeftOutDeclaration& a, const LeftOutDeclaration& b) { return a.line < b.line; });
}

std::string shownName(const std::string& name) {
    const std::size_t limit = 80;
    std::string shown;
    for (std::size_t i = 0; i < name.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // The backslash is escaped as well, so "\x5C" stands for a real backslash and a literal
        // "\x41" in a name cannot pass for an escape. A NUL byte shows as "\x00".
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            // Five bytes hold the four characters of "\xNN" and the terminating NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    // The limit counts input bytes. The appended bytes are the UTF-8 form of "…", and escapes make
    // the shown text longer than 80 characters.
    if (name.size() > limit) shown += "\xE2\x80\xA6";
    return shown;
}
