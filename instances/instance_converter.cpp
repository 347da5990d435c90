#include "instances/instance_converter.h"

#include "express/ontology_names.h"
#include "instances/data_ontology_header.h"
#include "instances/instance_naming.h"
#include "instances/message_log.h"
#include "instances/schema_layouts.h"
#include "instances/triple_buffer.h"
#include "instances/value_converter.h"
#include "instances/vocabulary_iris.h"
#include "rdf/term_escaping.h"
#include "step/exchange_file_reader.h"

namespace Instances {
namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "no schema" : text;
}

bool namesSchema(const Step::ExchangeHeader& header, const std::string& schemaName) {
    for (const std::string& name : header.schemas)
        if (upperCase(name) == upperCase(schemaName)) return true;
    return false;
}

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

class ModelWriter {
public:
    ModelWriter(const Namespaces& ns, const InstanceNaming& naming, std::uint64_t firstNode,
                Step::Diagnostics& diagnostics, RdfCpp::TripleSink& sink)
        : naming_(naming),
          values_(ns, naming, firstNode, diagnostics, sink),
          diagnostics_(diagnostics),
          sink_(sink),
          rdfType_(rdfNamespace + "type") {
        subject_.verbatim = classTerm_.verbatim = ns.verbatim;
        buffer_.setVerbatimPredicates(ns.verbatim);
    }

    void write(const Step::StepInstance& instance, const Step::Statement& statement) {
        const ResolvedType* type = naming_.typeOf(instance.number);
        if (!type) return;
        const std::string where = "#" + std::to_string(instance.number);
        if (!type->known) {
            report(statement,
                   where + ": unknown entity " + Step::shortened(type->unknownName) + "; the instance is left out");
            return;
        }
        // A wrong attribute count leaves the attributes out but keeps the type, so references to it resolve.
        bool countsFit = true;
        for (std::size_t i = 0; i < instance.parts.size() && countsFit; ++i) {
            const EntityLayout& layout = *type->parts[i];
            const std::size_t expected = instance.isComplex ? layout.own.size() : layout.all().size();
            const std::size_t found = instance.parts[i].count;
            if (found != expected) {
                report(statement, where + " " + layout.name + ": " + std::to_string(found) + " attributes where " +
                                      layout.name + " has " + std::to_string(expected) +
                                      "; its attributes are left out");
                countsFit = false;
            }
        }
        subject_.value.clear();
        naming_.appendIri(subject_.value, instance.number, *type);
        for (const EntityLayout* part : type->parts) {
            classTerm_.value.assign(part->classIri);
            buffer_.add(subject_, rdfType_, classTerm_);
        }
        values_.setInstance(statement, instance);
        const Step::StepValues& values = instance.values;
        for (std::size_t i = 0; i < instance.parts.size() && countsFit; ++i) {
            const EntityLayout& layout = *type->parts[i];
            const std::vector<AttributeSlot>& slots = instance.isComplex ? layout.own : layout.all();
            std::uint32_t value = instance.parts[i].first;
            for (std::size_t a = 0; a < slots.size(); ++a, value = values.next(value)) {
                values_.convertAttribute(subject_, slots[a], value, buffer_);
                // A set of many members need not wait in memory for the rest of the instance.
                if (buffer_.size() > 4096) ok_ = buffer_.flush(sink_) && ok_;
            }
        }
        ++written_;
        // The value nodes have gone out as they were made; the instance's own statements follow together, so a
        // Turtle writer can share their subject.
        ok_ = buffer_.flush(sink_) && ok_;
    }

    std::uint64_t written() const { return written_; }
    bool ok() const { return ok_ && values_.ok(); }

private:
    void report(const Step::Statement& statement, const std::string& message) {
        diagnostics_.report(statement.line, statement.column, message);
    }
    const InstanceNaming& naming_;
    ValueConverter values_;
    Step::Diagnostics& diagnostics_;
    RdfCpp::TripleSink& sink_;
    const std::string rdfType_;
    TripleBuffer buffer_;
    RdfCpp::Term subject_ = RdfCpp::Term::iri("");
    RdfCpp::Term classTerm_ = RdfCpp::Term::iri("");
    std::uint64_t written_ = 0;
    bool ok_ = true;
};

}  // namespace

std::string dataOntologyIri(const std::string& base) {
    if (!base.empty() && base.back() == '#') return base.substr(0, base.size() - 1);
    return base;
}

InstanceConversionResult convertInstances(const ExpressSchema& schema, const InstanceConversionSettings& settings,
                                          RdfCpp::TripleSink& sink, std::ostream& messages) {
    InstanceConversionResult result;
    MessageLog log(settings.modelPath, messages, settings.messagePrefix, settings.allMessages);
    Step::ExchangeFileReader reader(settings.modelPath, log);
    Step::ExchangeFileReader::ProgressCallback indexing;
    if (settings.progress)
        indexing = [&settings](std::uint64_t done, std::uint64_t total) { settings.progress(done, total, 0); };
    if (!reader.index(indexing)) {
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

    Namespaces ns;
    ns.schema = schemaNamespace(settings.schemaOntologyIri);
    ns.express = OntologyIris::expressVocabularyIri + "#";
    ns.list = OntologyIris::listVocabularyIri + "#";
    ns.base = settings.base;
    ns.verbatim = RdfCpp::isVerbatimIri(ns.schema) && RdfCpp::isVerbatimIri(ns.express) &&
                  RdfCpp::isVerbatimIri(ns.list) && RdfCpp::isVerbatimIri(ns.base) && namesArePlain(schema);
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
    ModelWriter writer(ns, naming, reader.instances().largestNumber() + 1, log, sink);
    Step::ExchangeFileReader::ProgressCallback writing;
    if (settings.progress)
        writing = [&settings, &writer](std::uint64_t done, std::uint64_t total) {
            settings.progress(done, total, writer.written());
        };
    reader.readInstances([&writer](const Step::StepInstance& instance,
                                   const Step::Statement& statement) { writer.write(instance, statement); },
                         writing);
    ok = sink.finish() && writer.ok() && ok;
    log.finish();
    result.written = ok;
    result.instances = writer.written();
    result.messages = log.count();
    return result;
}

}  // namespace Instances
