/*
 * Replaces a file by writing the new content into a hidden temporary file beside the target, then
 * renaming it over the target, so the target holds either its old content or the complete new
 * content. replaceFileAtomically creates the temporary with makeTemporaryFile, which registers it
 * for removal on a signal, and a local guard releases that registration however the function ends.
 * The caller's write callback fills the file by its path, and writeTextAtomically supplies one
 * that writes a string. Each failure removes the temporary file and leaves a one-line reason in
 * error.
 */
#include "rdf/io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/filesystem/path.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "rdf/io/temporary_files.h"

namespace RdfCpp {
namespace {

// Reads errno at the moment it is called, so it must come before any other call that could change
// errno.
std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// The permissions the target would get if it were created plainly (or already has).
mode_t targetMode(const std::string& target) {
    struct stat status;
    // An existing target keeps its permission bits, including setuid, setgid and sticky; masking
    // with 07777 drops the file-type bits.
    if (stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and restored at once. A new file
    // would get 0666 minus the mask: a mask of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// An exception from write must not leave the temporary file behind.
bool writeGuarded(const std::function<bool(const std::string&)>& write, const std::string& temp) {
    // Removes the temporary file and rethrows the same exception, so the caller still sees it; the
    // signal registration is released by the caller's guard as the stack unwinds.
    try {
        return write(temp);
    } catch (...) {
        std::remove(temp.c_str());
        throw;
    }
}

}  // namespace

bool replaceFileAtomically(const std::string& target, const std::function<bool(const std::string&)>& write,
                           std::string& error) {
    // Renaming over a device, a pipe or a folder would replace it with a plain file.
    struct stat existing;
    // A target that does not exist yet passes, since stat then fails and a new file is made.
    if (stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = "cannot replace " + target + ": not a regular file";
        return false;
    }
    const boost::filesystem::path targetPath(target);
    boost::filesystem::path folder = targetPath.parent_path();
    if (folder.empty()) folder = ".";
    // The pattern is ".<name>.tmp-XXXXXX" in the target's folder, so "data/out.ttl" gives
    // "data/.out.ttl.tmp-XXXXXX". Staying in the same folder keeps the rename on one filesystem,
    // where it replaces the target in one step.
    const std::string pattern = (folder / ("." + targetPath.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp rewrites the X characters in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Ticket -1, left when creation or registration fails, is ignored by releaseTemporaryFile.
    struct Registration {
        int ticket = -1;
        ~Registration() { releaseTemporaryFile(ticket); }
    } registration;
    const int fd = makeTemporaryFile(name.data(), registration.ticket);
    if (fd < 0) {
        error = systemError("cannot create a temporary file beside", target);
        return false;
    }
    const std::string temp(name.data());
    // mkstemp creates the file readable only by its owner; giving it the target's mode before the
    // rename lets the replaced file keep its permissions. The descriptor is closed at once because
    // write reopens the file by its path.
    const bool modeSet = fchmod(fd, targetMode(target)) == 0;
    close(fd);
    if (!modeSet) {
        error = systemError("cannot set the permissions of", temp);
    } else if (errno = 0, !writeGuarded(write, temp)) {
        error = "cannot write " + target + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    } else if (std::rename(temp.c_str(), target.c_str()) != 0) {
        error = systemError("cannot replace", target);
    } else {
        return true;
    }
    // Reached only on failure: the half-made file goes and the target stays as it was.
    std::remove(temp.c_str());
    return false;
}

bool writeTextAtomically(const std::string& target, const std::string& text, std::string& error) {
    return replaceFileAtomically(
        target,
        [&text](const std::string& temp) {
            // The file is closed automatically only if fopen gave no file or an early exit skips
            // the explicit close below; on the normal path it is released and closed by hand so
            // the result of fclose counts.
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(temp.c_str(), "wb"), &std::fclose);
            if (!file) return false;
            const bool written =
                std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() && std::fflush(file.get()) == 0;
            // fclose may change errno, so the write's errno is saved and put back when the write
            // itself failed, for the caller's message.
            const int writeErrno = errno;
            const bool closed = std::fclose(file.release()) == 0;
            if (!written) errno = writeErrno;
            return closed && written;
        },
        error);
}

}  // namespace RdfCpp
