#pragma once
// Reading an EXPRESS schema file into the schema model.
#include <string>

#include "express/schema.h"
#include "express/schema_fault.h"
#include "express/schema_text.h"

// Clears the schema and fills it from the file; prints the reader's messages but not its fault. The fault
// says whether the file was read in full as one EXPRESS schema; the schema holds what was read either way.
SchemaFault readExpressSchema(ExpressSchema& schema, const std::string& path);

// The same, printing the fault and each declaration left out as an "ERROR: " line; false for a fault, true
// otherwise, and true as well when the path is not a regular file (then nothing is printed and the schema
// stays empty).
bool parseExpressSchema(ExpressSchema& schema, const std::string& path);

// The declarations of an already loaded text, added to the schema (schemaFile is left alone).
void parseSchemaText(ExpressSchema& schema, SchemaText& text);

// The fault of a text that parseSchemaText has read to its end.
SchemaFault schemaTextFault(const SchemaText& text);
