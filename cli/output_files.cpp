/*
 * Plans the ontology files that a schema conversion will write into the repository folder and
 * checks them against what is already there before the conversion starts. File names come from the
 * settings' ontology file name, or failing that from the ontology IRI, with the extension of the
 * serialization format. outputFileClash plans the schema ontology, and also a rules ontology when
 * where-rule expressions are asked for with an IFC ontology IRI. It then refuses a file that would
 * take a reserved name, that the catalog maps to another IRI, that is not a regular file, or that
 * holds another ontology.
 */
#include "cli/output_files.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/operations.hpp>
#include <vector>

#include "owlgen/ontology_header.h"
#include "owlgen/ontology_iris.h"
#include "rdf/base/application_directory.h"
#include "rdf/repository/catalog.h"
#include "rdf/repository/file_naming.h"
#include "rdf/repository/stored_ontology.h"

namespace fs = boost::filesystem;

namespace {

struct Planned {
    std::string file;  // relative to the repository folder
    std::string iri;
};

// The catalog's IRI for a file, if it maps one to it.
std::string catalogIriOf(const RdfCpp::Catalog& catalog, const std::string& file) {
    for (const auto& entry : catalog.entries) {
        // IRIs starting with "file:" are skipped, so only an ontology IRI mapped to the file
        // counts; the first match in the catalog's order is returned.
        if (entry.second == file && entry.first.compare(0, 5, "file:") != 0) return entry.first;
    }
    return std::string();
}

}  // namespace

std::string schemaOntologyFileName(const ConversionSettings& settings) {
    const std::string name = settings.ontologyFileName.empty()
                                 ? RdfCpp::newGraphFileName(RdfCpp::uriFileStem(settings.ontologyUri), false)
                                 : settings.ontologyFileName;
    return RdfCpp::withFormatExtension(name, settings.serializationFormat);
}

std::string rulesOntologyFileName(const ConversionSettings& settings) {
    if (!settings.ontologyFileName.empty()) {
        const fs::path name(schemaOntologyFileName(settings));
        // The rules file sits beside the schema file, with "_rules" before the extension:
        // "out/ifc.ttl" gives "out/ifc_rules.ttl".
        return (name.parent_path() / (name.stem().string() + "_rules" + name.extension().string())).string();
    }
    // With no explicit name, the stem comes from the ontology IRI with "_rules" appended, which is
    // the same IRI the rules ontology is planned under below.
    return RdfCpp::withFormatExtension(
        RdfCpp::newGraphFileName(RdfCpp::uriFileStem(settings.ontologyUri + "_rules"), false),
        settings.serializationFormat);
}

std::string outputFileClash(const ConversionSettings& settings) {
    std::vector<Planned> planned = {{schemaOntologyFileName(settings), settings.ontologyUri}};
    if (settings.whereRuleExpressions && isIfcOntologyUri(settings.ontologyUri))
        planned.push_back({rulesOntologyFileName(settings), settings.ontologyUri + "_rules"});

    const std::string extension = RdfCpp::formatFileExtension(settings.serializationFormat);
    // Reserved names are listed both with ".owl" and with the current format's extension. They are
    // compared without regard to case against the last part of each planned file's path.
    const struct {
        std::string file, what;
    } reserved[] = {
        {RdfCpp::uriFileStem(OntologyIris::expressVocabularyIri) + ".owl", "the EXPRESS vocabulary ontology"},
        {RdfCpp::uriFileStem(OntologyIris::listVocabularyIri) + ".owl", "the list vocabulary ontology"},
        {RdfCpp::uriFileStem(OntologyIris::expressVocabularyIri) + extension, "the EXPRESS vocabulary ontology"},
        {RdfCpp::uriFileStem(OntologyIris::listVocabularyIri) + extension, "the list vocabulary ontology"},
        {"catalog-v001.xml", "the repository catalog"},
        {".catalog-v001.xml.lock", "the catalog's lock file"},
    };
    const fs::path folder(anchoredAtApplication(settings.repositoryPath));
    RdfCpp::Catalog catalog;
    std::string catalogError;
    const fs::path catalogFile = folder / "catalog-v001.xml";
    boost::system::error_code ec;
    // A failed read is reported only when the catalog path exists and is not a regular file; a
    // catalog that does not exist yet is no clash.
    if (!catalog.read(catalogFile.string(), catalogError) && fs::exists(catalogFile, ec) &&
        !fs::is_regular_file(catalogFile, ec))
        return "the catalog cannot be written: " + catalogError;

    for (const Planned& output : planned) {
        // A planned file with an empty name cannot be written, so its IRI is reported.
        if (output.file.empty()) return "the ontology IRI " + output.iri + " gives no file name";
        for (const auto& taken : reserved) {
            if (boost::iequals(fs::path(output.file).filename().string(), taken.file))
                return "the ontology file " + output.file + " would replace " + taken.what;
        }
        const std::string mapped = catalogIriOf(catalog, output.file);
        // Writing again under the same IRI is allowed; only a mapping of this file to a different
        // IRI blocks the conversion.
        if (!mapped.empty() && mapped != output.iri)
            return "the ontology file " + output.file + " would replace the ontology " + mapped +
                   " that the catalog maps to it";
        const fs::path existing = folder / output.file;
        if (fs::exists(existing, ec) && !fs::is_regular_file(existing, ec))
            return "the ontology file " + existing.string() + " exists and is not a file";
        // A path that does not exist is free to be written.
        if (!fs::is_regular_file(existing, ec)) continue;
        const std::string stored = RdfCpp::storedOntologyIri(existing.string());
        // When storedOntologyIri gives an empty text, the file is not counted as a clash.
        if (!stored.empty() && stored != output.iri)
            return "the ontology file " + existing.string() + " holds the ontology " + stored + ", not " + output.iri;
    }
    return std::string();
}
