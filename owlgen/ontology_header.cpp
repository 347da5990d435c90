/*
 * Writes the annotation triples that head the schema ontology and the rules ontology, and
 * registers namespace prefixes with the graph manager. Each header writer builds one subject node
 * from its ontology IRI and hangs versionIRI, creators, Dublin Core annotations, licence, date and
 * a generated-by comment on it. Empty settings fields fall back to defaults: the title to the
 * schema file's stem, the licence to the default licence IRI, and the date to the run date. Only
 * the schema header touches the manager: it binds the schema graph's namespace to a prefix and
 * then registers the standard prefixes, expr included.
 */
#include "owlgen/ontology_header.h"

#include <boost/filesystem/path.hpp>

#include "owlgen/header_annotations.h"
#include "owlgen/ontology_iris.h"
#include "owlgen/sartell_version.h"
#include "rdf/base/clock.h"
#include "rdf/term/namespace_prefix.h"
#include "rdf/term/vocabulary.h"

using Redland::Node;

// For example "schemas/IFC4.exp" gives "IFC4.exp"; it names the source file in the generated-by
// comments.
std::string pathFileName(const std::string& text) { return boost::filesystem::path(text).filename().string(); }

// For example "schemas/IFC4.exp" gives "IFC4", the default schema title.
std::string pathStem(const std::string& text) { return boost::filesystem::path(text).stem().string(); }

// This is a substring test on the whole URI, so either spelling in a host or path segment counts,
// while a mixed spelling such as "Ifc" does not.
bool isIfcOntologyUri(const std::string& uri) {
    return uri.find("IFC") != std::string::npos || uri.find("ifc") != std::string::npos;
}

// The prefixes are registered in the order of the calls; the expr and list prefixes take their
// vocabulary IRIs with "#" appended, and dce is bound to the Dublin Core namespace.
void registerStandardPrefixes(RdfCpp::GraphManager& manager, bool withExpr) {
    manager.setPrefix(Vocabulary::RDF_NS, "rdf");
    manager.setPrefix(Vocabulary::RDFS_NS, "rdfs");
    manager.setPrefix(Vocabulary::OWL_NS, "owl");
    manager.setPrefix(Vocabulary::XSD_NS, "xsd");
    manager.setPrefix(Vocabulary::DC_NS, "dce");
    if (withExpr) manager.setPrefix(OntologyIris::expressVocabularyIri + "#", "expr");
    manager.setPrefix(Vocabulary::VANN_NS, "vann");
    manager.setPrefix(OntologyIris::listVocabularyIri + "#", "list");
    manager.setPrefix(Vocabulary::CC_NS, "cc");
}

namespace {

// The schema ontology's namespace prefix when none is set: "ifc" for the published IFC ontologies, else the
// last element of the ontology URI.
std::string derivedNamespacePrefix(const std::string& ontologyUri) {
    // The published base IRI may occur anywhere in the URI, so a URI that extends the base also
    // gets "ifc".
    const bool published = ontologyUri.find(OntologyIris::ifcOntologyBaseIri) != std::string::npos;
    return published ? "ifc" : RdfCpp::prefixForIri(ontologyUri);
}

void writeCreators(RdfCpp::Graph& graph, const ConversionSettings& settings) {
    // One addCreator call is made per entry, in list order; an empty list writes no creator.
    for (const std::string& creator : settings.creators) graph.addCreator(creator);
}

std::string licenceOf(const ConversionSettings& settings) {
    // A licence IRI that is set is used as given; only an empty one selects the default.
    return settings.licenseIri.empty() ? OntologyIris::defaultLicenceIri : settings.licenseIri;
}

// The date set, else the date of the run (SOURCE_DATE_EPOCH's when it is set).
std::string headerDate(const ConversionSettings& settings) {
    // A date that is set is written verbatim; only an empty one falls back to the run date.
    return settings.date.empty() ? RdfCpp::runDate() : settings.date;
}

}  // namespace

