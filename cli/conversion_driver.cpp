/*
 * Runs the whole schema-to-ontology conversion for one ExpressSchema and records what happened in
 * a ConversionOutcome. It opens a local connector on the repository and creates the repository
 * folder. It then holds a lock file there, prepares the schema graph and the vocabulary graph,
 * writes the header and runs the generation phases in a fixed order. Finally it saves through the
 * GraphManager and, for IFC URIs with WHERE rules switched on, builds and saves a separate rules
 * ontology. The phases share one GenerationContext whose error count is a reference to the
 * outcome's, so every phase's errors reach the final report. Any early return leaves
 * outcome.completed false.
 */
#include "cli/conversion_driver.h"

#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <iostream>

#include "cli/output_files.h"
#include "express/rule_expressions.h"
#include "owlgen/datatypes.h"
#include "owlgen/entity_classes.h"
#include "owlgen/enumerations_selects.h"
#include "owlgen/express_ontology.h"
#include "owlgen/generation_context.h"
#include "owlgen/list_pattern.h"
#include "owlgen/ontology_header.h"
#include "owlgen/ontology_iris.h"
#include "owlgen/properties.h"
#include "rdf/base/application_directory.h"
#include "rdf/owl/manager.h"
#include "rdf/repository/connector_local.h"
#include "rdf/repository/file_lock.h"
#include "rdf/repository/graph_local.h"
#include "rdf/term/vocabulary.h"

namespace {

const std::string stars80(80, '*');
const std::string stars38(38, '*');

// It echoes the schema's own schemaFile, not settings.inputFile, and shows the repository as
// anchored at the application folder. The switches print as 0 or 1, since boolalpha is not set.
void echoSettings(const ExpressSchema& schema, const ConversionSettings& s) {
    std::cout << "*** Settings " << std::string(67, '*') << std::endl;
    std::cout << "1. Input EXPRESS file: " << schema.schemaFile << std::endl;
    std::cout << "2. Output OWL file: " << s.outputFile << std::endl;
    std::cout << "3. Ontology URI: " << s.ontologyUri << std::endl;
    std::cout << "4. Repository path: " << anchoredAtApplication(s.repositoryPath) << std::endl;
    std::cout << "5. Add Complex Class Expression for WHERE rules: " << s.whereRuleExpressions << std::endl;
    std::cout << "6. Add Complex Class Expression for LIST cardinality constraints: " << s.listCardinalityExpressions
              << std::endl;
    std::cout << "7. Adopt LDWG decisions: " << s.adoptLdwgDecisions << std::endl;
    std::cout << "8. External Ontology Base URI: " << s.importBaseUri << std::endl;
    std::cout << "9. Generate EXPRESS ontology: " << s.generateExpressOntology << std::endl;
    std::cout << "10. Ontology Version URI: " << s.ontologyVersionUri << std::endl;
    std::cout << stars80 << std::endl << std::endl << std::endl;
}

void printGenerateExpressTitle() { std::cout << "Generate EXPRESS ontology" << std::endl << std::endl << std::endl; }

// Each phase's name is printed before the phase runs, so any message a phase prints follows the
// name of its phase.
void runPhases(GenerationContext& ctx) {
    std::cout << "generate Classes" << std::endl;
    generateClasses(ctx.schema, ctx.schemaGraph, ctx.settings.importBaseUri);
    std::cout << "generate DataTypes" << std::endl;
    generateDatatypes(ctx);
    std::cout << "generate Enumerations" << std::endl;
    generateEnumerations(ctx.schema, ctx.schemaGraph, ctx.settings.adoptLdwgDecisions);
    std::cout << "generate Select classes" << std::endl;
    generateSelectClasses(ctx.schema, ctx.schemaGraph, ctx.settings.adoptLdwgDecisions, ctx.errorCount);
    std::cout << "generate Class hierarchy" << std::endl;
    generateClassHierarchy(ctx.schema, ctx.schemaGraph);
    std::cout << "generate Properties and Restrictions... please wait" << std::endl;
    generateProperties(ctx);
    std::cout << "Define Abstract and Disjoint classes" << std::endl;
    defineAbstractAndDisjointClasses(ctx.schema, ctx.schemaGraph);
}

// A failed save has named its file and reason; the report counts it.
void saveAll(RdfCpp::GraphManager& manager, ConversionOutcome& outcome) {
    std::cout << "Save output ontology" << std::endl << std::endl << std::endl;
    // A false return counts as one failed save and one error, however many files the manager
    // failed to write.
    if (!manager.save(nullptr)) {
        ++outcome.failedSaves;
        ++outcome.errorCount;
    }
}

// Each type is queried separately and the counts are added. A subject typed both
// owl:ObjectProperty and owl:DatatypeProperty is counted twice.
std::size_t countTyped(RdfCpp::Graph& graph, const std::vector<Redland::Node>& types) {
    std::size_t count = 0;
    for (const Redland::Node& type : types) {
        std::vector<Redland::Node> found;
        graph.get_sources(Vocabulary::rdf_type, type, found);
        count += found.size();
    }
    return count;
}

// A broken vocabulary file is never used: rebuilt when the run asks for fresh vocabularies, else an error.
bool vocabularyUsable(const std::string& fault, bool rebuild) {
    if (fault.empty()) return true;
    if (rebuild) {
        std::cout << "WARNING: " << fault << "; it is written anew" << std::endl;
        return true;
    }
    std::cout << "ERROR: " << fault
              << "; run with --fresh-vocabulary (switch 9 of the positional form) to write it anew" << std::endl;
    return false;
}

void printReport(int errorCount) {
    std::cout << std::endl << stars38 << std::endl;
    std::cout << "Generation Report" << std::endl;
    std::cout << "- N.Errors: " << errorCount << std::endl;
    std::cout << stars38 << std::endl << std::endl;
}

}  // namespace

