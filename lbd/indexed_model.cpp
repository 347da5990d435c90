/*
 * Indexes an exchange file once, then reads single instances back on demand. index runs the
 * reader's pass, classifying each entity type into a Role and keeping each known instance's number
 * and file position, sorted by number. It then opens the file for random access and builds the
 * naming. read re-parses one statement from its offset and checks attribute counts, and attribute
 * and isA answer from the resolved types, so all of these need index to have succeeded first.
 */
#include "lbd/indexed_model.h"

#include <algorithm>
#include <utility>

#include "step/record_parser.h"

namespace Lbd {

bool isSpatial(Role role) {
    return role == Role::Site || role == Role::Building || role == Role::Storey || role == Role::Space;
}

bool isProduct(Role role) { return isSpatial(role) || role == Role::Element; }

IndexedModel::IndexedModel(std::string path, const Instances::SchemaLayouts& layouts, Step::Diagnostics& diagnostics)
    : path_(std::move(path)), layouts_(layouts), diagnostics_(diagnostics), reader_(path_, diagnostics) {}

// A type made of several entity names, as a complex instance is, gets the union of their
// ancestors; one name without a layout makes the whole type Other.
Role IndexedModel::classify(std::uint32_t type) {
    std::set<std::string> ancestors;
    for (const std::string& name : reader_.types().names(type)) {
        const Instances::EntityLayout* layout = layouts_.entityByStepName(name);
        if (!layout) return Role::Other;
        ancestors.insert(layout->ancestors().begin(), layout->ancestors().end());
    }
    // Most specific first: a relationship or a feature is an object definition too.
    static const std::pair<const char*, Role> roles[] = {
        {"IfcRelAggregates", Role::Aggregates},
        {"IfcRelContainedInSpatialStructure", Role::Contained},
        {"IfcRelVoidsElement", Role::Voids},
        {"IfcRelFillsElement", Role::Fills},
        {"IfcRelSpaceBoundary", Role::SpaceBoundary},
        {"IfcRelDefinesByProperties", Role::DefinesByProperties},
        {"IfcRelDefinesByType", Role::DefinesByType},
        {"IfcPropertySet", Role::PropertySet},
        {"IfcElementQuantity", Role::PropertySet},
        {"IfcProperty", Role::Property},
        {"IfcPhysicalQuantity", Role::Property},
        {"IfcTypeObject", Role::TypeObject},
        {"IfcProject", Role::Project},
        {"IfcUnitAssignment", Role::UnitAssignment},
        {"IfcNamedUnit", Role::Unit},
        {"IfcSite", Role::Site},
        {"IfcBuilding", Role::Building},
        {"IfcBuildingStorey", Role::Storey},
        {"IfcSpace", Role::Space},
        {"IfcFeatureElement", Role::Feature},
        {"IfcVirtualElement", Role::Feature},
        {"IfcElement", Role::Element},
        {"IfcObjectDefinition", Role::OtherProduct},
    };
    // The first row whose entity is an ancestor wins: a type with IfcElement and
    // IfcObjectDefinition among its ancestors is Element, not OtherProduct, because IfcElement's
    // row comes first.
    for (const auto& [entity, role] : roles)
        if (ancestors.count(entity)) return role;
    return Role::Other;
}

bool IndexedModel::index(const Step::ExchangeFileReader::ProgressCallback& progress) {
    auto observe = [this](std::uint64_t number, std::uint32_t type, const Step::Statement& statement) {
        while (roles_.size() <= type) roles_.push_back(classify(static_cast<std::uint32_t>(roles_.size())));
        // A type without names is one the reader's pass could not parse.
        if (reader_.types().names(type).empty()) {
            // The first pass could not parse it; no second pass over the whole file tells why, so this does.
            Step::StepInstance instance;
            Step::ParseError error;
            if (!Step::parseInstance(statement.text, instance, error))
                reportAt(statement, error.offset, "syntax error: " + error.message + "; the instance is left out");
            return;
        }
        // Other is reported only when a name has no layout; a known type outside the table is
        // dropped without a report.
        if (roles_[type] == Role::Other) {
            for (const std::string& name : reader_.types().names(type))
                if (!layouts_.entityByStepName(name)) {
                    diagnostics_.report(statement.line, statement.column,
                                        "#" + std::to_string(number) + ": unknown entity " + Step::shortened(name) +
                                            "; the instance is left out");
                    break;
                }
            return;
        }
        // Lines beyond 32 bits are clamped to 0xFFFFFFFF in the entry.
        const auto narrow = [](std::uint64_t value) {
            return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0xFFFFFFFFu));
        };
        entries_.push_back(Entry{number, statement.offset, narrow(statement.line), statement.column});
    };
    // The file is opened only after the reader's pass succeeds; read takes its statements from it.
    if (!reader_.index(progress, observe)) return false;
    if (!file_.open(path_)) {
        diagnostics_.report(0, 0, file_.error());
        return false;
    }
    // Sorted by number so that find can use binary search.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
    naming_ = std::make_unique<Instances::InstanceNaming>(reader_.instances(), reader_.types(), layouts_, "");
    return true;
}

