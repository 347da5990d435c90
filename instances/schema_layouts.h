#pragma once
// What the converter needs to know of a schema, worked out once: the attributes an instance of each entity lists
// in an exchange file, in order, with the property each one becomes; supertypes; and every named type resolved
// to what its values become, so converting a value looks nothing up by name.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "express/schema.h"

namespace Instances {

enum class TypeCategory { Entity, Select, Enumeration, Defined, Simple, Unknown };

struct TypeInfo;

// The entities and the other named types a select admits, nested selects flattened.
struct SelectMembers {
    std::set<std::string> entities;
    std::map<std::string, const TypeInfo*> otherTypes;  // by the exchange file's (upper-case) spelling
};

struct TypeInfo {
    std::string name;
    TypeCategory category = TypeCategory::Unknown;
    std::string classIri;  // of value nodes, and of the cells of a defined LIST or ARRAY type
    // Defined types: the aggregate's member type, when the type is a LIST, ARRAY or SET.
    const ExpressDefinedType* defined = nullptr;
    const TypeInfo* member = nullptr;
    // Defined and simple types resting on a simple type: that type, its wrapper property and literal datatype.
    std::string simple;
    std::string wrapperProperty;
    std::string datatype;
    SelectMembers select;
    std::map<std::string, std::string> items;  // enumerations: upper case -> item
};

struct AttributeSlot {
    const ExpressAttribute* attribute = nullptr;
    std::string entity;     // the entity that declares it
    std::string predicate;  // IRI of its property
    const TypeInfo* type = nullptr;
};

// One entity's attributes and supertypes. Layouts share their supertypes' slots: a layout keeps only its own,
// and the inherited list and the set of ancestors are worked out on first use, so a schema of long subtype
// chains costs memory in proportion to its size and a run pays only for the entities its model uses.
class EntityLayout {
public:
    std::string name;
    std::string classIri;
    std::vector<AttributeSlot> own;               // one partial entity of a complex instance
    std::vector<const EntityLayout*> supertypes;  // those declared that exist, in order, without cycles

    // A plain instance's attributes: inherited first, each entity's once, then its own.
    const std::vector<AttributeSlot>& all() const;
    // The entity itself and every supertype, by name.
    const std::set<std::string>& ancestors() const;
    // Whether the entity is the named one or one of its subtypes.
    bool isA(const std::string& entity) const;

private:
    friend class SchemaLayouts;
    // The supertypes first, each once, this layout last: without recursion, as chains run as deep as the schema.
    std::vector<const EntityLayout*> lineage() const;

    const std::map<std::string, EntityLayout>* family_ = nullptr;
    // Entering and leaving numbers in the tree of first supertypes; with singleLine_ (no entity on the way up has
    // two supertypes), isA compares them instead of building the ancestors.
    std::size_t enter_ = 0, leave_ = 0;
    bool singleLine_ = false;
    mutable std::once_flag allOnce_, ancestorsOnce_;
    mutable std::vector<AttributeSlot> all_;
    mutable std::set<std::string> ancestors_;
};

class SchemaLayouts {
public:
    SchemaLayouts(const ExpressSchema& schema, const std::string& schemaNamespace, const std::string& expressNamespace);

    const EntityLayout* entityByStepName(const std::string& stepName) const;
    const TypeInfo& type(const std::string& name) const { return *types_.at(name); }
    // Every entity, and every type the schema declares or an attribute names, by name.
    const std::map<std::string, EntityLayout>& entities() const { return layouts_; }
    const std::map<std::string, std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    const TypeInfo* resolve(const std::string& name);
    void describe(TypeInfo& info);
    void resolveSelect(TypeInfo& info);
    void layOutEntities();
    void layOut(const ExpressEntity& entity);
    void numberLineages();
    const ExpressSchema& schema_;
    std::string namespace_, expressNamespace_;
    std::map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, EntityLayout> layouts_;
    std::vector<EntityLayout*> laidOut_;  // supertypes before their subtypes
    std::map<std::string, const EntityLayout*> byStepName_;
};

std::string upperCase(std::string text);
bool isSimpleType(const std::string& name);

// The class of the cells of a list nested levels deep (1: a plain list) of members of this type; empty: the class
// of an empty such list. The generator makes the lists of simple types, and their lists, in the EXPRESS vocabulary.
std::string listClassIri(const TypeInfo& member, int levels, bool empty, const std::string& schemaNamespace,
                         const std::string& expressNamespace);

}  // namespace Instances
