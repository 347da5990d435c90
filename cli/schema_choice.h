#pragma once
// Choosing a model's schema from a folder of EXPRESS files by the schema the model names.
#include <string>
#include <vector>

struct SchemaChoice {
    std::string path;   // the chosen .exp file; empty when none fits
    std::string error;  // why none fits
};

// Among the .exp files of folder, the one whose SCHEMA name is one of fileSchemas (case-insensitively); of
// several editions of that schema (IFC4.exp, IFC4_ADD2_TC1.exp), the latest one.
SchemaChoice chooseSchema(const std::string& folder, const std::vector<std::string>& fileSchemas);
