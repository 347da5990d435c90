#pragma once
// The prefixes a Turtle document binds, and IRIs written as prefixed names where one fits.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RdfCpp {

class TurtlePrefixes {
public:
    // False (nothing bound) for a name Turtle cannot hold, an empty namespace, or a name already bound.
    bool add(const std::string& name, const std::string& namespaceIri);
    // prefix:local with the longest namespace whose rest is a plain local name, else <iri>; marks the
    // prefix used.
    void appendIri(std::string& out, std::string_view iri);
    // "@prefix" lines for every bound prefix (usedOnly: only those appendIri has used), in binding order.
    void appendDeclarations(std::string& out, bool usedOnly) const;

private:
    struct Binding {
        std::string ns, name;
        bool used = false;
        bool extended = false;  // another binding's namespace starts with this one
    };
    std::vector<Binding> bindings_;
    // The binding used last: statements name the same few namespaces over and over, and a binding no other
    // one extends is the longest match whenever it matches.
    std::size_t recent_ = 0;
};

}  // namespace RdfCpp
