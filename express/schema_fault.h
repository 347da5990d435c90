#pragma once
// What keeps a schema file from being taken as one whole EXPRESS schema. A run must not convert such a file:
// a schema cut short or a file of another kind would give an ontology that silently lacks most of its terms.
#include <cstddef>
#include <string>

struct SchemaFault {
    enum Kind { none, unreadable, notExpress, cutOff, unclosedComment };
    Kind kind = none;
    std::size_t line = 0;  // cutOff: the file's last line; unclosedComment: the line of the opening mark

    explicit operator bool() const { return kind != none; }
};

// The fault as one message about the file at path, without a prefix.
std::string describeSchemaFault(const SchemaFault& fault, const std::string& path);
