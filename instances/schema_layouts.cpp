/*
 * Builds, once per schema, the tables the converter reads: a layout per entity with its own
 * attribute slots and links to its supertypes' layouts, and a TypeInfo per named type saying what
 * its values become. The constructor runs in a fixed order. Entities are laid out supertypes
 * first, that order is numbered for fast subtype tests, and upper-case names are indexed. Every
 * declared and simple type is then resolved, and selects are flattened last because their members
 * may be any type. Layouts work out their inherited slots and ancestor names lazily, under
 * call_once, from an iterative walk over their supertypes.
 */
#include "instances/schema_layouts.h"

#include "express/ontology_names.h"
#include "instances/vocabulary_iris.h"

namespace Instances {

// Only ASCII letters change; every other byte, including those of multi-byte characters, is kept
// as it is.
std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool isSimpleType(const std::string& name) {
    static const std::set<std::string> simple = {"BINARY", "BOOLEAN", "INTEGER", "LOGICAL", "NUMBER", "REAL", "STRING"};
    return simple.count(name) > 0;
}

// Applies listClassName once per extra level, then the list or empty-list form. For levels 2 and
// member REAL, the cell name is listClassName applied twice to REAL, in the EXPRESS namespace. At
// levels 3, or for any non-simple member, the schema namespace is used. ValueConverter::listClass
// derives the same names and must stay in step with this.
std::string listClassIri(const TypeInfo& member, int levels, bool empty, const std::string& schemaNamespace,
                         const std::string& expressNamespace) {
    std::string name = member.name;
    for (int i = 1; i < levels; ++i) name = listClassName(name);
    name = empty ? emptyListClassName(name) : listClassName(name);
    const bool vocabulary = member.category == TypeCategory::Simple && levels <= 2;
    return (vocabulary ? expressNamespace : schemaNamespace) + name;
}

namespace {

// The wrapper property and literal datatype of each simple type, as the EXPRESS vocabulary declares them.
void setWrapper(TypeInfo& info, const std::string& simple, const std::string& expressNamespace) {
    static const std::map<std::string, std::pair<const char*, const char*>> wrappers = {
        {"BINARY", {"hasHexBinary", "hexBinary"}}, {"BOOLEAN", {"hasBoolean", "boolean"}},
        {"INTEGER", {"hasInteger", "integer"}},    {"LOGICAL", {"hasLogical", ""}},
        {"NUMBER", {"hasDouble", "double"}},       {"REAL", {"hasDouble", "double"}},
        {"STRING", {"hasString", "string"}}};
    // at() throws for a name outside the table; the callers pass only names that isSimpleType
    // accepts or a base already made Simple. LOGICAL has no datatype here, so info.datatype stays
    // untouched.
    const auto& wrapper = wrappers.at(simple);
    info.simple = simple;
    info.wrapperProperty = expressNamespace + wrapper.first;
    if (*wrapper.second) info.datatype = xsdNamespace + wrapper.second;
}

}  // namespace

SchemaLayouts::SchemaLayouts(const ExpressSchema& schema, const std::string& schemaNamespace,
                             const std::string& expressNamespace)
    : schema_(schema), namespace_(schemaNamespace), expressNamespace_(expressNamespace) {
    layOutEntities();
    numberLineages();
    // Keys are upper case so that entityByStepName matches names spelled in any case. The pointers
    // stay valid because layouts_ is a std::map that nothing changes after layOutEntities.
    for (const auto& entry : layouts_) byStepName_[upperCase(entry.first)] = &entry.second;
    // Values of a type no attribute names still turn up in selects, so every declared type is resolved.
    for (const auto& entry : schema.definedTypes) resolve(entry.first);
    for (const auto& entry : schema.enumerations) resolve(entry.first);
    for (const auto& entry : schema.selects) resolve(entry.first);
    for (const char* simple : {"BINARY", "BOOLEAN", "INTEGER", "LOGICAL", "NUMBER", "REAL", "STRING"}) resolve(simple);
    // Resolving a select's members may add further selects.
    std::set<const TypeInfo*> done;
    // Each pass resolves every select not yet in done. resolveSelect may insert into types_, which
    // a std::map allows during iteration, but a pass may or may not reach the new entries. So
    // passes repeat until one finds nothing new, and each select is resolved once.
    for (bool again = true; again;) {
        again = false;
        for (auto& entry : types_) {
            if (entry.second->category != TypeCategory::Select || !done.insert(entry.second.get()).second) continue;
            resolveSelect(*entry.second);
            again = true;
        }
    }
}

// A defined type rests on the type it names, which may rest on another, in chains as long as the schema: the
// chain is followed up to a type resolved before (or met again, a cycle) or one that is not a defined type,
// then described from its far end, so each type finds the one it rests on described.
const TypeInfo* SchemaLayouts::resolve(const std::string& name) {
    auto found = types_.find(name);
    if (found != types_.end()) return found->second.get();
    std::vector<TypeInfo*> chain;
    for (std::string current = name;;) {
        // try_emplace fails when the name was resolved earlier or was met again in this chain, a
        // cycle. Either way the walk stops, and the name is already in types_ for describe to find
        // as a base.
        auto added = types_.try_emplace(current);
        if (!added.second) break;
        added.first->second = std::make_unique<TypeInfo>();
        TypeInfo& info = *added.first->second;
        info.name = current;
        chain.push_back(&info);
        if (schema_.entities.count(current) || schema_.selects.count(current) || schema_.enumerations.count(current))
            break;
        auto defined = schema_.definedTypes.find(current);
        if (defined == schema_.definedTypes.end()) break;
        current = defined->second->underlyingType;
    }
    // Works from the far end back, so each base is described before the type resting on it. For
    // LENGTH defined as REAL, the chain is [LENGTH, REAL]: REAL becomes Simple first, then LENGTH
    // takes REAL's wrapper property and double datatype.
    for (auto info = chain.rbegin(); info != chain.rend(); ++info) describe(**info);
    return chain.front();
}

void SchemaLayouts::describe(TypeInfo& info) {
    const std::string& name = info.name;
    // A name that is none of the categories below keeps this schema-namespace class and the
    // category Unknown, which the converter refuses.
    info.classIri = namespace_ + name;
    if (schema_.entities.count(name)) {
        info.category = TypeCategory::Entity;
    } else if (schema_.selects.count(name)) {
        info.category = TypeCategory::Select;  // members resolved once every type is known
    } else if (auto enumeration = schema_.enumerations.find(name); enumeration != schema_.enumerations.end()) {
        info.category = TypeCategory::Enumeration;
        for (const std::string& item : enumeration->second->items) info.items[upperCase(item)] = item;
    } else if (auto defined = schema_.definedTypes.find(name); defined != schema_.definedTypes.end()) {
        info.category = TypeCategory::Defined;
        info.defined = defined->second;
        const TypeInfo& base = *types_.at(info.defined->underlyingType);
        if (info.defined->isList || info.defined->isArray || info.defined->isSet) {
            info.member = &base;
        } else if (base.category == TypeCategory::Simple) {
            setWrapper(info, base.name, expressNamespace_);
        } else if (base.category == TypeCategory::Defined && !base.member && !base.simple.empty()) {
            // A plain alias of a type resting on a simple type rests on it too.
            info.simple = base.simple;
            info.wrapperProperty = base.wrapperProperty;
            info.datatype = base.datatype;
        }
    } else if (isSimpleType(name)) {
        info.category = TypeCategory::Simple;
        info.classIri = expressNamespace_ + name;
        setWrapper(info, name, expressNamespace_);
    }
}

// Flattens nested selects by a depth-first walk with its own stack; seen keeps a select that names
// itself, directly or through others, from being walked twice. Entities are kept by declared name,
// to be matched against an instance's ancestors. Other members are resolved and keyed in upper
// case, the way typed values name them.
void SchemaLayouts::resolveSelect(TypeInfo& info) {
    std::set<std::string> seen;
    std::vector<std::string> pending{info.name};
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        if (!seen.insert(name).second) continue;
        auto select = schema_.selects.find(name);
        if (select == schema_.selects.end()) continue;
        for (const std::string& item : select->second->items) {
            if (schema_.entities.count(item))
                info.select.entities.insert(item);
            else if (schema_.selects.count(item))
                pending.push_back(item);
            else
                info.select.otherTypes[upperCase(item)] = resolve(item);
        }
    }
}

