#pragma once
// The statements of one attribute value, following the generated ontology: entity references as instance IRIs,
// typed values as wrapper nodes with their literal, enumeration items as individuals, LIST and ARRAY as chains of
// list cells, SET and BAG as one statement per member.
//
// A value is first checked, which reports what cannot be converted, and only then written: the nodes go to the
// sink as they are made, so a list of a million cells needs no more memory than a list of three.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "instances/instance_naming.h"
#include "instances/schema_layouts.h"
#include "instances/triple_buffer.h"
#include "instances/vocabulary_iris.h"
#include "rdf/term/triple_sink.h"
#include "step/diagnostics.h"
#include "step/statement_scanner.h"
#include "step/step_value.h"

namespace Instances {

class ValueConverter {
public:
    ValueConverter(const Namespaces& namespaces, const InstanceNaming& naming, std::uint64_t firstNodeNumber,
                   Step::Diagnostics& diagnostics, RdfCpp::TripleSink& sink);

    // Where the values that follow come from.
    void setInstance(const Step::Statement& statement, const Step::StepInstance& instance);

    // Writes the nodes the attribute's value needs to the sink and adds the attribute's own statements to own;
    // false when the attribute is left out (the reason is reported).
    bool convertAttribute(const RdfCpp::Term& subject, const AttributeSlot& slot, std::uint32_t value,
                          TripleBuffer& own);
    // False once the sink refused a statement.
    bool ok() const { return ok_; }

    // Counting, convertAttribute only checks, silently when the diagnostics are, and counts the value nodes the
    // attribute would make, so work split between threads can number its nodes as one run would.
    void setCounting(bool counting) { counting_ = counting; }
    std::uint64_t countedNodes() const { return counted_; }
    void setNextNode(std::uint64_t number) { nextNode_ = number; }
    std::uint64_t nextNode() const { return nextNode_; }

private:
    enum class Outcome { Written, LeftOut, Refused };
    using Term = RdfCpp::Term;
    struct ListClass {
        std::string cellName, cellClass, emptyName, emptyClass;
    };
    // The cells of one list, written as its members arrive: one cell waits for the next one's name.
    struct Chain {
        const std::string* cellName = nullptr;
        const std::string* cellClass = nullptr;
        Term cell, member, head;
        bool pending = false;
    };

    Outcome convert(std::uint32_t value, const TypeInfo& type, int listLevels, Term& out);
    Outcome convertList(std::uint32_t value, const TypeInfo& type, int listLevels, Term& out);
    Outcome convertReference(std::uint32_t value, const std::string& entity, Term& out);
    Outcome convertSelect(std::uint32_t value, const TypeInfo& select, Term& out);
    Outcome convertDefined(std::uint32_t value, const TypeInfo& type, Term& out);
    Outcome convertSimple(std::uint32_t value, const TypeInfo& type, Term& out);
    Outcome leftOutTarget(std::uint32_t value, const ResolvedType* target);

    void nodeIri(Term& node, const std::string& name);
    void chainAdd(Chain& chain, const Term& member);
    void chainEnd(Chain& chain);
    void writeCell(const Chain& chain, const Term* next);
    const ListClass& listClass(const TypeInfo& member, int levels);
    void emit(const Term& s, const Term& p, const Term& o);

    Outcome refuse(std::uint32_t value, const std::string& message);
    Outcome wrongKind(std::uint32_t value, const std::string& expected);
    std::string describe(std::uint32_t value) const;

    const Namespaces& ns_;
    const InstanceNaming& naming_;
    Step::Diagnostics& diagnostics_;
    RdfCpp::TripleSink& sink_;
    std::uint64_t nextNode_;
    bool writing_ = false;  // false: checking, and reporting; true: writing what the check let through
    bool counting_ = false;
    std::uint64_t counted_ = 0;
    bool ok_ = true;
    const Step::Statement* statement_ = nullptr;
    const Step::StepValues* values_ = nullptr;
    std::uint64_t number_ = 0;
    const AttributeSlot* slot_ = nullptr;
    Term rdfType_, hasContents_, hasNext_, hasSet_, property_, classTerm_, literal_;
    std::map<std::tuple<const TypeInfo*, int>, ListClass> listClasses_;
};

}  // namespace Instances
