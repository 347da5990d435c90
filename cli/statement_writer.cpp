/*
 * Picks the TripleSink for a format name. "nquads" uses the N-Triples writer with the graph name,
 * and any other name, "turtle" included, gets the Turtle writer.
 */
#include "cli/statement_writer.h"

#include "rdf/io/ntriples_writer.h"
#include "rdf/io/turtle_writer.h"

std::unique_ptr<RdfCpp::TripleSink> openStatementWriter(const std::string& format, std::FILE* file,
                                                        const std::string& graph, bool gzip) {
    if (format == "ntriples") return std::make_unique<RdfCpp::NTriplesWriter>(file, gzip);
    if (format == "nquads") return std::make_unique<RdfCpp::NTriplesWriter>(file, graph, gzip);
    return std::make_unique<RdfCpp::TurtleWriter>(file, gzip);
}
