#include "cli/lbd_command.h"

#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/instances_options.h"
#include "cli/lbd_options.h"
#include "cli/ontology_command.h"
#include "cli/statement_writer.h"
#include "express/parser.h"
#include "express/schema.h"
#include "express/schema_name.h"
#include "instances/instance_converter.h"
#include "lbd/lbd_converter.h"
#include "owlgen/sartell_version.h"
#include "rdf/atomic_file.h"

namespace {

const char* const commandPrefix = "sartell lbd: ";

bool isRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// The schema parser talks on standard output, which may be carrying the data.
void parseQuietly(ExpressSchema& schema, const std::string& path) {
    std::ostringstream discarded;
    std::streambuf* saved = std::cout.rdbuf(discarded.rdbuf());
    try {
        parseExpressSchema(schema, path);
    } catch (...) {
        std::cout.rdbuf(saved);
        throw;
    }
    std::cout.rdbuf(saved);
}

ExitStatus usageError(const std::string& message) {
    std::cerr << commandPrefix << message << std::endl << "Try 'sartell lbd --help'." << std::endl;
    return exitUsage;
}

// Lets two conversions share one output: the one that owns the writer ends it.
class SharedSink : public RdfCpp::TripleSink {
public:
    explicit SharedSink(RdfCpp::TripleSink& target) : target_(target) {}
    void prefix(const std::string& name, const std::string& iri) override { target_.prefix(name, iri); }
    bool triple(const RdfCpp::Term& s, const RdfCpp::Term& p, const RdfCpp::Term& o) override {
        return target_.triple(s, p, o);
    }
    bool finish() override { return true; }

private:
    RdfCpp::TripleSink& target_;
};

// Passes message lines on, each once: both conversions read the same file and meet its faults alike.
class MessageLines {
public:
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
    std::set<std::string> seen_;
};

}  // namespace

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
    applyLbdOutputDefaults(options);
    if (options.withIfcOwl && defaultOntologyIri(options.schemaFile).empty())
        return usageError("the schema file is not named after an IFC release, so --with-ifcowl has no ontology IRI");
    if (!isRegularFile(options.schemaFile)) {
        std::cerr << commandPrefix << options.schemaFile << ": cannot read the schema" << std::endl;
        return exitFailure;
    }
    if (!isRegularFile(options.model)) {
        std::cerr << commandPrefix << options.model << ": cannot read the model" << std::endl;
        return exitFailure;
    }
    if (sameFile(options.output, options.model) || sameFile(options.output, options.schemaFile)) {
        std::cerr << commandPrefix << options.output << ": is an input of the run; it is not overwritten" << std::endl;
        return exitFailure;
    }

    ExpressSchema schema;
    parseQuietly(schema, options.schemaFile);
    const std::string schemaName = readSchemaName(options.schemaFile);
    const std::string base = options.base.empty() ? defaultInstanceBase(options.model) : options.base;

    Lbd::LbdSettings settings;
    settings.modelPath = options.model;
    settings.base = base;
    settings.propertyLevel = options.propertyLevel;
    settings.expectedSchemaName = schemaName;
    settings.messagePrefix = commandPrefix;
    if (options.progress)
        settings.progress = [shown = -1](std::uint64_t done, std::uint64_t total) mutable {
            if (total == 0) return;
            // The first pass reads the file once of the two times the reader counts.
            const int percent = static_cast<int>(std::min<std::uint64_t>(done * 200 / total, 100));
            if (percent == shown) return;
            shown = percent;
            std::cerr << "\r" << commandPrefix << "indexing " << percent << "%" << (percent == 100 ? "\n" : "")
                      << std::flush;
        };

    Lbd::LbdResult result;
    std::uint64_t messages = 0;
    bool ifcOwlWritten = true;
    MessageLines lines;
    auto convertTo = [&](std::FILE* file) {
        std::unique_ptr<RdfCpp::TripleSink> writer = openStatementWriter(options.format, file);
        if (options.withIfcOwl) {
            Instances::InstanceConversionSettings ifcOwl;
            ifcOwl.schemaOntologyIri = defaultOntologyIri(options.schemaFile);
            ifcOwl.base = base;
            ifcOwl.expectedSchemaName = schemaName;
            SharedSink shared(*writer);
            std::ostringstream text;
            ifcOwl.modelPath = options.model;
            const Instances::InstanceConversionResult written =
                Instances::convertInstances(schema, ifcOwl, shared, text);
            std::string prefixed;
            std::istringstream in(text.str());
            for (std::string line; std::getline(in, line);) prefixed += commandPrefix + line + "\n";
            messages += lines.pass(prefixed);
            ifcOwlWritten = written.readable && written.written;
            if (!written.readable) return false;
        }
        std::ostringstream text;
        result = Lbd::convertToLbd(schema, settings, *writer, text);
        const std::uint64_t shown = lines.pass(text.str());
        // Alone, the count includes the messages past the first 20; with the ifcOWL part, the distinct lines.
        messages = options.withIfcOwl ? messages + shown : result.messages;
        return result.readable && result.written && ifcOwlWritten;
    };
    bool written = false;
    struct stat target;
    const bool special = stat(options.output.c_str(), &target) == 0 && !S_ISREG(target.st_mode);
    if (options.output == "-") {
        written = convertTo(stdout) && std::fflush(stdout) == 0;
    } else if (special) {
        // A device or a pipe is written in place: renaming a file over it would replace it.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(options.output.c_str(), "wb"), &std::fclose);
        if (file) {
            written = convertTo(file.get());
            written = std::fclose(file.release()) == 0 && written;
        } else {
            std::cerr << commandPrefix << options.output << ": cannot write" << std::endl;
        }
    } else {
        written = RdfCpp::replaceFileAtomically(
            options.output,
            [&](const std::string& temp) {
                std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temp.c_str(), "wb"), &std::fclose);
                if (!file) return false;
                const bool converted = convertTo(file.get());
                return std::fclose(file.release()) == 0 && converted;
            },
            error);
        if (!written && result.readable) std::cerr << commandPrefix << error << std::endl;
    }
    if (!written) return exitFailure;
    if (!options.quiet || options.verbose) {
        std::cerr << commandPrefix << result.objects << " objects";
        if (options.verbose) std::cerr << " of " << result.instances << " instances";
        std::cerr << " written to " << options.output << ", " << messages << (messages == 1 ? " message" : " messages")
                  << std::endl;
    }
    return messages == 0 ? exitSuccess : exitFailure;
}
