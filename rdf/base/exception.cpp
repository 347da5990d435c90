/*
 * Messages go to standard output, not to standard error.
 */
#include "rdf/base/exception.h"

#include <iostream>

namespace RdfCpp {

void printException(const std::string& message) { std::cout << "Exception: " << message << std::endl; }

}  // namespace RdfCpp
