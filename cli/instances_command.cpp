/*
 * Implements `sartell instances`: it checks the options and inputs, then writes an IFC model as
 * RDF instance data. Help and version answer at once. Output defaults are applied, then the
 * inputs, the ontology IRI, the schema file and the output target are checked, each failure
 * returning before the schema is parsed. With --with-ontology, the schema ontology is written or
 * reused first through the ontology command. The conversion then writes to one of three targets:
 * standard output, a special file written in place, or a regular file replaced through a temporary
 * file. A written run still exits with failure when any message was reported or any declaration
 * was left out.
 */
#include "cli/instances_command.h"

#include <sys/stat.h>

#include <boost/filesystem/path.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/instances_options.h"
#include "cli/model_inputs.h"
#include "cli/ontology_command.h"
#include "cli/output_checks.h"
#include "cli/output_format.h"
#include "cli/progress_line.h"
#include "cli/statement_writer.h"
#include "express/parser.h"
#include "express/schema.h"
#include "express/schema_name.h"
#include "instances/instance_converter.h"
#include "owlgen/sartell_version.h"
#include "rdf/io/atomic_file.h"
#include "rdf/repository/file_naming.h"

namespace {

const char* const prefix = "sartell instances: ";

ExitStatus usageError(const std::string& message) {
    // Usage errors add the help hint and return exitUsage. Other faults go through failure with
    // exitFailure.
    std::cerr << prefix << message << std::endl << "Try 'sartell instances --help'." << std::endl;
    return exitUsage;
}

ExitStatus failure(const std::string& file, const std::string& message) {
    std::cerr << prefix << file << ": " << message << std::endl;
    return exitFailure;
}

// Either file missing gives false. Modification times in the same second count as current.
bool isNewerOrSame(const std::string& path, const std::string& than) {
    struct stat a, b;
    return stat(path.c_str(), &a) == 0 && stat(than.c_str(), &b) == 0 && a.st_mtime >= b.st_mtime;
}

// The schema ontology and the vocabularies it imports, in dir, written unless a run has left them current.
ExitStatus writeOntologyInto(const InstancesOptions& options, const std::string& ontologyIri) {
    // Only N-Triples data gets an N-Triples ontology. Turtle and N-Quads data both get Turtle.
    const std::string format = options.format == "ntriples" ? "ntriples" : "turtle";
    const std::string extension = RdfCpp::formatFileExtension(format);
    const boost::filesystem::path dir(options.ontologyDir);
    const std::string ontologyFile =
        (dir / (boost::filesystem::path(options.schemaFile).stem().string() + extension)).string();
    // Reuse needs all of these: the ontology file no older than the schema, the catalog, and the
    // express and list vocabularies with the same extension. Any one of them missing triggers a
    // rewrite.
    bool current =
        isNewerOrSame(ontologyFile, options.schemaFile) && isRegularFile((dir / "catalog-v001.xml").string());
    for (const char* vocabulary : {"express", "list"})
        current = current && isRegularFile((dir / (vocabulary + extension)).string());
    if (current) {
        if (!options.quiet) std::cerr << prefix << ontologyFile << " is current: it is used as it is" << std::endl;
        return exitSuccess;
    }
    // The "--" keeps a schema file name that starts with '-' from being read as an option.
    return runOntologyCommandAs("instances", {"-q", "--dir", options.ontologyDir, "--uri", ontologyIri, "--format",
                                              format, "--", options.schemaFile});
}

// Writes to file through the statement writer; false with errno set when the sink or the stream failed.
bool convertTo(std::FILE* file, const InstancesOptions& options, const ExpressSchema& schema,
               const Instances::InstanceConversionSettings& settings, Instances::InstanceConversionResult& result) {
    const std::string graph = options.graph.empty() ? Instances::dataOntologyIri(settings.base) : options.graph;
    std::unique_ptr<RdfCpp::TripleSink> writer =
        openStatementWriter(options.format, file, graph, options.output != "-" && isGzipFileName(options.output));
    result = Instances::convertInstances(schema, settings, *writer, std::cerr);
    // errno is kept before fflush can change it. When the writer failed but the flush succeeded,
    // it is restored, so the caller's message names the writer's error. When the flush failed, the
    // flush's errno stays.
    const int writeErrno = errno;
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    if (!flushed || !result.written) errno = flushed ? writeErrno : errno;
    // An unreadable model also gives false. Callers print a write error only when result.readable
    // is true, since the conversion has reported its own faults.
    return result.readable && result.written && flushed;
}

}  // namespace

