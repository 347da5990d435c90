/*
 * Runs a whole conversion. It indexes the model, checks its FILE_SCHEMA, sets up namespaces and
 * prefixes, and writes the ontology header. Instances are then written in chunks on threads when
 * the sink can write into text, or else one by one on the calling thread. A failed index or a
 * schema mismatch returns with readable false. The log is finished on every path, and the message
 * count is returned.
 */
#include "instances/instance_converter.h"

#include <algorithm>
#include <thread>

#include "express/ontology_names.h"
#include "instances/chunked_conversion.h"
#include "instances/data_ontology_header.h"
#include "instances/instance_naming.h"
#include "instances/message_log.h"
#include "instances/model_writer.h"
#include "instances/schema_layouts.h"
#include "instances/triple_buffer.h"
#include "instances/value_converter.h"
#include "instances/vocabulary_iris.h"
#include "rdf/term/term_escaping.h"
#include "step/exchange_file_reader.h"

namespace Instances {
namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    // A comma goes before every name but the first; an empty list gives "no schema".
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "no schema" : text;
}

// Matches if any FILE_SCHEMA name equals the schema name once both are upper-cased.
bool namesSchema(const Step::ExchangeHeader& header, const std::string& schemaName) {
    for (const std::string& name : header.schemas)
        if (upperCase(name) == upperCase(schemaName)) return true;
    return false;
}

// Only ASCII letters, digits and underscores; an empty name counts as plain.
bool isPlainName(const std::string& name) {
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The IRIs of instance data are the schema's names in a few namespaces; when every name is a plain identifier,
// as EXPRESS demands, no IRI needs looking at again for escapes. A hand-edited schema may break the rule.
bool namesArePlain(const ExpressSchema& schema) {
    for (const auto& [name, entity] : schema.entities) {
        if (!isPlainName(name)) return false;
        for (const ExpressAttribute& attribute : entity->attributes)
            if (!isPlainName(attribute.name)) return false;
    }
    for (const auto& [name, enumeration] : schema.enumerations) {
        if (!isPlainName(name)) return false;
        for (const std::string& item : enumeration->items)
            if (!isPlainName(item)) return false;
    }
    for (const auto& entry : schema.selects)
        if (!isPlainName(entry.first)) return false;
    for (const auto& entry : schema.definedTypes)
        if (!isPlainName(entry.first)) return false;
    return true;
}

}  // namespace

std::string dataOntologyIri(const std::string& base) {
    if (!base.empty() && base.back() == '#') return base.substr(0, base.size() - 1);
    return base;
}

InstanceConversionResult convertInstances(const ExpressSchema& schema, const InstanceConversionSettings& settings,
                                          RdfCpp::TripleSink& sink, std::ostream& messages) {
    InstanceConversionResult result;
    MessageLog log(settings.modelPath, messages, settings.messagePrefix, settings.allMessages);
    // Progress in instances, estimated from the bytes of the second pass: the chunks are written out of the
    // threads' order of work, so the bytes are what advances evenly.
    std::uint64_t indexed = 0;
    // The first half of the bytes is taken as the index pass. With total 2000, done 1500 and 400
    // indexed instances, this gives (1500 - 1000) * 400 / 1000 = 200, and at least 1 once past the
    // half.
    auto progress = [&settings, &indexed](std::uint64_t done, std::uint64_t total) {
        const std::uint64_t half = total / 2;
        const std::uint64_t instances =
            done > half && half > 0 ? std::max<std::uint64_t>(1, (done - half) * indexed / half) : 0;
        settings.progress(done, total, instances);
    };
    Step::ExchangeFileReader::ProgressCallback reported;
    // Left empty when the caller gave no progress function, so the reader gets none.
    if (settings.progress) reported = progress;
    Step::ExchangeFileReader reader(settings.modelPath, log);
    if (!reader.index(reported)) {
        log.finish();
        result.messages = log.count();
        return result;
    }
    if (!settings.expectedSchemaName.empty() && !namesSchema(reader.header(), settings.expectedSchemaName)) {
        log.report(0, 0,
                   "the model's FILE_SCHEMA names " + joined(reader.header().schemas) + ", the schema is " +
                       settings.expectedSchemaName);
        log.finish();
        result.messages = log.count();
        return result;
    }
    result.readable = true;
    // The progress lambda holds indexed by reference, so it reports 0 instances until here.
    indexed = reader.instances().size();

    Namespaces ns;
    ns.schema = schemaNamespace(settings.schemaOntologyIri);
    ns.express = OntologyIris::expressVocabularyIri + "#";
    ns.list = OntologyIris::listVocabularyIri + "#";
    ns.base = settings.base;
    // Verbatim only when the four namespaces need no escaping and every schema name is plain; the
    // writers give this flag to their terms.
    ns.verbatim = RdfCpp::isVerbatimIri(ns.schema) && RdfCpp::isVerbatimIri(ns.express) &&
                  RdfCpp::isVerbatimIri(ns.list) && RdfCpp::isVerbatimIri(ns.base) && namesArePlain(schema);
    // Prefixes are declared before the first triple.
    sink.prefix("rdf", rdfNamespace);
    sink.prefix("owl", owlNamespace);
    sink.prefix("xsd", xsdNamespace);
    sink.prefix("dce", dcElementsNamespace);
    sink.prefix("expr", ns.express);
    sink.prefix("list", ns.list);
    sink.prefix(settings.schemaPrefix, ns.schema);
    sink.prefix("inst", ns.base);
    bool ok =
        writeDataOntologyHeader(sink, dataOntologyIri(settings.base), settings.schemaOntologyIri, reader.header());

    const SchemaLayouts layouts(schema, ns.schema, ns.express);
    const InstanceNaming naming(reader.instances(), reader.types(), layouts, ns.base);
    // Value nodes are numbered from just past the largest instance number in the file.
    const std::uint64_t firstNode = reader.instances().largestNumber() + 1;
    // Only tests whether the sink can write into text; the sink it returns is dropped.
    std::string probe;
    if (sink.forText(probe)) {
        // hardware_concurrency() may return 0, and then one thread is used.
        unsigned threads = settings.threads ? settings.threads : std::thread::hardware_concurrency();
        const ChunkedResult chunked =
            convertInChunks(reader, ns, naming, firstNode, sink, log, threads ? threads : 1, reported);
        ok = chunked.ok && ok;
        result.instances = chunked.instances;
    } else {
        ModelWriter writer(ns, naming, firstNode, log, sink);
        reader.readInstances([&writer](const Step::StepInstance& instance,
                                       const Step::Statement& statement) { writer.write(instance, statement); },
                             reported);
        ok = writer.ok() && ok;
        result.instances = writer.written();
    }
    // The sink is finished once, after either path, and its result counts toward written.
    ok = sink.finish() && ok;
    log.finish();
    result.written = ok;
    result.messages = log.count();
    return result;
}

}  // namespace Instances
