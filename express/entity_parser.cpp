#include "express/entity_parser.h"

#include "express/attribute_parser.h"
#include "express/rule_parser.h"
#include "express/text_ops.h"
#include "express/token_cursor.h"

namespace {

enum class Section { Explicit, Inverse, Derive, Unique, Where };

// compare with a position of 0 and a length of 5 is well defined on shorter tokens; they simply do
// not match.
bool startsWithSelf(const std::string& token) { return token.compare(0, 5, "SELF\\") == 0; }

bool switchSection(const std::string& keyword, Section& section) {
    if (keyword == "INVERSE") {
        section = Section::Inverse;
    } else if (keyword == "DERIVE") {
        section = Section::Derive;
    } else if (keyword == "UNIQUE") {
        section = Section::Unique;
    } else if (keyword == "WHERE") {
        section = Section::Where;
    } else {
        return false;
    }
    return true;
}

// Each level of nesting becomes a list class whose name holds every level below it, so the ontology would
// grow with the square of the depth; real schemas nest two or three levels.
const std::size_t maxListNesting = 32;

void readBodyStatement(const std::vector<std::string>& statement, std::size_t line, Section& section,
                       ExpressSchema& schema, ExpressEntity& entity) {
    TokenCursor tokens(statement);
    // A section keyword that shares its statement with the first entry is dropped, and the rest is
    // read in the new section.
    if (switchSection(tokens.front(), section)) tokens.drop();
    // Fewer than two tokens cannot hold a name and a type, so such statements are skipped.
    if (tokens.size() < 2) return;
    if (section == Section::Unique || section == Section::Where) {
        readEntityRule(tokens, section == Section::Unique ? entity.uniqueRules : entity.whereRules);
        return;
    }
    if (section == Section::Derive && startsWithSelf(tokens[0])) {
        // SELF\IfcNamedUnit.Dimensions : ... := ...; the name may carry the colon.
        const std::vector<std::string> path = splitNonEmpty(erasedAll(tokens[0].substr(5), {":"}), ".");
        if (path.size() == 2) entity.derivedAttributes.insert(path[1]);
        return;
    }
    if (section == Section::Derive || startsWithSelf(tokens[0])) return;
    // Accepts "Name : Type" as well as "Name: Type", where the colon sits on the name.
    if (tokens[0].find(':') == std::string::npos && tokens[1].find(':') == std::string::npos) return;
    ExpressAttribute attribute = readAttribute(tokens, section == Section::Inverse);
    attribute.line = line;
    // An attribute nested too deeply is recorded in leftOut and neither added nor counted.
    if (attribute.listBounds.size() > maxListNesting) {
        schema.leftOut.push_back({line, "the attribute " + attribute.name + " of " + entity.name + " nests " +
                                            std::to_string(attribute.listBounds.size()) +
                                            " LIST or ARRAY levels, more than " + std::to_string(maxListNesting) +
                                            "; it is left out"});
        return;
    }
    entity.attributes.push_back(std::move(attribute));
    ++schema.propertyNameCount[entity.attributes.back().name];
}

}  // namespace

void readEntityHeader(const std::vector<std::string>& header, ExpressEntity& entity) {
    // Tokens 0 and 1 are ENTITY and the name, so the clauses start at 2.
    std::size_t position = 2;
    const std::size_t end = header.size();
    while (position < end) {
        const std::string& clause = header[position];
        if (clause == "SUBTYPE") {
            // Each token is stripped of punctuation, so "OF(IfcRoot);" gives "IfcRoot". The loop
            // stops on ABSTRACT or SUPERTYPE without consuming it, so the outer loop resumes on
            // that clause.
            for (++position; position < end; ++position) {
                const std::string& token = header[position];
                if (token == "ABSTRACT" || token == "SUPERTYPE") break;
                std::string name = erasedAll(token, {"OF(", ";", ",", "(", ")"});
                if (!name.empty() && name != "OF") entity.supertypes.push_back(name);
            }
        } else if (clause == "ABSTRACT" || clause == "SUPERTYPE") {
            // Starts on the clause token itself, so an ABSTRACT that opens the clause is seen; it
            // runs until a SUBTYPE clause.
            for (; position < end; ++position) {
                const std::string& token = header[position];
                if (token == "SUBTYPE") break;
                std::string name = erasedAll(token, {";", ",", "(", ")"});
                if (name == "OF" || name == "SUPERTYPE") continue;
                if (name == "ABSTRACT") {
                    entity.isAbstract = true;
                } else if (name == "ONEOF") {
                    entity.isOneOf = true;
                } else if (!name.empty()) {
                    entity.subtypes.push_back(name);
                }
            }
        } else {
            // Not a supertype or subtype clause (an attribute on the header's line): the header ends here.
            break;
        }
    }
}

void parseEntityDeclaration(ExpressSchema& schema, SchemaText& text, const std::vector<std::string>& header) {
    // The ";" is removed, so "ENTITY IfcWall;" gives "IfcWall". A header with no name adds nothing
    // and leaves the body to the caller's loop.
    std::string name = header.size() > 1 ? erasedAll(header[1], {";"}) : std::string();
    if (name.empty()) return;
    ExpressEntity& entity = schema.addEntity(name);
    entity.line = text.statementLine;
    readEntityHeader(header, entity);

    Section section = Section::Explicit;
    std::vector<std::string> statement;
    std::string comment;
    while (!text.atEnd()) {
        // Only the end of the text stops the loop besides END_ENTITY, so an entity with no
        // END_ENTITY takes in the rest of the text.
        if (!readStatement(text, statement, comment)) continue;
        if (statement.front() == "END_ENTITY;") break;
        readBodyStatement(statement, text.statementLine, section, schema, entity);
    }
}