// Every entity after its supertypes, by a walk with a stack of its own: subtype chains run as deep as the
// schema. A supertype met again while its own supertypes are being laid out closes a cycle; that link is
// dropped.
void SchemaLayouts::layOutEntities() {
    std::set<std::string> open;
    std::vector<std::pair<const ExpressEntity*, std::size_t>> stack;  // entity, next supertype to visit
    for (const auto& entry : schema_.entities) {
        if (layouts_.count(entry.first)) continue;
        stack.emplace_back(entry.second, 0);
        open.insert(entry.first);
        while (!stack.empty()) {
            const ExpressEntity& entity = *stack.back().first;
            const std::size_t next = stack.back().second++;
            if (next < entity.supertypes.size()) {
                const std::string& super = entity.supertypes[next];
                auto found = schema_.entities.find(super);
                // Unknown supertypes and those already laid out are not visited. An open one
                // closes a cycle: it is not yet in layouts_ when this entity is laid out, so
                // layOut skips that link.
                if (found == schema_.entities.end() || layouts_.count(super) || open.count(super)) continue;
                open.insert(super);
                stack.emplace_back(found->second, 0);
                continue;
            }
            layOut(entity);
            open.erase(entity.name);
            stack.pop_back();
        }
    }
}

void SchemaLayouts::layOut(const ExpressEntity& entity) {
    EntityLayout& layout = layouts_.try_emplace(entity.name).first->second;
    layout.name = entity.name;
    layout.classIri = namespace_ + entity.name;
    layout.family_ = &layouts_;
    for (const std::string& super : entity.supertypes) {
        auto parent = layouts_.find(super);
        // Links only to layouts that already exist, skipping the layout itself and any supertype
        // listed twice. A supertype not yet laid out was cut as a cycle.
        if (parent == layouts_.end() || &parent->second == &layout) continue;
        bool listed = false;
        for (const EntityLayout* s : layout.supertypes) listed = listed || s == &parent->second;
        if (!listed) layout.supertypes.push_back(&parent->second);
    }
    for (const ExpressAttribute& attribute : entity.attributes) {
        // Inverse attributes take no place among an instance's values, so they get no slot; own
        // keeps the order of the remaining attributes.
        if (!attribute.inverseOf.empty()) continue;
        layout.own.push_back(AttributeSlot{&attribute, entity.name,
                                           namespace_ + propertyIriName(schema_, true, attribute.name, entity.name),
                                           resolve(attribute.targetType)});
    }
    laidOut_.push_back(&layout);
}

