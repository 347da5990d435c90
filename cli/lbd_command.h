#pragma once
// `sartell lbd [options] MODEL.ifc`: writes an IFC model as Linked Building Data.
#include <string>
#include <vector>

#include "cli/exit_status.h"

ExitStatus runLbdCommand(const std::vector<std::string>& args);
