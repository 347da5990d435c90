// The sartell command: a command word selects a named form; anything else is the positional form.
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/instances_command.h"
#include "cli/lbd_command.h"
#include "cli/ontology_command.h"
#include "cli/positional_command.h"
#include "cli/shapes_command.h"
#include "rdf/base/process_exit.h"
#include "rdf/io/temporary_files.h"

namespace {

struct Command {
    const char* word;
    ExitStatus (*run)(const std::vector<std::string>& args);
    const char* summary;
};

// Each named command parses its own options from the arguments after its word.
const Command commands[] = {
    {"ontology", &runOntologyCommand, "an EXPRESS schema as an OWL ontology, with its vocabularies and catalog"},
    {"instances", &runInstancesCommand, "an IFC model as RDF instance data of its schema's ontology"},
    {"lbd", &runLbdCommand, "an IFC model as Linked Building Data: BOT topology, product classes, property values"},
    {"shapes", &runShapesCommand, "SHACL shapes of an EXPRESS schema, to validate instance data with any SHACL engine"},
};

void printCommands(std::ostream& out) {
    out << "Usage: sartell COMMAND [options] ...   (sartell COMMAND --help for its options)\n\nCommands:\n";
    for (const Command& command : commands) {
        std::string word = command.word;
        word.resize(12, ' ');
        out << "  " << word << command.summary << "\n";
    }
    out << "\nOr the positional form of earlier releases:\n";
}

// A word the user meant as a command: not an option, not a file, nothing that looks like a path or a file name.
bool looksLikeCommandWord(const std::string& arg) {
    struct stat status;
    return !arg.empty() && arg[0] != '-' && arg.find_first_of("./") == std::string::npos &&
           stat(arg.c_str(), &status) != 0;
}

int run(int argc, char** argv) {
    RdfCpp::leaveGraphsToTheSystemAtExit();
    RdfCpp::removeTemporaryFilesOnSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        for (const Command& command : commands) {
            if (args[0] == command.word) return command.run(std::vector<std::string>(args.begin() + 1, args.end()));
        }
        if (looksLikeCommandWord(args[0])) {
            std::cerr << "sartell: unknown command '" << args[0] << "'\n\n";
            printCommands(std::cerr);
            std::cerr << "  sartell INPUT.exp OUTPUT.owl ONTOLOGY-IRI [REPOSITORY ...]   (sartell --help)" << std::endl;
            return exitUsage;
        }
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h") printCommands(std::cout);
    return runPositionalCommand(args);
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever escapes the library layers ends the run with one line, never with an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cout << "ERROR: " << e.what() << std::endl;
    } catch (...) {
        std::cout << "ERROR: the conversion stopped on an unexpected failure" << std::endl;
    }
    return exitFailure;
}