ExitStatus runInstancesCommand(const std::vector<std::string>& args) {
    InstancesOptions options;
    std::string error;
    if (!readInstancesOptions(args, options, error)) return usageError(error);
    if (options.help) {
        printInstancesUsage(std::cout);
        return exitSuccess;
    }
    if (options.version) {
        std::cout << "sartell " << sartellVersion << std::endl;
        return exitSuccess;
    }
    // The format warning is computed now but printed only after the input and output checks pass.
    const std::string warning = applyOutputDefaults(options);
    const std::string inputFault =
        checkModelInputs(options.model, options.schemaFile, options.quiet, prefix, std::cerr);
    if (!inputFault.empty()) {
        std::cerr << prefix << inputFault << std::endl;
        return exitFailure;
    }
    const std::string ontologyIri =
        options.ontologyUri.empty() ? defaultOntologyIri(options.schemaFile) : options.ontologyUri;
    // An empty IRI means no default could be derived from the schema file name, so --uri is
    // required.
    if (ontologyIri.empty()) return usageError("the schema file is not named after an IFC release: give --uri");
    if (!isRegularFile(options.schemaFile))
        return failure(options.schemaFile, "cannot read the schema: " + readFault(options.schemaFile));
    const std::string outputProblem = outputFault(options.output, options.model, options.schemaFile);
    if (!outputProblem.empty()) {
        std::cerr << prefix << outputProblem << std::endl;
        return exitFailure;
    }
    if (!warning.empty()) std::cerr << prefix << warning << std::endl;

    ExpressSchema schema;
    const SchemaFault fault = parseSchemaQuietly(schema, options.schemaFile);
    if (fault) {
        std::cerr << prefix << describeSchemaFault(fault, options.schemaFile) << std::endl;
        return exitFailure;
    }
    for (const LeftOutDeclaration& declaration : schema.leftOut)
        std::cerr << prefix << options.schemaFile << ":" << declaration.line << ": " << declaration.message
                  << std::endl;
    // With --force the expected schema name is left empty. Otherwise the name read from the schema
    // file is passed to the conversion.
    const std::string schemaName = readSchemaName(options.schemaFile);
    if (!options.ontologyDir.empty()) {
        const ExitStatus written = writeOntologyInto(options, ontologyIri);
        if (written != exitSuccess) return written;
    }

    Instances::InstanceConversionSettings settings;
    settings.modelPath = options.model;
    settings.schemaOntologyIri = ontologyIri;
    settings.base = options.base.empty() ? defaultInstanceBase(options.model) : options.base;
    settings.expectedSchemaName = options.force ? std::string() : schemaName;
    settings.threads = options.threads;
    settings.allMessages = options.verbose;
    settings.messagePrefix = prefix;
    // The callback captures progress by reference. This holds because both live until this
    // function returns.
    ProgressLine progress(std::cerr);
    if (options.progress)
        settings.progress = [&progress](std::uint64_t done, std::uint64_t total, std::uint64_t instances) {
            progress(done, total, instances);
        };

    Instances::InstanceConversionResult result;
    bool written = false;
    struct stat target;
    // A path that exists and is not a regular file, such as a device or a pipe, is special. A path
    // that does not exist fails stat and takes the atomic branch.
    const bool special = stat(options.output.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
    if (options.output == "-") {
        written = convertTo(stdout, options, schema, settings, result);
        if (!written && result.readable)
            return failure("standard output", std::string("cannot write: ") + std::strerror(errno));
    } else if (special) {
        // A device or a pipe is written in place: renaming a file over it would replace it.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(options.output.c_str(), "wb"), &std::fclose);
        if (!file) return failure(options.output, std::string("cannot write: ") + std::strerror(errno));
        written = convertTo(file.get(), options, schema, settings, result);
        // errno is kept before fclose. When writing succeeded but closing failed, written becomes
        // false and errno is fclose's. Otherwise the writer's errno is restored.
        const int writeErrno = errno;
        const bool closed = std::fclose(file.release()) == 0;
        if (written && !closed)
            written = false;
        else
            errno = writeErrno;
        if (!written && result.readable)
            return failure(options.output, std::string("cannot write: ") + std::strerror(errno));
    } else {
        // The callback writes the whole conversion into the temporary file. It returns true only
        // when the conversion and the close both succeeded, and on a failed conversion it keeps
        // the writer's errno.
        written = RdfCpp::replaceFileAtomically(
            options.output,
            [&](const std::string& temp) {
                std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temp.c_str(), "wb"), &std::fclose);
                if (!file) return false;
                const bool converted = convertTo(file.get(), options, schema, settings, result);
                const int writeErrno = errno;
                const bool closed = std::fclose(file.release()) == 0;
                if (!converted) errno = writeErrno;
                return closed && converted;
            },
            error);
        // error is filled by replaceFileAtomically and printed only for a readable model.
        if (!written && result.readable) std::cerr << prefix << error << std::endl;
    }
    if (!written) return exitFailure;
    if (!options.quiet)
        std::cerr << prefix << result.instances << " instances written to " << options.output << ", " << result.messages
                  << (result.messages == 1 ? " message" : " messages") << std::endl;
    // A fully written output still exits with failure when any message was reported or any schema
    // declaration was left out.
    return result.messages == 0 && schema.leftOut.empty() ? exitSuccess : exitFailure;
}
