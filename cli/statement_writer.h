#pragma once
// The writer of a named output format over an open file.
#include <cstdio>
#include <memory>
#include <string>

#include "rdf/term/triple_sink.h"

// format: "turtle", "ntriples" or "nquads", whose statements all go into graph; gzip: the file receives the
// text gzip-compressed. The file stays open and owned by the caller.
std::unique_ptr<RdfCpp::TripleSink> openStatementWriter(const std::string& format, std::FILE* file,
                                                        const std::string& graph = std::string(), bool gzip = false);
