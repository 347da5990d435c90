#pragma once
// The inputs of the commands that read a model with its schema: checked before anything is read, the schema
// chosen from a folder by the model's FILE_SCHEMA, and the schema read without its talk on standard output.
#include <ostream>
#include <string>

#include "express/parser.h"
#include "express/schema.h"

bool isRegularFile(const std::string& path);
// Why path is no file to read: the system's reason, or that it is a folder or no regular file.
std::string readFault(const std::string& path);

// Empty when the model can be read and schemaFile names a schema file, or a folder in which the model's schema
// was found (schemaFile then names it, and the choice is told on said unless quiet); otherwise
// "FILE: message" for the one line of the failure.
std::string checkModelInputs(const std::string& model, std::string& schemaFile, bool quiet, const std::string& prefix,
                             std::ostream& said);

// The schema reader talks on standard output, which may be carrying the data.
SchemaFault parseSchemaQuietly(ExpressSchema& schema, const std::string& path);
