/*
 * Feeds text through a zlib deflate stream set up for gzip output and writes each compressed block
 * to the caller's FILE as it comes out. write hands its input to pump in pieces; pump runs deflate
 * into a fixed 128 KiB buffer and writes what it produced until zlib stops filling the buffer;
 * finish runs Z_FINISH once to emit the trailer. Any failure clears ok_, after which write
 * refuses.
 */
#include "rdf/io/gzip_stream.h"

#include <zlib.h>

#include <vector>

namespace RdfCpp {

struct GzipStream::State {
    z_stream z{};
    bool open = false;
    std::vector<unsigned char> out = std::vector<unsigned char>(1 << 17);
};

GzipStream::GzipStream(std::FILE* file) : state_(std::make_unique<State>()), file_(file) {
    // Level 1: N-Triples shrink almost as well as at the default level, several times faster.
    state_->open = deflateInit2(&state_->z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    ok_ = state_->open;
}

GzipStream::~GzipStream() {
    if (state_->open) deflateEnd(&state_->z);
}

bool GzipStream::pump(int flush) {
    z_stream& z = state_->z;
    for (;;) {
        z.next_out = state_->out.data();
        z.avail_out = static_cast<uInt>(state_->out.size());
        const int status = deflate(&z, flush);
        if (status == Z_STREAM_ERROR) return ok_ = false;
        const std::size_t produced = state_->out.size() - z.avail_out;
        if (produced && std::fwrite(state_->out.data(), 1, produced, file_) != produced) return ok_ = false;
        // Without Z_FINISH, a buffer left partly empty means deflate took all the input; with it,
        // only Z_STREAM_END means the trailer is out.
        if (flush == Z_FINISH ? status == Z_STREAM_END : z.avail_out != 0) return true;
    }
}

bool GzipStream::write(const char* data, std::size_t size) {
    if (!ok_ || finished_) return false;
    z_stream& z = state_->z;
    while (size > 0) {
        // avail_in is 32 bits wide.
        const std::size_t piece = size < (std::size_t(1) << 30) ? size : (std::size_t(1) << 30);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = static_cast<uInt>(piece);
        if (!pump(Z_NO_FLUSH)) return false;
        data += piece;
        size -= piece;
    }
    return true;
}

bool GzipStream::finish() {
    // A second call returns the first outcome without writing another trailer.
    if (finished_) return ok_;
    finished_ = true;
    if (!ok_) return false;
    state_->z.next_in = nullptr;
    state_->z.avail_in = 0;
    return pump(Z_FINISH);
}

}  // namespace RdfCpp
