#include "rdf/base/switch_text.h"

#include "rdf/base/leading_integer.h"

// Other spellings fall through: "TRUE" and "yes" read as 0, so off.
bool switchFromText(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return leadingInteger(text) != 0;
}
