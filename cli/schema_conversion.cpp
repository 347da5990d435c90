/*
 * Runs one schema conversion, with its checks in order: the input must be a regular file, it must
 * parse, it must declare something, and the planned output files must not clash. Only after all of
 * these does runConversion write anything. Declarations the reader left out are reported but do
 * not stop the conversion; they do turn the exit status into a failure. normaliseOntologyIris,
 * kept apart from this, validates the three IRIs of the settings and strips a trailing "#" from
 * the ontology IRI.
 */
#include "cli/schema_conversion.h"

#include <sys/stat.h>

#include <iostream>

#include "cli/command_line.h"
#include "cli/output_files.h"
#include "express/parser.h"
#include "rdf/term/iri_syntax.h"

namespace {

// Named commands say it on standard error in their own name; the positional form puts it into its report.
void reportReadProblem(const std::string& command, const std::string& message, const char* consequence) {
    // An empty command means the positional form, whose messages go to standard output with the
    // consequence appended.
    if (command.empty()) {
        std::cout << "ERROR: " << message << consequence << std::endl;
    } else {
        std::cerr << "sartell " << command << ": " << message << std::endl;
    }
}

bool declaresNothing(const ExpressSchema& schema) {
    return schema.entities.empty() && schema.definedTypes.empty() && schema.enumerations.empty() &&
           schema.selects.empty();
}

}  // namespace

std::string normaliseOntologyIris(ConversionSettings& settings) {
    const struct {
        std::string* iri;
        const char* what;
        bool optional;
    } iris[] = {{&settings.ontologyUri, "ontology IRI", false},
                {&settings.ontologyVersionUri, "version IRI", true},
                {&settings.importBaseUri, "import base IRI", true}};
    for (const auto& entry : iris) {
        // Only the ontology IRI must be present; empty optional IRIs are skipped.
        if (entry.optional && entry.iri->empty()) continue;
        const std::string fault = RdfCpp::iriFault(*entry.iri);
        if (!fault.empty()) return std::string("the ") + entry.what + " \"" + *entry.iri + "\" is not an IRI: " + fault;
    }
    std::string& iri = settings.ontologyUri;
    const std::string::size_type hash = iri.find('#');
    if (hash != std::string::npos && hash + 1 != iri.size())
        return "the ontology IRI \"" + iri + "\" has a fragment; its terms would hold two \"#\"";
    if (hash != std::string::npos) iri.pop_back();
    // A version IRI equal to the old ontology IRI with its "#" gets the same trim, so it stays
    // equal to the ontology IRI.
    if (settings.ontologyVersionUri == iri + "#") settings.ontologyVersionUri = iri;
    return std::string();
}

ExitStatus convertSchemaFile(const ConversionSettings& settings, ConversionOutcome& outcome,
                             const std::string& command) {
    // Any failure of the status query (missing, not searchable) means there is no schema to read.
    struct stat status;
    if (stat(settings.inputFile.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::cout << "ERROR: Input EXPRESS file not found: " << quotedPath(settings.inputFile) << std::endl;
        return exitFailure;
    }
    ExpressSchema schema;
    // A parse fault stops here, before the output checks, so nothing is written.
    const SchemaFault fault = readExpressSchema(schema, settings.inputFile);
    if (fault) {
        reportReadProblem(command, describeSchemaFault(fault, settings.inputFile), "; nothing was written");
        return exitFailure;
    }
    for (const LeftOutDeclaration& declaration : schema.leftOut)
        reportReadProblem(command,
                          settings.inputFile + ":" + std::to_string(declaration.line) + ": " + declaration.message, "");
    if (declaresNothing(schema)) {
        std::cout << "ERROR: nothing was read from " << quotedPath(settings.inputFile)
                  << ": it declares no entity or type; nothing was written" << std::endl;
        return exitFailure;
    }
    // This runs after reading, so a schema that fails to parse is reported first, and before
    // converting, so a clash writes nothing.
    const std::string clash = outputFileClash(settings);
    if (!clash.empty()) {
        std::cout << "ERROR: " << clash << "; nothing was written" << std::endl;
        return exitFailure;
    }
    std::cout << std::endl;
    outcome = runConversion(schema, settings);
    // Left-out declarations make the exit a failure even when the conversion itself succeeded.
    return outcome.succeeded() && schema.leftOut.empty() ? exitSuccess : exitFailure;
}
