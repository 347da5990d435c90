/*
 * Checks an output path with stat, so they see the file system as it is at the moment of the call.
 * outputFault combines the two checks: it first refuses an output that is the same file as an
 * input, then checks that the folder can take a new file. A path that does not exist yet cannot
 * name an input, so inputNamedBy reports nothing for it.
 */
#include "cli/output_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/path.hpp>
#include <cerrno>
#include <cstring>

std::string inputNamedBy(const std::string& path, const std::vector<std::string>& inputs) {
    struct stat output;
    // An output that cannot be stat'ed, such as one not created yet, matches no input.
    if (stat(path.c_str(), &output) != 0) return std::string();
    for (const std::string& input : inputs) {
        struct stat status;
        if (stat(input.c_str(), &status) == 0 && status.st_dev == output.st_dev && status.st_ino == output.st_ino)
            return input;
    }
    return std::string();
}

std::string outputFolderFault(const std::string& path) {
    boost::filesystem::path folder = boost::filesystem::path(path).parent_path();
    // A bare name such as "out.ttl" has no parent folder, so the current folder is checked.
    if (folder.empty()) folder = ".";
    struct stat status;
    if (stat(folder.c_str(), &status) != 0) return std::strerror(errno);
    if (!S_ISDIR(status.st_mode)) return std::strerror(ENOTDIR);
    // Creating a file needs both write and search permission on its folder.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return std::string();
}

std::string outputFault(const std::string& output, const std::string& model, const std::string& schema) {
    if (output == "-") return std::string();
    const std::string input = inputNamedBy(output, {model, schema});
    if (!input.empty())
        return output + ": is the " + (input == model ? "model" : "schema") + " being read; it is not overwritten";
    const std::string folderFault = outputFolderFault(output);
    if (!folderFault.empty()) return output + ": cannot write: " + folderFault;
    return std::string();
}
