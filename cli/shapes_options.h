#pragma once
// The command line of `sartell shapes`, read into settings.
#include <ostream>
#include <string>
#include <vector>

struct ShapesOptions {
    std::string schemaFile;
    std::string ontologyUri;  // empty: the default for the schema file
    std::string output;       // empty: SCHEMA_shapes with the format's extension, in the current folder
    std::string format;       // "turtle" or "ntriples"; empty: from the output's extension, else turtle
    bool rules = false;
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// False on a usage error, described in error.
bool readShapesOptions(const std::vector<std::string>& args, ShapesOptions& options, std::string& error);

void printShapesUsage(std::ostream& out);

// The shapes file beside a schema or ontology: STEM_shapes.ttl, or .nt for N-Triples.
std::string shapesFileName(const std::string& schemaFile, const std::string& format);

// Fills in format and output where the options leave them to the defaults.
void applyShapesDefaults(ShapesOptions& options);
