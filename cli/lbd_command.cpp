/*
 * Runs the lbd command: reads the options, checks the model, schema and output paths, and only
 * then parses the schema with its standard-output talk discarded and converts the model into one
 * statement writer. The conversion sits in convertTo, which is handed standard output, a device or
 * pipe opened in place, or the temporary file that replaceFileAtomically writes. With
 * --with-ifcowl the ifcOWL instance data goes first into the same writer through a SharedSink, and
 * one MessageLines prints each message line once across both conversions. The exit status is
 * success only when no message was counted and the schema left no declaration out.
 */
#include "cli/lbd_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/instances_options.h"
#include "cli/lbd_options.h"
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
#include "lbd/lbd_converter.h"
#include "owlgen/sartell_version.h"
#include "rdf/io/atomic_file.h"

namespace {

const char* const commandPrefix = "sartell lbd: ";

ExitStatus usageError(const std::string& message) {
    std::cerr << commandPrefix << message << std::endl << "Try 'sartell lbd --help'." << std::endl;
    return exitUsage;
}

// Reports a fault of one file as the prefix, the file name and the message, and gives the failure
// status.
ExitStatus failure(const std::string& file, const std::string& message) {
    std::cerr << commandPrefix << file << ": " << message << std::endl;
    return exitFailure;
}

// Lets two conversions share one output: the one that owns the writer ends it.
class SharedSink : public RdfCpp::TripleSink {
public:
    explicit SharedSink(RdfCpp::TripleSink& target) : target_(target) {}
    void prefix(const std::string& name, const std::string& iri) override { target_.prefix(name, iri); }
    bool triple(const RdfCpp::Term& s, const RdfCpp::Term& p, const RdfCpp::Term& o) override {
        return target_.triple(s, p, o);
    }
    // Reports success without passing finish on, so a conversion that finishes its sink leaves the
    // shared writer open for the statements that follow.
    bool finish() override { return true; }

private:
    RdfCpp::TripleSink& target_;
};

// Passes message lines on, each once: both conversions read the same file and meet its faults alike.
class MessageLines {
public:
    // Prints only the lines not printed before and returns how many it printed; for example
    // "a\nb\na" prints a and b and returns 2, and passing the same text again prints nothing and
    // returns 0.
    std::uint64_t pass(const std::string& text) {
        std::istringstream in(text);
        std::uint64_t shown = 0;
        for (std::string line; std::getline(in, line);) {
            if (!seen_.insert(line).second) continue;
            std::cerr << line << std::endl;
            ++shown;
        }
        return shown;
    }

private:
    // Every line printed so far, by either conversion; it is kept for the whole run.
    std::set<std::string> seen_;
};

}  // namespace

