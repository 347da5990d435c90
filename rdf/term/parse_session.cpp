/*
 * Keeps the process-wide state used while reading RDF: a counter for fresh blank ids, a count of
 * logged errors, a message quota for each parse, and a map from a document's blank ids to fresh
 * ids. A ParseSession marks one parse. Its constructor clears the map, opens the quota and records
 * the current error count, and its destructor clears the map again, reports the held-back messages
 * and closes the quota.
 */
#include "rdf/term/parse_session.h"

#include <iostream>
#include <map>

namespace Redland {
namespace {

// Constant-initialised, so usable during static initialisation of the vocabulary constants.
unsigned long generatedBlankCount = 0;
unsigned long loggedErrorCount = 0;

// The limit is 5 messages per parse; the counters below are reset by each new session.
const unsigned long shownPerParse = 5;
bool inParse = false;
unsigned long shownInParse = 0, hiddenInParse = 0;

// Document id -> our id, for the parse under way.
std::map<std::string, std::string>& documentIds() {
    static std::map<std::string, std::string> ids;
    return ids;
}

}  // namespace

// Pre-increment makes the first id "b1".
std::string newBlankId() { return "b" + std::to_string(++generatedBlankCount); }

void noteLoggedError() { ++loggedErrorCount; }

std::string sessionBlankId(const std::string& documentId) {
    auto& ids = documentIds();
    auto found = ids.find(documentId);
    // The first time a document id is seen it gets a fresh id, and every later lookup in the same
    // session returns that same id.
    if (found == ids.end()) found = ids.emplace(documentId, newBlankId()).first;
    return found->second;
}

bool admitParseMessage() {
    // Outside a parse, every message is admitted.
    if (!inParse) return true;
    if (shownInParse >= shownPerParse) {
        ++hiddenInParse;
        return false;
    }
    ++shownInParse;
    return true;
}

// The error count is recorded here, so hadErrors reports only errors logged during this session's
// lifetime.
ParseSession::ParseSession() : errorsBefore_(loggedErrorCount) {
    documentIds().clear();
    inParse = true;
    shownInParse = hiddenInParse = 0;
}

ParseSession::~ParseSession() {
    documentIds().clear();
    if (hiddenInParse > 0)
        std::cout << "Redland: " << hiddenInParse << " more messages of this parse not shown" << std::endl;
    inParse = false;
}

bool ParseSession::hadErrors() const { return loggedErrorCount != errorsBefore_; }

}  // namespace Redland
