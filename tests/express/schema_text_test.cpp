/*
 * Checks the EXPRESS tokenizer: readLineTokens cuts one line into tokens and takes remarks out,
 * readStatement joins lines into a statement, and loadSchemaText reads a file. A SchemaText
 * carries the content, the read position and whether a remark is still open across lines, so calls
 * on one text must go in order. The two helpers drive these readers to the end of a string and
 * collect what each call gives.
 */
#include "express/schema_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

using Tokens = std::vector<std::string>;

// The token lists of every line of the text, one entry per line.
std::vector<Tokens> lineTokens(const std::string& content) {
    SchemaText text = schemaTextFromString(content);
    std::vector<Tokens> lines;
    Tokens tokens;
    std::string comment;
    while (!text.atEnd()) {
        readLineTokens(text, tokens, comment);
        lines.push_back(tokens);
    }
    return lines;
}

// Only calls for which readStatement returns true add an entry.
std::vector<Tokens> statements(const std::string& content) {
    SchemaText text = schemaTextFromString(content);
    std::vector<Tokens> result;
    Tokens tokens;
    std::string comment;
    while (!text.atEnd()) {
        if (readStatement(text, tokens, comment)) result.push_back(tokens);
    }
    return result;
}

TEST(SchemaText, OneLineCommentIsTakenOutAndKeptWithItsBlanks) {
    SchemaText text = schemaTextFromString("(* a note,\there *) ENTITY IfcRoot;");
    Tokens tokens;
    std::string comment;
    // The remark's inner text keeps its blanks and tab, the marks are dropped, and the line ends
    // with no remark open.
    EXPECT_TRUE(readLineTokens(text, tokens, comment));
    EXPECT_EQ(tokens, (Tokens{"ENTITY", "IfcRoot;"}));
    EXPECT_EQ(comment, " a note,\there ");
    EXPECT_FALSE(text.inComment);
}

TEST(SchemaText, TwoCommentsOnALineKeepTheTextOfTheLast) {
    SchemaText text = schemaTextFromString("(*a*) X (*b*) Y");
    Tokens tokens;
    std::string comment;
    readLineTokens(text, tokens, comment);
    EXPECT_EQ(tokens, (Tokens{"X", "Y"}));
    // Each remark replaces the comment, so only "b" is left.
    EXPECT_EQ(comment, "b");
}

TEST(SchemaText, LinesAreCutAtBlanksTabsAndCommas) {
    EXPECT_EQ(lineTokens("(IfcA,IfcB)"), (std::vector<Tokens>{{"(IfcA", "IfcB)"}}));
    EXPECT_EQ(lineTokens("\t\t ENTITY\t,IfcX ,;  "), (std::vector<Tokens>{{"ENTITY", "IfcX", ";"}}));
    // A line of blanks gives one empty token list, not none.
    EXPECT_EQ(lineTokens("   "), (std::vector<Tokens>{{}}));
}

TEST(SchemaText, CrLfAndALoneCrEndALine) {
    EXPECT_EQ(lineTokens("TYPE A = REAL;\r\nEND_TYPE;\r\n"), lineTokens("TYPE A = REAL;\nEND_TYPE;\n"));
    // A CR LF pair ends one line; a CR on its own ends a line too.
    EXPECT_EQ(lineTokens("A;\r\r\nB\rC\n\r\n"), (std::vector<Tokens>{{"A;"}, {}, {"B"}, {"C"}, {}, {}}));
}

TEST(SchemaText, LastLineWithoutLfIsRead) {
    EXPECT_EQ(lineTokens("A;\nB;"), (std::vector<Tokens>{{"A;"}, {"B;"}}));
    EXPECT_EQ(lineTokens("A;\n"), (std::vector<Tokens>{{"A;"}, {}}));
    // Empty text still reads one empty line before atEnd turns true.
    EXPECT_EQ(lineTokens(""), (std::vector<Tokens>{{}}));
}

TEST(SchemaText, CommentOverSeveralLinesDropsTokensUpToTheClosingToken) {
    // Lines inside the remark give empty lists, and the closing line keeps what follows the mark.
    EXPECT_EQ(lineTokens("x (* open\nENTITY A;\nend *) y z\nw"), (std::vector<Tokens>{{"x"}, {}, {"y", "z"}, {"w"}}));
}

