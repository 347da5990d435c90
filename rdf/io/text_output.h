#pragma once
// A buffered text destination for the writers: a std::ostream or a C FILE* the caller keeps open.
// Writers append to buffer() and call flushIfFull(); every write is checked and a failure sticks.
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "rdf/io/gzip_stream.h"

namespace RdfCpp {

class TextOutput {
public:
    explicit TextOutput(std::ostream& stream) : stream_(&stream) {}
    // gzip: the file receives a gzip stream of the text, ended by flush().
    explicit TextOutput(std::FILE* file, bool gzip = false)
        : file_(file), gzip_(gzip ? std::make_unique<GzipStream>(file) : nullptr) {}
    // Into memory: the text stays in target, for the caller to pass on.
    explicit TextOutput(std::string* target) : target_(target) {}
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    std::string& buffer() { return target_ ? *target_ : buffer_; }
    void flushIfFull() {
        if (!target_ && buffer_.size() >= FLUSH_SIZE) writeBuffer();
    }
    // Writes text made elsewhere after what is buffered, without copying it into the buffer.
    bool writeThrough(const std::string& text);
    // Writes what is buffered and flushes the destination; false when anything was lost on the way. A gzip
    // stream is ended here, so nothing can follow it.
    bool flush();
    bool ok() const { return ok_; }

private:
    static constexpr std::size_t FLUSH_SIZE = 1 << 16;
    void writeBuffer();

    std::ostream* stream_ = nullptr;
    std::FILE* file_ = nullptr;
    std::unique_ptr<GzipStream> gzip_;
    std::string* target_ = nullptr;
    std::string buffer_;
    bool ok_ = true;
};

}  // namespace RdfCpp
