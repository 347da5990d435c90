#include "instances/model_writer.h"

namespace Instances {

ModelWriter::ModelWriter(const Namespaces& ns, const InstanceNaming& naming, std::uint64_t firstNode,
                         Step::Diagnostics& diagnostics, RdfCpp::TripleSink& sink)
    : naming_(naming),
      values_(ns, naming, firstNode, diagnostics, sink),
      diagnostics_(diagnostics),
      sink_(sink),
      rdfType_(rdfNamespace + "type") {
    subject_.verbatim = classTerm_.verbatim = ns.verbatim;
    buffer_.setVerbatimPredicates(ns.verbatim);
}

void ModelWriter::setCounting(bool counting) {
    counting_ = counting;
    values_.setCounting(counting);
}

void ModelWriter::write(const Step::StepInstance& instance, const Step::Statement& statement) {
    const ResolvedType* type = naming_.typeOf(instance.number);
    if (!type) return;
    const std::string where = "#" + std::to_string(instance.number);
    if (!type->known) {
        report(statement,
               where + ": unknown entity " + Step::shortened(type->unknownName) + "; the instance is left out");
        return;
    }
    // A wrong attribute count leaves the attributes out but keeps the type, so references to it resolve.
    bool countsFit = true;
    for (std::size_t i = 0; i < instance.parts.size() && countsFit; ++i) {
        const EntityLayout& layout = *type->parts[i];
        const std::size_t expected = instance.isComplex ? layout.own.size() : layout.all().size();
        const std::size_t found = instance.parts[i].count;
        if (found != expected) {
            report(statement, where + " " + layout.name + ": " + std::to_string(found) + " attributes where " +
                                  layout.name + " has " + std::to_string(expected) + "; its attributes are left out");
            countsFit = false;
        }
    }
    subject_.value.clear();
    naming_.appendIri(subject_.value, instance.number, *type);
    for (const EntityLayout* part : type->parts) {
        classTerm_.value.assign(part->classIri);
        buffer_.add(subject_, rdfType_, classTerm_);
    }
    values_.setInstance(statement, instance);
    const Step::StepValues& values = instance.values;
    for (std::size_t i = 0; i < instance.parts.size() && countsFit; ++i) {
        const EntityLayout& layout = *type->parts[i];
        const std::vector<AttributeSlot>& slots = instance.isComplex ? layout.own : layout.all();
        std::uint32_t value = instance.parts[i].first;
        for (std::size_t a = 0; a < slots.size(); ++a, value = values.next(value)) {
            values_.convertAttribute(subject_, slots[a], value, buffer_);
            // A set of many members need not wait in memory for the rest of the instance.
            if (buffer_.size() > 4096) ok_ = buffer_.flush(sink_) && ok_;
        }
    }
    if (counting_) {
        buffer_.truncate(0);
        return;
    }
    ++written_;
    // The value nodes have gone out as they were made; the instance's own statements follow together, so a
    // Turtle writer can share their subject.
    ok_ = buffer_.flush(sink_) && ok_;
}

}  // namespace Instances
