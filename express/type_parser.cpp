/*
 * Reads one TYPE declaration, choosing by its fourth token between an enumeration, a select and a
 * defined type. Each reader takes the items or the underlying type from the declaration statement.
 * It then consumes the following statements up to END_TYPE;, which leaves the text after the
 * declaration. Only defined types use those statements, passing their WHERE rules to the rule
 * parser.
 */
#include "express/type_parser.h"

#include "express/rule_parser.h"
#include "express/text_ops.h"
#include "express/token_cursor.h"
#include "express/type_reference.h"

namespace {

std::string cleanItem(const std::string& token) { return erasedAll(token, {",", "(", ")", ";"}); }

// Reads statements up to END_TYPE; or the end of input, handing each to read (when given).
template <typename Reader>
void readTypeBody(SchemaText& text, Reader read) {
    std::vector<std::string> statement;
    std::string comment;
    while (!text.atEnd()) {
        if (!readStatement(text, statement, comment)) continue;
        // END_TYPE; ends the body only as a whole token at the start of a statement.
        if (statement.front() == "END_TYPE;") break;
        read(statement);
    }
}

void readEnumeration(ExpressSchema& schema, SchemaText& text, const std::vector<std::string>& declaration) {
    ExpressEnumeration& enumeration = schema.addEnumeration(declaration[1]);
    enumeration.line = text.statementLine;
    // Items start after TYPE name = ENUMERATION OF. The tokens (A and B); are cleaned to A and B.
    // The schema-wide count rises once per listing, so an item named in three enumerations counts
    // 3.
    for (std::size_t i = 5; i < declaration.size(); ++i) {
        std::string item = cleanItem(declaration[i]);
        if (item.empty()) continue;
        enumeration.items.insert(item);
        ++schema.enumerationItemCount[item];
    }
    readTypeBody(text, [](const std::vector<std::string>&) {});
}

void readSelect(ExpressSchema& schema, SchemaText& text, const std::vector<std::string>& declaration) {
    ExpressSelect& select = schema.addSelect(declaration[1]);
    select.line = text.statementLine;
    // Select items start one token earlier, since SELECT has no OF.
    for (std::size_t i = 4; i < declaration.size(); ++i) {
        std::string item = cleanItem(declaration[i]);
        if (!item.empty()) select.items.insert(item);
    }
    readTypeBody(text, [](const std::vector<std::string>&) {});
}

void readAggregation(TokenCursor& tokens, ExpressDefinedType& type) {
    const std::string& keyword = tokens.front();
    type.isList = keyword == "LIST";
    type.isSet = keyword == "SET";
    type.isArray = keyword == "ARRAY";
    // Without bounds (LIST OF X) only the keyword and OF go, as for attributes, so X stays the type.
    if (tokens[1].find('[') == std::string::npos) {
        tokens.drop(2);
        return;
    }
    // For LIST [1:?] OF REAL the bounds are 1 and ?, so aggMin is 1 and aggMax stays empty.
    // Dropping three tokens then leaves REAL as the underlying type.
    std::vector<std::string> parts = aggregationBounds(tokens[1]);
    if (parts.size() == 2) {
        type.aggMin = parts[0];
        if (parts[1] != "?") type.aggMax = parts[1];
    }
    tokens.drop(3);
}

void readUnderlyingType(const std::string& token, ExpressDefinedType& type) {
    TypeReference underlying;
    if (!readTypeReference(token, underlying)) return;
    type.underlyingType = underlying.name;
    if (underlying.sized) type.width = leadingInteger(underlying.size);
}

void readDefinedType(ExpressSchema& schema, SchemaText& text, const std::vector<std::string>& declaration) {
    ExpressDefinedType& type = schema.addDefinedType(declaration[1]);
    type.line = text.statementLine;
    TokenCursor tokens(declaration);
    tokens.drop(3);
    const std::string& keyword = tokens.front();
    if (keyword == "LIST" || keyword == "SET" || keyword == "ARRAY") readAggregation(tokens, type);
    if (!tokens.empty()) readUnderlyingType(tokens.front(), type);

    bool whereSection = false;
    readTypeBody(text, [&](const std::vector<std::string>& statement) {
        TokenCursor rule(statement);
        if (rule.front() == "WHERE") {
            whereSection = true;
            rule.drop();
        }
        // Statements before WHERE are ignored. From the WHERE statement on, each statement of at
        // least two tokens is read as a rule, such as WR1 : SELF > 0;.
        if (whereSection && rule.size() >= 2) readTypeRule(rule, type);
    });
}

}  // namespace

void parseTypeDeclaration(ExpressSchema& schema, SchemaText& text, const std::vector<std::string>& declaration) {
    // A declaration of fewer than four tokens records nothing, and its body is not read here.
    if (declaration.size() < 4) return;
    const std::string& kind = declaration[3];
    if (kind == "ENUMERATION") {
        readEnumeration(schema, text, declaration);
    } else if (kind == "SELECT") {
        readSelect(schema, text, declaration);
    } else {
        readDefinedType(schema, text, declaration);
    }
}
