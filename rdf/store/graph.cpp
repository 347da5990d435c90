/*
 * Default Graph behaviour built on the connector's SPARQL queries and on the abstract statement
 * add and remove methods. Lookups turn their nodes into SPARQL terms and gather the one selected
 * variable through selectOne. Renaming, imports and header annotations are composed from those
 * lookups. The URI is cached in uri: clear and setUri empty it so getUri finds it again.
 * markSaved, matchesSavedFile and restoreAsLoaded share savedState to decide whether the file last
 * written still matches the graph.
 */
#include "rdf/store/graph.h"

#include <sys/stat.h>

#include <boost/filesystem/path.hpp>
#include <iostream>

#include "rdf/base/leading_integer.h"
#include "rdf/store/connector.h"
#include "rdf/term/namespace_prefix.h"
#include "rdf/term/vocabulary.h"

namespace RdfCpp {
namespace {

using Redland::Node;

// A node as a SPARQL term. Blank nodes cannot be named in a query (a "_:x" term would match anything),
// so they, like null nodes, make the query impossible.
bool sparqlTerm(const Node& node, std::string& out) {
    // Every caller returns false without querying when this fails.
    if (!node.isValid() || node.isBlank()) return false;
    out = node.toString();
    return true;
}

// The set leaves out sorted and free of repeats; the result says whether anything was found.
bool assign(const std::set<Node>& found, std::vector<Node>& out) {
    out.assign(found.begin(), found.end());
    return !out.empty();
}

}  // namespace

// The first resource typed owl:Ontology in node order becomes the cached URI. With none, the
// result is empty and the lookup repeats on the next call.
std::string Graph::getUri() {
    if (uri.empty()) {
        std::vector<Node> ontologies;
        if (get_sources(Vocabulary::rdf_type, Vocabulary::owl_Ontology, ontologies)) {
            for (const Node& candidate : ontologies) {
                if (candidate.isResource()) {
                    uri = candidate.getUriString();
                    break;
                }
            }
        }
    }
    return uri;
}

std::string Graph::getNamespace() {
    // An IRI holding a '#' already is taken as the namespace it spells.
    const std::string uri = getUri();
    return uri.find('#') == std::string::npos ? namespaceForIri(uri) : uri;
}

std::string Graph::getName() {
    std::string text;
    for (char c : getUri()) {
        if (c != '#') text += c;
    }
    // A trailing "/" would leave "." as the last path element.
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return boost::filesystem::path(text).stem().string();
}

bool Graph::setUri(std::string newUri) {
    if (newUri.empty()) return false;
    // The old namespace must be read before replaceNode, because getUri afterwards finds the
    // renamed node.
    const std::string oldUri = getUri();
    const std::string oldNamespace = getNamespace();
    // Emptying the cache makes getNamespace below derive the new namespace from the renamed
    // ontology node.
    uri.clear();
    if (!oldUri.empty()) replaceNode(Node(oldUri), Node(newUri));
    const std::string newNamespace = getNamespace();
    std::vector<Node> individuals;
    get_sources(Vocabulary::rdf_type, Vocabulary::owl_NamedIndividual, individuals);
    // Named individuals keep their local name; only those in the old namespace move, e.g.
    // old#Alice becomes new#Alice.
    for (const Node& individual : individuals) {
        if (individual.isResource() && individual.getNamespace() == oldNamespace)
            replaceNode(individual, Node(newNamespace + individual.getLocalName()));
    }
    touch();
    return true;
}

// Counts through a COUNT(*) query. Without a connector, on a failed query or when "num" is not
// bound, the result is 0.
int Graph::countStatements() {
    if (!connector) return 0;
    SparqlQuery query;
    query.select.push_back("(COUNT(*) AS ?num)");
    query.patterns.push_back("?s ?p ?o");
    if (!connector->query(query, this, true) || query.results.empty()) return 0;
    auto found = query.results.front().find("num");
    if (found == query.results.front().end()) return 0;
    // The count comes back as a literal whose leading digits leleadingInteger reads.
    return leadingInteger(found->second.getLiteralValue());
}

std::set<std::string> Graph::getImports() {
    std::set<std::string> imports;
    const std::string graphUri = getUri();
    if (graphUri.empty()) return imports;
    std::set<Node> targets;
    get_targets(Node(graphUri), Vocabulary::owl_imports, targets);
    for (const Node& target : targets) {
        std::string text = target.isLiteral() ? target.getLiteralValue() : target.getUriString();
        // A "file:/tmp/a.owl" target is reported as "/tmp/a.owl"; literal and IRI targets are
        // treated alike.
        if (text.compare(0, 5, "file:") == 0) text.erase(0, 5);
        if (!text.empty()) imports.insert(text);
    }
    return imports;
}

// Returns the running total after adding n; clear resets it to 0.
int Graph::addToCounter(int n) {
    counter += n;
    return counter;
}

std::set<std::string> Graph::getNamespaceUris() const { return namespaceUris; }

std::map<std::string, std::string> Graph::getPrefixes() const { return prefixes; }

bool Graph::addTriple(const Node& s, const Node& p, const Node& o) { return addStatement(Redland::Statement(s, p, o)); }

bool Graph::get_source(const Node& arc, const Node& target, Node& out) {
    std::vector<Node> found;
    if (!get_sources(arc, target, found)) return false;
    // The vector came from a set, so this is the smallest match in node order.
    out = found.front();
    return true;
}

// The slots below serve graphs that live behind a connector; a bare graph finds nothing.
namespace {

// Adds to found without clearing it. The result is true only when something was found, whether the
// query failed or matched nothing.
bool selectOne(Connector* connector, Graph* graph, const std::string& variable, const std::string& pattern,
               std::set<Node>& found) {
    if (!connector) return false;
    SparqlQuery query;
    query.select.push_back("?" + variable);
    query.patterns.push_back(pattern);
    if (!connector->query(query, graph, true)) return false;
    for (const auto& row : query.results) {
        auto value = row.find(variable);
        if (value != row.end() && value->second.isValid()) found.insert(value->second);
    }
    return !found.empty();
}

}  // namespace

// E.g. arc rdf:type and target owl:Class give the pattern "?s <...#type> <...#Class>", selecting
// ?s.
bool Graph::get_sources(const Node& arc, const Node& target, std::vector<Node>& out) {
    out.clear();
    std::string a, t;
    std::set<Node> found;
    if (!sparqlTerm(arc, a) || !sparqlTerm(target, t)) return false;
    selectOne(connector, this, "s", "?s " + a + " " + t, found);
    return assign(found, out);
}

bool Graph::get_arcs(const Node& source, const Node& target, std::vector<Node>& out) {
    out.clear();
    std::string s, t;
    std::set<Node> found;
    if (!sparqlTerm(source, s) || !sparqlTerm(target, t)) return false;
    selectOne(connector, this, "p", s + " ?p " + t, found);
    return assign(found, out);
}

bool Graph::get_target(const Node& source, const Node& arc, Node& out) {
    std::vector<Node> found;
    if (!get_targets(source, arc, found)) return false;
    out = found.front();
    return true;
}

bool Graph::get_targets(const Node& source, const Node& arc, std::vector<Node>& out) {
    out.clear();
    std::set<Node> found;
    get_targets(source, arc, found);
    return assign(found, out);
}

bool Graph::get_targets(const Node& source, const Node& arc, std::set<Node>& out) {
    out.clear();
    std::string s, a;
    if (!sparqlTerm(source, s) || !sparqlTerm(arc, a)) return false;
    return selectOne(connector, this, "o", s + " " + a + " ?o", out);
}

bool Graph::get_chainedTargets(const Node& source, const std::vector<Node>& arcs, std::vector<Node>& out) {
    out.clear();
    try {
        // Each arc moves the whole frontier one step: with arcs [p, q], all p-targets of source,
        // then all q-targets of those. An empty arc list returns source itself.
        std::set<Node> level{source};
        for (const Node& arc : arcs) {
            std::set<Node> next;
            for (const Node& node : level) {
                std::set<Node> targets;
                get_targets(node, arc, targets);
                next.insert(targets.begin(), targets.end());
            }
            level.swap(next);
        }
        return assign(level, out);
    } catch (const char* error) {
        std::cout << "Model::get_chainedTargets - " << error << std::endl;
        return false;
    }
}

bool Graph::get_arcs_in(const Node& node, std::vector<Node>& out) {
    out.clear();
    std::set<Node> found;
    get_arcs_in(node, found);
    return assign(found, out);
}

bool Graph::get_arcs_in(const Node& node, std::set<Node>& out) {
    out.clear();
    std::string n;
    if (!sparqlTerm(node, n)) return false;
    return selectOne(connector, this, "p", "?s ?p " + n, out);
}

bool Graph::get_arcs_out(const Node& node, std::vector<Node>& out) {
    out.clear();
    std::set<Node> found;
    get_arcs_out(node, found);
    return assign(found, out);
}

bool Graph::get_arcs_out(const Node& node, std::set<Node>& out) {
    out.clear();
    std::string n;
    if (!sparqlTerm(node, n)) return false;
    return selectOne(connector, this, "p", n + " ?p ?o", out);
}

// Walks the graph's own queries rather than SPARQL text so that blank nodes can be renamed too.
bool Graph::replaceNode(const Node& oldNode, const Node& newNode) {
    if (!oldNode.isValid() || !newNode.isValid()) return false;
    std::set<Node> arcs;
    // All targets of an arc are fetched before removing, so the removals do not disturb the sets
    // iterated.
    get_arcs_out(oldNode, arcs);
    for (const Node& arc : arcs) {
        std::set<Node> targets;
        get_targets(oldNode, arc, targets);
        for (const Node& target : targets) {
            removeStatement(Redland::Statement(oldNode, arc, target));
            addStatement(Redland::Statement(newNode, arc, target));
        }
    }
    // get_arcs_in clears arcs first, so the outgoing arcs do not linger. Incoming statements are
    // renamed after the outgoing ones.
    get_arcs_in(oldNode, arcs);
    for (const Node& arc : arcs) {
        std::vector<Node> sources;
        get_sources(arc, oldNode, sources);
        for (const Node& source : sources) {
            removeStatement(Redland::Statement(source, arc, oldNode));
            addStatement(Redland::Statement(source, arc, newNode));
        }
    }
    return true;
}

bool Graph::addImport(const std::string& importedUri) {
    const std::string graphUri = getUri();
    if (graphUri.empty() || importedUri.empty()) return false;
    // Compared with getImports' stripped form: with "file:/a.owl" imported, addImport("/a.owl")
    // returns false.
    if (getImports().count(importedUri)) return false;
    return addStatement(Redland::Statement(Node(graphUri), Vocabulary::owl_imports, Node(importedUri)));
}

bool Graph::containsStatement(const Redland::Statement& statement) {
    const Node object = statement.object();
    if (!object.isValid()) return false;
    std::set<Node> targets;
    // Goes through get_targets, so a statement with a blank subject is reported absent here.
    get_targets(statement.subject(), statement.predicate(), targets);
    return targets.count(object) > 0;
}

bool Graph::setOntology(const std::string& ontologyUri) {
    if (ontologyUri.empty()) return false;
    if (!addTriple(Node(ontologyUri), Vocabulary::rdf_type, Vocabulary::owl_Ontology)) return false;
    // The three annotation properties are declared without checking the result; only the ontology
    // triple decides the return value.
    for (const Node* term : {&Vocabulary::dc_creator, &Vocabulary::dc_contributor, &Vocabulary::dc_description})
        addTriple(*term, Vocabulary::rdf_type, Vocabulary::owl_AnnotationProperty);
    return true;
}

bool Graph::isTbox() {
    std::vector<Node> found;
    // Either an owl:Class or an owl:Restriction instance counts as terminology.
    if (get_sources(Vocabulary::rdf_type, Vocabulary::owl_Class, found)) return true;
    return get_sources(Vocabulary::rdf_type, Vocabulary::owl_Restriction, found);
}

bool Graph::close() {
    // Only the bookkeeping fields are reset here; statements are left to the implementation.
    clear();
    return true;
}

bool Graph::addCreator(const std::string& text) {
    if (text.empty()) return false;
    return addTriple(Node(getUri()), Vocabulary::dc_creator, Node::literal(text));
}

bool Graph::setDescription(const std::string& text) {
    if (text.empty()) return false;
    const Node graphNode(getUri());
    const Node& description = Vocabulary::dc_description;
    std::set<Node> old;
    // Every earlier description is removed, so at most one remains after this.
    get_targets(graphNode, description, old);
    for (const Node& value : old) removeStatement(Redland::Statement(graphNode, description, value));
    return addTriple(graphNode, description, Node::literal(text));
}

bool Graph::addComment(const std::string& text) {
    if (text.empty()) return false;
    return addTriple(Node(getUri()), Vocabulary::rdfs_comment, Node::literal(text));
}

// changes and savedState are kept, so a change count recorded by markSaved survives a clear.
void Graph::clear() {
    uri.clear();
    namespaceUris.clear();
    prefixes.clear();
    counter = 0;
    modified = false;
    saved = false;
}

namespace {

// Only a regular file gives a stamp: its modification time in nanoseconds, and its size.
bool fileStamp(const std::string& file, long long& modifiedNs, long long& size) {
    struct stat status;
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    modifiedNs = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    size = static_cast<long long>(status.st_size);
    return true;
}

}  // namespace

void Graph::markSaved(const std::map<std::string, std::string>& savedPrefixes, const std::string& file) {
    // saved stays false when the file cannot be stat'ed, so matchesSavedFile then fails.
    saved = fileStamp(file, savedState.modifiedNs, savedState.size);
    savedState.changes = changes;
    savedState.prefixes = savedPrefixes;
    savedState.file = file;
}

// Any touch since the save bumps changes and fails the match. An outside rewrite that changes the
// file's time or size fails it too.
bool Graph::matchesSavedFile() const {
    long long modifiedNs = 0, size = -1;
    return saved && changes == savedState.changes && fileStamp(savedState.file, modifiedNs, size) &&
           modifiedNs == savedState.modifiedNs && size == savedState.size;
}

// Empty namespaces or prefixes are skipped. prefixes maps namespace to prefix, and namespaceUris
// gets the namespace side. changes is left alone.
void Graph::restoreAsLoaded() {
    modified = false;
    prefixes.clear();
    namespaceUris.clear();
    // The serializer declares every namespace it is given; a parser of the file would report them all.
    for (const auto& entry : savedState.prefixes) {
        if (entry.first.empty() || entry.second.empty()) continue;
        prefixes[entry.first] = entry.second;
        namespaceUris.insert(entry.first);
    }
}

}  // namespace RdfCpp
