/*
 * Turns an exchange file into Linked Building Data triples in two passes over the file.
 * convertToLbd indexes the model, checks that the header names the expected schema, then writes
 * the prefixes and the data-ontology header. It then drives LbdWriter, which must be prepared
 * before it writes: prepare() collects the building relations and units and names every readable
 * product by its GlobalId. writeObjects() then reads each product again and emits its classes,
 * label, sameAs link, attributes, BOT links and property values, and ends with a declaration of
 * every term it used. Progress counts the file's bytes: the first pass fills the first half and
 * writing fills the second.
 */
#include "lbd/lbd_converter.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "express/ontology_names.h"
#include "instances/data_ontology_header.h"
#include "instances/instance_converter.h"
#include "instances/message_log.h"
#include "instances/schema_layouts.h"
#include "instances/vocabulary_iris.h"
#include "lbd/building_relations.h"
#include "lbd/global_id.h"
#include "lbd/indexed_model.h"
#include "lbd/literal_values.h"
#include "lbd/object_properties.h"
#include "lbd/product_vocabulary.h"
#include "lbd/property_names.h"
#include "lbd/unit_table.h"

namespace Lbd {
namespace {

using Kind = Step::StepValue::Kind;
using RdfCpp::Term;

// Compares case-insensitively with every schema the header's FILE_SCHEMA lists; a header that
// lists no schema never matches.
bool namesSchema(const Step::ExchangeHeader& header, const std::string& schemaName) {
    for (const std::string& name : header.schemas)
        if (Instances::upperCase(name) == Instances::upperCase(schemaName)) return true;
    return false;
}

// The IRI part of each object the output names: its UUID, or its number when the GlobalId gives none.
struct ObjectName {
    // Kept sorted by number, because nameObjects appends in the order of the model's entries.
    std::uint64_t number;
    // Exactly 36 characters with no terminator, so every copy and comparison uses sizeof instead
    // of a string length; it is meaningful only while decoded is set.
    char uuid[36];
    // False when the GlobalId did not decode or duplicates an earlier one; the IRI then ends in
    // the number instead.
    bool decoded;
};

// prepare() must run before writeObjects(), since links and properties look up names, relations
// and units that prepare() collects.
class LbdWriter {
public:
    // properties_ keeps references to relations_ and units_ and copies unknownIri_, so all three
    // are declared, and thus constructed, before it.
    LbdWriter(const IndexedModel& model, const LbdSettings& settings, RdfCpp::TripleSink& sink)
        : model_(model),
          settings_(settings),
          sink_(sink),
          unknownIri_(OntologyIris::expressVocabularyIri + "#UNKNOWN"),
          properties_(model, relations_, units_, unknownIri_) {}

    void prepare() {
        relations_.collect(model_);
        units_.collect(model_);
        nameObjects();
    }

    // progress (optional) hears now and then how many of the entries are done.
    void writeObjects(const std::function<void(std::size_t done, std::size_t total, std::uint64_t objects)>& progress) {
        // Reused for every read, so one pair of buffers serves the whole pass.
        Step::StepInstance instance;
        Step::Statement statement;
        const std::vector<IndexedModel::Entry>& entries = model_.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Reports every 4096 entries (when the low 12 bits of i are zero), starting with entry
            // 0.
            if (progress && (i & 0xFFF) == 0) progress(i, entries.size(), objects_);
            // Only sites, buildings, storeys, spaces and elements are written; one that fails to
            // read again was reported by read() and is neither written nor counted.
            if (!isProduct(model_.roleOf(entries[i])) || !model_.read(entries[i], instance, statement)) continue;
            writeObject(instance, statement);
            ++objects_;
        }
        // Runs after the last object, because declarations_ is complete only once every object has
        // been written.
        writeDeclarations();
        if (progress) progress(entries.size(), entries.size(), objects_);
    }

    std::uint64_t objects() const { return objects_; }
    bool ok() const { return ok_; }

private:
    // The sink is called before ok_ is tested, so every triple is still offered after a failure,
    // while ok_ stays false once any triple is refused.
    void emit(const Term& subject, const std::string& predicate, const Term& object) {
        ok_ = sink_.triple(subject, Term::iri(predicate), object) && ok_;
    }
    // emplace leaves an IRI that is already declared with its first kind.
    void declare(const std::string& iri, const std::string& kind) { declarations_.emplace(iri, kind); }

