/*
 * Maps format names and file names to the three statement formats, with Turtle's ".ttl" as the
 * fallback extension. Extensions and ".gz" are matched without regard to case, while format names
 * must be given in lower case.
 */
#include "cli/output_format.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/path.hpp>

std::string formatNamed(const std::string& name) {
    if (name == "turtle" || name == "ttl") return "turtle";
    if (name == "ntriples" || name == "nt") return "ntriples";
    if (name == "nquads" || name == "nq") return "nquads";
    return std::string();
}

bool isGzipFileName(const std::string& path) { return boost::iends_with(path, ".gz"); }

std::string formatOfFileName(const std::string& path) {
    boost::filesystem::path name(path);
    // Example: "data.NT.gz" drops ".gz" to become "data.NT", whose ".NT" matches ".nt" and gives
    // "ntriples".
    if (isGzipFileName(path)) name = name.stem();
    const std::string extension = name.extension().string();
    for (const char* format : {"turtle", "ntriples", "nquads"})
        if (boost::iequals(extension, extensionOfFormat(format))) return format;
    return std::string();
}

std::string extensionOfFormat(const std::string& format) {
    if (format == "ntriples") return ".nt";
    if (format == "nquads") return ".nq";
    return ".ttl";
}
