/*
 * Runs the ontology command; runOntologyCommandAs lets another command word run it too, and uses
 * that word in its messages. The options fill a ConversionSettings through OptionParser callbacks.
 * The run then derives the ontology IRI, the file name, the repository folder and the version IRI,
 * and converts the schema while a ConsoleFilter holds standard output. It prints the summary
 * through cout's original buffer, and with --shapes it writes the SHACL shapes once the conversion
 * has succeeded.
 */
#include "cli/ontology_command.h"

#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "cli/command_line.h"
#include "cli/console_filter.h"
#include "cli/option_parser.h"
#include "cli/schema_conversion.h"
#include "cli/shapes_command.h"
#include "cli/shapes_options.h"
#include "owlgen/published_iris.h"
#include "owlgen/sartell_version.h"
#include "rdf/repository/file_naming.h"
#include "rdf/term/iri_syntax.h"
#include "rdf/term/namespace_prefix.h"

namespace fs = boost::filesystem;

namespace {

const char* const help =
    "Usage: sartell ontology [options] SCHEMA.exp\n"
    "Converts an EXPRESS schema into an OWL ontology (RDF/XML, Turtle or N-Triples) in a repository folder,\n"
    "with the shared EXPRESS and list vocabulary ontologies and a catalog-v001.xml that resolves the imports\n"
    "locally.\n"
    "\n"
    "  -d, --dir DIR            repository folder to write into (default: current folder; created if missing)\n"
    "      --uri IRI            ontology IRI (default for a schema file named after a published IFC\n"
    "                           edition: its published IRI, IFC4_ADD2_TC1.exp gives\n"
    "                           https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL and\n"
    "                           IFC2X3_TC1.exp .../IFC/DEV/IFC2x3/TC1/OWL; any other file name needs --uri)\n"
    "      --name FILE          ontology file name (default: the schema file's name with .owl,\n"
    "                           or .ttl / .nt after --format)\n"
    "      --version-iri IRI    owl:versionIRI (default: the ontology IRI)\n"
    "      --import-base IRI    base IRI for classes of schemas named in REFERENCE/USE\n"
    "                           (default: http://sartell.example.org/)\n"
    "      --rules              also write the rules ontology (IFC schemas: class expressions of WHERE rules)\n"
    "      --list-cardinality   restriction chains for LIST/ARRAY bounds\n"
    "      --self-contained     no shared vocabulary ontologies: every term in the schema ontology\n"
    "      --fresh-vocabulary   write the repository's express.owl (and a broken list.owl) anew\n"
    "      --creator TEXT       dc:creator of the ontology (repeatable)\n"
    "      --license IRI        licence of the ontology\n"
    "      --title TEXT         dc:title of the ontology\n"
    "      --date TEXT          dc:date of the ontology\n"
    "      --prefix NAME        namespace prefix of the ontology's terms\n"
    "      --format FORMAT      rdfxml (default), turtle or ntriples\n"
    "      --shapes             also the SHACL shapes of the schema's instance data, as SCHEMA_shapes.ttl\n"
    "                           (.nt for ntriples) in the repository folder (with --rules: the rules too)\n"
    "  -q, --quiet              print only errors\n"
    "  -v, --verbose            print the full progress report (on standard error)\n"
    "  -h, --help               print this help and exit\n"
    "      --version            print the version and exit\n"
    "\n"
    "Options may be written --opt VALUE or --opt=VALUE; \"--\" ends the options. Paths are relative to the\n"
    "current folder. Exit status: 0 every file written; 1 the schema could not be read or converted, or a\n"
    "file could not be written (earlier files are left as they were); 2 usage error.\n"
    "Example: sartell ontology -d repo IFC4_ADD2_TC1.exp\n";

ExitStatus usageError(const std::string& command, const std::string& message) {
    std::cerr << "sartell " << command << ": " << message << " (see sartell " << command << " --help)" << std::endl;
    return exitUsage;
}

// Stores the value unchecked; the empty text it returns means the value was accepted.
std::function<std::string(const std::string&)> textInto(std::string& target) {
    return [&target](const std::string& value) {
        target = value;
        return std::string();
    };
}

// The conversion settings, plus what only the command itself uses.
struct Options {
    ConversionSettings settings;
    std::string dir = ".";
    bool quiet = false, verbose = false, help = false, version = false, shapes = false;
};

// The callbacks capture o and its settings by reference, so o must outlive the parsing.
OptionParser optionsParser(Options& o) {
    ConversionSettings& s = o.settings;
    OptionParser parser;
    parser.value("dir", 'd', [&o](const std::string& value) {
        if (value.empty()) return std::string("the folder name is empty");
        o.dir = value;
        return std::string();
    });
    parser.value("uri", 0, iriInto(s.ontologyUri));
    // Only a bare file name is accepted: "a/b.owl", ".", ".." and the empty text are rejected,
    // because the folder comes from --dir.
    parser.value("name", 0, [&s](const std::string& value) {
        const fs::path name(value);
        if (value.empty() || name.has_parent_path() || value == "." || value == "..")
            return std::string("\"" + value + "\" is not a file name (use --dir for the folder)");
        s.ontologyFileName = value;
        return std::string();
    });
    parser.value("version-iri", 0, iriInto(s.ontologyVersionUri));
    parser.value("import-base", 0, iriInto(s.importBaseUri));
    parser.flag("rules", 0, [&s] { s.whereRuleExpressions = true; });
    parser.flag("list-cardinality", 0, [&s] { s.listCardinalityExpressions = true; });
    parser.flag("self-contained", 0, [&s] { s.adoptLdwgDecisions = false; });
    parser.flag("fresh-vocabulary", 0, [&s] { s.generateExpressOntology = true; });
    // Repeatable: each --creator adds one more creator.
    parser.value("creator", 0, [&s](const std::string& value) {
        s.creators.push_back(value);
        return std::string();
    });
    parser.value("license", 0, iriInto(s.licenseIri));
    parser.value("title", 0, textInto(s.title));
    parser.value("date", 0, textInto(s.date));
    parser.value("prefix", 0, [&s](const std::string& value) {
        if (!RdfCpp::isXmlPrefix(value)) return "\"" + value + "\" is not an XML namespace prefix";
        s.prefix = value;
        return std::string();
    });
    parser.value("format", 0, [&s](const std::string& value) {
        // Only these three exact names are accepted; abbreviations are not.
        if (value != "rdfxml" && value != "turtle" && value != "ntriples")
            return "\"" + value + "\" is not one of rdfxml, turtle, ntriples";
        s.serializationFormat = value;
        return std::string();
    });
    parser.flag("shapes", 0, [&o] { o.shapes = true; });
    parser.flag("quiet", 'q', [&o] { o.quiet = true; });
    parser.flag("verbose", 'v', [&o] { o.verbose = true; });
    parser.flag("help", 'h', [&o] { o.help = true; });
    parser.flag("version", 0, [&o] { o.version = true; });
    return parser;
}

// The time is shown with one decimal, for example 12.06 seconds as "12.1"; the rules file is named
// by its file name only.
void printSummary(std::ostream& out, const ConversionOutcome& outcome, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", seconds);
    out << "Wrote " << outcome.ontologyFile;
    if (!outcome.rulesFile.empty()) out << " and " << fs::path(outcome.rulesFile).filename().string();
    out << ": " << outcome.classes << " classes, " << outcome.properties << " properties, in " << time << " s";
    if (outcome.errorCount > 0) out << "; " << outcome.errorCount << " parts could not be converted (see -v)";
    out << std::endl;
}

}  // namespace

