/*
 * Helpers shared by the test programs: paths into the source tree, whole-file reading and writing,
 * temporary directories, redirecting a file descriptor into a temporary file, and running the
 * sartell executable in a child process. Captures live in one map keyed by descriptor, so
 * startCapture and capturedOutput can bracket code within one test. A capture flushes C and C++
 * buffers both before redirecting and before restoring, so text lands on the side it was written
 * for.
 */
#include "test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace testsupport {

std::string fixturePath(const std::string& name) { return std::string(SARTELL_SOURCE_DIR) + "/tests/fixtures/" + name; }

std::string sharedSchemaPath(const std::string& name) {
    std::string path = std::string(SARTELL_SOURCE_DIR) + "/../shared/schemas/" + name;
    struct stat st;
    // stat plus S_ISREG gives "" when the file is absent or not a regular file, which
    // SKIP_WITHOUT_SHARED turns into a skipped test.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : std::string();
}

std::string sharedModelPath(const std::string& name) {
    std::string path = std::string(SARTELL_SOURCE_DIR) + "/../shared/models/" + name;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : std::string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

TempDir::TempDir() {
    std::string pattern = (boost::filesystem::temp_directory_path() / "sartell-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
    if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    boost::system::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    boost::filesystem::remove_all(path_, ec);
}

namespace {

std::map<int, std::unique_ptr<OutputCapture>>& currentCaptures() {
    static std::map<int, std::unique_ptr<OutputCapture>> captures;
    return captures;
}

void flushAll() {
    std::cout.flush();
    std::cerr.flush();
    // fflush(nullptr) flushes every C output stream.
    std::fflush(nullptr);
}

}  // namespace

OutputCapture::OutputCapture(int fd) : fd_(fd) {
    flushAll();
    file_ = std::tmpfile();
    if (!file_) throw std::runtime_error("tmpfile failed");
    // The original descriptor is kept in saved_ before dup2 points fd at the temporary file.
    saved_ = dup(fd_);
    if (saved_ < 0 || dup2(fileno(file_), fd_) < 0) throw std::runtime_error("dup failed");
}

OutputCapture::~OutputCapture() {
    release();
    if (file_) std::fclose(file_);
}

void OutputCapture::release() {
    // A saved_ of -1 means the capture is already released, so take() and the destructor can both
    // call this.
    if (saved_ < 0) return;
    flushAll();
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
    // The file is read back from its start only after the descriptor is restored and all buffers
    // are flushed.
    std::rewind(file_);
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, n);
}

std::string OutputCapture::take() {
    release();
    return text_;
}

void startCapture(int fd) {
    auto& slot = currentCaptures()[fd];
    // The old capture is destroyed first so its descriptor is restored before the new one saves
    // it; otherwise the new capture would save the old temporary file as the original.
    slot.reset();
    slot = std::make_unique<OutputCapture>(fd);
}

std::string capturedOutput(int fd) {
    auto& captures = currentCaptures();
    auto found = captures.find(fd);
    if (found == captures.end() || !found->second) return std::string();
    // The capture is moved out and erased before take(), so the map never keeps a finished
    // capture.
    std::unique_ptr<OutputCapture> capture = std::move(found->second);
    captures.erase(found);
    return capture->take();
}

namespace {

std::string drain(int fd) {
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

}  // namespace

RunResult runSartell(const std::vector<std::string>& args, const std::string& cwd) {
    TempDir scratch;
    std::string outPath = scratch.file("stdout"), errPath = scratch.file("stderr");
    pid_t pid = fork();
    if (pid == 0) {
        // In the child, 127 reports a failed chdir or execv, and _exit skips the exit handlers and
        // buffered output copied from the parent.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string binary = SARTELL_BINARY;
        argv.push_back(&binary[0]);
        // execv takes non-const char*, hence the mutable copies of the arguments.
        std::vector<std::string> copies(args);
        for (auto& a : copies) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    RunResult result;
    int status = 0;
    waitpid(pid, &status, 0);
    // The output files are read only after waitpid, when the child has finished writing; scratch
    // removes them on return.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = drain(open(outPath.c_str(), O_RDONLY));
    result.errors = drain(open(errPath.c_str(), O_RDONLY));
    return result;
}

}  // namespace testsupport
