#pragma once
// Compresses text into a gzip stream on a C FILE*, a block at a time, so outputs of any size pass in bounded
// memory. The file stays open and owned by the caller.
#include <cstddef>
#include <cstdio>
#include <memory>

namespace RdfCpp {

class GzipStream {
public:
    explicit GzipStream(std::FILE* file);
    ~GzipStream();
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    // False once compressing or writing failed.
    bool write(const char* data, std::size_t size);
    // Ends the stream (its trailer written); false when anything was lost.
    bool finish();

private:
    bool pump(int flush);
    struct State;
    std::unique_ptr<State> state_;
    std::FILE* file_;
    bool ok_ = true;
    bool finished_ = false;
};

}  // namespace RdfCpp
