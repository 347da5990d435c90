// The conversion as the command line runs it, with the output format chosen, for the benchmark script; and
// the time raptor's own serializers take to write graphs we read from files (the floors).
// Usage: bench_conversion convert SCHEMA URI REPOSITORY FORMAT [ldwg|plain]
//        bench_conversion raptor-write FORMAT OUTPUT_FOLDER FILE...   (prints the milliseconds of writing)
#include <librdf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "cli/conversion_driver.h"
#include "express/parser.h"
#include "rdf/term/world.h"

namespace {

// Arguments are SCHEMA at argv[2], URI at argv[3], REPOSITORY at argv[4] and FORMAT at argv[5].
// Fewer than six arguments give 2, which main reports as a usage error. A schema that fails to
// parse gives 1. The output file name is fixed at "out.owl", and LIST cardinality expressions are
// always on.
int convert(int argc, char** argv) {
    if (argc < 6) return 2;
    ExpressSchema schema;
    if (!parseExpressSchema(schema, argv[2])) return 1;
    ConversionSettings settings;
    settings.inputFile = argv[2];
    settings.outputFile = "out.owl";
    settings.ontologyUri = argv[3];
    settings.repositoryPath = argv[4];
    settings.serializationFormat = argv[5];
    // The sixth argument must be exactly "plain", case included, to turn off both the LDWG
    // decisions and the EXPRESS ontology. No sixth argument, or any other word such as "PLAIN",
    // keeps both on.
    const bool ldwg = argc < 7 || std::string(argv[6]) != "plain";
    settings.listCardinalityExpressions = true;
    settings.adoptLdwgDecisions = ldwg;
    settings.generateExpressOntology = ldwg;
    const bool converted = runConversion(schema, settings).succeeded();
    // The flush pushes the conversion's printed progress out before the exit status is returned.
    std::cout.flush();
    return converted ? 0 : 1;
}

// Reads file into a librdf model of its own storage, as raptor's serializers are fed in other tools.
librdf_model* readIntoLibrdf(const char* file, librdf_storage* storage, librdf_serializer* serializer) {
    librdf_world* world = Redland::getWorld();
    librdf_model* model = librdf_new_model(world, storage, nullptr);
    const std::string name(file);
    // The format is chosen by extension: "a.nt" is parsed as N-Triples, and every other name is
    // parsed as RDF/XML. The size test keeps the bare name ".nt", of length 3, on RDF/XML.
    const bool ntriples = name.size() > 3 && name.compare(name.size() - 3, 3, ".nt") == 0;
    librdf_parser* parser = librdf_new_parser(world, ntriples ? "ntriples" : "rdfxml", nullptr, nullptr);
    unsigned char* uriText = raptor_uri_filename_to_uri_string(file);
    librdf_uri* uri = librdf_new_uri(world, uriText);
    // Short-circuiting means the parse runs only when the model, the parser and the URI were all
    // created. A parse result of 0 is the only success.
    const bool parsed = model && parser && uri && librdf_parser_parse_into_model(parser, uri, uri, model) == 0;
    // The prefixes the parser met are handed to the serializer so its output can use them. They
    // are passed only after a successful parse.
    for (int i = 0; parsed && i < librdf_parser_get_namespaces_seen_count(parser); ++i) {
        const char* prefix = librdf_parser_get_namespaces_seen_prefix(parser, i);
        librdf_uri* ns = librdf_parser_get_namespaces_seen_uri(parser, i);
        if (prefix && ns) librdf_serializer_set_namespace(serializer, ns, prefix);
    }
    if (uri) librdf_free_uri(uri);
    raptor_free_memory(uriText);
    if (parser) librdf_free_parser(parser);
    // On failure the model is freed here and null is returned. The caller still owns and frees the
    // storage and the serializer. On success the caller owns the model.
    if (!parsed && model) librdf_free_model(model);
    return parsed ? model : nullptr;
}

// Each FILE gets its own serializer and its own "trees" storage, so no graph carries into the
// next. Only the serialize call is timed, so parsing is outside the printed total. An output file
// is named after its argument index: with FILE at argv[6] and FORMAT turtle, it is
// "raptor-6.turtle".
int raptorWrite(int argc, char** argv) {
    if (argc < 5) return 2;
    const std::string format = argv[2], folder = argv[3];
    double total = 0;
    for (int i = 4; i < argc; ++i) {
        librdf_serializer* serializer = librdf_new_serializer(Redland::getWorld(), format.c_str(), nullptr, nullptr);
        librdf_storage* storage = librdf_new_storage(Redland::getWorld(), "trees", "floor", nullptr);
        librdf_model* model = serializer && storage ? readIntoLibrdf(argv[i], storage, serializer) : nullptr;
        // Starting at 1 makes a missing serializer, a missing storage or an unreadable file count
        // as a failure. The first failure returns 1 and prints no total.
        int failed = 1;
        if (model) {
            const std::string out = folder + "/raptor-" + std::to_string(i) + "." + format;
            const auto start = std::chrono::steady_clock::now();
            failed = librdf_serializer_serialize_model_to_file(serializer, out.c_str(), nullptr, model);
            total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The model is freed before the storage it was built on.
            librdf_free_model(model);
        }
        if (storage) librdf_free_storage(storage);
        if (serializer) librdf_free_serializer(serializer);
        if (failed) return 1;
    }
    std::printf("%.1f\n", total);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no arguments the mode is empty, matches neither command, and leaves status 2.
    const std::string mode = argc > 1 ? argv[1] : "";
    int status = 2;
    if (mode == "convert") status = convert(argc, argv);
    if (mode == "raptor-write") status = raptorWrite(argc, argv);
    // Status 2 comes from an unknown mode or from either command's argument-count check. Those are
    // the cases that print the usage hint.
    if (status == 2) std::cerr << "usage: see bench/conversion_runner.cpp" << std::endl;
    return status;
}
