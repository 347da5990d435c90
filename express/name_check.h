#pragma once
// Names become parts of IRIs. EXPRESS identifiers hold only letters, digits and "_", but a hand-edited or
// damaged file can hold anything, and a "<", a quote or a NUL byte in an IRI makes output no RDF parser
// accepts. Declarations using such names are left out, each with a message.
#include <string>

#include "express/schema.h"

// Removes every declaration whose own name, or a name it refers to, holds a byte other than a letter, a digit or
// "_", adding one entry to schema.leftOut for each; the counting tables forget what was removed.
void leaveOutUnwritableNames(ExpressSchema& schema);

// The name as a message shows it: bytes outside printable ASCII as \xNN, and past 80 bytes cut with "…".
std::string shownName(const std::string& name);
