// The official schemas through our writers: RDF/XML byte for byte as raptor writes the same graph, and
// Turtle and N-Triples files holding exactly the statements of the RDF/XML ones.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <sstream>

#include "../rdf/parsed_triples.h"
#include "cli/conversion_driver.h"
#include "e2e_support.h"
#include "express/parser.h"
#include "rdf/io/rdfxml_writer.h"
#include "rdf/repository/catalog.h"
#include "rdf/store/model.h"

namespace fs = boost::filesystem;

namespace {

// A conversion mode, with its name for failure output and the switch that adopts ldwg decisions.
struct Mode {
    const char* name;
    bool ldwg;  // switches 6, 7, 9 or switch 6 alone
};
// Each test runs both modes on each schema.
const Mode modes[] = {{"ldwg", true}, {"plain", false}};
const char* const schemas[] = {"IFC2X3_TC1.exp", "IFC4_ADD2_TC1.exp"};

// Graph files below folder, relative, sorted.
std::vector<std::string> graphFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(folder), end; it != end; ++it)
        if (fs::is_regular_file(it->path()) && it->path().extension() == extension)
            files.push_back(it->path().lexically_relative(folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Replaces the last extension, for example "a/OWL.owl" with ".ttl" gives "a/OWL.ttl".
std::string withExtension(std::string file, const std::string& extension) {
    return fs::path(file).replace_extension(extension).generic_string();
}

// One conversion in this process, into repository, in the format.
void convertInProcess(const std::string& schemaPath, const Mode& mode, const std::string& format,
                      const std::string& repository) {
    // Parser messages are captured and dropped. The capture ends before the ASSERT, so a failure
    // does not leave output captured. An ASSERT in this helper returns only from the helper, not
    // from the test.
    ExpressSchema schema;
    testsupport::startCapture();
    const bool parsed = parseExpressSchema(schema, schemaPath);
    testsupport::capturedOutput();
    ASSERT_TRUE(parsed);
    ConversionSettings settings;
    settings.inputFile = schemaPath;
    settings.outputFile = "out.owl";
    settings.ontologyUri = "https://example.org/IFC/" + fs::path(schemaPath).stem().string() + "/OWL";
    settings.repositoryPath = repository;
    settings.listCardinalityExpressions = true;
    // The ldwg mode also writes the express ontology, so it yields three graph files against one
    // in plain mode.
    settings.adoptLdwgDecisions = mode.ldwg;
    settings.generateExpressOntology = mode.ldwg;
    settings.serializationFormat = format;
    testsupport::startCapture();
    const bool converted = runConversion(schema, settings).succeeded();
    testsupport::capturedOutput();
    ASSERT_TRUE(converted);
}

// Parsing each file and turning its triples into canonical lines lets graphs written in different
// syntaxes be compared directly. A parse error is only an EXPECT, so the comparison still runs.
std::vector<std::string> canonicalFile(const std::string& path, const char* syntax) {
    const parsedtriples::ParseResult parsed = parsedtriples::parse(testsupport::readFile(path), syntax);
    EXPECT_EQ(parsed.errors, 0) << path;
    EXPECT_FALSE(parsed.triples.empty()) << path;
    return parsedtriples::canonicalLines(parsed.triples);
}

class WriterFormats : public testing::Test {
protected:
    // SOURCE_DATE_EPOCH fixes any time a writer records, so runs compare equal. The last argument
    // overwrites any existing value, and TearDown removes it so other tests are unaffected.
    void SetUp() override { setenv("SOURCE_DATE_EPOCH", "1700000000", 1); }
    void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
};

// Each written graph is loaded, written once by the library's RDF/XML serializer and once by our
// writer from the same statements and prefixes, and the two strings must be identical.
TEST_F(WriterFormats, RdfXmlIsWhatRaptorWritesForTheSameGraph) {
    for (const char* name : schemas) {
        const std::string schema = testsupport::sharedSchemaPath(name);
        SKIP_WITHOUT_SHARED(schema);
        for (const Mode& mode : modes) {
            testsupport::TempDir repository;
            convertInProcess(schema, mode, "rdfxml", repository.path());
            const std::vector<std::string> files = graphFiles(repository.path(), ".owl");
            EXPECT_EQ(files.size(), mode.ldwg ? 3u : 1u) << name << " " << mode.name;
            for (const std::string& file : files) {
                Redland::Model model;
                ASSERT_TRUE(model.loadFromFile(repository.file(file))) << file;
                std::string reference;
                ASSERT_TRUE(model.serializeToString(reference, model.getPrefixes(), "rdfxml"));
                std::ostringstream ours;
                RdfCpp::RdfXmlWriter writer(ours);
                ASSERT_TRUE(model.writeStatements(writer, model.getPrefixes()) && writer.finish());
                // EXPECT_TRUE keeps a mismatch from dumping both documents.
                EXPECT_TRUE(ours.str() == reference) << name << " " << mode.name << " " << file;
            }
        }
    }
}

// Three repositories from the same schema and mode: every .owl must have a .ttl and an .nt at the
// same relative path, holding the same canonical triples.
TEST_F(WriterFormats, TurtleAndNTriplesHoldTheStatementsOfTheRdfXml) {
    for (const char* name : schemas) {
        const std::string schema = testsupport::sharedSchemaPath(name);
        SKIP_WITHOUT_SHARED(schema);
        for (const Mode& mode : modes) {
            testsupport::TempDir rdfxml, turtle, ntriples;
            convertInProcess(schema, mode, "rdfxml", rdfxml.path());
            convertInProcess(schema, mode, "turtle", turtle.path());
            convertInProcess(schema, mode, "ntriples", ntriples.path());
            const std::vector<std::string> files = graphFiles(rdfxml.path(), ".owl");
            std::vector<std::string> ttl, nt;
            for (const std::string& file : files) {
                ttl.push_back(withExtension(file, ".ttl"));
                nt.push_back(withExtension(file, ".nt"));
            }
            EXPECT_EQ(graphFiles(turtle.path(), ".ttl"), ttl) << name << " " << mode.name;
            EXPECT_EQ(graphFiles(ntriples.path(), ".nt"), nt) << name << " " << mode.name;
            // A Turtle conversion writes no RDF/XML files beside its Turtle ones.
            EXPECT_TRUE(graphFiles(turtle.path(), ".owl").empty());
            for (size_t i = 0; i < files.size(); ++i) {
                const std::vector<std::string> expected = canonicalFile(rdfxml.file(files[i]), "rdfxml");
                EXPECT_TRUE(canonicalFile(turtle.file(ttl[i]), "turtle") == expected) << ttl[i];
                EXPECT_TRUE(canonicalFile(ntriples.file(nt[i]), "ntriples") == expected) << nt[i];
            }
            // Only the ldwg mode writes vocabulary ontologies, so only it has a catalog to check.
            if (!mode.ldwg) continue;
            // The schema ontology's catalog maps the vocabulary ontologies to the Turtle files written.
            RdfCpp::Catalog catalog;
            std::string error;
            // The last file in sorted order is taken as the schema ontology; its catalog sits in
            // the same folder.
            const std::string schemaFile = withExtension(files.back(), ".ttl");
            ASSERT_TRUE(
                catalog.read(turtle.file((fs::path(schemaFile).parent_path() / "catalog-v001.xml").string()), error))
                << error;
            ASSERT_FALSE(catalog.entries.empty());
            // Each catalog location is relative to the schema file's folder and must name a Turtle
            // file that exists.
            for (const auto& [key, location] : catalog.entries) {
                EXPECT_EQ(fs::path(location).extension(), ".ttl") << key;
                EXPECT_TRUE(fs::exists(fs::path(turtle.file(schemaFile)).parent_path() / location)) << location;
            }
        }
    }
}

// The OWL API loads the Turtle schema ontology with its imports resolved through the catalog, and finds the
// same axioms as in the RDF/XML one.
TEST_F(WriterFormats, OwlApiReadsTheTurtleOntologyAsTheRdfXmlOne) {
    const std::string schema = testsupport::sharedSchemaPath("IFC4_ADD2_TC1.exp");
    SKIP_WITHOUT_SHARED(schema);
    const std::string owlcheck = e2e::owlcheckLauncher();
    if (owlcheck.empty()) GTEST_SKIP() << "owlcheck needs ../shared/tools/owlcheck, java and libowlapi-java";
    testsupport::TempDir rdfxml, turtle;
    // modes[0] is the ldwg mode, so the vocabulary ontologies are written too and can be imported.
    convertInProcess(schema, modes[0], "rdfxml", rdfxml.path());
    convertInProcess(schema, modes[0], "turtle", turtle.path());
    // Runs the owlcheck launcher on one file, which writes axioms.txt into that repository. The
    // whole report goes to report.txt, shown on failure and returned.
    auto check = [&](const testsupport::TempDir& repository, const std::string& file) {
        const std::string command = "'" + owlcheck + "' '" + repository.file(file) + "' --axioms '" +
                                    repository.file("axioms.txt") + "' > '" + repository.file("report.txt") + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << testsupport::readFile(repository.file("report.txt"));
        return testsupport::readFile(repository.file("report.txt"));
    };
    const std::string report = check(turtle, "OWL.ttl");
    EXPECT_NE(report.find("format: Turtle"), std::string::npos) << report;
    // An imports closure of 3 is the schema ontology plus its two imports, all found through the
    // catalog.
    EXPECT_NE(report.find("imports closure: 3"), std::string::npos) << report;
    EXPECT_NE(report.find("unparsed triples: 0"), std::string::npos) << report;
    check(rdfxml, "OWL.owl");
    const std::string axioms = testsupport::readFile(turtle.file("axioms.txt"));
    // More than 1000 bytes, so a nearly empty axiom list cannot pass the equality check below.
    EXPECT_GT(axioms.size(), 1000u);
    // The same axioms from both syntaxes show the Turtle and RDF/XML files describe one ontology.
    EXPECT_TRUE(axioms == testsupport::readFile(rdfxml.file("axioms.txt")));
}

}  // namespace
