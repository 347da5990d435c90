/*
 * Reads an exchange file in two passes, each over its own StatementScanner. index checks the first
 * statement and follows the section states. It reads HEADER records into header_, and records each
 * DATA instance's number and entity-name type in index_ and types_, with duplicates' file offsets
 * in duplicates_. readStatements rescans, follows the same section changes without reporting them
 * again, and hands DATA statements to a visitor, skipping the offsets in duplicates_;
 * readInstances parses them on top of that. index must therefore run first. Progress covers the
 * first pass as 0 to fileSize and the second as fileSize to 2 * fileSize.
 */
#include "step/exchange_file_reader.h"

#include <utility>

#include "step/diagnostics.h"
#include "step/record_parser.h"

namespace Step {
namespace {

// Far beyond the longest real statement (a point list of millions of coordinates); a stray quote must not make
// the rest of a large file one statement in memory.
constexpr std::size_t maxStatementLength = std::size_t(256) << 20;

// Start -> Header on HEADER, Header -> BetweenSections on ENDSEC, BetweenSections -> Data on DATA,
// Data -> BetweenSections on ENDSEC, BetweenSections -> End on END-ISO-10303-21.
enum class Section { Start, Header, BetweenSections, Data, End };

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// DATA, or DATA(...) as later editions name their sections.
bool isDataKeyword(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (text.compare(i, 4, "DATA") != 0) return false;
    i += 4;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i == text.size() || text[i] == '(';
}

// Compressed models are common; naming the packing tells the user what to do.
std::string notExchangeFile(const std::string& magic, bool gzip) {
    if (magic.compare(0, 4, "PK\x03\x04") == 0)
        return "a zip archive (.ifczip), not an exchange file: unzip it and convert the .ifc inside";
    if (gzip) return "gzip-compressed, but what it holds is not an exchange file (ISO 10303-21)";
    return "not an exchange file (ISO 10303-21): it does not start with ISO-10303-21;";
}

// ENDSEC after stray bytes (a NUL, an editor's junk): the section still ends there. junkAt is the offset of the
// first stray byte.
bool isEndsecAfterJunk(const std::string& text, std::size_t& junkAt) {
    std::size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1])) --end;
    if (end < 6 || text.compare(end - 6, 6, "ENDSEC") != 0) return false;
    std::size_t begin = 0;
    while (begin < end - 6 && isBlank(text[begin])) ++begin;
    if (begin == end - 6 || text[begin] == '#') return false;
    junkAt = begin;
    return true;
}

// A lone control or non-ASCII byte is named in hex (NUL gives "byte 0x00"); anything else is
// quoted, shortened to 80 bytes.
std::string describeJunk(const std::string& text, std::size_t at, std::size_t end) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (end - at == 1 && (c < 0x20 || c >= 0x7F)) {
        static const char hex[] = "0123456789ABCDEF";
        return std::string("byte 0x") + hex[c >> 4] + hex[c & 15];
    }
    return "text '" + shortened(text.substr(at, end - at)) + "'";
}

// The number of an instance that does not parse, so references to it can be told apart from dangling ones.
bool leadingNumber(const std::string& text, std::uint64_t& number) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i >= text.size() || text[i] != '#') return false;
    number = 0;
    const std::size_t digits = ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (number > (UINT64_MAX - digit) / 10) return false;
        number = number * 10 + digit;
    }
    while (i < text.size() && isBlank(text[i])) ++i;
    return i > digits && i < text.size() && text[i] == '=';
}

}  // namespace

ExchangeFileReader::ExchangeFileReader(std::string path, Diagnostics& diagnostics)
    : path_(std::move(path)), diagnostics_(diagnostics) {}

// offset is relative to the statement text; positionOf turns it into a file line and column.
void ExchangeFileReader::report(const Statement& statement, std::size_t offset, const std::string& message) {
    std::uint64_t line = 0;
    std::uint32_t column = 0;
    positionOf(statement, offset, line, column);
    diagnostics_.report(line, column, message);
}

