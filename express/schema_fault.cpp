/*
 * Turns a schema fault into one message naming the file, with the line number where that kind of
 * fault records one.
 */
#include "express/schema_fault.h"

std::string describeSchemaFault(const SchemaFault& fault, const std::string& path) {
    switch (fault.kind) {
        case SchemaFault::none:
            break;
        case SchemaFault::unreadable:
            return path + ": cannot be read";
        case SchemaFault::notExpress:
            return path + " is not an EXPRESS schema";
        case SchemaFault::cutOff:
            return path + ": the schema is cut off after line " + std::to_string(fault.line);
        case SchemaFault::unclosedComment:
            return path + ": the comment opened on line " + std::to_string(fault.line) +
                   " is never closed; the rest of the file was not read";
    }
    // This is reached for none, which yields an empty message, and for any value outside the
    // enumeration.
    return std::string();
}
