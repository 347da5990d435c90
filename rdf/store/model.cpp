/*
 * An in-memory Graph over store_, a StatementStore; every operation fails once close clears open_.
 * Reads parse into a ScratchModel, then copy into store_ only on a clean parse, trying RDF/XML,
 * Turtle and N-Triples in turn. Writes use this library's writers for rdfxml, turtle and ntriples
 * and a librdf serializer for other syntaxes. SPARQL queries and librdf serializers run against a
 * ScratchModel copy of the store. Each successful add or remove calls touch, which the saved-file
 * bookkeeping of Graph relies on.
 */
#include "rdf/store/model.h"

#include <boost/filesystem.hpp>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>

#include "rdf/base/clock.h"
#include "rdf/io/graph_turtle_writer.h"
#include "rdf/io/ntriples_writer.h"
#include "rdf/io/rdfxml_writer.h"
#include "rdf/io/turtle_writer.h"
#include "rdf/store/blank_labels.h"
#include "rdf/store/scratch_model.h"
#include "rdf/term/parse_session.h"
#include "rdf/term/redland_handles.h"
#include "rdf/term/vocabulary.h"

namespace Redland {
namespace {

// Text searched for in rdfs:comment values so that each save replaces the previous stamp rather
// than adding another.
const char* const SERIALIZATION_MARKER = "Serialized using C++ RDF";
const char* const PARSE_ERROR = "failed parsing the RDF model";

// Deleters that let unique_ptr free each librdf handle on every return path.
struct ParserDeleter {
    void operator()(librdf_parser* p) const { librdf_free_parser(p); }
};
struct SerializerDeleter {
    void operator()(librdf_serializer* s) const { librdf_free_serializer(s); }
};
struct UriDeleter {
    void operator()(librdf_uri* u) const { librdf_free_uri(u); }
};
struct QueryDeleter {
    void operator()(librdf_query* q) const { librdf_free_query(q); }
};
struct ResultsDeleter {
    void operator()(librdf_query_results* r) const { librdf_free_query_results(r); }
};
using ParserPtr = std::unique_ptr<librdf_parser, ParserDeleter>;
using SerializerPtr = std::unique_ptr<librdf_serializer, SerializerDeleter>;
using UriPtr = std::unique_ptr<librdf_uri, UriDeleter>;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The parsers tried in turn on a document of unknown syntax.
ParserPtr newParser(int attempt) {
    switch (attempt) {
        case 0:
            return ParserPtr(librdf_new_parser(getWorld(), nullptr, "application/rdf+xml", nullptr));
        case 1:
            return ParserPtr(librdf_new_parser(getWorld(), "turtle", nullptr, nullptr));
        default:
            return ParserPtr(librdf_new_parser(getWorld(), "ntriples", nullptr, nullptr));
    }
}
const int PARSER_ATTEMPTS = 3;

// Resources become IRIs and blank nodes keep their own label text; anything else is a literal with
// its datatype and language.
RdfCpp::Term termOf(const Node& node) {
    const std::string text(node.text());
    if (node.isResource()) return RdfCpp::Term::iri(text);
    if (node.isBlank()) return RdfCpp::Term::blank(text);
    return RdfCpp::Term::literal(text, std::string(node.datatype()), std::string(node.language()));
}

// Turtle is written separately in writeOwnFormat; any other name gets null, which fails the write.
std::unique_ptr<RdfCpp::TripleSink> newWriter(const std::string& format, FILE* file) {
    if (format == "rdfxml") return std::make_unique<RdfCpp::RdfXmlWriter>(file);
    if (format == "ntriples") return std::make_unique<RdfCpp::NTriplesWriter>(file);
    return nullptr;
}

// Null for a name librdf has no serializer for: no system error then, whatever librdf's search for one left
// in errno.
SerializerPtr newSerializer(const std::string& name) {
    SerializerPtr serializer(librdf_new_serializer(getWorld(), name.c_str(), nullptr, nullptr));
    if (!serializer) errno = 0;
    return serializer;
}

// The map is keyed by namespace, while the sink takes the prefix first.
void announcePrefixes(RdfCpp::TripleSink& sink, const std::map<std::string, std::string>& prefixes) {
    for (const auto& [ns, prefix] : prefixes) sink.prefix(prefix, ns);
}

bool toVector(const std::set<Node>& found, std::vector<Node>& out) {
    out.assign(found.begin(), found.end());
    return !out.empty();
}

// An empty prefix is passed as null, declaring a default namespace. The result is always true.
bool setNamespaces(librdf_serializer* serializer, const std::map<std::string, std::string>& prefixes) {
    for (const auto& [ns, prefix] : prefixes) {
        // A prefix without a namespace means nothing (and raptor's Turtle writer crashes on it).
        if (ns.empty()) continue;
        UriPtr uri(librdf_new_uri(getWorld(), reinterpret_cast<const unsigned char*>(ns.c_str())));
        if (uri) librdf_serializer_set_namespace(serializer, uri.get(), prefix.empty() ? nullptr : prefix.c_str());
    }
    return true;
}

}  // namespace

// Counted from the store directly, without a query.
int Model::countStatements() { return static_cast<int>(store_.size()); }

bool Model::addTriple(const Node& s, const Node& p, const Node& o) {
    // A duplicate is not added, so it returns false and does not touch.
    const bool added = open_ && store_.add(s, p, o);
    if (added) touch();
    return added;
}

bool Model::addStatement(const Statement& statement) {
    return addTriple(statement.subject(), statement.predicate(), statement.object());
}

// Stops at the first statement not added and keeps the ones before: for [a, duplicate, c], a is
// added, the call returns false and c is not tried.
bool Model::addStatements(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements) {
        if (!addStatement(statement)) return false;
    }
    return true;
}

