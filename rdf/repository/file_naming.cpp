/*
 * Maps graph URIs and format names to file paths relative to the repository folder. uriFileStem
 * turns a URI into a file name. newGraphFileName and savedGraphFileName build a path from that
 * name. savedGraphFileName first keeps a local graph's existing path, then uses the T-box folder
 * for class-holding graphs, then falls back to newGraphFileName. The extension helpers group
 * .owl/.rdf, .ttl and .nt by format, ignoring case, and swap an extension only when its format
 * family differs.
 */
#include "rdf/repository/file_naming.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/path.hpp>

#include "rdf/repository/graph_local.h"

namespace RdfCpp {

std::string uriFileStem(const std::string& uri) {
    std::string text;
    for (char c : uri) {
        if (c != '#') text += c;
    }
    while (!text.empty() && text.back() == '/') text.pop_back();
    const std::string stem = boost::filesystem::path(text).stem().string();
    // These would name the repository folder itself or its parent, so they count as no name.
    if (stem == "." || stem == "..") return std::string();
    return stem;
}

std::string newGraphFileName(const std::string& name, bool inSubfolder) {
    if (name.empty()) return std::string();
    if (inSubfolder) return name + "/" + name + ".owl";
    return name + ".owl";
}

namespace {

// The format an extension belongs to; "" when it is no graph file's.
std::string formatOfExtension(const std::string& extension) {
    using boost::algorithm::iequals;
    if (iequals(extension, ".owl") || iequals(extension, ".rdf")) return "rdfxml";
    if (iequals(extension, ".ttl")) return "turtle";
    if (iequals(extension, ".nt")) return "ntriples";
    return std::string();
}

// Formats other than Turtle and N-Triples are RDF/XML variants.
std::string formatFamily(const std::string& format) {
    // Any other name, including unknown ones, is treated as RDF/XML.
    return format == "turtle" || format == "ntriples" ? format : "rdfxml";
}

}  // namespace

std::string formatFileExtension(const std::string& format) {
    const std::string family = formatFamily(format);
    if (family == "turtle") return ".ttl";
    if (family == "ntriples") return ".nt";
    return ".owl";
}

bool isGraphFileExtension(const std::string& extension) { return !formatOfExtension(extension).empty(); }

std::string withFormatExtension(const std::string& path, const std::string& format) {
    const boost::filesystem::path file(path);
    const std::string current = formatOfExtension(file.extension().string());
    // An unknown extension is kept. So is one already in the right family: "a.rdf" saved as
    // "rdfxml" stays "a.rdf". "x/a.owl" saved as "turtle" becomes "x/a.ttl".
    if (current.empty() || current == formatFamily(format)) return path;
    return boost::filesystem::path(file).replace_extension(formatFileExtension(format)).string();
}

std::string savedGraphFileName(Graph& graph, const std::string& tboxFolder, bool inSubfolder) {
    // A local graph's own path wins even for a T-box graph, so loaded files are saved back where
    // they came from.
    if (auto* local = dynamic_cast<GraphLocal*>(&graph)) {
        if (!local->getPath().empty()) return local->getPath();
    }
    const std::string name = uriFileStem(graph.getUri());
    if (name.empty()) return std::string();
    // T-box files ignore inSubfolder and are always named name.owl.
    if (!tboxFolder.empty() && graph.isTbox()) return tboxFolder + "/" + name + ".owl";
    return newGraphFileName(name, inSubfolder);
}

}  // namespace RdfCpp
