/*
 * Reads an EXPRESS schema file. readExpressSchema checks the path, loads the text and runs
 * parseSchemaText, which sends each statement by its first keyword to the REFERENCE/USE, entity or
 * type readers and then leaves out declarations with unwritable names. schemaTextFault judges the
 * text by the state it was left in at its end. parseExpressSchema adds the printing of each
 * left-out declaration and the fault as ERROR lines.
 */
#include "express/parser.h"

#include <boost/filesystem.hpp>
#include <iostream>
#include <vector>

#include "express/entity_parser.h"
#include "express/name_check.h"
#include "express/text_ops.h"
#include "express/type_parser.h"

namespace {

bool isRegularFile(const std::string& path) {
    boost::system::error_code error;
    // The error_code form keeps a failing status check from throwing.
    return boost::filesystem::is_regular_file(path, error) && !error;
}

// REFERENCE FROM schema (names); and USE FROM schema (names); take the names over as entities.
void readReferencedNames(ExpressSchema& schema, const std::vector<std::string>& statement, const std::string& comment,
                         std::size_t line) {
    // Tokens 0 to 2 are the keyword, FROM and the schema name. "REFERENCE FROM IfcA (IfcX, IfcY);"
    // makes IfcX and IfcY entities, each carrying the comment before the statement.
    for (std::size_t i = 3; i < statement.size(); ++i) {
        std::string name = erasedAll(statement[i], {",", "(", ")", ";"});
        if (name.empty()) continue;
        ExpressEntity& entity = schema.addEntity(name);
        entity.comment = comment;
        entity.line = line;
    }
}

}  // namespace

SchemaFault readExpressSchema(ExpressSchema& schema, const std::string& path) {
    schema.clear();
    if (!isRegularFile(path)) return SchemaFault{SchemaFault::unreadable, 0};
    // The heading is printed only after the path check, so an unreadable path prints nothing.
    std::cout << std::endl;
    std::cout << "PARSE EXPRESS schema: " << path << std::endl;
    SchemaText text = loadSchemaText(path);
    if (!text.ok) return SchemaFault{SchemaFault::unreadable, 0};
    schema.schemaFile = path;
    parseSchemaText(schema, text);
    return schemaTextFault(text);
}

bool parseExpressSchema(ExpressSchema& schema, const std::string& path) {
    // A path that is not a regular file gives true with an empty schema; writeSchemaShapes tests
    // the path itself before calling.
    if (!isRegularFile(path)) {
        schema.clear();
        return true;
    }
    const SchemaFault fault = readExpressSchema(schema, path);
    for (const LeftOutDeclaration& declaration : schema.leftOut)
        std::cout << "ERROR: " << path << ":" << declaration.line << ": " << declaration.message << std::endl;
    if (fault) std::cout << "ERROR: " << describeSchemaFault(fault, path) << std::endl;
    return !fault;
}

SchemaFault schemaTextFault(const SchemaText& text) {
    // Everything after an unclosed comment is lost, a SCHEMA hidden in it included.
    if (text.inComment) return SchemaFault{SchemaFault::unclosedComment, text.commentOpenedOn};
    if (!text.schemaSeen) return SchemaFault{SchemaFault::notExpress, 0};
    if (text.schemaOpen) {
        const std::string& content = text.content;
        const bool endsWithLineEnd = !content.empty() && (content.back() == '\n' || content.back() == '\r');
        // When the text ends with a line break, one is subtracted so that the fault names the last
        // line holding text rather than the empty line after it.
        return SchemaFault{SchemaFault::cutOff, text.lineNumber - (endsWithLineEnd ? 1 : 0)};
    }
    return SchemaFault{};
}

void parseSchemaText(ExpressSchema& schema, SchemaText& text) {
    std::vector<std::string> statement;
    std::string comment;
    while (!text.atEnd()) {
        if (!readStatement(text, statement, comment)) continue;
        const std::string& keyword = statement.front();
        if (keyword == "REFERENCE" || keyword == "USE") {
            readReferencedNames(schema, statement, comment, text.statementLine);
        } else if (keyword == "ENTITY") {
            parseEntityDeclaration(schema, text, statement);
        } else if (keyword == "TYPE") {
            parseTypeDeclaration(schema, text, statement);
        }
    }
    // Runs after every statement is read, so each reference between declarations is complete when
    // names are checked.
    leaveOutUnwritableNames(schema);
}
