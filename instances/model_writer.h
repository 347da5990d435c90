#pragma once
// The statements of one instance of a model: its types, then its attributes' values, their nodes first.
#include <cstdint>
#include <string>

#include "instances/instance_naming.h"
#include "instances/triple_buffer.h"
#include "instances/value_converter.h"
#include "instances/vocabulary_iris.h"
#include "rdf/term/triple_sink.h"
#include "step/diagnostics.h"
#include "step/statement_scanner.h"
#include "step/step_value.h"

namespace Instances {

class ModelWriter {
public:
    // Value nodes are numbered on from firstNode.
    ModelWriter(const Namespaces& ns, const InstanceNaming& naming, std::uint64_t firstNode,
                Step::Diagnostics& diagnostics, RdfCpp::TripleSink& sink);

    // Writes the instance, reporting what is left out of it.
    void write(const Step::StepInstance& instance, const Step::Statement& statement);
    // Counting, write() writes nothing and only counts the value nodes it would number (give it silent
    // diagnostics: the writing run reports).
    void setCounting(bool counting);
    std::uint64_t countedNodes() const { return values_.countedNodes(); }
    void setNextNode(std::uint64_t number) { values_.setNextNode(number); }
    std::uint64_t nextNode() const { return values_.nextNode(); }

    std::uint64_t written() const { return written_; }
    bool ok() const { return ok_ && values_.ok(); }

private:
    void report(const Step::Statement& statement, const std::string& message) {
        diagnostics_.report(statement.line, statement.column, message);
    }
    const InstanceNaming& naming_;
    ValueConverter values_;
    Step::Diagnostics& diagnostics_;
    RdfCpp::TripleSink& sink_;
    const std::string rdfType_;
    TripleBuffer buffer_;
    RdfCpp::Term subject_ = RdfCpp::Term::iri("");
    RdfCpp::Term classTerm_ = RdfCpp::Term::iri("");
    std::uint64_t written_ = 0;
    bool counting_ = false;
    bool ok_ = true;
};

}  // namespace Instances