bool ExchangeFileReader::index(const ProgressCallback& progress, const IndexObserver& observe) {
    StatementScanner scanner;
    if (!scanner.open(path_)) {
        diagnostics_.report(0, 0, "cannot read the file");
        return false;
    }
    Statement statement;
    // The first statement is read under a limit of 4096 bytes, so a file that is no exchange file
    // is rejected early; the DATA-sized limit follows.
    scanner.setLimit(4096, true);
    const bool first = scanner.next(statement);
    scanner.setLimit(maxStatementLength, false);
    // A read error wins over the guess at what the file holds.
    if (!first || statement.overlong || statementKeyword(statement.text) != "ISO-10303-21" || !statement.complete) {
        diagnostics_.report(
            0, 0,
            scanner.readError().empty() ? notExchangeFile(scanner.magic(), scanner.compressed()) : scanner.readError());
        return false;
    }
    Section section = Section::Start;
    bool sawData = false;
    std::vector<std::string> names;
    ParseError error;
    StepRecord record;
    StepInstance instance;
    // The type of an empty name list, given to instances that fail to parse but start with "#N =",
    // so references to N find an entry.
    const std::uint32_t leftOut = types_.intern({});
    std::uint64_t counted = 0;
    while (scanner.next(statement)) {
        // Every 65536 statements; the first pass reports its bytes out of 2 * fileSize, covering
        // the first half.
        if (progress && (++counted & 0xFFFF) == 0) progress(scanner.bytesRead(), 2 * scanner.fileSize());
        // Breaking rather than returning lets the read error be reported once, after the loop.
        if (!statement.complete && !scanner.readError().empty()) break;
        if (!statement.complete) {
            report(statement, 0, "the file is cut off: the statement has no ';'");
            return false;
        }
        if (statement.overlong) continue;  // reported by the second pass
        const std::string keyword = statementKeyword(statement.text);
        std::size_t junkAt = 0;
        if (section == Section::Data && !statement.text.empty() && statement.text[0] == '#') {
            // Parsed in full, so an instance that the second pass will leave out is known before any reference.
            std::uint32_t type = leftOut;
            // names is reused across instances so assign can keep its buffers; parts sharing names
            // intern to the same type id.
            if (parseInstance(statement.text, instance, error)) {
                names.resize(instance.parts.size());
                for (std::size_t i = 0; i < names.size(); ++i) names[i].assign(instance.parts[i].name);
                type = types_.intern(names);
            } else if (!leadingNumber(statement.text, instance.number)) {
                continue;  // reported by the second pass
            }
            // The first instance with a number keeps its index entry; the later one's offset goes
            // to duplicates_ so that the second pass skips it.
            if (!index_.add(instance.number, type)) {
                report(statement, 0,
                       "#" + std::to_string(instance.number) + " is defined twice; the later one is left out");
                duplicates_.insert(statement.offset);
            } else if (observe) {
                observe(instance.number, type, statement);
            }
            continue;
        }
        if (section == Section::Data && keyword.empty() && isEndsecAfterJunk(statement.text, junkAt)) {
            section = Section::BetweenSections;  // the junk is reported by the second pass
            continue;
        }
        // A second HEADER, or any statement while BetweenSections other than DATA or the end
        // keyword, reaches the "unexpected" report below.
        if (keyword == "ENDSEC" && (section == Section::Header || section == Section::Data)) {
            section = Section::BetweenSections;
        } else if (keyword == "HEADER" && section == Section::Start) {
            section = Section::Header;
        } else if (section == Section::BetweenSections && isDataKeyword(statement.text)) {
            section = Section::Data;
            sawData = true;
        } else if (keyword == "END-ISO-10303-21" && section == Section::BetweenSections) {
            section = Section::End;
            // Nothing after END-ISO-10303-21 is read.
            break;
        } else if (section == Section::Header) {
            // Parse failures are reported at the parser's offset; a known record of the wrong form
            // is reported at the record's offset.
            if (!parseRecord(statement.text, record, instance.values, error))
                report(statement, error.offset, error.message);
            else if (!readHeaderRecord(record, instance.values, header_))
                report(statement, record.offset, "malformed " + shortened(record.name) + " in the HEADER section");
        } else if (section != Section::Data) {
            report(statement, 0, "unexpected statement outside the sections");
        }
        // Statements of the DATA section that are no instance are reported by the second pass.
    }
    // Checked in this order: a read error, then a missing DATA section, then a missing end
    // keyword.
    if (!scanner.readError().empty()) {
        diagnostics_.report(0, 0, scanner.readError());
        return false;
    }
    if (!sawData) {
        diagnostics_.report(0, 0, "no DATA section");
        return false;
    }
    if (section != Section::End) {
        diagnostics_.report(0, 0, "the file is cut off: END-ISO-10303-21; is missing");
        return false;
    }
    return true;
}