    // Cached per resolved type, so the switch and the ancestor walk run once per type. The
    // reference returned stays valid because std::map nodes never move.
    const ProductClass& productClass(std::uint64_t number) {
        const Instances::ResolvedType* type = model_.typeOf(number);
        auto cached = classes_.find(type);
        if (cached != classes_.end()) return cached->second;
        const Instances::ResolvedType& resolved = *model_.typeOf(number);
        std::set<std::string> ancestors;
        // A complex instance has one part per entity, so the ancestors of all its parts are joined
        // before the class lookup.
        for (const Instances::EntityLayout* part : resolved.parts)
            ancestors.insert(part->ancestors().begin(), part->ancestors().end());
        ProductClass product;
        switch (model_.roleOf(number)) {
            case Role::Site:
                product = ProductClass{botNamespace + "Site", "site", "Site", botNamespace};
                break;
            case Role::Building:
                product = ProductClass{botNamespace + "Building", "building", "Building", botNamespace};
                break;
            case Role::Storey:
                product = ProductClass{botNamespace + "Storey", "storey", "Storey", botNamespace};
                break;
            case Role::Space:
                product = ProductClass{botNamespace + "Space", "space", "Space", botNamespace};
                break;
            default:
                // Elements and other products take their class from the entity's IRI name and its
                // ancestors; the four spatial roles take fixed BOT classes.
                product = productClassOf(resolved.iriName, ancestors);
                break;
        }
        return classes_.emplace(type, product).first->second;
    }

