// libFuzzer target: arbitrary bytes as an exchange file, through the reader and the instance converter.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "express/parser.h"
#include "express/schema.h"
#include "instances/instance_converter.h"
#include "rdf/term/triple_sink.h"

namespace {

class NullSink : public RdfCpp::TripleSink {
public:
    void prefix(const std::string&, const std::string&) override {}
    bool triple(const RdfCpp::Term&, const RdfCpp::Term&, const RdfCpp::Term&) override { return true; }
    bool finish() override { return true; }
};

const ExpressSchema& schema() {
    static ExpressSchema parsed;
    static bool loaded = false;
    if (!loaded) {
        std::streambuf* previous = std::cout.rdbuf(nullptr);
        parseExpressSchema(parsed, SARTELL_FUZZ_SCHEMA);
        std::cout.rdbuf(previous);
        loaded = true;
    }
    return parsed;
}

// The reader streams from a file, as it does for models of any size. The file lives in memory, one for the
// whole session, so no run leaves a file behind, however it ends.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("sartell-instances-fuzz", 0)) {}
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool hold(const uint8_t* data, size_t size) {
        if (fd_ < 0 || ftruncate(fd_, 0) != 0) return false;
        for (size_t done = 0; done < size;) {
            const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    if (!file.hold(data, size)) return 0;

    Instances::InstanceConversionSettings settings;
    settings.modelPath = file.path();
    settings.schemaOntologyIri = "https://example.org/mini/OWL";
    settings.base = "https://example.org/model#";
    NullSink sink;
    std::ostringstream messages;
    Instances::convertInstances(schema(), settings, sink, messages);
    return 0;
}
