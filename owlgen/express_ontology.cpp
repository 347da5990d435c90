/*
 * Builds and checks the two vocabulary ontologies that schema ontologies depend on.
 * ensureListVocabulary writes the list vocabulary to the repository and hands it to the manager.
 * createExpressOntology then imports it by IRI into a new EXPRESS vocabulary with its header, so
 * the list vocabulary has to be available first. vocabularyFault inspects an existing repository
 * file before it is reused, and repositoryHolds tells whether the repository can load an ontology
 * at all.
 */
#include "owlgen/express_ontology.h"

#include <boost/filesystem/operations.hpp>

#include "owlgen/header_annotations.h"
#include "owlgen/list_pattern.h"
#include "owlgen/ontology_header.h"
#include "owlgen/ontology_iris.h"
#include "rdf/base/clock.h"
#include "rdf/repository/connector_local.h"
#include "rdf/repository/file_naming.h"
#include "rdf/repository/graph_local.h"
#include "rdf/term/vocabulary.h"

using Redland::Node;

namespace {

// Returns a blank owl:Restriction allowing the property at most 0 values, with the number typed
// xsd:nonNegativeInteger as OWL cardinalities require.
Node maxCardinalityZero(RdfCpp::Graph& graph, const Node& property) {
    Node restriction = Node::blank();
    graph.addTriple(restriction, Vocabulary::rdf_type, Vocabulary::owl_Restriction);
    graph.addTriple(restriction, Vocabulary::owl_onProperty, property);
    graph.addTriple(restriction, Vocabulary::owl_maxCardinality,
                    Node::typedLiteral("0", Vocabulary::xsd_nonNegativeInteger.getUriString()));
    return restriction;
}

// The list vocabulary: cells of OWLList hold one member (hasContents) and point to the next cell (hasNext);
// the EmptyList cell ends a list.
void writeListVocabulary(RdfCpp::Graph& graph) {
    const std::string ns = OntologyIris::listVocabularyIri + "#";
    const Node ontology(OntologyIris::listVocabularyIri);
    const Node list(ns + "OWLList"), empty(ns + "EmptyList");
    const Node hasContents(ns + "hasContents"), hasNext(ns + "hasNext"), isFollowedBy(ns + "isFollowedBy");

    graph.addCreator(OntologyIris::authorCredit);
    graph.setDescription("OWL ontology for lists of EXPRESS aggregations");
    declareAnnotationProperty(graph, Vocabulary::dc_title);
    annotate(graph, ontology, Vocabulary::dc_title, "LIST");
    writePreferredNamespace(graph, ontology, "list", ns);
    writeLicence(graph, ontology, OntologyIris::defaultLicenceIri);

    declareListTerms(graph, list, isFollowedBy, hasNext, hasContents);
    // EmptyList is a List cell that can have neither contents nor a next cell, which is how a list
    // ends.
    graph.addTriple(empty, Vocabulary::rdf_type, Vocabulary::owl_Class);
    graph.addTriple(empty, Vocabulary::rdfs_subClassOf, list);
    graph.addTriple(empty, Vocabulary::rdfs_subClassOf, maxCardinalityZero(graph, hasContents));
    graph.addTriple(empty, Vocabulary::rdfs_subClassOf, maxCardinalityZero(graph, hasNext));
}

// The terms a vocabulary file must declare: what the schema ontologies refer to.
std::vector<std::string> requiredTerms(const std::string& ontologyIri) {
    using namespace OntologyIris;
    if (ontologyIri == expressVocabularyIri) {
        const std::string ns = expressVocabularyIri + "#";
        return {ns + "ENUMERATION", ns + "SELECT", ns + "hasSet"};
    }
    if (ontologyIri == listVocabularyIri) {
        const std::string ns = listVocabularyIri + "#";
        return {ns + "OWLList", ns + "EmptyList", ns + "hasContents", ns + "hasNext"};
    }
    // Any other IRI yields no required terms, so vocabularyFault then checks only the file, its
    // parse and its ontology IRI.
    return {};
}

}  // namespace

