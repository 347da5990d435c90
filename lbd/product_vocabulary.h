#pragma once
// The LBD vocabularies' namespaces and the product classes they declare, so an element gets only classes that
// exist: the building element, distribution element and furniture vocabularies, with predefined types as
// subclasses where declared.
#include <set>
#include <string>

namespace Lbd {

extern const std::string botNamespace;
extern const std::string beoNamespace;
extern const std::string mepNamespace;
extern const std::string furnitureNamespace;
extern const std::string propsNamespace;
extern const std::string opmNamespace;
extern const std::string schemaOrgNamespace;
extern const std::string smlsNamespace;
extern const std::string qudtUnitNamespace;

struct ProductClass {
    std::string classIri;    // empty when no product class applies
    std::string kind;        // the class's local name in lower case, "element" without a class
    std::string localName;   // of classIri
    std::string vocabulary;  // namespace of classIri
};

// entity: the IFC entity as the schema spells it; ancestors: the entity and all its supertypes.
ProductClass productClassOf(const std::string& entity, const std::set<std::string>& ancestors);

// The class of an element of that product class with that predefined type item (as the exchange file writes
// it, without dots), or "" when the vocabulary declares none.
std::string predefinedTypeClass(const ProductClass& product, const std::string& item);

}  // namespace Lbd
