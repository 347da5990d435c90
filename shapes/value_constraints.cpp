/*
 * Turns a schema type into SHACL constraints on the values of a shape. addType gathers the
 * admissible class IRIs and enumeration-individual IRIs into an Alternatives. write turns them
 * into sh:class, sh:in or sh:or, depending on how many there are. refer moves larger sets into a
 * named shape that writeMembership fills, and written_ makes each named shape and list-class shape
 * be emitted once however often it is referred to. families_ is built once in the constructor from
 * the entity layouts and is only read afterwards.
 */
#include "shapes/value_constraints.h"

#include "express/ontology_names.h"
#include "rdf/term/vocabulary.h"

namespace Shapes {

using Instances::TypeCategory;
using Instances::TypeInfo;
using RdfCpp::Term;

ValueConstraints::ValueConstraints(ShapeContext& context) : c_(context) {
    // Inverts the ancestor lists: each entity is filed under every name its ancestors() returns,
    // so family(X) yields every entity that lists X.
    for (const auto& entry : c_.layouts.entities())
        for (const std::string& ancestor : entry.second.ancestors()) families_[ancestor].insert(entry.first);
}

const std::set<std::string>& ValueConstraints::family(const std::string& entity) const {
    // A name no entity lists gets this static empty set, so a reference can still be returned;
    // addEntity then adds nothing.
    static const std::set<std::string> none;
    auto found = families_.find(entity);
    return found == families_.end() ? none : found->second;
}

void ValueConstraints::addEntity(Alternatives& alternatives, const std::string& entity) const {
    for (const std::string& member : family(entity))
        alternatives.classes.insert(c_.layouts.entities().at(member).classIri);
}

// Returns false only when an Unknown type is reached, whether directly or inside a select, while
// everything known is still added.
bool ValueConstraints::addType(Alternatives& alternatives, const TypeInfo& type) const {
    switch (type.category) {
        case TypeCategory::Entity:
            addEntity(alternatives, type.name);
            return true;
        case TypeCategory::Select: {
            bool known = true;
            for (const std::string& entity : type.select.entities) addEntity(alternatives, entity);
            // addType is evaluated before && so every other member is still added after one
            // returns false.
            for (const auto& other : type.select.otherTypes) known = addType(alternatives, *other.second) && known;
            return known;
        }
        case TypeCategory::Enumeration:
            // Each enumeration item becomes the IRI schemaNs + item.second.
            for (const auto& item : type.items) alternatives.individuals.insert(c_.schemaNs + item.second);
            return true;
        case TypeCategory::Defined:
        case TypeCategory::Simple:
            alternatives.classes.insert(type.classIri);
            return true;
        case TypeCategory::Unknown:
            break;
    }
    return false;
}

// Three forms: one class and no individuals gives sh:class; no classes gives sh:in over the
// individuals; otherwise sh:or with one sh:class choice per class plus one sh:in choice. Example:
// classes {A, B} and individual x give sh:or ([sh:class A] [sh:class B] [sh:in (x)]).
void ValueConstraints::write(const Term& shape, const Alternatives& alternatives) {
    auto oneOf = [&](const std::set<std::string>& iris) {
        std::vector<Term> items;
        for (const std::string& iri : iris) items.push_back(Term::iri(iri));
        return c_.out.list(items);
    };
    if (alternatives.individuals.empty() && alternatives.classes.size() == 1) {
        c_.out.sh(shape, "class", Term::iri(*alternatives.classes.begin()));
    } else if (alternatives.classes.empty()) {
        c_.out.sh(shape, "in", oneOf(alternatives.individuals));
    } else {
        std::vector<Term> choices;
        for (const std::string& iri : alternatives.classes) {
            choices.push_back(c_.out.blank());
            c_.out.sh(choices.back(), "class", Term::iri(iri));
        }
        if (!alternatives.individuals.empty()) {
            choices.push_back(c_.out.blank());
            c_.out.sh(choices.back(), "in", oneOf(alternatives.individuals));
        }
        c_.out.sh(shape, "or", c_.out.list(choices));
    }
}

// A family or a select can have hundreds of classes: one look-up of the value's types in a set of them costs an
// engine far less than trying hundreds of sh:class alternatives in turn.
void ValueConstraints::writeMembership(const Term& node, const Alternatives& alternatives) {
    // With two or more classes this replaces the sh:or of sh:class by one sh:in over rdf:type,
    // negated twice.
    if (alternatives.classes.size() < 2) {
        write(node, alternatives);
        return;
    }
    std::vector<Term> classes;
    for (const std::string& iri : alternatives.classes) classes.push_back(Term::iri(iri));
    Term member = node;
    std::vector<Term> choices;
    // With individuals, the type test moves to its own blank node so that the node can be sh:or of
    // that test and sh:in over the individuals; otherwise the test sits on node itself.
    if (!alternatives.individuals.empty()) {
        member = c_.out.blank();
        choices.push_back(member);
        choices.push_back(c_.out.blank());
        std::vector<Term> individuals;
        for (const std::string& iri : alternatives.individuals) individuals.push_back(Term::iri(iri));
        c_.out.sh(choices.back(), "in", c_.out.list(individuals));
    }
    // Some type of the value is one of the classes: not every type is outside them. A complex instance has a
    // type per part, and only some of them need be in the family.
    const Term outside = c_.out.blank();
    const Term typed = c_.out.blank();
    const Term oneOf = c_.out.blank();
    // sh:not of "every rdf:type value is not in classes" holds exactly when at least one rdf:type
    // value is in classes.
    c_.out.sh(member, "not", outside);
    c_.out.sh(outside, "property", typed);
    c_.out.sh(typed, "path", Term::iri(ShapeStatements::rdfType));
    c_.out.sh(typed, "not", oneOf);
    c_.out.sh(oneOf, "in", c_.out.list(classes));
    if (!choices.empty()) c_.out.sh(node, "or", c_.out.list(choices));
}

// The link is added on every call, but the named shape's body only under the first use of name, so
// later calls with the same name reuse the first call's alternatives and message.
void ValueConstraints::refer(const Term& shape, const std::string& name, const Alternatives& alternatives,
                             const std::string& message) {
    const Term named = c_.shape(name);
    c_.out.sh(shape, "node", named);
    if (!written_.insert(name).second) return;
    c_.out.type(named, Sh::ns + "NodeShape");
    writeMembership(named, alternatives);
    c_.out.sh(named, "message", c_.text(message));
}

// An Unknown type returns false before anything is written. Entities go through
// constrainToEntities, selects and enumerations through a named shape per type name, and defined
// or simple types fall to write, which gives their single class as sh:class.
bool ValueConstraints::constrain(const Term& shape, const TypeInfo& type) {
    Alternatives alternatives;
    if (!addType(alternatives, type)) return false;
    switch (type.category) {
        case TypeCategory::Entity:
            constrainToEntities(shape, {type.name});
            return true;
        case TypeCategory::Select:
            refer(shape, type.name, alternatives, "a value of one of the types the select " + type.name + " admits");
            return true;
        case TypeCategory::Enumeration:
            refer(shape, type.name, alternatives, "one of the values of " + type.name);
            return true;
        default:
            break;
    }
    write(shape, alternatives);
    return true;
}

// One entity with a family of several classes gets the shared named shape "<entity>-instance"; one
// class, or several entities, go straight to write. Example: {A} whose family is {A, B, C} refers
// to "A-instance", while {A, B} becomes an sh:or.
void ValueConstraints::constrainToEntities(const Term& shape, const std::set<std::string>& entities) {
    Alternatives alternatives;
    for (const std::string& entity : entities) addEntity(alternatives, entity);
    if (entities.size() == 1 && alternatives.classes.size() > 1) {
        const std::string& entity = *entities.begin();
        refer(shape, entity + "-instance", alternatives, "an instance of " + entity + " or of one of its subtypes");
        return;
    }
    write(shape, alternatives);
}

// The value is a cell of the nonempty list class, or also of the empty one when emptyAllowed.
// Every level from 1 up to levels gets its list-class shapes, so the classes of nested contents
// are described too.
void ValueConstraints::constrainToList(const Term& shape, const TypeInfo& member, int levels, bool emptyAllowed) {
    Alternatives alternatives;
    alternatives.classes.insert(Instances::listClassIri(member, levels, false, c_.schemaNs, c_.expressNs));
    if (emptyAllowed)
        alternatives.classes.insert(Instances::listClassIri(member, levels, true, c_.schemaNs, c_.expressNs));
    write(shape, alternatives);
    for (int level = 1; level <= levels; ++level) writeListClass(member, level);
}

// name is listClassName applied levels times to member.name, and inner is one application fewer.
// Example: levels 2 gives name = listClassName(listClassName(member.name)) and inner =
// listClassName(member.name). The written_ check comes before anything is emitted so that the
// recursion below stops.
void ValueConstraints::writeListClass(const TypeInfo& member, int levels) {
    std::string inner = member.name;
    for (int i = 1; i < levels; ++i) inner = listClassName(inner);
    const std::string name = listClassName(inner);
    if (!written_.insert(name).second) return;
    const std::string cells = Instances::listClassIri(member, levels, false, c_.schemaNs, c_.expressNs);
    const std::string empty = Instances::listClassIri(member, levels, true, c_.schemaNs, c_.expressNs);

    const Term node = c_.shape(name);
    c_.out.type(node, Sh::ns + "NodeShape");
    c_.out.sh(node, "targetClass", Term::iri(cells));
    const Term contents = c_.shape(name + ".hasContents");
    c_.out.sh(node, "property", contents);
    c_.out.type(contents, Sh::ns + "PropertyShape");
    c_.out.sh(contents, "path", Term::iri(c_.listNs + "hasContents"));
    c_.out.count(contents, "minCount", 1);
    c_.out.count(contents, "maxCount", 1);
    // Deeper levels recurse through constrainToList with one level less and the empty list
    // allowed, so an inner list may be empty; written_ keeps levels already written from being
    // emitted again.
    if (levels == 1)
        constrain(contents, member);
    else
        constrainToList(contents, member, levels - 1, true);
    c_.out.sh(contents, "message", c_.text(name + ": every cell holds one " + inner));
    const Term next = c_.shape(name + ".hasNext");
    c_.out.sh(node, "property", next);
    c_.out.type(next, Sh::ns + "PropertyShape");
    c_.out.sh(next, "path", Term::iri(c_.listNs + "hasNext"));
    // hasNext is optional and must be another nonempty cell of the same class, so a list ends at
    // the cell that has no hasNext.
    c_.out.count(next, "maxCount", 1);
    c_.out.sh(next, "class", Term::iri(cells));
    c_.out.sh(next, "message", c_.text(name + ": every cell is followed by at most one cell of " + name));

    const std::string emptyName = emptyListClassName(inner);
    const Term emptyNode = c_.shape(emptyName);
    c_.out.type(emptyNode, Sh::ns + "NodeShape");
    c_.out.sh(emptyNode, "targetClass", Term::iri(empty));
    // Closed with rdf:type ignored: an empty-list node that has any property besides its types
    // fails.
    c_.out.sh(emptyNode, "closed", Term::literal("true", std::string(Vocabulary::XSD_NS) + "boolean"));
    c_.out.sh(emptyNode, "ignoredProperties", c_.out.list({Term::iri(ShapeStatements::rdfType)}));
    c_.out.sh(emptyNode, "message", c_.text(emptyName + ": an empty list has neither contents nor a next cell"));
}

}  // namespace Shapes
