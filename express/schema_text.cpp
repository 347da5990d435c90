#include "express/schema_text.h"

#include <fstream>
#include <set>

namespace {

// The next line without its end: LF, CR LF, or a CR on its own (files from old Mac editors).
std::string nextLine(SchemaText& text) {
    const std::string& content = text.content;
    const std::string::size_type start = text.position;
    const std::string::size_type end = content.find_first_of("\r\n", start);
    ++text.lineNumber;
    if (end == std::string::npos) {
        text.position = content.size();
        text.endOfInput = true;
        return content.substr(start);
    }
    text.position = end + 1;
    if (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') ++text.position;
    return content.substr(start, end - start);
}

// Takes the remarks out of the line: embedded remarks, which nest and may run over lines, and tail remarks
// from "--" to the line's end; neither opens inside a string literal. A remark separates like a blank. The
// text of the last outermost remark that opens and closes on this line goes to comment.
void removeRemarks(SchemaText& text, std::string& line, std::string& comment) {
    const std::string::size_type n = line.size();
    if (text.remarkDepth == 0 && line.find("(*") == std::string::npos && line.find("--") == std::string::npos) return;
    std::string kept;
    kept.reserve(n);
    bool inString = false;
    std::string::size_type remarkStart = std::string::npos;  // text of an outermost remark opened on this line
    for (std::string::size_type i = 0; i < n; ++i) {
        const char c = line[i];
        const char next = i + 1 < n ? line[i + 1] : '\0';
        if (text.remarkDepth > 0) {
            if (c == '(' && next == '*') {
                ++text.remarkDepth;
                ++i;
            } else if (c == '*' && next == ')') {
                if (--text.remarkDepth == 0) {
                    if (remarkStart != std::string::npos) comment.assign(line, remarkStart, i - remarkStart);
                    remarkStart = std::string::npos;
                    kept += ' ';
                }
                ++i;
            }
            continue;
        }
        if (inString) {
            inString = c != '\'';
        } else if (c == '\'') {
            inString = true;
        } else if (c == '(' && next == '*') {
            text.remarkDepth = 1;
            text.commentOpenedOn = text.lineNumber;
            remarkStart = i + 2;
            ++i;
            continue;
        } else if (c == '-' && next == '-') {
            break;
        }
        kept += c;
    }
    line.swap(kept);
}

// Tabs and commas count as blanks; tokens are the runs between blanks.
void splitTokens(const std::string& line, std::vector<std::string>& tokens) {
    std::string::size_type i = 0;
    const std::string::size_type n = line.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    while (i < n) {
        while (i < n && isBlank(line[i])) ++i;
        std::string::size_type start = i;
        while (i < n && !isBlank(line[i])) ++i;
        if (i > start) tokens.emplace_back(line, start, i - start);
    }
}

bool beginsOrEndsDeclaration(const std::string& token) {
    static const std::set<std::string> keywords = {
        "ENTITY",   "END_ENTITY;",   "TYPE",      "END_TYPE;",      "FUNCTION",           "END_FUNCTION;",
        "RULE",     "END_RULE;",     "PROCEDURE", "END_PROCEDURE;", "SUBTYPE_CONSTRAINT", "END_SUBTYPE_CONSTRAINT;",
        "CONSTANT", "END_CONSTANT;", "SCHEMA",    "END_SCHEMA;",    "REFERENCE",          "USE"};
    return keywords.count(token) > 0;
}

// A token ending in ";" followed on the same line by a declaration keyword ends the statement there; the
// rest of the line moves to rest. Otherwise the statement would swallow the next declaration.
void splitAtDeclaration(std::vector<std::string>& tokens, std::vector<std::string>& rest) {
    for (std::vector<std::string>::size_type i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].back() == ';' && beginsOrEndsDeclaration(tokens[i + 1])) {
            rest.assign(std::make_move_iterator(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1),
                        std::make_move_iterator(tokens.end()));
            tokens.resize(i + 1);
            return;
        }
    }
}

// Whether the file holds a schema, and whether it reaches its end, is judged from the statements read.
void noteSchemaBounds(SchemaText& text, const std::string& keyword) {
    if (keyword == "SCHEMA") {
        text.schemaSeen = true;
        text.schemaOpen = true;
    } else if (keyword.compare(0, 10, "END_SCHEMA") == 0) {
        text.schemaOpen = false;
    }
}

}  // namespace

SchemaText loadSchemaText(const std::string& path) {
    SchemaText text;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return text;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.content.append(buffer, static_cast<std::string::size_type>(in.gcount()));
    }
    text.ok = true;
    return text;
}

SchemaText schemaTextFromString(std::string content) {
    SchemaText text;
    text.content = std::move(content);
    text.ok = true;
    return text;
}

bool readLineTokens(SchemaText& text, std::vector<std::string>& tokens, std::string& lineComment) {
    tokens.clear();
    lineComment.clear();
    std::string line = nextLine(text);
    removeRemarks(text, line, lineComment);
    text.inComment = text.remarkDepth > 0;
    splitTokens(line, tokens);
    return !tokens.empty();
}

bool readStatement(SchemaText& text, std::vector<std::string>& tokens, std::string& comment) {
    tokens.clear();
    comment.clear();
    std::vector<std::string> lineTokens;
    std::string lineComment;
    while (!text.atEnd()) {
        if (!text.pending.empty()) {
            lineTokens.swap(text.pending);
            text.pending.clear();
            lineComment.clear();
        } else if (!readLineTokens(text, lineTokens, lineComment)) {
            continue;
        }
        splitAtDeclaration(lineTokens, text.pending);
        if (tokens.empty()) text.statementLine = text.lineNumber;
        tokens.insert(tokens.end(), std::make_move_iterator(lineTokens.begin()),
                      std::make_move_iterator(lineTokens.end()));
        comment += lineComment;
        if (tokens.back().find(';') != std::string::npos) break;
    }
    if (tokens.empty()) return false;
    noteSchemaBounds(text, tokens.front());
    return true;
}
