#pragma once
// SHACL shapes of the instance data `sartell instances` writes for a schema: what a model must hold to satisfy the
// schema, checkable by any SHACL engine with the data file and the shapes file alone.
#include <ostream>
#include <string>

#include "express/schema.h"
#include "rdf/term/triple_sink.h"

namespace Shapes {

struct ShapesSettings {
    std::string ontologyIri;  // of the schema ontology the data uses
    bool rules = false;       // also the WHERE rules the rules ontology expresses
    std::string schemaPrefix = "ifc";
};

struct ShapesOutcome {
    bool written = false;  // every statement reached the sink and it finished
    int messages = 0;      // parts of the schema the shapes cannot check, each told on messages
};

// Writes the shapes to sink and finishes it; one line per unchecked part on messages.
ShapesOutcome writeShapes(const ExpressSchema& schema, const ShapesSettings& settings, RdfCpp::TripleSink& sink,
                          std::ostream& messages);

}  // namespace Shapes
