#pragma once
// `sartell shapes`: SHACL shapes that validate the instance data of a schema.
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"

// args after the word "shapes".
ExitStatus runShapesCommand(const std::vector<std::string>& args);

struct ShapesRequest {
    std::string schemaFile;
    std::string ontologyIri;
    std::string output;  // "-": standard output
    std::string format;  // "turtle" or "ntriples"
    bool rules = false;
};

// Reads the schema and writes its shapes, replacing output only once complete. Messages go to err as
// "sartell COMMAND: FILE: ...". exitFailure when the schema cannot be read, the file cannot be written, or a part
// of the schema cannot be checked (the file is written then all the same).
ExitStatus writeSchemaShapes(const std::string& command, const ShapesRequest& request, std::ostream& err);
