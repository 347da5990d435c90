#pragma once
// Checks on an output path made before anything is read, so a mistyped -o neither destroys an input nor costs
// a whole conversion before it fails.
#include <string>
#include <vector>

// Whether path names the same file as one of inputs (by device and inode, so other spellings and links count).
// Returns the input it names, or an empty text.
std::string inputNamedBy(const std::string& path, const std::vector<std::string>& inputs);

// Empty when a file can be created in path's folder; otherwise the system's reason ("No such file or
// directory", "Permission denied", ...).
std::string outputFolderFault(const std::string& path);

// Empty when output ("-": standard output) may be written; otherwise "OUTPUT: message": it names the model or
// the schema being read, or its folder cannot take it.
std::string outputFault(const std::string& output, const std::string& model, const std::string& schema);