bool Model::removeStatement(const Statement& statement) {
    const bool removed = open_ && store_.remove(statement.subject(), statement.predicate(), statement.object());
    if (removed) touch();
    return removed;
}

bool Model::removeStatements(const std::vector<Statement>& statements) {
    for (const Statement& statement : statements) {
        if (!removeStatement(statement)) return false;
    }
    return true;
}

bool Model::containsStatement(const Statement& statement) {
    // A direct store lookup, so unlike Graph's version it works for blank nodes too.
    return open_ && store_.contains(statement.subject(), statement.predicate(), statement.object());
}

bool Model::get_sources(const Node& arc, const Node& target, std::vector<Node>& out) {
    out.clear();
    std::set<Node> found;
    // Blank nodes are accepted here, since no SPARQL text is built.
    if (!open_ || !arc.isValid() || !target.isValid()) return false;
    store_.sources(arc, target, found);
    return toVector(found, out);
}

bool Model::get_arcs(const Node& source, const Node& target, std::vector<Node>& out) {
    out.clear();
    std::set<Node> found;
    if (!open_ || !source.isValid() || !target.isValid()) return false;
    store_.arcs(source, target, found);
    return toVector(found, out);
}

bool Model::get_targets(const Node& source, const Node& arc, std::vector<Node>& out) {
    out.clear();
    std::set<Node> found;
    get_targets(source, arc, found);
    return toVector(found, out);
}

bool Model::get_targets(const Node& source, const Node& arc, std::set<Node>& out) {
    out.clear();
    return open_ && source.isValid() && arc.isValid() && store_.targets(source, arc, out);
}

bool Model::get_arcs_in(const Node& node, std::set<Node>& out) {
    out.clear();
    return open_ && node.isValid() && store_.arcsIn(node, out);
}

bool Model::get_arcs_out(const Node& node, std::set<Node>& out) {
    out.clear();
    return open_ && node.isValid() && store_.arcsOut(node, out);
}

