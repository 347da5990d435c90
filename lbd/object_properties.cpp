/*
 * Gathers an object's property values: its own sets from DefinedBy links, and its type object's
 * sets from the type's DefinedBy links and its HasPropertySets. Each set's properties and
 * quantities become PropertyValues with a lowerCamelCase name, a "set:name" label, a literal value
 * and a unit. The values of a set are cached by set number, up to a bound, so sets shared by many
 * objects are read once. Own values hide type values of the same name, and the result is sorted
 * and freed of exact duplicates.
 */
#include "lbd/object_properties.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "lbd/literal_values.h"
#include "lbd/property_names.h"

namespace Lbd {
namespace {

using Kind = Step::StepValue::Kind;

// Enough for the shared sets of every type of a large model; a bound, so the cache never grows with it.
constexpr std::size_t cachedSets = 4096;

// Tried in this order; the first attribute with a literal value gives both the value and, through
// its entity, the measure for the default unit.
const char* const quantityValues[] = {"LengthValue", "AreaValue",   "VolumeValue",
                                      "CountValue",  "WeightValue", "TimeValue"};

}  // namespace

ObjectProperties::ObjectProperties(const IndexedModel& model, const BuildingRelations& relations,
                                   const UnitTable& units, std::string unknownIri)
    : model_(model), relations_(relations), units_(units), unknownIri_(std::move(unknownIri)) {}

// Returns the first TypedBy target whose role is TypeObject, or 0 when there is none.
std::uint64_t ObjectProperties::typeObjectOf(std::uint64_t object) const {
    auto [first, last] = relations_.from(object);
    for (const Edge* edge = first; edge != last; ++edge)
        if (edge->link == Link::TypedBy && model_.roleOf(edge->to) == Role::TypeObject) return edge->to;
    return 0;
}

void ObjectProperties::addSets(std::uint64_t object, std::vector<std::uint64_t>& sets) const {
    auto [first, last] = relations_.from(object);
    for (const Edge* edge = first; edge != last; ++edge)
        if (edge->link == Link::DefinedBy) sets.push_back(edge->to);
}

// Anything the set lists that is not a property is reported at the reference's offset in the set's
// statement and left out; reportAt reports each instance only once.
void ObjectProperties::readProperty(const std::string& setName, std::uint64_t property,
                                    const Step::Statement& setStatement, std::size_t referenceOffset,
                                    std::vector<PropertyValue>& out) {
    if (model_.roleOf(property) != Role::Property) {
        const Instances::ResolvedType* type = model_.typeOf(property);
        model_.reportAt(setStatement, referenceOffset,
                        "#" + std::to_string(property) +
                            (type ? " is " + type->iriName + ", not a property" : " does not exist") +
                            "; it is left out of the set");
        return;
    }
    Step::StepInstance instance;
    Step::Statement statement;
    if (!model_.read(property, instance, statement)) return;
    const IndexedModel::Attribute name = model_.attribute(instance, "Name");
    if (!name || name.kind() != Kind::String) return;
    PropertyValue result;
    result.name = lowerCamelCase(std::string(name.text()));
    // A name that gives no lowerCamelCase form is dropped, since it cannot name an RDF property.
    if (result.name.empty()) return;
    result.label = setName + ":" + std::string(name.text());
    std::string measure;
    if (model_.isA(property, "IfcPropertySingleValue")) {
        const IndexedModel::Attribute nominal = model_.attribute(instance, "NominalValue");
        if (!nominal || !literalOf(instance.values, nominal.index, false, unknownIri_, result.value)) return;
        // Only a typed value gives a measure, so an untyped value has a unit only through its Unit
        // attribute.
        if (nominal.kind() == Kind::Typed) measure = std::string(nominal.text());
    } else if (model_.isA(property, "IfcPhysicalSimpleQuantity")) {
        bool found = false;
        for (const char* attribute : quantityValues) {
            const IndexedModel::Attribute value = model_.attribute(instance, attribute);
            if (value && literalOf(instance.values, value.index, false, unknownIri_, result.value)) {
                measure = value.slot->entity;
                found = true;
                break;
            }
        }
        if (!found) return;
    } else {
        return;  // enumerated, bounded, list, table and complex properties have no single value
    }
    const IndexedModel::Attribute unit = model_.attribute(instance, "Unit");
    if (unit && unit.kind() == Kind::Reference) result.unit = units_.unitOf(model_, unit.reference());
    // An explicit unit that resolves wins; otherwise the measure's default is used, which may
    // itself be empty.
    if (result.unit.empty()) result.unit = units_.defaultFor(measure);
    out.push_back(std::move(result));
}

// When the cache reaches the bound it is emptied as a whole, so the reference returned is used
// before the next call, which could clear it.
const std::vector<PropertyValue>& ObjectProperties::setValues(std::uint64_t set) {
    auto cached = cache_.find(set);
    if (cached != cache_.end()) return cached->second;
    if (cache_.size() >= cachedSets) cache_.clear();
    std::vector<PropertyValue>& values = cache_[set];
    Step::StepInstance instance;
    Step::Statement statement;
    // A set that does not read is cached as empty and is not read again.
    if (!model_.read(set, instance, statement)) return values;
    const IndexedModel::Attribute name = model_.attribute(instance, "Name");
    // Without a string name the set name is empty, and labels become ":" + the property's name.
    const std::string setName = name && name.kind() == Kind::String ? std::string(name.text()) : "";
    const Step::StepValues& items = instance.values;
    // Property sets list HasProperties and quantity sets list Quantities; whichever the entity
    // lacks is skipped.
    for (const char* listName : {"HasProperties", "Quantities"}) {
        const IndexedModel::Attribute list = model_.attribute(instance, listName);
        if (!list || list.kind() != Kind::List) continue;
        for (std::uint32_t i = items.firstItem(list.index); i < items.endItems(list.index); i = items.next(i))
            if (items[i].kind == Kind::Reference)
                readProperty(setName, items.reference(items[i]), statement, items[i].offset, values);
    }
    return values;
}

std::vector<PropertyValue> ObjectProperties::of(std::uint64_t object) {
    std::vector<std::uint64_t> typeSets, ownSets;
    addSets(object, ownSets);
    // 0 means the object is typed by no type object.
    if (const std::uint64_t type = typeObjectOf(object)) {
        addSets(type, typeSets);
        Step::StepInstance instance;
        Step::Statement statement;
        if (model_.read(type, instance, statement)) {
            const IndexedModel::Attribute sets = model_.attribute(instance, "HasPropertySets");
            const Step::StepValues& items = instance.values;
            // Only references to property sets are taken; a set named by both a link and this list
            // appears twice, and its values are removed as duplicates below.
            if (sets && sets.kind() == Kind::List)
                for (std::uint32_t i = items.firstItem(sets.index); i < items.endItems(sets.index); i = items.next(i))
                    if (items[i].kind == Kind::Reference &&
                        model_.roleOf(items.reference(items[i])) == Role::PropertySet)
                        typeSets.push_back(items.reference(items[i]));
        }
    }
    std::vector<PropertyValue> values;
    for (std::uint64_t set : ownSets) {
        const std::vector<PropertyValue>& found = setValues(set);
        values.insert(values.end(), found.begin(), found.end());
    }
    const std::size_t own = values.size();
    for (std::uint64_t set : typeSets)
        for (const PropertyValue& value : setValues(set)) {
            // Only the object's own values hide type values, so two type sets that give one name
            // both keep their values.
            const bool overridden = std::any_of(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(own),
                                                [&](const PropertyValue& v) { return v.name == value.name; });
            if (!overridden) values.push_back(value);
        }
    auto key = [](const PropertyValue& v) {
        return std::tie(v.name, v.label, v.value.value, v.value.datatype, v.value.kind, v.unit);
    };
    // Sorting by every field gives a fixed order, and unique then removes only values that are
    // equal in every field.
    std::sort(values.begin(), values.end(),
              [&](const PropertyValue& a, const PropertyValue& b) { return key(a) < key(b); });
    values.erase(std::unique(values.begin(), values.end(),
                             [&](const PropertyValue& a, const PropertyValue& b) { return key(a) == key(b); }),
                 values.end());
    return values;
}

}  // namespace Lbd
