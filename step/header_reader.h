#pragma once
// The HEADER section of an exchange file alone, for choosing a schema before the model is read.
#include <string>

#include "step/exchange_header.h"

namespace Step {

// False when the file cannot be read, is no exchange file or has no complete HEADER section.
bool readExchangeHeader(const std::string& path, ExchangeHeader& header);

}  // namespace Step