bool Model::serializeToString(std::string& out, const std::map<std::string, std::string>& prefixes,
                              const std::string& serializerName) {
    out.clear();
    if (!open_) return false;
    // The serializer is made before the copy so that an unknown syntax costs no copy. Empty output
    // counts as failure.
    SerializerPtr serializer = newSerializer(serializerName);
    if (!serializer) return false;
    setNamespaces(serializer.get(), prefixes);
    const ScratchModel copy(store_);
    if (!copy.get()) return false;
    unsigned char* text = librdf_serializer_serialize_model_to_string(serializer.get(), nullptr, copy.get());
    if (!text) return false;
    // The librdf-allocated text is copied out before being freed.
    out = reinterpret_cast<const char*>(text);
    librdf_free_memory(text);
    return !out.empty();
}

bool Model::loadFromFile(const std::string& path) {
    if (!open_) return false;
    boost::system::error_code ignored;
    if (!boost::filesystem::is_regular_file(path, ignored)) return false;
    // Read through a file handle: raptor's file-URI round trip loses names holding "#" or "%".
    unsigned char* fileUri = raptor_uri_filename_to_uri_string(path.c_str());
    UriPtr base(fileUri ? librdf_new_uri(getWorld(), fileUri) : nullptr);
    if (fileUri) raptor_free_memory(fileUri);
    // A file named as Turtle or N-Triples is read with the Turtle parser first (N-Triples is a subset, and
    // raptor's own N-Triples parser leaks typed literals' datatypes), without the RDF/XML parser's complaints.
    const std::string extension = boost::filesystem::path(path).extension().string();
    // For ".ttl" or ".nt", the order is Turtle, RDF/XML, N-Triples; otherwise RDF/XML, Turtle,
    // N-Triples.
    const int firstAttempt = extension == ".ttl" || extension == ".nt" ? 1 : 0;
    for (int tried = 0; base && tried < PARSER_ATTEMPTS; ++tried) {
        // With firstAttempt 1: tried 0 gives 1, tried 1 gives 0, tried 2 gives 2. With
        // firstAttempt 0 the mapping is the identity.
        const int attempt = tried == 0 ? firstAttempt : (tried <= firstAttempt ? tried - 1 : tried);
        ParserPtr parser = newParser(attempt);
        // Reopened on each attempt so that every parser reads from the start of the file.
        FilePtr file(std::fopen(path.c_str(), "rb"));
        ScratchModel parsed;  // a failed attempt leaves nothing behind
        if (!parser || !file || !parsed.get()) continue;
        ParseSession session;
        // A parse that returns success but during which the session saw errors is rejected as
        // well, as is a failed copy into the store.
        if (librdf_parser_parse_file_handle_into_model(parser.get(), file.get(), 0, base.get(), parsed.get()) != 0 ||
            session.hadErrors() || !parsed.copyInto(store_))
            continue;
        // File loads also record namespace URIs; string loads record only prefixes.
        collectNamespaces(parser.get(), true);
        return true;
    }
    std::cout << "  ERROR - FILE " << path << " could NOT be loaded!  --  " << PARSE_ERROR << std::endl;
    return false;
}

bool Model::loadFromString(const std::string& content) {
    if (!open_) return false;
    // A fixed base for relative IRIs in the string; the parsers are tried in plain attempt order.
    UriPtr base(librdf_new_uri(getWorld(), reinterpret_cast<const unsigned char*>("www")));
    for (int attempt = 0; base && attempt < PARSER_ATTEMPTS; ++attempt) {
        ParserPtr parser = newParser(attempt);
        ScratchModel parsed;
        if (!parser || !parsed.get()) continue;
        ParseSession session;
        if (librdf_parser_parse_counted_string_into_model(parser.get(),
                                                          reinterpret_cast<const unsigned char*>(content.data()),
                                                          content.size(), base.get(), parsed.get()) != 0 ||
            session.hadErrors() || !parsed.copyInto(store_))
            continue;
        collectNamespaces(parser.get(), false);
        return true;
    }
    std::cout << "  ERROR - could NOT be loaded!  --  " << PARSE_ERROR << std::endl;
    return false;
}