// settings is taken by value, so filling the version URI below leaves the caller's copy unchanged.
ConversionOutcome runConversion(ExpressSchema& schema, ConversionSettings settings) {
    echoSettings(schema, settings);
    ConversionOutcome outcome;
    RdfCpp::GraphManager manager;
    RdfCpp::ConnectorLocal connector(settings.serializationFormat, settings.repositoryPath, "Tbox");
    // Runs into one repository take turns from reading its vocabularies to the last save: two runs extending
    // express.owl at once would each lose the other's terms, or read it half made.
    const boost::filesystem::path folder(connector.getRepositoryFolder());
    boost::system::error_code ec;
    // The error_code overload reports a failure instead of throwing. An existing folder is not an
    // error.
    boost::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cout << "ERROR: cannot create the repository folder " << folder.string() << ": " << ec.message()
                  << std::endl;
        return outcome;
    }
    // The lock lives until runConversion returns, so every return below it ends the run's turn.
    RdfCpp::FileLock lock((folder / ".sartell.lock").string());
    if (!lock.locked()) {
        std::cout << "ERROR: " << lock.error() << std::endl;
        return outcome;
    }

    RdfCpp::Graph* schemaGraph = nullptr;
    RdfCpp::Graph* vocabularyGraph = nullptr;
    if (settings.adoptLdwgDecisions) {
        // A broken vocabulary file is tolerated only when this run generates the EXPRESS ontology.
        const bool fresh = settings.generateExpressOntology;
        const std::string listFault = vocabularyFault(connector, OntologyIris::listVocabularyIri);
        // Short-circuiting checks the list vocabulary first. When it is unusable, the EXPRESS
        // vocabulary is not checked and only one error is printed.
        if (!vocabularyUsable(listFault, fresh) ||
            !vocabularyUsable(vocabularyFault(connector, OntologyIris::expressVocabularyIri), fresh))
            return outcome;
        const bool listBroken = !listFault.empty();
        // The EXPRESS ontology imports the list vocabulary, which a fresh repository does not hold yet.
        if (!ensureListVocabulary(connector, manager, listBroken)) {
            ++outcome.failedSaves;
            ++outcome.errorCount;
        }
        const bool generate = settings.generateExpressOntology;
        // Absence from the repository is looked up only when generation was not asked for. Either
        // case leads to generation below.
        const bool missing = !generate && !repositoryHolds(connector, OntologyIris::expressVocabularyIri);
        if (missing) std::cout << "EXPRESS ontology not found in the repository: it is generated now" << std::endl;
        schemaGraph = manager.createRootGraph(settings.ontologyUri, &connector);
        if (!schemaGraph) return outcome;
        if (generate || missing) {
            printGenerateExpressTitle();
            if (!createExpressOntology(manager, connector)) {
                std::cout << "ERROR: the EXPRESS ontology could not be made; conversion stopped" << std::endl;
                return outcome;
            }
        }
        // The vocabulary graph is imported into the schema graph. Later, addExpressAnchors and the
        // phases write to it through ctx.vocabularyGraph.
        vocabularyGraph = manager.importGraph(OntologyIris::expressVocabularyIri, schemaGraph, &connector, {});
        if (!vocabularyGraph) {
            std::cout << "ERROR: the EXPRESS ontology could not be imported; conversion stopped" << std::endl;
            return outcome;
        }
    } else {
        // Without LDWG decisions both pointers name one graph, so whatever the phases put in the
        // vocabulary graph lands in the schema ontology.
        schemaGraph = vocabularyGraph = manager.createRootGraph(settings.ontologyUri, &connector);
        if (!schemaGraph) return outcome;
    }
    // The cast is null when the graph is not a GraphLocal. Then neither the file name is set nor
    // ontologyFile reported.
    auto* schemaFile = dynamic_cast<RdfCpp::GraphLocal*>(schemaGraph);
    if (schemaFile && !settings.ontologyFileName.empty()) schemaFile->setPath(schemaOntologyFileName(settings));

    // readSettings already fills this in, but a caller such as the benchmark runner leaves it
    // empty.
    if (settings.ontologyVersionUri.empty()) settings.ontologyVersionUri = settings.ontologyUri;
    writeSchemaOntologyHeader(*schemaGraph, manager, schema, settings);

    GenerationContext ctx{schema, manager, *schemaGraph, *vocabularyGraph, settings, outcome.errorCount};
    addExpressAnchors(schema, *vocabularyGraph);
    setUpListVocabulary(ctx);
    runPhases(ctx);
    // Classes and properties are counted in the schema graph before saving. Vocabulary terms in a
    // separate vocabulary graph are not counted.
    outcome.classes = countTyped(*schemaGraph, {Vocabulary::owl_Class});
    outcome.properties = countTyped(*schemaGraph, {Vocabulary::owl_ObjectProperty, Vocabulary::owl_DatatypeProperty});
    // Comparing with the count before this save means an earlier failure, such as the list
    // vocabulary's, does not stop ontologyFile from being reported.
    const int failedBefore = outcome.failedSaves;
    saveAll(manager, outcome);
    if (outcome.failedSaves == failedBefore && schemaFile)
        outcome.ontologyFile =
            (boost::filesystem::path(connector.getRepositoryFolder()) / schemaFile->getPath()).string();

    // Rules are made only for ontology URIs that isIfcOntologyUri accepts and only with switch 5
    // set. ".../OWL" gets the rules ontology ".../OWL_rules".
    if (isIfcOntologyUri(settings.ontologyUri) && settings.whereRuleExpressions) {
        std::cout << std::endl << "Generate Class Expressions from EXPRESS WHERE rules" << std::endl;
        const std::string rulesUri = settings.ontologyUri + "_rules";
        RdfCpp::Graph* rulesGraph = manager.createRootGraph(rulesUri, &connector);
        // Returning here skips the report and leaves completed false.
        if (!rulesGraph) return outcome;
        auto* rulesFile = dynamic_cast<RdfCpp::GraphLocal*>(rulesGraph);
        if (rulesFile && !settings.ontologyFileName.empty()) rulesFile->setPath(rulesOntologyFileName(settings));
        manager.importGraph(settings.ontologyUri, rulesGraph, &connector, {});
        writeRulesOntologyHeader(*rulesGraph, rulesUri, schema, settings);
        generateRuleClassExpressions(schema, manager, *rulesGraph, outcome.errorCount);
        const int failedBeforeRules = outcome.failedSaves;
        saveAll(manager, outcome);
        if (outcome.failedSaves == failedBeforeRules && rulesFile)
            outcome.rulesFile =
                (boost::filesystem::path(connector.getRepositoryFolder()) / rulesFile->getPath()).string();
    }

    printReport(outcome.errorCount);
    // completed only says the run reached its end. The outcome's errorCount can still be above
    // zero.
    outcome.completed = true;
    return outcome;
}
