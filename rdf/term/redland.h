#pragma once
// The Redland wrappers and the vocabulary constants.
#include "rdf/term/node.h"
#include "rdf/term/statement.h"
#include "rdf/term/uri.h"
#include "rdf/term/vocabulary.h"
#include "rdf/term/world.h"
