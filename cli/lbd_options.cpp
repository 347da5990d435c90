#include "cli/lbd_options.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/path.hpp>

#include "cli/option_parser.h"

void printLbdUsage(std::ostream& out) {
    out << "Usage: sartell lbd [options] MODEL.ifc\n"
           "Writes an IFC model (ISO 10303-21) as Linked Building Data: the building's topology (BOT), its\n"
           "elements with their product classes, and their attributes and property values as literals.\n"
           "\n"
           "  --schema FILE.exp   the EXPRESS schema of the model (required), as for `sartell instances`\n"
           "  --base IRI          namespace of the objects' IRIs (default: http://sartell.example.org/models/\n"
           "                      followed by the model's file name without extension and '#'); the same base\n"
           "                      names the ifcOWL instances the objects are owl:sameAs\n"
           "  -o, --output FILE   output file, '-' for standard output (default: the model's name with .lbd.ttl\n"
           "                      or .lbd.nt in the current folder)\n"
           "  --format F          turtle or ntriples (default: from the extension of -o, else turtle)\n"
           "  --properties N      1: property values as literals (default); 2: each value a property node\n"
           "                      with its label, value and unit\n"
           "  --with-ifcowl       also write the model's ifcOWL instance data (as `sartell instances` does)\n"
           "  -q, --quiet         no summary line\n"
           "  -v, --verbose       the summary line, with the count of the model's instances\n"
           "  --progress          a progress bar on standard error while the model is indexed\n"
           "  -h, --help          this text\n"
           "      --version       print the version and exit\n"
           "\n"
           "Options may be written --opt VALUE or --opt=VALUE; \"--\" ends the options.\n"
           "Exit status: 0 when everything converted, 1 when anything was left out (each fault has a message on\n"
           "standard error), 2 for usage errors.\n";
}

bool readLbdOptions(const std::vector<std::string>& args, LbdOptions& options, std::string& error) {
    auto into = [](std::string& target) {
        return [&target](const std::string& value) {
            target = value;
            return std::string();
        };
    };
    OptionParser parser;
    parser.flag("help", 'h', [&] { options.help = true; });
    parser.flag("version", 0, [&] { options.version = true; });
    parser.value("schema", 0, into(options.schemaFile));
    parser.value("base", 0, into(options.base));
    parser.value("output", 'o', into(options.output));
    parser.value("format", 0, [&](const std::string& value) {
        options.format = value;
        if (value == "turtle" || value == "ntriples") return std::string();
        if (value == "nquads") return std::string("nquads is not available yet (turtle or ntriples)");
        return "unknown format '" + value + "' (turtle or ntriples)";
    });
    parser.value("properties", 0, [&](const std::string& value) {
        if (value != "1" && value != "2") return "expected 1 or 2, not '" + value + "'";
        options.propertyLevel = value == "1" ? 1 : 2;
        return std::string();
    });
    parser.flag("with-ifcowl", 0, [&] { options.withIfcOwl = true; });
    parser.flag("quiet", 'q', [&] { options.quiet = true; });
    parser.flag("verbose", 'v', [&] { options.verbose = true; });
    parser.flag("progress", 0, [&] { options.progress = true; });

    std::vector<std::string> operands;
    if (!parser.parse(args, operands, error)) return false;
    if (options.help || options.version) return true;
    if (operands.size() > 1) {
        error = "more than one model: " + operands[0] + " and " + operands[1];
        return false;
    }
    if (operands.empty()) {
        error = "no model file given";
        return false;
    }
    options.model = operands[0];
    if (options.schemaFile.empty()) {
        error = "--schema FILE.exp is required";
        return false;
    }
    return true;
}

void applyLbdOutputDefaults(LbdOptions& options) {
    if (options.format.empty()) {
        const std::string extension = boost::filesystem::path(options.output).extension().string();
        options.format = boost::iequals(extension, ".nt") ? "ntriples" : "turtle";
    }
    if (options.output.empty())
        options.output = boost::filesystem::path(options.model).stem().string() +
                         (options.format == "ntriples" ? ".lbd.nt" : ".lbd.ttl");
}
