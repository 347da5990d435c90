/*
 * Reads the command line of `sartell shapes` into ShapesOptions through OptionParser callbacks.
 * --uri and --format are checked while parsing, and an error text returned from a callback becomes
 * the usage error. Exactly one schema operand is required unless help or version was asked for.
 * applyShapesDefaults must run after parsing, because it fills in the format first and then the
 * output name derived from that format.
 */
#include "cli/shapes_options.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/path.hpp>

#include "cli/option_parser.h"
#include "rdf/term/iri_syntax.h"

void printShapesUsage(std::ostream& out) {
    out << "Usage: sartell shapes [options] SCHEMA.exp\n"
           "Writes SHACL shapes that validate instance data written by `sartell instances` for the schema:\n"
           "mandatory attributes, value classes, enumeration values, select members, SET bounds, lists.\n"
           "\n"
           "  --uri IRI           IRI of the schema ontology the data uses (default as for `sartell ontology`:\n"
           "                      IFC4_ADD2_TC1.exp gives "
           "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL);\n"
           "                      the shapes are named under IRI/shapes#\n"
           "  -o, --output FILE   output file, '-' for standard output (default: SCHEMA_shapes.ttl, or .nt,\n"
           "                      in the current folder)\n"
           "  --format F          turtle or ntriples (default: from the extension of -o, else turtle)\n"
           "  --rules             also the WHERE rules the rules ontology expresses (type assignments,\n"
           "                      property set types, value ranges and value lists of defined types)\n"
           "  -q, --quiet         no summary line\n"
           "  -h, --help          this text\n"
           "      --version       the version\n"
           "\n"
           "Options may be written --opt VALUE or --opt=VALUE; \"--\" ends the options.\n"
           "Validate a converted model: node scripts/validate-shacl.mjs MODEL.ttl SCHEMA_shapes.ttl\n"
           "Exit status: 0 shapes written for the whole schema; 1 the schema could not be read, the file could\n"
           "not be written, or a part of the schema cannot be checked (each told on standard error); 2 usage error.\n";
}

bool readShapesOptions(const std::vector<std::string>& args, ShapesOptions& options, std::string& error) {
    OptionParser parser;
    parser.flag("help", 'h', [&] { options.help = true; });
    parser.flag("version", 0, [&] { options.version = true; });
    // The callbacks return an error text, where empty means the value is accepted. An IRI is
    // accepted only when iriFault finds nothing wrong with it.
    parser.value("uri", 0, [&](const std::string& value) {
        const std::string fault = RdfCpp::iriFault(value);
        if (!fault.empty()) return "\"" + value + "\" is not an IRI: " + fault;
        options.ontologyUri = value;
        return std::string();
    });
    parser.value("output", 'o', [&](const std::string& value) {
        if (value.empty()) return std::string("the output file name is empty");
        options.output = value;
        return std::string();
    });
    // The value is stored even when it is rejected; the failed parse then stops the command with
    // the returned message.
    parser.value("format", 0, [&](const std::string& value) {
        options.format = value;
        if (value == "turtle" || value == "ntriples") return std::string();
        return "unknown format '" + value + "' (turtle or ntriples)";
    });
    parser.flag("rules", 0, [&] { options.rules = true; });
    parser.flag("quiet", 'q', [&] { options.quiet = true; });

    std::vector<std::string> operands;
    if (!parser.parse(args, operands, error)) return false;
    // Help and version skip the operand checks, so `sartell shapes --help` needs no schema.
    if (options.help || options.version) return true;
    if (operands.size() > 1) {
        // The message names only the first two operands, however many were given.
        error = "more than one schema: " + operands[0] + " and " + operands[1];
        return false;
    }
    if (operands.empty()) {
        error = "no schema file given";
        return false;
    }
    options.schemaFile = operands[0];
    return true;
}

std::string shapesFileName(const std::string& schemaFile, const std::string& format) {
    // stem() drops the folders and the last extension, so the file lands in the current folder.
    // "/a/IFC4.exp" gives "IFC4_shapes.ttl"; any format other than "ntriples" gives ".ttl".
    return boost::filesystem::path(schemaFile).stem().string() + "_shapes" + (format == "ntriples" ? ".nt" : ".ttl");
}

void applyShapesDefaults(ShapesOptions& options) {
    // The format is settled before the output. "-o out.NT" gives ntriples, because the extension
    // test ignores case. Without -o the empty path has no extension, so the format becomes turtle
    // and the name ends in .ttl unless --format ntriples was given.
    if (options.format.empty()) {
        const std::string extension = boost::filesystem::path(options.output).extension().string();
        options.format = boost::iequals(extension, ".nt") ? "ntriples" : "turtle";
    }
    if (options.output.empty()) options.output = shapesFileName(options.schemaFile, options.format);
}
