#pragma once
// A model after the first pass: the role of every instance LBD may need, and where it stands in the file, so
// the second pass reads only those instances, by offset, and never the geometry.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "instances/instance_naming.h"
#include "instances/schema_layouts.h"
#include "step/diagnostics.h"
#include "step/exchange_file_reader.h"
#include "step/statement_reader.h"

namespace Lbd {

enum class Role : std::uint8_t {
    Other,  // not read again
    Site,
    Building,
    Storey,
    Space,
    Element,
    Feature,  // openings and other features: hosts' parts pass through them, they are no elements themselves
    Aggregates,
    Contained,
    Voids,
    Fills,
    SpaceBoundary,
    DefinesByProperties,
    DefinesByType,
    PropertySet,
    Property,
    TypeObject,
    Project,
    UnitAssignment,
    Unit,
    OtherProduct,  // an object definition LBD has no term for (project, grid, annotation...)
};

bool isSpatial(Role role);
bool isProduct(Role role);  // spatial or element

class IndexedModel {
public:
    struct Entry {
        std::uint64_t number;
        std::uint64_t offset;
        std::uint32_t line;
        std::uint32_t column;
    };

    IndexedModel(std::string path, const Instances::SchemaLayouts& layouts, Step::Diagnostics& diagnostics);

    // The first pass; false when the file cannot be read as an exchange file (reported).
    bool index(const Step::ExchangeFileReader::ProgressCallback& progress);

    const Step::ExchangeHeader& header() const { return reader_.header(); }
    const Instances::InstanceNaming& naming() const { return *naming_; }
    std::uint64_t largestNumber() const { return reader_.instances().largestNumber(); }
    std::uint64_t instanceCount() const { return reader_.instances().size(); }

    // Other when the file has no such instance (or none of a known entity).
    Role roleOf(std::uint64_t number) const;
    const Instances::ResolvedType* typeOf(std::uint64_t number) const { return naming_->typeOf(number); }
    // The entries of every instance with a role, in the order of their numbers.
    const std::vector<Entry>& entries() const { return entries_; }
    Role roleOf(const Entry& entry) const { return roleOf(entry.number); }

    // Reads an instance with a role again; false, reported, when it does not parse or has the wrong number of
    // attributes for its entity.
    bool read(const Entry& entry, Step::StepInstance& instance, Step::Statement& statement) const;
    bool read(std::uint64_t number, Step::StepInstance& instance, Step::Statement& statement) const;
    const Entry* find(std::uint64_t number) const;

    // A value of an instance that read() filled, by its index among the instance's values.
    struct Attribute {
        const Step::StepValues* values = nullptr;
        std::uint32_t index = 0;  // 0 when the instance's entity has no such attribute
        const Instances::AttributeSlot* slot = nullptr;

        explicit operator bool() const { return index != 0; }
        const Step::StepValue& value() const { return (*values)[index]; }
        Step::StepValue::Kind kind() const { return value().kind; }
        std::string_view text() const { return values->text(value()); }
        std::uint64_t reference() const { return values->reference(value()); }
    };
    // An explicit attribute of an instance that read() accepted, by its name in the schema.
    Attribute attribute(const Step::StepInstance& instance, const std::string& name) const;
    // Whether the instance of that number is of the entity or one of its subtypes.
    bool isA(std::uint64_t number, const std::string& entity) const;

    Step::Diagnostics& diagnostics() const { return diagnostics_; }
    // Reports once per instance, however often it is read.
    void reportAt(const Step::Statement& statement, std::size_t offset, const std::string& message) const;

private:
    Role classify(std::uint32_t type);
    std::string path_;
    const Instances::SchemaLayouts& layouts_;
    Step::Diagnostics& diagnostics_;
    Step::ExchangeFileReader reader_;
    mutable Step::StatementReader file_;
    std::unique_ptr<Instances::InstanceNaming> naming_;
    std::vector<Role> roles_;  // by type id
    std::vector<Entry> entries_;
    mutable std::set<std::uint64_t> reported_;  // instances read again whose fault was already reported
};

}  // namespace Lbd