std::string vocabularyFault(RdfCpp::Connector& connector, const std::string& ontologyIri) {
    auto* local = dynamic_cast<RdfCpp::ConnectorLocal*>(&connector);
    // Only a local repository has files to inspect; for other connectors no fault is reported.
    if (!local) return std::string();
    const std::string name = RdfCpp::uriFileStem(ontologyIri) + ".owl";
    const std::string file = (boost::filesystem::path(local->getRepositoryFolder()) / name).string();
    // The error_code overloads keep filesystem failures from throwing, and a failed exists check
    // reads as an absent file.
    boost::system::error_code ec;
    if (!boost::filesystem::exists(file, ec)) return std::string();
    if (!boost::filesystem::is_regular_file(file, ec)) return file + " is not a file";
    if (boost::filesystem::file_size(file, ec) == 0) return file + " is empty";
    RdfCpp::GraphLocal graph(name, local, false);
    if (!graph.isValid()) return file + " is not readable RDF";
    if (graph.getUri() != ontologyIri) return file + " does not hold the ontology " + ontologyIri;
    // A term counts as present when the file gives it any rdf:type.
    for (const std::string& term : requiredTerms(ontologyIri)) {
        std::vector<Node> types;
        graph.get_targets(Node(term), Vocabulary::rdf_type, types);
        if (types.empty()) return file + " lacks " + term;
    }
    // The EXPRESS vocabulary must also import the list vocabulary, matching what
    // createExpressOntology writes.
    if (ontologyIri == OntologyIris::expressVocabularyIri && !graph.getImports().count(OntologyIris::listVocabularyIri))
        return file + " does not import " + OntologyIris::listVocabularyIri;
    return std::string();
}

bool repositoryHolds(RdfCpp::Connector& connector, const std::string& ontologyUri) {
    return connector.loadGraph(ontologyUri) != nullptr;
}

bool ensureListVocabulary(RdfCpp::Connector& connector, RdfCpp::GraphManager& manager, bool rebuild) {
    // Without rebuild, an existing repository copy is kept as it is and nothing is written.
    if (!rebuild && repositoryHolds(connector, OntologyIris::listVocabularyIri)) return true;
    std::unique_ptr<RdfCpp::Graph> graph = connector.createGraph(OntologyIris::listVocabularyIri);
    if (!graph || !graph->setOntology(OntologyIris::listVocabularyIri)) return false;
    writeListVocabulary(*graph);
    // Keys are namespaces and values are prefixes, used when the file is serialised.
    std::map<std::string, std::string> prefixes = {
        {Vocabulary::RDF_NS, "rdf"}, {Vocabulary::RDFS_NS, "rdfs"},
        {Vocabulary::OWL_NS, "owl"}, {Vocabulary::XSD_NS, "xsd"},
        {Vocabulary::DC_NS, "dce"},  {Vocabulary::VANN_NS, "vann"},
        {Vocabulary::CC_NS, "cc"},   {OntologyIris::listVocabularyIri + "#", "list"}};
    if (!connector._save(graph.get(), {}, prefixes)) return false;
    // The manager takes ownership only after a successful save. If create, setOntology or save
    // fails, the graph is released when the unique_ptr goes out of scope.
    manager.keepSaved(std::move(graph));
    return true;
}

RdfCpp::Graph* createExpressOntology(RdfCpp::GraphManager& manager, RdfCpp::Connector& connector) {
    using namespace OntologyIris;
    // The graph is created and registered with the manager before anything is written into it.
    RdfCpp::Graph* graph = manager._createGraph(expressVocabularyIri, &connector);
    if (!graph || !manager._add_model(graph->getUri(), &connector, graph)) return nullptr;
    const Node O(expressVocabularyIri);
    // The import needs the list vocabulary in the repository or the manager, where
    // ensureListVocabulary leaves it. If the import fails, null is returned before any header is
    // written.
    if (!manager.importGraph(listVocabularyIri, graph, &connector, {})) return nullptr;

    graph->addCreator(reviserCredit);
    graph->addCreator(authorCredit);
    graph->setDescription("OWL ontology for EXPRESS concepts");
    declareAnnotationProperty(*graph, Vocabulary::dc_language);
    annotate(*graph, O, Vocabulary::dc_language, "en");
    declareAnnotationProperty(*graph, Vocabulary::dc_identifier);
    declareAnnotationProperty(*graph, Vocabulary::dc_title);
    annotate(*graph, O, Vocabulary::dc_title, "EXPRESS");
    declareAnnotationProperty(*graph, Vocabulary::dc_date);
    writePreferredNamespace(*graph, O, "expr", expressPreferredNamespaceUri);
    writeLicence(*graph, O, defaultLicenceIri);
    annotate(*graph, O, Vocabulary::dc_date, RdfCpp::runDate());
    graph->addComment("Ontology automatically generated using Sartell converter developed by " + authorCredit +
                      " with revision support from " + reviserCredit);

    // Binds the prefix expr to the new graph's namespace for output.
    manager.setPrefix(graph->getNamespace(), "expr");
    registerStandardPrefixes(manager, false);
    return graph;
}
