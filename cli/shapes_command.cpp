/*
 * Runs `sartell shapes`. runShapesCommand reads the options, fills in their defaults and the
 * ontology IRI, and passes a ShapesRequest to writeSchemaShapes. writeSchemaShapes checks the
 * schema path, reads the schema while holding back the reader's standard-output text, and refuses
 * a schema that declares nothing. It then streams the shapes through a Turtle or N-Triples writer,
 * either to standard output or through a temporary file that replaces the output only when writing
 * succeeds. Notes and failures go to err, each line prefixed with "sartell COMMAND: ".
 */
#include "cli/shapes_command.h"

#include <sys/stat.h>

#include <boost/filesystem/operations.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/ontology_command.h"
#include "cli/shapes_options.h"
#include "express/parser.h"
#include "owlgen/sartell_version.h"
#include "rdf/io/atomic_file.h"
#include "rdf/io/graph_turtle_writer.h"
#include "rdf/io/ntriples_writer.h"
#include "shapes/shapes_generator.h"

namespace {

// stat follows symbolic links, so a link to a regular file passes. A directory or a missing path
// fails.
bool isRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The reader talks on standard output about what the ontology cannot express; here only its failures count.
bool readSchema(ExpressSchema& schema, const std::string& path, std::string& said) {
    // cout is pointed at a string buffer while the reader runs. Its text therefore never reaches
    // standard output, where shapes written to "-" would otherwise be mixed with it.
    std::ostringstream captured;
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    bool read = false;
    try {
        read = parseExpressSchema(schema, path);
    } catch (...) {
        // cout is restored before rethrowing; otherwise it would keep pointing into the buffer of
        // a destroyed stream.
        std::cout.rdbuf(saved);
        throw;
    }
    std::cout.rdbuf(saved);
    said = captured.str();
    return read;
}

// The error_code form does not throw. A path that does not exist yet, such as a new output file,
// gives false.
bool sameFile(const std::string& a, const std::string& b) {
    boost::system::error_code error;
    return boost::filesystem::equivalent(a, b, error) && !error;
}

ExitStatus usageError(const std::string& message) {
    std::cerr << "sartell shapes: " << message << std::endl << "Try 'sartell shapes --help'." << std::endl;
    return exitUsage;
}

}  // namespace

ExitStatus writeSchemaShapes(const std::string& command, const ShapesRequest& request, std::ostream& err) {
    const std::string who = "sartell " + command + ": ";
    if (!isRegularFile(request.schemaFile)) {
        err << who << request.schemaFile << ": cannot read the schema" << std::endl;
        return exitFailure;
    }
    // Checked before anything is read or written, so that the atomic replacement can never
    // overwrite the schema it is reading.
    if (request.output != "-" && sameFile(request.output, request.schemaFile)) {
        err << who << request.output << ": the shapes would replace the schema" << std::endl;
        return exitFailure;
    }
    ExpressSchema schema;
    std::string said;
    if (!readSchema(schema, request.schemaFile, said)) {
        // On a failed read the held-back text is replayed to err, dropping blank lines (the reader
        // starts with an empty line).
        std::istringstream lines(said);
        for (std::string line; std::getline(lines, line);)
            if (line.find_first_not_of(' ') != std::string::npos) err << who << line << std::endl;
        err << who << request.schemaFile << ": the schema could not be read to its end" << std::endl;
        return exitFailure;
    }
    // Only these four tables count. A file that merely references names still fails here when it
    // declares nothing itself.
    if (schema.entities.empty() && schema.definedTypes.empty() && schema.enumerations.empty() &&
        schema.selects.empty()) {
        err << who << request.schemaFile << ": the schema declares no entity and no type" << std::endl;
        return exitFailure;
    }

    Shapes::ShapesSettings settings;
    settings.ontologyIri = request.ontologyIri;
    settings.rules = request.rules;
    std::ostringstream notes;
    Shapes::ShapesOutcome outcome;
    // Shared by both destinations. It keeps the generator's outcome so that the final status can
    // look at its message count.
    auto writeTo = [&](std::FILE* file) {
        std::unique_ptr<RdfCpp::TripleSink> writer;
        if (request.format == "ntriples")
            writer = std::make_unique<RdfCpp::NTriplesWriter>(file);
        else
            writer = std::make_unique<RdfCpp::GraphTurtleWriter>(file);
        outcome = Shapes::writeShapes(schema, settings, *writer, notes);
        return outcome.written;
    };
    bool written = false;
    std::string error;
    if (request.output == "-") {
        // fflush makes a buffered write error show up now instead of being lost at exit.
        written = writeTo(stdout) && std::fflush(stdout) == 0;
        if (!written) error = "cannot write to standard output";
    } else {
        written = RdfCpp::replaceFileAtomically(
            request.output,
            [&](const std::string& temp) {
                // The unique_ptr closes the file if writeTo throws. On the normal path the file is
                // released and closed by hand so that a failing fclose, which can mean lost data,
                // fails the write.
                std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temp.c_str(), "wb"), &std::fclose);
                if (!file) return false;
                const bool ok = writeTo(file.get());
                return std::fclose(file.release()) == 0 && ok;
            },
            error);
    }
    // Notes are relayed even when writing failed, each prefixed with the schema's path.
    std::istringstream lines(notes.str());
    for (std::string line; std::getline(lines, line);) err << who << request.schemaFile << ": " << line << std::endl;
    if (!written) {
        err << who << error << std::endl;
        return exitFailure;
    }
    // A file that was written is kept, but any message from the generator still turns the status
    // into exitFailure.
    return outcome.messages == 0 ? exitSuccess : exitFailure;
}

ExitStatus runShapesCommand(const std::vector<std::string>& args) {
    ShapesOptions options;
    std::string error;
    if (!readShapesOptions(args, options, error)) return usageError(error);
    if (options.help) {
        printShapesUsage(std::cout);
        return exitSuccess;
    }
    if (options.version) {
        std::cout << "sartell " << sartellVersion << std::endl;
        return exitSuccess;
    }
    applyShapesDefaults(options);
    // When no --uri is given, the IRI is derived from the schema's file name; an empty result
    // means the name matches no known release.
    if (options.ontologyUri.empty()) options.ontologyUri = defaultOntologyIri(options.schemaFile);
    if (options.ontologyUri.empty()) return usageError("the schema file is not named after an IFC release: give --uri");

    ShapesRequest request{options.schemaFile, options.ontologyUri, options.output, options.format, options.rules};
    const ExitStatus status = writeSchemaShapes("shapes", request, std::cerr);
    // The summary line is left out with -q, and also when the shapes went to standard output.
    if (status == exitSuccess && !options.quiet && options.output != "-")
        std::cerr << "sartell shapes: shapes of " << options.schemaFile << " written to " << options.output
                  << std::endl;
    return status;
}
