/*
 * Turns one attribute value of an exchange-file instance into RDF, guided by the TypeInfo that
 * SchemaLayouts resolved for it. convertAttribute runs each value twice. A checking pass, with
 * writing_ false, reports faults and counts the nodes that writing would name. Then, unless only
 * counting, a writing pass mints node IRIs, emits the nodes' statements straight to the sink and
 * returns the object term for the caller's buffer. setInstance must come first for each instance,
 * since messages and value lookups read what it points to.
 */
#include "instances/value_converter.h"

#include "express/ontology_names.h"

namespace Instances {

using Kind = Step::StepValue::Kind;
using Step::StepValue;

ValueConverter::ValueConverter(const Namespaces& namespaces, const InstanceNaming& naming,
                               std::uint64_t firstNodeNumber, Step::Diagnostics& diagnostics, RdfCpp::TripleSink& sink)
    : ns_(namespaces),
      naming_(naming),
      diagnostics_(diagnostics),
      sink_(sink),
      nextNode_(firstNodeNumber),
      rdfType_(Term::iri(rdfNamespace + "type", namespaces.verbatim)),
      hasContents_(Term::iri(namespaces.list + "hasContents", namespaces.verbatim)),
      hasNext_(Term::iri(namespaces.list + "hasNext", namespaces.verbatim)),
      hasSet_(Term::iri(namespaces.express + "hasSet", namespaces.verbatim)),
      property_(Term::iri("", namespaces.verbatim)),
      classTerm_(Term::iri("", namespaces.verbatim)),
      literal_(Term::literal("")) {}

void ValueConverter::setInstance(const Step::Statement& statement, const Step::StepInstance& instance) {
    statement_ = &statement;
    values_ = &instance.values;
    number_ = instance.number;
    slot_ = nullptr;
}

// ok_ stays false once any statement fails, but later statements still reach the sink.
void ValueConverter::emit(const Term& s, const Term& p, const Term& o) { ok_ = sink_.triple(s, p, o) && ok_; }

ValueConverter::Outcome ValueConverter::refuse(std::uint32_t value, const std::string& message) {
    // The writing pass repeats the checking pass's tests, so each fault is reported only once, in
    // the checking pass.
    if (writing_) return Outcome::Refused;
    std::uint64_t line = 0;
    std::uint32_t column = 0;
    // The position comes from the value's offset within the statement; without a statement, line
    // and column stay 0.
    if (statement_) Step::positionOf(*statement_, (*values_)[value].offset, line, column);
    std::string where = "#" + std::to_string(number_);
    if (slot_) where += " " + slot_->entity + "." + slot_->attribute->name;
    diagnostics_.report(line, column, where + ": " + message);
    return Outcome::Refused;
}

std::string ValueConverter::describe(std::uint32_t value) const {
    const StepValue& v = (*values_)[value];
    std::string found = Step::kindName(v.kind);
    if (v.kind == Kind::Enumeration) found += " ." + Step::shortened(values_->text(v)) + ".";
    if (v.kind == Kind::Typed) found += " " + Step::shortened(values_->text(v)) + "(...)";
    return found;
}

ValueConverter::Outcome ValueConverter::wrongKind(std::uint32_t value, const std::string& expected) {
    return refuse(value, "expected " + expected + ", found " + describe(value) + "; the attribute is left out");
}

// The generator makes the lists of simple types, and their lists, in the EXPRESS vocabulary.
const ValueConverter::ListClass& ValueConverter::listClass(const TypeInfo& member, int levels) {
    // Cached per member type and nesting depth. A fresh entry still has an empty cellName and is
    // filled below, by the same rules as listClassIri.
    ListClass& found = listClasses_[std::make_tuple(&member, levels)];
    if (!found.cellName.empty()) return found;
    std::string name = member.name;
    for (int i = 1; i < levels; ++i) name = listClassName(name);
    const std::string& space = member.category == TypeCategory::Simple && levels <= 2 ? ns_.express : ns_.schema;
    found.cellName = listClassName(name);
    found.cellClass = space + found.cellName;
    found.emptyName = emptyListClassName(name);
    found.emptyClass = space + found.emptyName;
    return found;
}

void ValueConverter::nodeIri(Term& node, const std::string& name) {
    node.kind = Term::Kind::Iri;
    node.verbatim = ns_.verbatim;
    // A node IRI is the base, the name, an underscore and a counter that rises with every node:
    // name LENGTH with nextNode_ at 7 gives the base followed by LENGTH_7.
    node.value.assign(ns_.base).append(name).push_back('_');
    node.value.append(std::to_string(nextNode_++));
}

void ValueConverter::writeCell(const Chain& chain, const Term* next) {
    classTerm_.value.assign(*chain.cellClass);
    emit(chain.cell, rdfType_, classTerm_);
    emit(chain.cell, hasContents_, chain.member);
    if (next) emit(chain.cell, hasNext_, *next);
}

// A cell is written once the next one has its name, so each cell's statements stay together.
void ValueConverter::chainAdd(Chain& chain, const Term& member) {
    // For members a, b, c: a opens the first cell, which becomes the head. b mints the second
    // cell's IRI and only then writes the first cell with hasNext pointing to it. c does the same,
    // and chainEnd writes the last cell without hasNext.
    if (chain.pending) {
        Term next;
        nodeIri(next, *chain.cellName);
        writeCell(chain, &next);
        chain.cell = std::move(next);
    } else {
        nodeIri(chain.cell, *chain.cellName);
        chain.head = chain.cell;
    }
    chain.member = member;
    chain.pending = true;
}

void ValueConverter::chainEnd(Chain& chain) {
    if (chain.pending) writeCell(chain, nullptr);
}

bool ValueConverter::convertAttribute(const Term& subject, const AttributeSlot& slot, std::uint32_t value,
                                      TripleBuffer& own) {
    const Kind kind = (*values_)[value].kind;
    // Missing and derived values yield no statement and are no fault.
    if (kind == Kind::Missing || kind == Kind::Derived) return true;
    slot_ = &slot;
    const ExpressAttribute& attribute = *slot.attribute;
    int listLevels = 0;
    if (attribute.isList || attribute.isArray)
        listLevels = attribute.listBounds.empty() ? 1 : static_cast<int>(attribute.listBounds.size());
    Term object;
    // Saved so that a refused attribute takes back the nodes its checking pass counted before the
    // fault.
    const std::uint64_t counted = counted_;
    // A SET attribute becomes one statement per member, each with the slot's predicate, instead of
    // one aggregate node.
    if (attribute.isSet) {
        if (kind != Kind::List) {
            wrongKind(value, "a set of " + attribute.targetType);
            return false;
        }
        writing_ = false;
        for (std::uint32_t m = values_->firstItem(value); m < values_->endItems(value); m = values_->next(m)) {
            if (convert(m, *slot.type, listLevels, object) == Outcome::Refused) {
                counted_ = counted;
                return false;
            }
        }
        // In counting mode only the tally is wanted, so nothing is written.
        if (counting_) return true;
        writing_ = true;
        // A member whose referenced instance was left out returns LeftOut and gets no statement;
        // the other members are still written.
        for (std::uint32_t m = values_->firstItem(value); m < values_->endItems(value); m = values_->next(m))
            if (convert(m, *slot.type, listLevels, object) == Outcome::Written)
                own.add(subject, slot.predicate, object);
        writing_ = false;
        return true;
    }
    writing_ = false;
    // A refused value leaves the whole attribute out. Nothing has been written by then, because
    // the check ran with writing_ false.
    if (convert(value, *slot.type, listLevels, object) == Outcome::Refused) {
        counted_ = counted;
        return false;
    }
    if (counting_) return true;
    writing_ = true;
    if (convert(value, *slot.type, listLevels, object) == Outcome::Written) own.add(subject, slot.predicate, object);
    writing_ = false;
    return true;
}

ValueConverter::Outcome ValueConverter::convert(std::uint32_t value, const TypeInfo& type, int listLevels, Term& out) {
    // The attribute's own list levels are peeled first; only at level 0 does the member type
    // decide.
    if (listLevels > 0) return convertList(value, type, listLevels, out);
    switch (type.category) {
        case TypeCategory::Entity:
            return convertReference(value, type.name, out);
        case TypeCategory::Select:
            return convertSelect(value, type, out);
        case TypeCategory::Enumeration: {
            const StepValue& v = (*values_)[value];
            if (v.kind != Kind::Enumeration) return wrongKind(value, "a value of " + type.name);
            auto item = type.items.find(upperCase(std::string(values_->text(v))));
            if (item == type.items.end())
                return refuse(value, "." + Step::shortened(values_->text(v)) + ". is no value of " + type.name +
                                         "; the attribute is left out");
            // Items become individuals in the schema namespace, spelled as the schema declares
            // them whatever the file's case, so .Metre. and .METRE. give the same IRI.
            if (writing_) out = Term::iri(ns_.schema + item->second, ns_.verbatim);
            return Outcome::Written;
        }
        case TypeCategory::Defined:
            return convertDefined(value, type, out);
        case TypeCategory::Simple:
            return convertSimple(value, type, out);
        case TypeCategory::Unknown:
            break;
    }
    return refuse(value, "the schema does not declare the type " + type.name + "; the attribute is left out");
}

ValueConverter::Outcome ValueConverter::convertList(std::uint32_t value, const TypeInfo& type, int listLevels,
                                                    Term& out) {
    if ((*values_)[value].kind != Kind::List) return wrongKind(value, "a list of " + type.name);
    const ListClass& names = listClass(type, listLevels);
    Chain chain;
    chain.cellName = &names.cellName;
    chain.cellClass = &names.cellClass;
    Term member;
    std::uint64_t cells = 0;
    for (std::uint32_t i = values_->firstItem(value); i < values_->endItems(value); i = values_->next(i)) {
        // Each member is one level less deep. A refused member refuses the whole list, while a
        // left-out member only loses its cell.
        const Outcome outcome = convert(i, type, listLevels - 1, member);
        if (outcome == Outcome::Refused) return outcome;
        if (outcome == Outcome::Written) ++cells;
        if (outcome == Outcome::Written && writing_) chainAdd(chain, member);
    }
    if (!writing_) {
        // The count matches the nodes writing would name: three written members give three cells,
        // and an empty list, or one whose members were all left out, gives one empty-list node.
        counted_ += cells ? cells : 1;  // one cell a member, or the empty list's one
        return Outcome::Written;
    }
    // No member was written, so the list is one node of the empty-list class, with no cell
    // statements.
    if (!chain.pending) {
        nodeIri(out, names.emptyName);
        classTerm_.value.assign(names.emptyClass);
        emit(out, rdfType_, classTerm_);
        return Outcome::Written;
    }
    chainEnd(chain);
    out = std::move(chain.head);
    return Outcome::Written;
}

ValueConverter::Outcome ValueConverter::leftOutTarget(std::uint32_t value, const ResolvedType* target) {
    // LeftOut drops only this value, so a set or list keeps its other members.
    const std::string number = "#" + std::to_string(values_->reference((*values_)[value]));
    if (!target) {
        refuse(value, number + " does not exist; the value is left out");
    } else if (target->unknownName.empty()) {
        refuse(value, number + " was left out for a syntax error; the value is left out");
    } else {
        refuse(value, number + " was left out (unknown entity " + Step::shortened(target->unknownName) +
                          "); the value is left out");
    }
    return Outcome::LeftOut;
}

ValueConverter::Outcome ValueConverter::convertReference(std::uint32_t value, const std::string& entity, Term& out) {
    const StepValue& v = (*values_)[value];
    if (v.kind != Kind::Reference) return wrongKind(value, "a reference to " + entity);
    const std::uint64_t number = values_->reference(v);
    const ResolvedType* target = naming_.typeOf(number);
    if (!target || !target->known) return leftOutTarget(value, target);
    bool fits = false;
    // A complex instance has several partial entities; the reference fits if any of them is the
    // expected entity or one of its subtypes.
    for (const EntityLayout* part : target->parts) fits = fits || part->isA(entity);
    if (!fits)
        return refuse(value, "expected a reference to " + entity + ", found #" + std::to_string(number) + " (" +
                                 target->iriName + "); the attribute is left out");
    // References mint no node, so the checking pass counts nothing for them.
    if (!writing_) return Outcome::Written;
    out.kind = Term::Kind::Iri;
    out.verbatim = ns_.verbatim;
    // out may still hold a datatype or language from an earlier use, so every field is reset
    // before the IRI is appended.
    out.value.clear();
    out.datatype.clear();
    out.language.clear();
    naming_.appendIri(out.value, number, *target);
    return Outcome::Written;
}

ValueConverter::Outcome ValueConverter::convertSelect(std::uint32_t value, const TypeInfo& select, Term& out) {
    const SelectMembers& members = select.select;
    const StepValue& v = (*values_)[value];
    if (v.kind == Kind::Reference) {
        const std::uint64_t number = values_->reference(v);
        const ResolvedType* target = naming_.typeOf(number);
        if (!target || !target->known) return leftOutTarget(value, target);
        // The first part, in the order of parts, that has an ancestor among the select's entities
        // decides. Within one part, ancestors are tried in std::set order, and convertReference
        // checks the chosen name again.
        for (const EntityLayout* part : target->parts)
            for (const std::string& ancestor : part->ancestors())
                if (members.entities.count(ancestor)) return convertReference(value, ancestor, out);
        return refuse(value, "#" + std::to_string(number) + " (" + target->iriName + ") is no " + select.name +
                                 "; the attribute is left out");
    }
    if (v.kind == Kind::Typed) {
        const std::string name(values_->text(v));
        auto member = members.otherTypes.find(upperCase(name));
        if (member == members.otherTypes.end())
            return refuse(value, Step::shortened(name) + " is no " + select.name + "; the attribute is left out");
        // A typed value must wrap exactly one value, which is then converted as the named member
        // type.
        if (values_->itemCount(value) != 1) return wrongKind(value, "one value of " + member->second->name);
        return convert(values_->firstItem(value), *member->second, 0, out);
    }
    return wrongKind(value, "a reference or a typed value for " + select.name);
}

ValueConverter::Outcome ValueConverter::convertDefined(std::uint32_t value, const TypeInfo& type, Term& out) {
    const StepValue& v = (*values_)[value];
    // Some exporters name the type even where the attribute leaves no choice.
    if (v.kind == Kind::Typed && values_->itemCount(value) == 1 &&
        upperCase(std::string(values_->text(v))) == upperCase(type.name))
        return convertDefined(values_->firstItem(value), type, out);
    // Only Defined types reach this point, and describe gives every one of them this pointer.
    const ExpressDefinedType& defined = *type.defined;
    if (defined.isList || defined.isArray || defined.isSet) {
        if (v.kind != Kind::List) return wrongKind(value, "a list for " + type.name);
        Term member;
        if (!writing_) {
            std::uint64_t written = 0;
            for (std::uint32_t i = values_->firstItem(value); i < values_->endItems(value); i = values_->next(i)) {
                const Outcome outcome = convert(i, *type.member, 0, member);
                if (outcome == Outcome::Refused) return Outcome::Refused;
                if (outcome == Outcome::Written) ++written;
            }
            // A list: a cell a member, or the empty list's one; a set: its one node.
            counted_ += defined.isSet ? 1 : (written ? written : 1);
            return Outcome::Written;
        }
        if (!defined.isSet) {
            // The defined type is the list class itself: its cells carry its name.
            Chain chain;
            chain.cellName = &type.name;
            chain.cellClass = &type.classIri;
            // The checking pass has already refused any faulty member, so here each member either
            // becomes a cell or, when left out, is skipped.
            for (std::uint32_t i = values_->firstItem(value); i < values_->endItems(value); i = values_->next(i))
                if (convert(i, *type.member, 0, member) == Outcome::Written) chainAdd(chain, member);
            if (!chain.pending) {
                // An empty defined list is one cell of its class, without contents.
                nodeIri(out, type.name);
                classTerm_.value.assign(type.classIri);
                emit(out, rdfType_, classTerm_);
                return Outcome::Written;
            }
            chainEnd(chain);
            out = std::move(chain.head);
            return Outcome::Written;
        }
        // The set's node first, then each member's nodes and its hasSet statement as they come.
        Term node;
        nodeIri(node, type.name);
        classTerm_.value.assign(type.classIri);
        emit(node, rdfType_, classTerm_);
        for (std::uint32_t i = values_->firstItem(value); i < values_->endItems(value); i = values_->next(i))
            if (convert(i, *type.member, 0, member) == Outcome::Written) emit(node, hasSet_, member);
        out = std::move(node);
        return Outcome::Written;
    }
    // A plain defined type must rest, possibly through aliases, on a simple type; one resting on
    // an entity, select, enumeration or aggregate is refused.
    if (type.simple.empty())
        return refuse(value, "the type " + type.name + " rests on no simple type; the attribute is left out");
    return convertSimple(value, type, out);
}

ValueConverter::Outcome ValueConverter::convertSimple(std::uint32_t value, const TypeInfo& type, Term& out) {
    const std::string& simple = type.simple;
    const StepValue& v = (*values_)[value];
    const std::string_view text = values_->text(v);
    Term& literal = literal_;  // a LOGICAL's value is an individual
    const bool logical = simple == "LOGICAL";
    if (simple == "INTEGER") {
        if (v.kind != Kind::Integer) return wrongKind(value, "an integer for " + type.name);
        // A leading plus sign is dropped, so +42 is written as 42.
        if (writing_) literal.value.assign(text[0] == '+' ? text.substr(1) : text);
    } else if (simple == "REAL" || simple == "NUMBER") {
        if (v.kind != Kind::Integer && v.kind != Kind::Real) return wrongKind(value, "a number for " + type.name);
        if (writing_) {
            literal.value.clear();
            Step::appendReal(literal.value, text);
        }
    } else if (simple == "STRING") {
        if (v.kind != Kind::String) return wrongKind(value, "a string for " + type.name);
        if (writing_) literal.value.assign(text);
    } else if (simple == "BOOLEAN") {
        // Any other kind gives an empty item, which fails the test below and is reported as the
        // wrong kind.
        const std::string item = v.kind == Kind::Enumeration ? upperCase(std::string(text)) : std::string();
        if (item != "T" && item != "F") return wrongKind(value, ".T. or .F. for " + type.name);
        if (writing_) literal.value.assign(item == "T" ? "true" : "false");
    } else if (logical) {
        const std::string item = v.kind == Kind::Enumeration ? upperCase(std::string(text)) : std::string();
        if (item != "T" && item != "F" && item != "U") return wrongKind(value, ".T., .F. or .U. for " + type.name);
        // Assigning a whole IRI term also replaces literal_'s kind. That is why the shared step
        // below resets kind, verbatim and datatype for every other simple type.
        if (writing_)
            literal = Term::iri(ns_.express + (item == "T" ? "TRUE" : item == "F" ? "FALSE" : "UNKNOWN"), ns_.verbatim);
    } else if (simple == "BINARY") {
        if (v.kind != Kind::Binary) return wrongKind(value, "a binary for " + type.name);
        // The leading digit counts unused bits; the rest are the bits, which hexBinary needs in whole octets.
        if (writing_) {
            // For the text 2ABC, the 2 is dropped and ABC, odd in length, becomes 0ABC.
            literal.value.assign(text.substr(1));
            if (literal.value.size() % 2) literal.value.insert(literal.value.begin(), '0');
        }
    } else {
        return wrongKind(value, type.name);
    }
    if (!writing_) {
        // One node per simple value, the one the writing pass mints below.
        ++counted_;
        return Outcome::Written;
    }
    if (!logical) {
        literal.kind = Term::Kind::Literal;
        literal.verbatim = false;
        // Plain, as canonical N-Triples and published data write strings: some engines match only that form.
        literal.datatype.assign(simple == "STRING" ? std::string() : type.datatype);
    }
    // Each simple value becomes its own node of the type's class, linked to the literal by the
    // wrapper property. For REAL that class lies in the EXPRESS namespace; for a defined type such
    // as LENGTH it lies in the schema namespace.
    nodeIri(out, type.name);
    classTerm_.value.assign(type.classIri);
    emit(out, rdfType_, classTerm_);
    property_.value.assign(type.wrapperProperty);
    emit(out, property_, literal);
    return Outcome::Written;
}

}  // namespace Instances