// instance is reused for every statement, so the reference visit receives holds only until visit
// returns.
bool ExchangeFileReader::readInstances(const InstanceVisitor& visit, const ProgressCallback& progress) {
    StepInstance instance;
    ParseError error;
    return readStatements(
        [&](const Statement& statement, const Problem* problem) {
            if (problem) {
                report(statement, problem->offset, problem->message);
            } else if (!parseInstance(statement.text, instance, error)) {
                report(statement, error.offset, "syntax error: " + error.message + "; the instance is left out");
            } else {
                visit(instance, statement);
            }
        },
        progress);
}

// Unlike index, the first statement gets the full limit; its keyword only moves the section state
// and is not checked again.
bool ExchangeFileReader::readStatements(const StatementVisitor& visit, const ProgressCallback& progress) {
    StatementScanner scanner;
    if (!scanner.open(path_)) {
        diagnostics_.report(0, 0, "cannot read the file");
        return false;
    }
    Statement statement;
    Problem problem;
    // The sections as the index saw them: a DATA the index did not take (inside the HEADER section, say) must
    // not make instances of what follows, or they would meet index entries of other instances.
    Section section = Section::Start;
    std::uint64_t counted = 0;
    scanner.setLimit(maxStatementLength, false);
    while (scanner.next(statement)) {
        if (progress && (++counted & 0xFFFF) == 0)
            progress(scanner.fileSize() + scanner.bytesRead(), 2 * scanner.fileSize());
        // Outside DATA, only the section changes are followed; index has already reported
        // everything else there.
        if (section != Section::Data) {
            if (statement.overlong) continue;
            const std::string keyword = statementKeyword(statement.text);
            if (keyword == "HEADER" && section == Section::Start)
                section = Section::Header;
            else if (keyword == "ENDSEC" && section == Section::Header)
                section = Section::BetweenSections;
            else if (section == Section::BetweenSections && isDataKeyword(statement.text))
                section = Section::Data;
            else if (keyword == "END-ISO-10303-21" && section == Section::BetweenSections)
                break;
            continue;
        }
        // Reset on each statement because only the junk-before-ENDSEC case sets an offset.
        problem.offset = 0;
        if (statement.overlong) {
            problem.message =
                "statement longer than " + std::to_string(maxStatementLength >> 20) + " MB; it is left out";
            visit(statement, &problem);
            continue;
        }
        if (statement.text.empty() || statement.text[0] != '#') {
            const std::string keyword = statementKeyword(statement.text);
            std::size_t junkAt = 0;
            // ENDSEC leaves DATA without being visited.
            if (keyword == "ENDSEC") {
                section = Section::BetweenSections;
                continue;
            }
            if (keyword.empty() && isEndsecAfterJunk(statement.text, junkAt)) {
                // rfind finds the final ENDSEC, which isEndsecAfterJunk has shown ends the text.
                // Blanks before it are dropped from the junk: "\0 ENDSEC" gives junkAt 0 and
                // junkEnd 1, described as "byte 0x00".
                const std::size_t end = statement.text.rfind("ENDSEC");
                std::size_t junkEnd = end;
                while (junkEnd > junkAt && isBlank(statement.text[junkEnd - 1])) --junkEnd;
                problem.offset = junkAt;
                problem.message =
                    "stray " + describeJunk(statement.text, junkAt, junkEnd) + " before ENDSEC; it is ignored";
                section = Section::BetweenSections;
            } else {
                problem.message = "expected an instance (#N=...)";
            }
            visit(statement, &problem);
            continue;
        }
        // The index keeps the first of two instances with one number.
        if (!duplicates_.empty() && duplicates_.count(statement.offset)) continue;
        visit(statement, nullptr);
    }
    if (!scanner.readError().empty()) {
        diagnostics_.report(0, 0, scanner.readError());
        return false;
    }
    if (progress) progress(2 * scanner.fileSize(), 2 * scanner.fileSize());
    return true;
}

}  // namespace Step