// Numbers each layout on entering and leaving it in a walk of the tree that links every entity to its first
// supertype: an ancestor's numbers enclose its descendants'.
void SchemaLayouts::numberLineages() {
    std::map<const EntityLayout*, std::vector<EntityLayout*>> children;
    std::vector<EntityLayout*> roots;
    for (EntityLayout* layout : laidOut_) {
        const bool root = layout->supertypes.empty();
        // laidOut_ lists the first supertype before this layout, so its singleLine_ is already
        // final. In a chain A, B, C of single supertypes all three are marked. An entity with two
        // supertypes is marked false, and so is every entity below it.
        layout->singleLine_ = layout->supertypes.size() <= 1 && (root || layout->supertypes.front()->singleLine_);
        if (root)
            roots.push_back(layout);
        else
            children[layout->supertypes.front()].push_back(layout);
    }
    // One clock serves all roots, so separate trees never overlap. A root A with one child B gets
    // A.enter_ 1, B.enter_ 2, B.leave_ 3 and A.leave_ 4.
    std::size_t clock = 0;
    std::vector<std::pair<EntityLayout*, std::size_t>> stack;
    for (EntityLayout* root : roots) {
        root->enter_ = ++clock;
        stack.emplace_back(root, 0);
        while (!stack.empty()) {
            EntityLayout* layout = stack.back().first;
            const std::size_t next = stack.back().second++;
            auto below = children.find(layout);
            if (below != children.end() && next < below->second.size()) {
                EntityLayout* child = below->second[next];
                child->enter_ = ++clock;
                stack.emplace_back(child, 0);
                continue;
            }
            layout->leave_ = ++clock;
            stack.pop_back();
        }
    }
}

// A post-order walk: a layout is emitted once all its supertypes are, and seen keeps a supertype
// reached by two paths at its first place. For X with supertypes A and B, both of which have R,
// the order is R, A, B, X.
std::vector<const EntityLayout*> EntityLayout::lineage() const {
    std::vector<const EntityLayout*> order;
    std::set<const EntityLayout*> seen{this};
    std::vector<std::pair<const EntityLayout*, std::size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        const EntityLayout* layout = stack.back().first;
        const std::size_t next = stack.back().second++;
        if (next < layout->supertypes.size()) {
            const EntityLayout* super = layout->supertypes[next];
            if (seen.insert(super).second) stack.emplace_back(super, 0);
            continue;
        }
        order.push_back(layout);
        stack.pop_back();
    }
    return order;
}

const std::vector<AttributeSlot>& EntityLayout::all() const {
    std::call_once(allOnce_, [this] {
        for (const EntityLayout* layout : lineage()) all_.insert(all_.end(), layout->own.begin(), layout->own.end());
    });
    return all_;
}

const std::set<std::string>& EntityLayout::ancestors() const {
    std::call_once(ancestorsOnce_, [this] {
        for (const EntityLayout* layout : lineage()) ancestors_.insert(layout->name);
    });
    return ancestors_;
}

// Intervals are compared only when every entity up this layout's chain has one supertype, so the
// first-supertype tree holds all its ancestors; otherwise the built set answers. With the numbers
// above, B isA A because 1 < 2 and 3 < 4.
bool EntityLayout::isA(const std::string& entity) const {
    if (entity == name) return true;
    if (!singleLine_) return ancestors().count(entity) > 0;
    auto other = family_->find(entity);
    if (other == family_->end()) return false;
    return other->second.enter_ < enter_ && leave_ < other->second.leave_;
}

const EntityLayout* SchemaLayouts::entityByStepName(const std::string& stepName) const {
    auto found = byStepName_.find(upperCase(stepName));
    return found == byStepName_.end() ? nullptr : found->second;
}

}  // namespace Instances