    // Reads every object's GlobalId once, so links can name their targets before the targets are written.
    void nameObjects() {
        Step::StepInstance instance;
        Step::Statement statement;
        for (const IndexedModel::Entry& entry : model_.entries()) {
            if (!isProduct(model_.roleOf(entry)) || !model_.read(entry, instance, statement)) continue;
            ObjectName name{entry.number, {}, false};
            const IndexedModel::Attribute id = model_.attribute(instance, "GlobalId");
            std::string uuid;
            // The attribute must exist, be a string and decode to 36 characters; anything else
            // leaves decoded false.
            if (id && id.kind() == Kind::String && decodeGlobalId(std::string(id.text()), uuid)) {
                std::memcpy(name.uuid, uuid.data(), sizeof name.uuid);
                name.decoded = true;
            } else {
                // Quotes a shortened copy of a string GlobalId and says "none" otherwise; the
                // report points at the value's offset, or at 0 when the entity has no GlobalId
                // attribute.
                const std::string text =
                    id && id.kind() == Kind::String ? "'" + Step::shortened(id.text()) + "'" : "none";
                model_.reportAt(statement, id ? id.value().offset : 0,
                                "#" + std::to_string(entry.number) + ": GlobalId " + text +
                                    " is no 22-character IFC GlobalId; the IRI uses the instance number");
            }
            names_.push_back(name);
        }
        // Two objects with one GlobalId would become one object: the later ones keep their numbers.
        std::vector<std::size_t> order(names_.size());
        // Sorting indexes leaves names_ in number order for the binary searches.
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        auto uuidOf = [&](std::size_t i) { return std::string(names_[i].uuid, sizeof names_[i].uuid); };
        // Decoded names come first (true > false) and are ordered by UUID. The sort is stable and
        // names_ is in number order, so among equal UUIDs the lowest number comes first and keeps
        // the UUID.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return names_[a].decoded && names_[b].decoded ? uuidOf(a) < uuidOf(b)
                                                          : names_[a].decoded > names_[b].decoded;
        });
        // For example, if #5, #9 and #12 share a UUID: at k=1, #9 is reported, loses its UUID, and
        // is swapped back, so order[1] holds #5 again; at k=2, #12 is compared with #5 and is
        // reported too.
        for (std::size_t k = 1; k < order.size(); ++k) {
            ObjectName& earlier = names_[order[k - 1]];
            ObjectName& later = names_[order[k]];
            if (!earlier.decoded || !later.decoded || uuidOf(order[k - 1]) != uuidOf(order[k])) continue;
            // No statement is at hand here, so the report uses the position the index recorded for
            // the instance.
            const IndexedModel::Entry* entry = model_.find(later.number);
            model_.diagnostics().report(entry->line, entry->column,
                                        "#" + std::to_string(later.number) + " has the GlobalId of #" +
                                            std::to_string(earlier.number) + "; the IRI uses the instance number");
            later.decoded = false;
            std::swap(order[k - 1], order[k]);  // the first holder stays the one compared with
        }
    }

    // The IRI is base + kind + "_" + the UUID, or the number when the object has no decoded name;
    // for example, an undecoded space #17 gives base + "space_17".
    std::string iriOf(std::uint64_t number) {
        auto found = std::lower_bound(names_.begin(), names_.end(), number,
                                      [](const ObjectName& name, std::uint64_t n) { return name.number < n; });
        std::string iri = settings_.base + productClass(number).kind + "_";
        if (found != names_.end() && found->number == number && found->decoded)
            iri.append(found->uuid, sizeof found->uuid);
        else
            iri += std::to_string(number);
        return iri;
    }

    // True only for products that nameObjects recorded, whether or not their UUID decoded.
    bool hasName(std::uint64_t number) const {
        return std::binary_search(names_.begin(), names_.end(), ObjectName{number, {}, false},
                                  [](const ObjectName& a, const ObjectName& b) { return a.number < b.number; });
    }

    // NOTDEFINED and USERDEFINED carry no subclass, so they count as absent, like a missing or
    // non-enumeration value.
    static std::string itemOf(const IndexedModel::Attribute& attribute) {
        if (!attribute || attribute.kind() != Kind::Enumeration) return "";
        const std::string item(attribute.text());
        return item == "NOTDEFINED" || item == "USERDEFINED" ? "" : item;
    }

    // The instance's own predefined type wins; only when it gives none is the PredefinedType of
    // the type object it is typed by read.
    std::string predefinedType(const Step::StepInstance& instance) {
        std::string item = itemOf(model_.attribute(instance, "PredefinedType"));
        if (!item.empty()) return item;
        if (const std::uint64_t type = properties_.typeObjectOf(instance.number)) {
            Step::StepInstance typeInstance;
            Step::Statement statement;
            if (model_.read(type, typeInstance, statement))
                item = itemOf(model_.attribute(typeInstance, "PredefinedType"));
        }
        return item;
    }

    void writeObject(const Step::StepInstance& instance, const Step::Statement&) {
        const std::uint64_t number = instance.number;
        const Term subject = Term::iri(iriOf(number));
        const std::string rdfType = Instances::rdfNamespace + "type";
        const ProductClass& product = productClass(number);
        // An element always gets bot:Element, and gets its product class and a predefined-type
        // subclass only when a product class was found. Of these classes, only bot:Element is
        // declared.
        if (model_.roleOf(number) == Role::Element) {
            emit(subject, rdfType, Term::iri(botNamespace + "Element"));
            declare(botNamespace + "Element", "Class");
            if (!product.classIri.empty()) {
                emit(subject, rdfType, Term::iri(product.classIri));
                const std::string subclass = predefinedTypeClass(product, predefinedType(instance));
                if (!subclass.empty()) emit(subject, rdfType, Term::iri(subclass));
            }
        } else {
            emit(subject, rdfType, Term::iri(product.classIri));
            declare(product.classIri, "Class");
        }
        const IndexedModel::Attribute name = model_.attribute(instance, "Name");
        if (name && name.kind() == Kind::String)
            emit(subject, Instances::rdfsNamespace + "label", Term::literal(std::string(name.text())));
        // The ifcOWL instance shares the base namespace, so its IRI is the base followed by the
        // naming's IRI for this number and type.
        std::string sameAs = settings_.base;
        model_.naming().appendIri(sameAs, number, *model_.typeOf(number));
        emit(subject, Instances::owlNamespace + "sameAs", Term::iri(sameAs));
        // The attributes come first, then the BOT links, then the property values.
        writeAttributes(subject, instance);
        writeLinks(subject, number);
        writeProperties(subject, number);
    }

    // A complex instance has one value group per entity part, holding only that part's own
    // attributes. A simple instance has one group that holds every attribute, inherited ones
    // included.
    void writeAttributes(const Term& subject, const Step::StepInstance& instance) {
        const Instances::ResolvedType& type = *model_.typeOf(instance.number);
        for (std::size_t i = 0; i < instance.parts.size() && i < type.parts.size(); ++i) {
            const auto& slots = instance.isComplex ? type.parts[i]->own : type.parts[i]->all();
            std::uint32_t index = instance.parts[i].first;
            // index moves to the next value on every pass, even after a continue, so values and
            // slots stay in step.
            for (std::size_t a = 0; a < slots.size(); ++a, index = instance.values.next(index)) {
                const Instances::AttributeSlot& slot = slots[a];
                const Step::StepValue& value = instance.values[index];
                // Aggregates are skipped, as are slots that have no resolved type.
                if (!slot.type || slot.attribute->isSet || slot.attribute->isList || slot.attribute->isArray) continue;
                const auto category = slot.type->category;
                const bool simple =
                    category == Instances::TypeCategory::Simple ||
                    (category == Instances::TypeCategory::Defined && !slot.type->simple.empty() && !slot.type->member);
                const bool item = category == Instances::TypeCategory::Enumeration;
                // A select value is written only when it carries a type keyword, because a bare
                // select value may be a reference.
                const bool typed = category == Instances::TypeCategory::Select && value.kind == Kind::Typed;
                if (!simple && !item && !typed) continue;
                Term literal;
                // literalOf fails on values that have no literal form, such as a missing value,
                // and those are left out.
                if (!literalOf(instance.values, index, item, unknownIri_, literal)) continue;
                const std::string property = propsNamespace + attributePropertyName(slot.attribute->name, slot.entity);
                emit(subject, property, literal);
                declare(property, "DatatypeProperty");
            }
        }
    }

    // Each predicate sits at the index of its Link value, so the array follows the enumeration's
    // order up to AdjacentElement. Later links, such as TypedBy, are not BOT links and are
    // skipped.
    void writeLinks(const Term& subject, std::uint64_t number) {
        static const char* const predicates[] = {"hasBuilding",     "hasStorey",     "hasSpace",
                                                 "containsElement", "hasSubElement", "adjacentElement"};
        auto [first, last] = relations_.from(number);
        for (const Edge* edge = first; edge != last; ++edge) {
            // A target that was never named (not a product, or unreadable) gets no link, so no IRI
            // points at an object that is never written.
            if (edge->link > Link::AdjacentElement || !hasName(edge->to)) continue;
            const std::string predicate = botNamespace + predicates[static_cast<int>(edge->link)];
            emit(subject, predicate, Term::iri(iriOf(edge->to)));
            declare(predicate, "ObjectProperty");
        }
    }

    void writeProperties(const Term& subject, std::uint64_t number) {
        const std::vector<PropertyValue> values = properties_.of(number);
        // Level 1 writes each value straight on the object, as name + "_property_simple". Any
        // other level takes the node form below.
        if (settings_.propertyLevel == 1) {
            for (const PropertyValue& value : values) {
                const std::string property = propsNamespace + value.name + "_property_simple";
                emit(subject, property, value.value);
                declare(property, "DatatypeProperty");
            }
            return;
        }
        // Level 2: the node's name carries the object's, so it is as stable as the object's IRI. A property
        // named like the object's kind ("Space" of a space) would name the object itself.
        const std::string objectIri = subject.value;
        // The suffix runs from the first '_' after the base, so it is "_" + the UUID, or "_17" for
        // an undecoded #17.
        const std::string suffix = objectIri.substr(objectIri.find('_', settings_.base.size()));
        const std::string& kind = productClass(number).kind;
        auto nodeIri = [&](const std::string& name) {
            // For example, for space #17, the property "area" gives base + "area_17", and a
            // property "space" gives base + "space_property_17" instead of the object's own IRI.
            return settings_.base + name + (name == kind ? "_property" : "") + suffix;
        };
        // All links from the object come first; then each node is described with its type, its
        // label, its value and, when known, its unit.
        for (const PropertyValue& value : values) {
            const std::string property = propsNamespace + value.name;
            emit(subject, property, Term::iri(nodeIri(value.name)));
            declare(property, "ObjectProperty");
        }
        for (const PropertyValue& value : values) {
            const Term node = Term::iri(nodeIri(value.name));
            emit(node, Instances::rdfNamespace + "type", Term::iri(opmNamespace + "Property"));
            emit(node, Instances::rdfsNamespace + "label", Term::literal(value.label));
            emit(node, schemaOrgNamespace + "value", value.value);
            if (!value.unit.empty()) emit(node, smlsNamespace + "unit", Term::iri(value.unit));
            declare(opmNamespace + "Property", "Class");
            declare(schemaOrgNamespace + "value", "DatatypeProperty");
            if (!value.unit.empty()) declare(smlsNamespace + "unit", "ObjectProperty");
        }
    }

    // The terms used, declared for DL tools that read the data without the vocabularies.
    void writeDeclarations() {
        const std::string rdfType = Instances::rdfNamespace + "type";
        for (const auto& [iri, kind] : declarations_)
            emit(Term::iri(iri), rdfType, Term::iri(Instances::owlNamespace + kind));
    }

    const IndexedModel& model_;
    const LbdSettings& settings_;
    RdfCpp::TripleSink& sink_;
    const std::string unknownIri_;
    BuildingRelations relations_;
    UnitTable units_;
    ObjectProperties properties_;
    std::vector<ObjectName> names_;  // by number
    // The product class per resolved type, filled by productClass().
    std::map<const Instances::ResolvedType*, ProductClass> classes_;
    // The IRI of each term used, with the OWL kind it is declared as.
    std::map<std::string, std::string> declarations_;
    std::uint64_t objects_ = 0;
    bool ok_ = true;
};

}  // namespace