TEST(SchemaText, ClosingMarkBeforeOpeningMarkNeverPairsWithIt) {
    SchemaText text = schemaTextFromString("p *) q (* r\n(* s");
    Tokens tokens;
    std::string comment;
    readLineTokens(text, tokens, comment);
    // "*)" with no opening before it is an ordinary token; "(* r" is still open at the line end,
    // so inComment is set and no comment text is returned.
    EXPECT_EQ(tokens, (Tokens{"p", "*)", "q"}));
    EXPECT_TRUE(text.inComment);
    EXPECT_EQ(comment, "");
}

TEST(SchemaText, RemarksNestAndSeparateLikeBlanks) {
    // In these cases remarks nest and separate tokens like blanks. "--" drops the rest of the line
    // unless it sits in a remark or a quoted string, and a doubled quote inside a string keeps the
    // string open, so "(*" there starts nothing.
    const struct {
        const char* text;
        std::vector<Tokens> expected;
    } cases[] = {
        {"(* a (* b *) c *) X;", {{"X;"}}},
        {"(*(*x*)*) y", {{"y"}}},
        {"A ((**)*) B", {{"A", "(", "*)", "B"}}},
        {"(* one (* two\nthree *) still\nout *) X", {{}, {}, {"X"}}},
        {"(*\na*) b (* c\nd *) e", {{}, {"b"}, {"e"}}},
        {"IfcA(*x*)IfcB", {{"IfcA", "IfcB"}}},
        {"X; -- tail (* no remark\nY;", {{"X;"}, {"Y;"}}},
        {"(* -- *) Z", {{"Z"}}},
        {"R : SELF <> '--(*'; -- it'is", {{"R", ":", "SELF", "<>", "'--(*';"}}},
        {"S : 'a''(*'; T", {{"S", ":", "'a''(*';", "T"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(lineTokens(c.text), c.expected) << c.text;
}

TEST(SchemaText, UnclosedCommentDropsTheRestOfTheFile) {
    // The remark opened on the second line never closes, so ENTITY X and END_ENTITY are never read
    // as statements.
    EXPECT_EQ(statements("A;\n(*\nENTITY X;\nEND_ENTITY;\n"), (std::vector<Tokens>{{"A;"}}));
}

TEST(SchemaText, StatementRunsUpToALineEndingInASemicolonToken) {
    EXPECT_EQ(statements("WHERE\n  WR1 : SELF > 0;\nEND_TYPE;"),
              (std::vector<Tokens>{{"WHERE", "WR1", ":", "SELF", ">", "0;"}, {"END_TYPE;"}}));
    // A ";" inside a token does not end the statement; the line ends with "c", so "d;" joins it.
    EXPECT_EQ(statements("a;b c\nd;\n"), (std::vector<Tokens>{{"a;b", "c", "d;"}}));
    EXPECT_EQ(statements("X : A; Y : B;\n"), (std::vector<Tokens>{{"X", ":", "A;", "Y", ":", "B;"}}));
    // Reaching the end of the text ends the last statement even without a ";".
    EXPECT_EQ(statements("ENTITY A\n SUBTYPE OF (B"), (std::vector<Tokens>{{"ENTITY", "A", "SUBTYPE", "OF", "(B"}}));
}

TEST(SchemaText, StatementCommentJoinsTheCommentsOfItsLines) {
    // The remark alone on the first line is not kept with the statement after it; the two remarks
    // inside the statement are joined with nothing between them.
    SchemaText text = schemaTextFromString("(* alone *)\nREFERENCE FROM s (*one*)\n  (A, (*two*)\n  B);\nC;");
    Tokens tokens;
    std::string comment;
    ASSERT_TRUE(readStatement(text, tokens, comment));
    EXPECT_EQ(tokens, (Tokens{"REFERENCE", "FROM", "s", "(A", "B);"}));
    EXPECT_EQ(comment, "onetwo");
    ASSERT_TRUE(readStatement(text, tokens, comment));
    EXPECT_EQ(comment, "");
}

TEST(SchemaText, EmptyTextGivesNoStatement) {
    SchemaText text = schemaTextFromString("");
    // Both start non-empty to show that readStatement clears them when it finds nothing.
    Tokens tokens{"stale"};
    std::string comment = "stale";
    EXPECT_FALSE(readStatement(text, tokens, comment));
    EXPECT_TRUE(tokens.empty());
    EXPECT_TRUE(comment.empty());
    EXPECT_TRUE(text.atEnd());
}

TEST(SchemaText, LoadReadsTheWholeFileOrReportsItMissing) {
    testsupport::TempDir dir;
    // The length is given so the string keeps the bytes after the embedded NUL; the content must
    // come back byte for byte, CR LF included.
    std::string content("A;\r\nB\0C;\n", 10);
    testsupport::writeFile(dir.file("s.exp"), content);
    SchemaText text = loadSchemaText(dir.file("s.exp"));
    EXPECT_TRUE(text.ok);
    EXPECT_EQ(text.content, content);
    EXPECT_FALSE(text.inComment);

    SchemaText missing = loadSchemaText(dir.file("missing.exp"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.content.empty());
}

TEST(SchemaText, VeryLongLinesStayLinear) {
    // Ten mebibytes on each side, so reading that rescanned the line per character would take far
    // too long.
    const std::string::size_type size = 10 * 1024 * 1024;
    std::string blanks(size, ' ');
    EXPECT_EQ(statements(blanks + "X;" + blanks), (std::vector<Tokens>{{"X;"}}));

    std::string pairs;
    pairs.reserve(size + 8);
    while (pairs.size() < size) pairs += "(*,*)";
    SchemaText text = schemaTextFromString(pairs + "X; (*\t*)");
    Tokens tokens;
    std::string comment;
    readLineTokens(text, tokens, comment);
    EXPECT_EQ(tokens, Tokens{"X;"});
    EXPECT_EQ(comment, "\t");

    // The text before the opening mark stays; everything after it is the remark.
    std::string openings(size, '(');
    // The last "(" of the first run meets the "*" and opens the remark, leaving one token of size
    // - 1 opening parentheses.
    SchemaText open = schemaTextFromString(openings + "*" + openings);
    readLineTokens(open, tokens, comment);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].size(), size - 1);
    EXPECT_TRUE(open.inComment);
}

}  // namespace

// In these cases a TYPE, ENTITY or END_ keyword after a ";" on the same line starts a new
// statement, while rule text after a ";" stays in the same one.
TEST(SchemaText, ADeclarationAfterASemicolonOnTheSameLineStartsItsOwnStatement) {
    const struct {
        const char* text;
        std::vector<Tokens> expected;
    } cases[] = {
        {"TYPE A = REAL; END_TYPE; TYPE B = INTEGER;\nEND_TYPE;\n",
         {{"TYPE", "A", "=", "REAL;"}, {"END_TYPE;"}, {"TYPE", "B", "=", "INTEGER;"}, {"END_TYPE;"}}},
        {"ENTITY A;\nEND_ENTITY; ENTITY B;\nEND_ENTITY;",
         {{"ENTITY", "A;"}, {"END_ENTITY;"}, {"ENTITY", "B;"}, {"END_ENTITY;"}}},
        // Rules and attributes written on one line still form one statement.
        {"X : A; Y : B;\n", {{"X", ":", "A;", "Y", ":", "B;"}}},
        {"WR1 : SELF > 0; WR2 : SELF < 9;\nEND_TYPE;",
         {{"WR1", ":", "SELF", ">", "0;", "WR2", ":", "SELF", "<", "9;"}, {"END_TYPE;"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(statements(c.text), c.expected) << c.text;
}

TEST(SchemaText, ACarriageReturnAloneEndsALine) {
    EXPECT_EQ(lineTokens("ENTITY A;\rEND_ENTITY;\r"), (std::vector<Tokens>{{"ENTITY", "A;"}, {"END_ENTITY;"}, {}}));
    // CR, CR and CR LF end three lines, the second of them empty, and "c" is a last line with no
    // break.
    EXPECT_EQ(lineTokens("a\r\rb\r\nc"), (std::vector<Tokens>{{"a"}, {}, {"b"}, {"c"}}));
}

TEST(SchemaText, AnUnclosedCommentKeepsTheLineItOpenedOn) {
    SchemaText text = schemaTextFromString("A;\r\nB;\n(* one *)\nC; (* open\nENTITY X;\n");
    Tokens tokens;
    std::string comment;
    while (!text.atEnd()) readStatement(text, tokens, comment);
    EXPECT_TRUE(text.inComment);
    // Counting from one, "C; (* open" is the fourth line; the remark closed on the third line does
    // not count.
    EXPECT_EQ(text.commentOpenedOn, 4u);
}
