#pragma once
// The EXPRESS vocabulary ontology's header, and the list vocabulary ontology the converter carries.
#include "rdf/owl/manager.h"
#include "rdf/store/connector.h"

// Adds a new EXPRESS vocabulary ontology with its header to the manager's project, in place of the
// repository's file. It is saved with the project, once it holds the terms the schema ontology adds: a file
// with the header alone would be refused by the next run. Null when it could not be made.
RdfCpp::Graph* createExpressOntology(RdfCpp::GraphManager& manager, RdfCpp::Connector& connector);

// Writes the list vocabulary ontology into the repository unless a repository file already holds it (or
// rebuild is set), and leaves the written graph with manager for its imports. False when it was to be
// written and could not be.
bool ensureListVocabulary(RdfCpp::Connector& connector, RdfCpp::GraphManager& manager, bool rebuild = false);

// Whether a repository file holds the ontology (found by file stem or by ontology URI).
bool repositoryHolds(RdfCpp::Connector& connector, const std::string& ontologyUri);

// Why the repository's file of a vocabulary ontology (express.owl or list.owl) cannot be used: empty,
// unparseable, another ontology, or without the terms schema ontologies name in it. Empty when the file is
// usable or absent (an absent one is written by the run).
std::string vocabularyFault(RdfCpp::Connector& connector, const std::string& ontologyIri);
