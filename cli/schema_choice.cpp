/*
 * Lists the folder's regular files ending in ".exp" in any case, reads each one's SCHEMA name, and
 * keeps those whose name matches one of the model's FILE_SCHEMA entries, ignoring case. Among the
 * matches, the file whose stem has the highest edition rank wins. Ties go to the first file in
 * sorted path order, since only a strictly higher rank replaces the choice. On return, either path
 * or error is set.
 */
#include "cli/schema_choice.h"

#include <algorithm>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/filesystem/operations.hpp>

#include "express/schema_name.h"
#include "owlgen/published_iris.h"

namespace fs = boost::filesystem;

SchemaChoice chooseSchema(const std::string& folder, const std::vector<std::string>& fileSchemas) {
    SchemaChoice choice;
    if (fileSchemas.empty()) {
        choice.error = "the model names no schema in FILE_SCHEMA";
        return choice;
    }
    boost::system::error_code ec;
    std::vector<std::string> files;
    // Iteration stops at the first error, which is reported instead of working from a partial
    // list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (boost::iequals(it->path().extension().string(), ".exp") && fs::is_regular_file(it->path()))
            files.push_back(it->path().string());
    if (ec) {
        choice.error = "cannot read the folder " + folder + ": " + ec.message();
        return choice;
    }
    // Sorted, so that among files of equal rank the choice does not depend on the folder's order.
    std::sort(files.begin(), files.end());
    // Any file whose rank is above -2 can be chosen.
    int bestRank = -2;
    for (const std::string& file : files) {
        const std::string name = readSchemaName(file);
        const bool named = std::any_of(fileSchemas.begin(), fileSchemas.end(),
                                       [&name](const std::string& wanted) { return boost::iequals(wanted, name); });
        // Files whose schema name cannot be read are skipped rather than failing the whole choice.
        if (name.empty() || !named) continue;
        const int rank = OntologyIris::editionRank(fs::path(file).stem().string());
        if (rank > bestRank) {
            bestRank = rank;
            choice.path = file;
        }
    }
    if (choice.path.empty()) {
        std::string names;
        // The names are joined with ", ", e.g. "IFC2X3, IFC4".
        for (const std::string& name : fileSchemas) names += (names.empty() ? "" : ", ") + name;
        choice.error = "no schema in " + folder + " is named " + names + " as the model's FILE_SCHEMA says";
    }
    return choice;
}