// A type never seen during index has no role and counts as Other.
Role IndexedModel::roleOf(std::uint64_t number) const {
    const std::uint32_t type = reader_.instances().typeOf(number);
    return type < roles_.size() ? roles_[type] : Role::Other;
}

const IndexedModel::Entry* IndexedModel::find(std::uint64_t number) const {
    auto found = std::lower_bound(entries_.begin(), entries_.end(), number,
                                  [](const Entry& entry, std::uint64_t n) { return entry.number < n; });
    return found != entries_.end() && found->number == number ? &*found : nullptr;
}

bool IndexedModel::read(std::uint64_t number, Step::StepInstance& instance, Step::Statement& statement) const {
    const Entry* entry = find(number);
    return entry && read(*entry, instance, statement);
}

// reported_ holds the numbers of instances already reported, so repeated reads of a faulty
// instance give one message. An instance of unknown type fails without a message.
bool IndexedModel::read(const Entry& entry, Step::StepInstance& instance, Step::Statement& statement) const {
    file_.statementAt(entry.offset, entry.line, entry.column, statement);
    Step::ParseError error;
    if (!Step::parseInstance(statement.text, instance, error)) {
        if (reported_.insert(entry.number).second)
            reportAt(statement, error.offset, "syntax error: " + error.message + "; the instance is left out");
        return false;
    }
    const Instances::ResolvedType* type = naming_->typeOf(instance.number);
    if (!type || !type->known) return false;
    for (std::size_t i = 0; i < instance.parts.size() && i < type->parts.size(); ++i) {
        const Instances::EntityLayout& layout = *type->parts[i];
        // A complex instance lists, for each part, only that entity's own attributes; a simple one
        // lists all of them, inherited ones included.
        const std::size_t expected = instance.isComplex ? layout.own.size() : layout.all().size();
        if (instance.parts[i].count != expected) {
            if (!reported_.insert(entry.number).second) return false;
            diagnostics_.report(statement.line, statement.column,
                                "#" + std::to_string(instance.number) + " " + layout.name + ": " +
                                    std::to_string(instance.parts[i].count) + " attributes where " + layout.name +
                                    " has " + std::to_string(expected) + "; the instance is left out");
            return false;
        }
    }
    return true;
}

// Turns an offset within the statement into a file line and column before reporting.
void IndexedModel::reportAt(const Step::Statement& statement, std::size_t offset, const std::string& message) const {
    std::uint64_t line = 0;
    std::uint32_t column = 0;
    Step::positionOf(statement, offset, line, column);
    diagnostics_.report(line, column, message);
}

// Walks each part's slots alongside its values, stepping with values.next until either runs out.
// The first slot with this name wins; an empty Attribute means no slot matched or the type is
// unknown.
IndexedModel::Attribute IndexedModel::attribute(const Step::StepInstance& instance, const std::string& name) const {
    const Instances::ResolvedType* type = naming_->typeOf(instance.number);
    if (!type || !type->known) return {};
    for (std::size_t i = 0; i < instance.parts.size() && i < type->parts.size(); ++i) {
        const auto& slots = instance.isComplex ? type->parts[i]->own : type->parts[i]->all();
        std::uint32_t value = instance.parts[i].first;
        for (std::size_t a = 0; a < slots.size() && value < instance.parts[i].end;
             ++a, value = instance.values.next(value))
            if (slots[a].attribute->name == name) return {&instance.values, value, &slots[a]};
    }
    return {};
}

bool IndexedModel::isA(std::uint64_t number, const std::string& entity) const {
    const Instances::ResolvedType* type = naming_->typeOf(number);
    if (!type || !type->known) return false;
    // A complex instance is the entity when any one of its parts is.
    for (const Instances::EntityLayout* part : type->parts)
        if (part->isA(entity)) return true;
    return false;
}

}  // namespace Lbd
