#pragma once
// The command line of `sartell lbd`, read into settings.
#include <ostream>
#include <string>
#include <vector>

struct LbdOptions {
    std::string model;
    std::string schemaFile;  // a schema file, or a folder to choose the schema from
    std::string base;        // empty: the default for the model file, as for `sartell instances`
    std::string output;      // empty: the model's name with .lbd and the format's extension, in the current folder
    std::string format;      // "turtle", "ntriples" or "nquads"; empty: from the output's extension, else turtle
    std::string graph;       // N-Quads: the graph of every statement; empty: the data ontology's IRI
    int propertyLevel = 1;
    bool withIfcOwl = false;
    bool quiet = false;
    bool verbose = false;
    bool progress = false;
    bool help = false;
    bool version = false;
};

// False on a usage error, described in error.
bool readLbdOptions(const std::vector<std::string>& args, LbdOptions& options, std::string& error);

void printLbdUsage(std::ostream& out);

// Fills in format and output where the options leave them to the defaults; returns a warning when the
// format asked for contradicts the output's extension, else an empty text.
std::string applyLbdOutputDefaults(LbdOptions& options);
