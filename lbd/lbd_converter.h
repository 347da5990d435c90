#pragma once
// An IFC model as Linked Building Data, streamed to a statement sink: the building's topology (BOT), its
// elements with their product classes, and their attributes and property values as literals, each object
// linked to its ifcOWL instance. The first pass indexes the model; the second reads only the instances LBD
// needs, by offset.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "express/schema.h"
#include "rdf/term/triple_sink.h"

namespace Lbd {

struct LbdSettings {
    std::string modelPath;  // messages name it as given
    std::string base;       // namespace of the objects' IRIs, and of the ifcOWL instances they are the same as
    int propertyLevel = 1;  // 1: values as literals; 2: each value a property node with label and unit
    // The model's FILE_SCHEMA must name this schema (case-insensitively) unless it is empty.
    std::string expectedSchemaName;
    std::string messagePrefix;  // before every message line, such as "sartell lbd: "
    // Every message instead of the first few and their count.
    bool allMessages = false;
    // done and total count the bytes of the first pass and then the model's share the second has written;
    // objects, those written so far.
    std::function<void(std::uint64_t done, std::uint64_t total, std::uint64_t objects)> progress;
};

struct LbdResult {
    bool readable = false;        // false: nothing written
    bool written = false;         // the sink took everything
    std::uint64_t objects = 0;    // sites, buildings, storeys, spaces and elements written
    std::uint64_t instances = 0;  // in the model
    std::uint64_t messages = 0;
};

// Messages go to `messages`, one per line, at most 20 and then their count unless allMessages.
LbdResult convertToLbd(const ExpressSchema& schema, const LbdSettings& settings, RdfCpp::TripleSink& sink,
                       std::ostream& messages);

}  // namespace Lbd
