/*
 * Checks the model and schema paths with stat before anything is read, replaces a schema folder
 * with the schema that the model's HEADER names, and reads the schema with standard output sent
 * elsewhere.
 */
#include "cli/model_inputs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include "cli/schema_choice.h"
#include "step/header_reader.h"

bool isRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string readFault(const std::string& path) {
    struct stat status;
    // The reason comes from stat's errno, for example a missing file.
    if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    return "not a regular file";
}

std::string checkModelInputs(const std::string& model, std::string& schemaFile, bool quiet, const std::string& prefix,
                             std::ostream& said) {
    if (!isRegularFile(model)) return model + ": cannot read the model: " + readFault(model);
    struct stat status;
    // Only a folder triggers the choice; a schema path that does not exist passes here for the
    // caller to check.
    if (stat(schemaFile.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        Step::ExchangeHeader header;
        if (!Step::readExchangeHeader(model, header)) return model + ": no HEADER section to choose a schema by";
        const SchemaChoice choice = chooseSchema(schemaFile, header.schemas);
        if (choice.path.empty()) return model + ": " + choice.error;
        schemaFile = choice.path;
        if (!quiet) said << prefix << "schema " << choice.path << " chosen for " << model << std::endl;
    }
    return std::string();
}

SchemaFault parseSchemaQuietly(ExpressSchema& schema, const std::string& path) {
    std::ostringstream discarded;
    // cout's buffer is put back on both the normal and the throwing path, so cout is never left
    // pointing at the discarded stream.
    std::streambuf* saved = std::cout.rdbuf(discarded.rdbuf());
    SchemaFault fault;
    try {
        fault = readExpressSchema(schema, path);
    } catch (...) {
        std::cout.rdbuf(saved);
        throw;
    }
    std::cout.rdbuf(saved);
    return fault;
}
