/*
 * Reads statements up to the first ENDSEC after HEADER, handing each record that parses to
 * readHeaderRecord, and fails on a bad frame or an incomplete or overlong statement.
 */
#include "step/header_reader.h"

#include "step/record_parser.h"
#include "step/statement_scanner.h"

namespace Step {

bool readExchangeHeader(const std::string& path, ExchangeHeader& header) {
    StatementScanner scanner;
    if (!scanner.open(path)) return false;
    // A header is small; a file that is no exchange file must not be read to its end.
    scanner.setLimit(1 << 20, true);
    Statement statement;
    if (!scanner.next(statement) || !statement.complete || statementKeyword(statement.text) != "ISO-10303-21")
        return false;
    bool inHeader = false;
    StepRecord record;
    StepValues values;
    ParseError error;
    while (scanner.next(statement) && statement.complete && !statement.overlong) {
        const std::string keyword = statementKeyword(statement.text);
        if (!inHeader) {
            // The statement after the ISO line must be HEADER.
            if (keyword != "HEADER") return false;
            inHeader = true;
        } else if (keyword == "ENDSEC") {
            return true;
        } else if (parseRecord(statement.text, record, values, error)) {
            // Records that fail to parse, and known records whose result readHeaderRecord rejects,
            // are skipped without failing.
            readHeaderRecord(record, values, header);
        }
    }
    return false;
}

}  // namespace Step
