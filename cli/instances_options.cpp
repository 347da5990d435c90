/*
 * Reads the instances command's options into InstancesOptions and derives the defaults that depend
 * on the model's name. readInstancesOptions registers one OptionParser callback per option. Each
 * callback stores its value or returns a non-empty error text. The remaining operands go to
 * takeModelOperand unless help or version was asked for. The command then calls
 * applyOutputDefaults to settle the format and the output name, and may call defaultInstanceBase
 * to derive the instance namespace from the model file name.
 */
#include "cli/instances_options.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/path.hpp>
#include <cstdlib>

#include "cli/option_parser.h"
#include "cli/output_format.h"
#include "rdf/term/iri_syntax.h"

namespace {

// "dir/a.b.ifc" gives "a.b": only the last extension goes.
std::string stemOf(const std::string& path) { return boost::filesystem::path(path).stem().string(); }

// These are the RFC 3986 unreserved characters, the only ones defaultInstanceBase leaves
// unencoded.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

void printInstancesUsage(std::ostream& out) {
    out << "Usage: sartell instances [options] MODEL.ifc\n"
           "Writes an IFC model (ISO 10303-21) as RDF instance data of the ontology generated for its schema.\n"
           "\n"
           "  --schema FILE.exp|DIR  the EXPRESS schema of the model (required); its SCHEMA name must match the\n"
           "                      model's FILE_SCHEMA, case-insensitively. Given a folder, the schema whose SCHEMA\n"
           "                      name the model names is chosen among its .exp files (the latest edition when\n"
           "                      there are several) and the choice is printed\n"
           "  --force             convert even when the schema names differ\n"
           "  --uri IRI           IRI of the schema ontology (default as for `sartell ontology`: the published\n"
           "                      ifcOWL IRI, IFC4_ADD2_TC1.exp gives\n"
           "                      https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL)\n"
           "  --base IRI          namespace of the instance IRIs (default: http://sartell.example.org/models/\n"
           "                      followed by the model's file name without extension and '#'; a namespace that\n"
           "                      ends in neither '#' nor '/' gets '#'); the data ontology's IRI is the base\n"
           "                      without a final '#'\n"
           "  --with-ontology DIR also write the schema ontology, express and list vocabularies and the catalog\n"
           "                      into DIR (in the format of the data), or reuse them when they are current\n"
           "  -o, --output FILE   output file, '-' for standard output (default: the model's name with .ttl, .nt\n"
           "                      or .nq in the current folder); a name ending in .gz is written gzip-compressed\n"
           "  --format F          turtle (ttl), ntriples (nt) or nquads (nq) (default: from the extension of -o,\n"
           "                      else turtle); a format the extension contradicts gets a warning\n"
           "  --graph IRI         N-Quads: the named graph of the statements (default: the data ontology's IRI)\n"
           "  --threads N         threads converting the model (default: one a core); the output is the same\n"
           "                      whatever the number\n"
           "  -q, --quiet         no summary line\n"
           "  -v, --verbose       every message (default: the first 20 and their count)\n"
           "  --progress          a progress line on standard error: instances per second and the time left\n"
           "  -h, --help          this text\n"
           "  --version           the version\n"
           "\n"
           "Options may be written --opt VALUE or --opt=VALUE; \"--\" ends the options.\n"
           "Exit status: 0 when everything converted, 1 when anything was left out (each fault has a message on\n"
           "standard error), 2 for usage errors.\n";
}

bool readInstancesOptions(const std::vector<std::string>& args, InstancesOptions& options, std::string& error) {
    // The callback stores the value into target and returns the empty text that means no error.
    auto into = [](std::string& target) {
        return [&target](const std::string& value) {
            target = value;
            return std::string();
        };
    };
    OptionParser parser;
    parser.flag("help", 'h', [&] { options.help = true; });
    parser.value("schema", 0, into(options.schemaFile));
    parser.flag("version", 0, [&] { options.version = true; });
    parser.value("uri", 0, iriInto(options.ontologyUri));
    parser.value("base", 0, [&](const std::string& value) {
        const std::string fault = RdfCpp::iriFault(value);
        if (!fault.empty()) return "\"" + value + "\" is not an IRI: " + fault;
        // Instance names are appended to the base, so it must end a namespace.
        options.base = value.back() == '#' || value.back() == '/' ? value : value + "#";
        return std::string();
    });
    parser.value("with-ontology", 0, [&](const std::string& value) {
        if (value.empty()) return std::string("--with-ontology needs a folder");
        options.ontologyDir = value;
        return std::string();
    });
    parser.value("output", 'o', into(options.output));
    parser.value("format", 0, [&](const std::string& value) {
        // formatNamed gives an empty result for an unknown name, and that is reported as an error.
        options.format = formatNamed(value);
        if (!options.format.empty()) return std::string();
        return "unknown format '" + value + "' (turtle, ntriples or nquads)";
    });
    parser.value("graph", 0, into(options.graph));
    parser.value("threads", 0, [&](const std::string& value) {
        char* end = nullptr;
        const unsigned long n = std::strtoul(value.c_str(), &end, 10);
        // This rejects an empty value and trailing text such as "4x". It rejects a leading '-',
        // which strtoul would otherwise turn into a huge number. It also rejects 0 and anything
        // over 256.
        if (value.empty() || *end || value[0] == '-' || n < 1 || n > 256)
            return "--threads takes a number from 1 to 256, not '" + value + "'";
        options.threads = static_cast<unsigned>(n);
        return std::string();
    });
    parser.flag("quiet", 'q', [&] { options.quiet = true; });
    parser.flag("verbose", 'v', [&] { options.verbose = true; });
    parser.flag("progress", 0, [&] { options.progress = true; });
    parser.flag("force", 0, [&] { options.force = true; });

    std::vector<std::string> operands;
    if (!parser.parse(args, operands, error)) return false;
    // Help and version need no operands, so `--help` alone succeeds.
    if (options.help || options.version) return true;
    return takeModelOperand(operands, options.schemaFile, options.model, error);
}

std::string defaultInstanceBase(const std::string& modelFile) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    std::string stem = stemOf(modelFile);
    // For a gzip model name, a second stem is taken, so "a.ifc.gz" yields "a", not "a.ifc".
    if (isGzipFileName(modelFile)) stem = stemOf(stem);
    for (unsigned char c : stem) {
        if (unreserved(c)) {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded.push_back('%');
            encoded.push_back(hex[c >> 4]);
            encoded.push_back(hex[c & 15]);
        }
    }
    return "http://sartell.example.org/models/" + encoded + "#";
}

std::string applyOutputDefaults(InstancesOptions& options) {
    // Standard output implies no format. A name whose extension formatOfFileName does not
    // recognise implies none either.
    const std::string implied = options.output == "-" ? std::string() : formatOfFileName(options.output);
    std::string warning;
    if (options.format.empty()) {
        options.format = implied.empty() ? "turtle" : implied;
    } else if (!implied.empty() && implied != options.format) {
        warning = "warning: " + options.output + " is written as " + options.format + ", not as its extension says";
    }
    // The format is settled before the default name is built, so the name's extension follows it.
    // No -o and no --format gives turtle and the model's stem with the turtle extension, in the
    // current folder.
    if (options.output.empty()) {
        // model.ifc.gz is written model.ttl, not model.ifc.ttl.
        std::string stem = stemOf(options.model);
        if (isGzipFileName(options.model)) stem = stemOf(stem);
        options.output = stem + extensionOfFormat(options.format);
    }
    return warning;
}
