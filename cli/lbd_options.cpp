/*
 * Reads the lbd command line into LbdOptions through OptionParser callbacks, each checking and
 * normalising its value as the parser meets it, and then takes the one model operand. Help and
 * version return before the operand is required. applyLbdOutputDefaults runs afterwards to derive
 * the format from the output name and the output name from the model. printLbdUsage holds the help
 * text, which has to match the options registered here.
 */
#include "cli/lbd_options.h"

#include <boost/filesystem/path.hpp>

#include "cli/option_parser.h"
#include "cli/output_format.h"
#include "rdf/term/iri_syntax.h"

void printLbdUsage(std::ostream& out) {
    out << "Usage: sartell lbd [options] MODEL.ifc\n"
           "Writes an IFC model (ISO 10303-21) as Linked Building Data: the building's topology (BOT), its\n"
           "elements with their product classes, and their attributes and property values as literals.\n"
           "\n"
           "  --schema FILE.exp|DIR  the EXPRESS schema of the model (required); given a folder, the schema the\n"
           "                      model's FILE_SCHEMA names is chosen among its .exp files (the latest edition\n"
           "                      when there are several) and the choice is printed, as for `sartell instances`\n"
           "  --base IRI          namespace of the objects' IRIs (default: http://sartell.example.org/models/\n"
           "                      followed by the model's file name without extension and '#'; a namespace that\n"
           "                      ends in neither '#' nor '/' gets '#'); the same base names the ifcOWL\n"
           "                      instances the objects are owl:sameAs\n"
           "  -o, --output FILE   output file, '-' for standard output (default: the model's name with .lbd.ttl,\n"
           "                      .lbd.nt or .lbd.nq in the current folder); a name ending in .gz is written\n"
           "                      gzip-compressed\n"
           "  --format F          turtle (ttl), ntriples (nt) or nquads (nq) (default: from the extension of -o,\n"
           "                      else turtle); a format the extension contradicts gets a warning\n"
           "  --graph IRI         N-Quads: the named graph of the statements (default: the data ontology's IRI)\n"
           "  --properties N      1: property values as literals (default); 2: each value a property node\n"
           "                      with its label, value and unit\n"
           "  --with-ifcowl       also write the model's ifcOWL instance data (as `sartell instances` does)\n"
           "  -q, --quiet         no summary line\n"
           "  -v, --verbose       every message (default: the first 20 and their count), and the count of the\n"
           "                      model's instances in the summary line\n"
           "  --progress          a progress line on standard error: objects per second and the time left\n"
           "  -h, --help          this text\n"
           "  --version           the version\n"
           "\n"
           "Options may be written --opt VALUE or --opt=VALUE; \"--\" ends the options.\n"
           "Exit status: 0 when everything converted, 1 when anything was left out (each fault has a message on\n"
           "standard error), 2 for usage errors.\n";
}

bool readLbdOptions(const std::vector<std::string>& args, LbdOptions& options, std::string& error) {
    // Makes a callback that stores the value unchecked; the empty text it returns means the value
    // was accepted.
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
    parser.value("base", 0, [&](const std::string& value) {
        const std::string fault = RdfCpp::iriFault(value);
        if (!fault.empty()) return "\"" + value + "\" is not an IRI: " + fault;
        // Object names are appended to the base, so it must end a namespace.
        options.base = value.back() == '#' || value.back() == '/' ? value : value + "#";
        return std::string();
    });
    parser.value("output", 'o', into(options.output));
    // formatNamed gives the format's name as stored in options, or empty for an unknown one, which
    // becomes the usage error.
    parser.value("format", 0, [&](const std::string& value) {
        options.format = formatNamed(value);
        if (!options.format.empty()) return std::string();
        return "unknown format '" + value + "' (turtle, ntriples or nquads)";
    });
    parser.value("graph", 0, [&](const std::string& value) {
        const std::string fault = RdfCpp::iriFault(value);
        if (!fault.empty()) return "\"" + value + "\" is not an IRI: " + fault;
        options.graph = value;
        return std::string();
    });
    // Only the exact texts "1" and "2" are accepted, so "01" or " 2" is an error.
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
    // Help and version need no model, so "sartell lbd --help" succeeds without one.
    if (options.help || options.version) return true;
    // The remaining operands must supply the model; schemaFile is handed over along with it.
    return takeModelOperand(operands, options.schemaFile, options.model, error);
}

std::string applyLbdOutputDefaults(LbdOptions& options) {
    // "-" has no extension to imply a format, so standard output gets turtle unless --format is
    // given.
    const std::string implied = options.output == "-" ? std::string() : formatOfFileName(options.output);
    std::string warning;
    if (options.format.empty()) {
        options.format = implied.empty() ? "turtle" : implied;
    } else if (!implied.empty() && implied != options.format) {
        warning = "warning: " + options.output + " is written as " + options.format + ", not as its extension says";
    }
    // For example "/data/house.ifc.gz" gives the stem "house.ifc", the gzip step reduces it to
    // "house", and turtle makes "house.lbd" plus turtle's extension in the current folder, since
    // stem drops the folder.
    if (options.output.empty()) {
        // model.ifc.gz is written model.lbd.ttl, not model.ifc.lbd.ttl.
        boost::filesystem::path stem = boost::filesystem::path(options.model).stem();
        if (isGzipFileName(options.model)) stem = stem.stem();
        options.output = stem.string() + ".lbd" + extensionOfFormat(options.format);
    }
    return warning;
}