// Looks the IRI up by the file name without folder or extension, for example
// "dir/IFC4_ADD2_TC1.exp" by "IFC4_ADD2_TC1"; callers treat an empty result as a name with no
// published IRI.
std::string defaultOntologyIri(const std::string& schemaFile) {
    return OntologyIris::publishedOntologyIri(fs::path(schemaFile).stem().string());
}

ExitStatus runOntologyCommand(const std::vector<std::string>& args) { return runOntologyCommandAs("ontology", args); }

ExitStatus runOntologyCommandAs(const std::string& command, const std::vector<std::string>& args) {
    auto usageError = [&command](const std::string& message) { return ::usageError(command, message); };
    Options o;
    // Set before parsing so that --import-base can override it.
    o.settings.importBaseUri = defaultImportBaseUri;
    std::vector<std::string> operands;
    std::string error;
    if (!optionsParser(o).parse(args, operands, error)) return usageError(error);
    if (o.help) {
        std::cout << help;
        return exitSuccess;
    }
    if (o.version) {
        std::cout << "sartell " << sartellVersion << std::endl;
        return exitSuccess;
    }
    // Exactly one schema operand is required.
    if (operands.empty()) return usageError("missing SCHEMA.exp");
    if (operands.size() > 1) return usageError("unexpected argument \"" + operands[1] + "\"");

    ConversionSettings& s = o.settings;
    s.inputFile = operands[0];
    // A given --uri takes precedence; otherwise the IRI comes from the schema file's name, and a
    // name without one is a usage error.
    if (s.ontologyUri.empty()) s.ontologyUri = defaultOntologyIri(s.inputFile);
    if (s.ontologyUri.empty()) return usageError("no ontology IRI for " + s.inputFile + ": give one with --uri");
    // Any fault text it returns is reported as a usage error before any file is written.
    const std::string iriError = normaliseOntologyIris(s);
    if (!iriError.empty()) return usageError(iriError);
    // For example "IFC4.exp" with the rdfxml format gives "IFC4" plus that format's extension.
    if (s.ontologyFileName.empty())
        s.ontologyFileName = fs::path(s.inputFile).stem().string() + RdfCpp::formatFileExtension(s.serializationFormat);
    // The folder is made absolute and normalised, and a trailing "." component is dropped, so "."
    // under /home/u gives "/home/u".
    fs::path folder = fs::absolute(o.dir).lexically_normal();
    while (folder.filename() == "." && folder.has_parent_path()) folder = folder.parent_path();
    s.repositoryPath = folder.string();
    // Falls back to the ontology IRI only after the IRIs have been normalised, so both stay alike.
    if (s.ontologyVersionUri.empty()) s.ontologyVersionUri = s.ontologyUri;
    s.outputFile = s.ontologyFileName;

    // Takes cout's buffer as it is now, so the summary and the "Wrote" lines reach standard output
    // whatever the filter later does with std::cout.
    std::ostream result(std::cout.rdbuf());
    const auto start = std::chrono::steady_clock::now();
    ConversionOutcome outcome;
    ExitStatus status;
    {
        // The filter lives only for the conversion; its scope ends before the summary is printed.
        ConsoleFilter toErrors(std::cout, std::cerr, o.verbose, command);
        status = convertSchemaFile(s, outcome, command);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (status == exitSuccess && !o.quiet) printSummary(result, outcome, elapsed.count());
    // Shapes are written only after a successful conversion; an ntriples ontology gets ntriples
    // shapes, and every other format gets turtle.
    if (status == exitSuccess && o.shapes) {
        const std::string format = s.serializationFormat == "ntriples" ? "ntriples" : "turtle";
        // The shapes file is placed in the --dir folder as given, next to the ontology.
        const std::string file = (fs::path(o.dir) / shapesFileName(s.inputFile, format)).string();
        status = writeSchemaShapes("ontology", {s.inputFile, s.ontologyUri, file, format, s.whereRuleExpressions},
                                   std::cerr);
        if (status == exitSuccess && !o.quiet) result << "Wrote " << file << std::endl;
    }
    return status;
}
