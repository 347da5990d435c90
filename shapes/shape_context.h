#pragma once
// What every part of the shapes generator shares: the schema as the instance converter lays it out, the
// namespaces of the data, and the statements being written.
#include <ostream>
#include <string>

#include "express/schema.h"
#include "instances/schema_layouts.h"
#include "shapes/shape_statements.h"

namespace Shapes {

struct ShapeContext {
    const ExpressSchema& schema;
    const Instances::SchemaLayouts& layouts;
    std::string schemaNs;   // classes, properties and enumeration individuals of the schema
    std::string expressNs;  // simple types, wrapper properties, hasSet
    std::string listNs;     // hasContents, hasNext
    std::string shapesNs;
    ShapeStatements& out;
    std::ostream& messages;  // what the shapes cannot check, one line each
    int messageCount = 0;

    RdfCpp::Term shape(const std::string& name) const { return RdfCpp::Term::iri(shapesNs + name); }
    RdfCpp::Term text(const std::string& value) const { return RdfCpp::Term::literal(value); }
    void message(const std::string& line) {
        messages << line << '\n';
        ++messageCount;
    }
};

}  // namespace Shapes
