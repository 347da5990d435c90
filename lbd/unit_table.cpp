/*
 * Turns IFC unit instances into QUDT unit IRIs and remembers the project's unit for each unit
 * type. collect must run first: it walks every unit assignment, resolves each referenced unit
 * through unitOf and fills the map that defaultFor reads, which stays empty until then. unitOf
 * caches its answer for each instance.
 */
#include "lbd/unit_table.h"

#include "lbd/product_vocabulary.h"

namespace Lbd {
namespace {

using Kind = Step::StepValue::Kind;

// The QUDT name is the prefix word followed by the unit symbol, so MILLI with METRE gives MilliM.
// The empty prefix key covers unprefixed units, and any prefix or name not listed yields an empty
// string.
std::string siUnit(const std::string& prefix, const std::string& name) {
    static const std::map<std::string, std::string> names = {
        {"METRE", "M"},    {"SQUARE_METRE", "M2"}, {"CUBIC_METRE", "M3"}, {"GRAM", "GM"},
        {"SECOND", "SEC"}, {"RADIAN", "RAD"},      {"KELVIN", "K"},       {"DEGREE_CELSIUS", "DEG_C"},
        {"WATT", "W"},     {"PASCAL", "PA"},       {"NEWTON", "N"},       {"AMPERE", "A"},
        {"VOLT", "V"},     {"HERTZ", "HZ"},        {"JOULE", "J"},        {"LUMEN", "LM"},
        {"LUX", "LUX"},    {"CANDELA", "CD"},      {"STERADIAN", "SR"},   {"MOLE", "MOL"},
    };
    static const std::map<std::string, std::string> prefixes = {
        {"", ""}, {"MILLI", "Milli"}, {"CENTI", "Centi"}, {"DECI", "Deci"}, {"KILO", "Kilo"}, {"MEGA", "Mega"},
    };
    auto unit = names.find(name);
    auto scaled = prefixes.find(prefix);
    if (unit == names.end() || scaled == prefixes.end()) return "";
    return qudtUnitNamespace + scaled->second + unit->second;
}

// The name is upper-cased first, so "square foot" and "SQUARE FOOT" both give FT2. Names are
// matched whole, including their single blank.
std::string conversionUnit(const std::string& name) {
    static const std::map<std::string, std::string> names = {
        {"DEGREE", "DEG"},     {"FOOT", "FT"},         {"INCH", "IN"},  {"SQUARE FOOT", "FT2"},
        {"CUBIC FOOT", "FT3"}, {"SQUARE INCH", "IN2"}, {"POUND", "LB"}, {"MILE", "MI"},
    };
    std::string upper;
    for (char c : name) upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    auto found = names.find(upper);
    return found == names.end() ? "" : qudtUnitNamespace + found->second;
}

// Only enumeration and string values give text. A missing attribute or any other kind gives an
// empty string, which the unit lookups treat as unknown.
std::string textOf(const IndexedModel::Attribute& attribute) {
    if (!attribute) return "";
    return attribute.kind() == Kind::Enumeration || attribute.kind() == Kind::String ? std::string(attribute.text())
                                                                                     : "";
}

}  // namespace

std::string UnitTable::unitOf(const IndexedModel& model, std::uint64_t unit) const {
    auto known = byInstance_.find(unit);
    if (known != byInstance_.end()) return known->second;
    std::string iri;
    Step::StepInstance instance;
    Step::Statement statement;
    if (model.roleOf(unit) == Role::Unit && model.read(unit, instance, statement)) {
        if (model.isA(unit, "IfcSIUnit"))
            iri = siUnit(textOf(model.attribute(instance, "Prefix")), textOf(model.attribute(instance, "Name")));
        else if (model.isA(unit, "IfcConversionBasedUnit"))
            iri = conversionUnit(textOf(model.attribute(instance, "Name")));
    }
    // Empty results are cached as well, so an unreadable or unmapped unit is examined only once;
    // the mutable map lets this const method store them.
    byInstance_[unit] = iri;
    return iri;
}

void UnitTable::collect(const IndexedModel& model) {
    Step::StepInstance instance;
    Step::Statement statement;
    for (const IndexedModel::Entry& entry : model.entries()) {
        // Only entries that the model classes as unit assignments are read, and one that fails to
        // read is skipped without ending the scan.
        if (model.roleOf(entry) != Role::UnitAssignment || !model.read(entry, instance, statement)) continue;
        const IndexedModel::Attribute units = model.attribute(instance, "Units");
        if (!units || units.kind() != Kind::List) continue;
        const Step::StepValues& items = instance.values;
        for (std::uint32_t i = items.firstItem(units.index); i < items.endItems(units.index); i = items.next(i)) {
            if (items[i].kind != Kind::Reference) continue;
            const std::uint64_t reference = items.reference(items[i]);
            Step::StepInstance unit;
            Step::Statement unitStatement;
            if (model.roleOf(reference) != Role::Unit || !model.read(reference, unit, unitStatement)) continue;
            const std::string type = textOf(model.attribute(unit, "UnitType"));
            const std::string iri = unitOf(model, reference);
            // emplace keeps the first IRI seen for a unit type, so a later assignment for
            // LENGTHUNIT does not replace it. Units that lack a type or an IRI are dropped.
            if (!type.empty() && !iri.empty()) byUnitType_.emplace(type, iri);
        }
    }
}

// Measure keywords are spelled in upper case as the exchange file writes them, and quantity
// entities as the schema spells them. A key missing from the table and a unit type the project
// never assigned both give an empty string.
std::string UnitTable::defaultFor(const std::string& measureOrQuantity) const {
    static const std::map<std::string, std::string> unitTypes = {
        {"IFCLENGTHMEASURE", "LENGTHUNIT"},
        {"IFCPOSITIVELENGTHMEASURE", "LENGTHUNIT"},
        {"IFCNONNEGATIVELENGTHMEASURE", "LENGTHUNIT"},
        {"IFCAREAMEASURE", "AREAUNIT"},
        {"IFCVOLUMEMEASURE", "VOLUMEUNIT"},
        {"IFCPLANEANGLEMEASURE", "PLANEANGLEUNIT"},
        {"IFCPOSITIVEPLANEANGLEMEASURE", "PLANEANGLEUNIT"},
        {"IFCMASSMEASURE", "MASSUNIT"},
        {"IFCTIMEMEASURE", "TIMEUNIT"},
        {"IFCTHERMODYNAMICTEMPERATUREMEASURE", "THERMODYNAMICTEMPERATUREUNIT"},
        {"IfcQuantityLength", "LENGTHUNIT"},
        {"IfcQuantityArea", "AREAUNIT"},
        {"IfcQuantityVolume", "VOLUMEUNIT"},
        {"IfcQuantityWeight", "MASSUNIT"},
        {"IfcQuantityTime", "TIMEUNIT"},
    };
    auto type = unitTypes.find(measureOrQuantity);
    if (type == unitTypes.end()) return "";
    auto unit = byUnitType_.find(type->second);
    return unit == byUnitType_.end() ? "" : unit->second;
}

}  // namespace Lbd
