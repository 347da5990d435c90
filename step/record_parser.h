#pragma once
// Parses the text of one statement (as cut by StatementScanner) into records and values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "step/step_value.h"

namespace Step {

struct ParseError {
    std::size_t offset = 0;  // in the statement text
    std::string message;
};

// #N=NAME(...) or #N=(A(...)B(...)). The instance's names and values refer to text, which must outlive them.
bool parseInstance(const std::string& text, StepInstance& instance, ParseError& error);

// NAME(...), as in the HEADER section.
bool parseRecord(const std::string& text, StepRecord& record, StepValues& values, ParseError& error);

// A keyword statement such as HEADER, DATA, ENDSEC (blanks around it ignored); empty when the text is other.
std::string statementKeyword(const std::string& text);

}  // namespace Step