void Model::collectNamespaces(librdf_parser* parser, bool recordUris) {
    const int count = librdf_parser_get_namespaces_seen_count(parser);
    for (int i = 0; i < count; ++i) {
        const char* prefix = librdf_parser_get_namespaces_seen_prefix(parser, i);
        librdf_uri* nsUri = librdf_parser_get_namespaces_seen_uri(parser, i);
        if (!prefix || !nsUri) continue;
        const std::string ns(reinterpret_cast<const char*>(librdf_uri_as_string(nsUri)));
        if (recordUris) namespaceUris.insert(ns);
        // A namespace seen again with another prefix keeps the last one.
        prefixes[ns] = prefix;
    }
}

bool Model::close() {
    // With open_ false, every later call on this model fails.
    store_.clear();
    open_ = false;
    clear();
    return true;
}

bool Model::hasOwnWriter(const std::string& serializerName) {
    return serializerName == "rdfxml" || serializerName == "turtle" || serializerName == "ntriples";
}

bool Model::writeStatements(RdfCpp::TripleSink& sink, const std::map<std::string, std::string>& prefixes,
                            bool canonicalBlanks) {
    if (!open_) return false;
    announcePrefixes(sink, prefixes);
    // Canonical labels make the output independent of the order blank nodes were created in. A
    // blank node without a label keeps its own text.
    const BlankLabels labels = canonicalBlanks ? canonicalBlankLabels(store_) : BlankLabels();
    auto term = [&labels](const Node& node) {
        if (node.isBlank()) {
            const auto found = labels.find(node.identity());
            if (found != labels.end()) return RdfCpp::Term::blank(found->second);
        }
        return termOf(node);
    };
    // The labels are also handed to visitInOrder when canonical.
    return store_.visitInOrder(
        [&sink, &term](const Node& s, const Node& p, const Node& o) { return sink.triple(term(s), term(p), term(o)); },
        canonicalBlanks ? &labels : nullptr);
}

bool Model::serializeToFile(const std::map<std::string, std::string>& prefixes, const std::string& fileName,
                            const std::string& serializerName) {
    // Own formats get the prefixes through the sink; other syntaxes get them as serializer
    // namespaces.
    if (hasOwnWriter(serializerName)) {
        if (fileName.empty() || !open_ || !prepareFolder(fileName)) return false;
        stampSerializationComment();
        return writeOwnFormat(fileName, serializerName, prefixes);
    }
    SerializerPtr serializer = newSerializer(serializerName);
    if (!serializer) return false;
    setNamespaces(serializer.get(), prefixes);
    return serialize(fileName, serializerName, serializer.get());
}

bool Model::serialize(const std::string& fileName, const std::string& serializerName, librdf_serializer* serializer) {
    if (fileName.empty() || !open_) return false;
    SerializerPtr ownSerializer;
    // Passing a serializer skips the own-writer check. With none, an own format is written without
    // prefixes.
    if (!serializer && !hasOwnWriter(serializerName)) {
        ownSerializer = newSerializer(serializerName);
        serializer = ownSerializer.get();
        if (!serializer) return false;
    }
    if (!prepareFolder(fileName)) return false;
    stampSerializationComment();
    if (!serializer) return writeOwnFormat(fileName, serializerName, {});
    return writeWithRaptor(fileName, serializer);
}

bool Model::prepareFolder(const std::string& fileName) const {
    const boost::filesystem::path parent = boost::filesystem::path(fileName).parent_path();
    boost::system::error_code error;
    // A bare file name has an empty parent and needs no folder.
    if (!parent.empty() && !boost::filesystem::exists(parent, error)) {
        boost::filesystem::create_directories(parent, error);
        if (error) return false;
    }
    return true;
}

// Runs before writing, so the stamp is part of the file. Being an add, it also touches the model.
void Model::stampSerializationComment() {
    const Node graphNode(getUri());
    const Node& comment = Vocabulary::rdfs_comment;
    std::set<Node> comments;
    get_targets(graphNode, comment, comments);
    for (const Node& old : comments) {
        if (old.isLiteral() && old.getLiteralValue().find(SERIALIZATION_MARKER) != std::string::npos)
            removeStatement(Statement(graphNode, comment, old));
    }
    addComment(std::string(SERIALIZATION_MARKER) +
               " library by Sartell Converter Team (team@sartell.example.org) based on Redland API C library. " +
               RdfCpp::runTimeText());
}