// readable stays false, and nothing is written, when indexing fails or the header names another
// schema. Both early returns still finish the log, so the message count is final.
LbdResult convertToLbd(const ExpressSchema& schema, const LbdSettings& settings, RdfCpp::TripleSink& sink,
                       std::ostream& messages) {
    LbdResult result;
    Instances::MessageLog log(settings.modelPath, messages, settings.messagePrefix, settings.allMessages);
    const Instances::SchemaLayouts layouts(schema, "", "");
    IndexedModel model(settings.modelPath, layouts, log);
    // As the reader counts: the file's own bytes, once for each pass.
    struct stat status;
    // Zero when stat fails, which turns the writing half of the progress off. For a 1000-byte file
    // it is 2000, because each pass counts the file once.
    const std::uint64_t bothPasses =
        stat(settings.modelPath.c_str(), &status) == 0 ? 2 * static_cast<std::uint64_t>(status.st_size) : 0;
    // Indexing reports bytes only, with 0 objects.
    Step::ExchangeFileReader::ProgressCallback indexing;
    if (settings.progress)
        indexing = [&](std::uint64_t done, std::uint64_t total) { settings.progress(done, total, 0); };
    if (!model.index(indexing)) {
        log.finish();
        result.messages = log.count();
        return result;
    }
    // The check runs only when a schema name is expected. Its message lists the header's schemas
    // joined with ", ", or says "no schema".
    if (!settings.expectedSchemaName.empty() && !namesSchema(model.header(), settings.expectedSchemaName)) {
        std::string names;
        for (const std::string& name : model.header().schemas) names += (names.empty() ? "" : ", ") + name;
        log.report(0, 0,
                   "the model's FILE_SCHEMA names " + (names.empty() ? std::string("no schema") : names) +
                       ", the schema is " + settings.expectedSchemaName);
        log.finish();
        result.messages = log.count();
        return result;
    }
    result.readable = true;
    // "inst" is bound to the base, the namespace of both the objects and their ifcOWL instances.
    const std::pair<const char*, std::string> prefixes[] = {
        {"rdf", Instances::rdfNamespace},
        {"rdfs", Instances::rdfsNamespace},
        {"owl", Instances::owlNamespace},
        {"xsd", Instances::xsdNamespace},
        {"dce", Instances::dcElementsNamespace},
        {"bot", botNamespace},
        {"beo", beoNamespace},
        {"mep", mepNamespace},
        {"furn", furnitureNamespace},
        {"props", propsNamespace},
        {"opm", opmNamespace},
        {"schema", schemaOrgNamespace},
        {"smls", smlsNamespace},
        {"unit", qudtUnitNamespace},
        {"expr", OntologyIris::expressVocabularyIri + "#"},
        {"inst", settings.base},
    };
    for (const auto& [name, iri] : prefixes) sink.prefix(name, iri);
    // The header is written before the writer's triples, and its result counts toward written.
    bool ok = Instances::writeDataOntologyHeader(sink, Instances::dataOntologyIri(settings.base), "", model.header());
    LbdWriter writer(model, settings, sink);
    writer.prepare();
    std::function<void(std::size_t, std::size_t, std::uint64_t)> writing;
    if (settings.progress)
        writing = [&](std::size_t done, std::size_t total, std::uint64_t objects) {
            // Returns when the file size is unknown or there are no entries, which also avoids
            // dividing by zero.
            if (bothPasses == 0 || total == 0) return;
            const std::uint64_t half = bothPasses / 2;
            // Writing fills the second half. For example, with bothPasses 2000 and 3 of 4 entries
            // done: 1000 + 1000 * 3 / 4 = 1750.
            settings.progress(half + (bothPasses - half) * done / total, bothPasses, objects);
        };
    writer.writeObjects(writing);
    // sink.finish() is called first, so it always runs. written is true only when the header,
    // every triple and the finish all succeeded.
    ok = sink.finish() && writer.ok() && ok;
    log.finish();
    result.written = ok;
    result.objects = writer.objects();
    result.instances = model.instanceCount();
    result.messages = log.count();
    return result;
}

}  // namespace Lbd