// The checks run from the cheapest up and before any output exists: options, help and version, the
// inputs, the ifcOWL IRI, the schema file and then the output path; the format warning is printed
// only once all of these pass.
ExitStatus runLbdCommand(const std::vector<std::string>& args) {
    LbdOptions options;
    std::string error;
    if (!readLbdOptions(args, options, error)) return usageError(error);
    if (options.help) {
        printLbdUsage(std::cout);
        return exitSuccess;
    }
    if (options.version) {
        std::cout << "sartell " << sartellVersion << std::endl;
        return exitSuccess;
    }
    // Applied before the checks so that outputFault sees the final output name; the warning itself
    // waits until the inputs are known to be good.
    const std::string warning = applyLbdOutputDefaults(options);
    // A schema folder is replaced here by the chosen schema file, so everything below reads that
    // file.
    const std::string inputFault =
        checkModelInputs(options.model, options.schemaFile, options.quiet, commandPrefix, std::cerr);
    if (!inputFault.empty()) {
        std::cerr << commandPrefix << inputFault << std::endl;
        return exitFailure;
    }
    // Derived from the schema file's name after the folder choice; it is empty for a name that is
    // not a published IFC release.
    const std::string ifcOwlIri = options.withIfcOwl ? defaultOntologyIri(options.schemaFile) : std::string();
    if (options.withIfcOwl && ifcOwlIri.empty())
        return usageError("the schema file is not named after an IFC release, so --with-ifcowl has no ontology IRI");
    // A schema folder has already been resolved, so this catches a schema path that is missing or
    // is no regular file.
    if (!isRegularFile(options.schemaFile))
        return failure(options.schemaFile, "cannot read the schema: " + readFault(options.schemaFile));
    const std::string outputProblem = outputFault(options.output, options.model, options.schemaFile);
    if (!outputProblem.empty()) {
        std::cerr << commandPrefix << outputProblem << std::endl;
        return exitFailure;
    }
    if (!warning.empty()) std::cerr << commandPrefix << warning << std::endl;

    // The schema is parsed quietly because standard output may be carrying the data.
    ExpressSchema schema;
    const SchemaFault fault = parseSchemaQuietly(schema, options.schemaFile);
    if (fault) {
        std::cerr << commandPrefix << describeSchemaFault(fault, options.schemaFile) << std::endl;
        return exitFailure;
    }
    // Each declaration the parser left out is reported with its line, and any of them turns the
    // exit status into a failure even when the model converts.
    for (const LeftOutDeclaration& declaration : schema.leftOut)
        std::cerr << commandPrefix << options.schemaFile << ":" << declaration.line << ": " << declaration.message
                  << std::endl;
    const std::string schemaName = readSchemaName(options.schemaFile);
    const std::string base = options.base.empty() ? defaultInstanceBase(options.model) : options.base;

    Lbd::LbdSettings settings;
    settings.modelPath = options.model;
    settings.base = base;
    settings.propertyLevel = options.propertyLevel;
    settings.expectedSchemaName = schemaName;
    settings.messagePrefix = commandPrefix;
    settings.allMessages = options.verbose;
    // Created even without --progress so that the callback can capture it by reference for the
    // whole conversion.
    ProgressLine progress(std::cerr, "objects");
    if (options.progress)
        settings.progress = [&progress](std::uint64_t done, std::uint64_t total, std::uint64_t objects) {
            progress(done, total, objects);
        };

    Lbd::LbdResult result;
    std::uint64_t messages = 0;
    // Starts true so that a run without --with-ifcowl is not held back by it.
    bool ifcOwlWritten = true;
    MessageLines lines;
    // False with errno set when the writer or the stream failed.
    auto convertTo = [&](std::FILE* file) {
        // Used only by N-Quads; without --graph it is the data ontology IRI derived from the same
        // base as the objects.
        const std::string graph = options.graph.empty() ? Instances::dataOntologyIri(base) : options.graph;
        // Gzip is chosen only for a named output ending in .gz, never for "-".
        std::unique_ptr<RdfCpp::TripleSink> writer =
            openStatementWriter(options.format, file, graph, options.output != "-" && isGzipFileName(options.output));
        if (options.withIfcOwl) {
            Instances::InstanceConversionSettings ifcOwl;
            ifcOwl.modelPath = options.model;
            ifcOwl.schemaOntologyIri = ifcOwlIri;
            ifcOwl.base = base;
            ifcOwl.expectedSchemaName = schemaName;
            ifcOwl.allMessages = options.verbose;
            ifcOwl.messagePrefix = commandPrefix;
            // Sends the ifcOWL statements into the same writer ahead of the LBD statements,
            // without ending it.
            SharedSink shared(*writer);
            std::ostringstream text;
            const Instances::InstanceConversionResult written =
                Instances::convertInstances(schema, ifcOwl, shared, text);
            messages += lines.pass(text.str());
            ifcOwlWritten = written.readable && written.written;
            // An unreadable model stops before the LBD part; a failed write is kept in
            // ifcOwlWritten, and the LBD part still runs but the result fails at the end.
            if (!written.readable) return false;
        }
        std::ostringstream text;
        // Stored in the outer result so that the caller can see readable, objects and instances
        // after convertTo returns.
        result = Lbd::convertToLbd(schema, settings, *writer, text);
        const std::uint64_t shown = lines.pass(text.str());
        // Alone, the count includes the messages past the first 20; with the ifcOWL part, the distinct lines.
        messages = options.withIfcOwl ? messages + shown : result.messages;
        const int writeErrno = errno;
        const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
        // Chooses the errno to report: when the flush succeeded but the writer failed, the
        // writer's errno is restored; when the flush failed, the flush's errno is kept.
        if (!flushed || !result.written) errno = flushed ? writeErrno : errno;
        return result.readable && result.written && ifcOwlWritten && flushed;
    };
    bool written = false;
    struct stat target;
    // True for an existing path that is not a regular file; a path that does not exist yet is
    // written by atomic replacement.
    const bool special = stat(options.output.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
    if (options.output == "-") {
        written = convertTo(stdout);
        // A write error is reported only for a readable model; an unreadable one just ends with
        // the failure status.
        if (!written && result.readable)
            return failure("standard output", std::string("cannot write: ") + std::strerror(errno));
    } else if (special) {
        // A device or a pipe is written in place: renaming a file over it would replace it.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(options.output.c_str(), "wb"), &std::fclose);
        if (!file) return failure(options.output, std::string("cannot write: ") + std::strerror(errno));
        written = convertTo(file.get());
        const int writeErrno = errno;
        // fclose may change errno; the write's errno is put back unless the close was the only
        // thing that failed, in which case the close's errno is the one reported.
        const bool closed = std::fclose(file.release()) == 0;
        if (written && !closed)
            written = false;
        else
            errno = writeErrno;
        if (!written && result.readable)
            return failure(options.output, std::string("cannot write: ") + std::strerror(errno));
    } else {
        // The conversion writes into a temporary file through the callback; error receives the
        // reason when this fails, and it is printed only for a readable model.
        written = RdfCpp::replaceFileAtomically(
            options.output,
            [&](const std::string& temp) {
                std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temp.c_str(), "wb"), &std::fclose);
                if (!file) return false;
                const bool converted = convertTo(file.get());
                const int writeErrno = errno;
                const bool closed = std::fclose(file.release()) == 0;
                // Keeps the conversion's errno when the conversion failed, even though fclose ran
                // after it.
                if (!converted) errno = writeErrno;
                return closed && converted;
            },
            error);
        if (!written && result.readable) std::cerr << commandPrefix << error << std::endl;
    }
    if (!written) return exitFailure;
    if (!options.quiet) {
        std::cerr << commandPrefix << result.objects << " objects";
        if (options.verbose) std::cerr << " of " << result.instances << " instances";
        std::cerr << " written to " << options.output << ", " << messages << (messages == 1 ? " message" : " messages")
                  << std::endl;
    }
    // For example, 0 messages with 2 left-out declarations still gives the failure status.
    return messages == 0 && schema.leftOut.empty() ? exitSuccess : exitFailure;
}