bool Model::writeOwnFormat(const std::string& fileName, const std::string& format,
                           const std::map<std::string, std::string>& prefixes) {
    FilePtr file(std::fopen(fileName.c_str(), "wb"));
    if (!file) return false;
    bool written = false;
    if (format == "turtle") {
        // The Turtle layout sorts for itself: it takes the store's own terms, in the store's own order.
        RdfCpp::GraphTurtleWriter writer(file.get());
        announcePrefixes(writer, prefixes);
        // The Turtle writer takes the store's own nodes, not Terms, and gets no canonical labels.
        written = store_.visit([&writer](const Node& s, const Node& p, const Node& o) {
            return writer.statement(s, p, o);
        }) && writer.finish();
    } else {
        std::unique_ptr<RdfCpp::TripleSink> writer = newWriter(format, file.get());
        written = writer && writeStatements(*writer, prefixes, true) && writer->finish();
    }
    // release hands the handle to fclose here, so buffered write errors surface in the result and
    // the deleter does not close it again.
    return std::fclose(file.release()) == 0 && written;
}

bool Model::writeWithRaptor(const std::string& fileName, librdf_serializer* serializer) {
    // Through our own handle: raptor neither checks its writes nor the close, so a full disk went unnoticed.
    FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) return false;
    const ScratchModel copy(store_);
    const bool serialized =
        copy.get() && librdf_serializer_serialize_model_to_file_handle(serializer, file, nullptr, copy.get()) == 0;
    // Flushing first brings buffered write errors into ferror before the close.
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    return std::fclose(file) == 0 && serialized && written;
}

bool Model::query(RdfCpp::SparqlQuery& query, bool clearResults) {
    // With clearResults false, rows are appended; repeats are dropped only within this call.
    if (clearResults) query.results.clear();
    std::string text = query.text();
    if (text.empty() || !open_) return false;
    // Rasqal 0.9.33 leaks the rows of every DISTINCT query; run it without and drop repeated rows here.
    const std::string distinct = "SELECT DISTINCT ";
    const size_t at = text.find(distinct);
    // Only the first "SELECT DISTINCT " is rewritten; the seen set below restores distinct rows.
    if (at != std::string::npos) text.replace(at, distinct.size(), "SELECT ");
    std::unique_ptr<librdf_query, QueryDeleter> q(
        librdf_new_query(getWorld(), "sparql", nullptr, reinterpret_cast<const unsigned char*>(text.c_str()), nullptr));
    if (!q) return false;
    const ScratchModel copy(store_);
    if (!copy.get()) return false;
    std::unique_ptr<librdf_query_results, ResultsDeleter> results(librdf_model_query_execute(copy.get(), q.get()));
    // Results that are not variable bindings, as from ASK or CONSTRUCT, give false.
    if (!results || !librdf_query_results_is_bindings(results.get())) return false;
    std::set<std::map<std::string, Node>> seen;
    for (; !librdf_query_results_finished(results.get()); librdf_query_results_next(results.get())) {
        std::map<std::string, Node> row;
        const int count = librdf_query_results_get_bindings_count(results.get());
        for (int i = 0; i < count; ++i) {
            const char* name = librdf_query_results_get_binding_name(results.get(), i);
            Node value = adoptNode(librdf_query_results_get_binding_value(results.get(), i));
            // Unbound or unnamed variables are left out of the row.
            if (name && value.isValid()) row.emplace(name, std::move(value));
        }
        // Whole rows are compared and keep first-seen order: {x=a}, {x=a}, {x=b} yields two rows.
        if (seen.insert(row).second) query.results.push_back(std::move(row));
    }
    return true;
}

}  // namespace Redland
