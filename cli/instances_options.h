#pragma once
// The command line of `sartell instances`, read into settings.
#include <ostream>
#include <string>
#include <vector>

struct InstancesOptions {
    std::string model;
    std::string schemaFile;   // a schema file, or a folder to choose the schema from
    std::string ontologyUri;  // empty: the default for the schema file
    std::string base;         // empty: the default for the model file
    std::string output;       // empty: the model's name with the format's extension, in the current folder
    std::string format;       // "turtle", "ntriples" or "nquads"; empty: from the output's extension, else turtle
    std::string graph;        // N-Quads: the graph of every statement; empty: the data ontology's IRI
    std::string ontologyDir;  // --with-ontology: where the schema ontology and its vocabularies go
    unsigned threads = 0;     // 0: one a core
    bool quiet = false;
    bool verbose = false;
    bool progress = false;
    bool force = false;
    bool help = false;
    bool version = false;
};

// False on a usage error, described in error.
bool readInstancesOptions(const std::vector<std::string>& args, InstancesOptions& options, std::string& error);

void printInstancesUsage(std::ostream& out);

// http://sartell.example.org/models/ + the model file's name without extension, percent-encoded, + "#".
std::string defaultInstanceBase(const std::string& modelFile);

// Fills in format and output where the options leave them to the defaults; returns a warning when the
// format asked for contradicts the output's extension, else an empty text.
std::string applyOutputDefaults(InstancesOptions& options);