void writeSchemaOntologyHeader(RdfCpp::Graph& schemaGraph, RdfCpp::GraphManager& manager, const ExpressSchema& schema,
                               const ConversionSettings& settings) {
    using namespace OntologyIris;
    // Every annotation in this header uses this node as its subject.
    const Node S(settings.ontologyUri);
    schemaGraph.addTriple(S, Vocabulary::owl_versionIRI, Node(settings.ontologyVersionUri));
    writeCreators(schemaGraph, settings);
    // Other URIs get no description at all.
    if (isIfcOntologyUri(settings.ontologyUri))
        schemaGraph.setDescription(
            "OWL ontology for the IFC conceptual data schema and exchange file format for Building Information "
            "Model (BIM) data");
    // Each Dublin Core property is declared as an annotation property in this graph before values
    // are written for it.
    declareAnnotationProperty(schemaGraph, Vocabulary::dc_language);
    annotate(schemaGraph, S, Vocabulary::dc_language, "en");
    declareAnnotationProperty(schemaGraph, Vocabulary::dc_identifier);
    declareAnnotationProperty(schemaGraph, Vocabulary::dc_title);
    // With no title set, "schemas/IFC4.exp" yields the title "IFC4".
    annotate(schemaGraph, S, Vocabulary::dc_title,
             settings.title.empty() ? pathStem(schema.schemaFile) : settings.title);
    declareAnnotationProperty(schemaGraph, Vocabulary::dc_date);
    // A prefix the user chose is the one to prefer.
    writePreferredNamespace(schemaGraph, S, settings.prefix.empty() ? "ifc" : settings.prefix, settings.ontologyUri);
    writeLicence(schemaGraph, S, licenceOf(settings));
    annotate(schemaGraph, S, Vocabulary::dc_date, headerDate(settings));
    schemaGraph.addComment("Ontology automatically generated from EXPRESS schema '" + pathFileName(schema.schemaFile) +
                           "' using Sartell converter developed by " + authorCredit + " with revision support from " +
                           reviserCredit);

    // The manager's prefix can differ from the preferred namespace written above: with no prefix
    // set, that one is always "ifc", while this one is derived from the URI.
    const std::string prefix = settings.prefix.empty() ? derivedNamespacePrefix(settings.ontologyUri) : settings.prefix;
    manager.setPrefix(schemaGraph.getNamespace(), prefix);
    // The schema's own prefix is bound first, then the standard ones with expr.
    registerStandardPrefixes(manager, true);
}

void writeRulesOntologyHeader(RdfCpp::Graph& rulesGraph, const std::string& rulesUri, const ExpressSchema& schema,
                              const ConversionSettings& settings) {
    const Node R(rulesUri);
    // The rules ontology's IRI is both the subject and the object of its own versionIRI.
    rulesGraph.addTriple(R, Vocabulary::owl_versionIRI, R);
    writeCreators(rulesGraph, settings);
    rulesGraph.setDescription("Class expressions derived from WHERE RULES in EXPRESS schema file");
    declareAnnotationProperty(rulesGraph, Vocabulary::dc_language);
    annotate(rulesGraph, R, Vocabulary::dc_language, "en");
    declareAnnotationProperty(rulesGraph, Vocabulary::dc_format);
    declareAnnotationProperty(rulesGraph, Vocabulary::dc_identifier);
    declareAnnotationProperty(rulesGraph, Vocabulary::dc_title);
    // The title is the URI's last path element without its extension.
    annotate(rulesGraph, R, Vocabulary::dc_title, pathStem(rulesUri));
    declareAnnotationProperty(rulesGraph, Vocabulary::dc_date);
    writeLicence(rulesGraph, R, licenceOf(settings));
    annotate(rulesGraph, R, Vocabulary::dc_date, headerDate(settings));
    // Unlike the schema header, this comment carries the converter version but no reviser credit.
    rulesGraph.addComment("Ontology automatically generated from WHERE RULES in EXPRESS schema " +
                          pathFileName(schema.schemaFile) + " using Sartell converter " + sartellVersion +
                          " developed by " + OntologyIris::authorCredit);
}
