/*
 * Sends buffered and passed-through text to the destination the TextOutput was built with: an
 * ostream, a gzip stream over a FILE*, a bare FILE*, or a caller's string, which takes text
 * directly and needs no flushing. Each write updates ok_, and once ok_ is false every later write
 * is skipped.
 */
#include "rdf/io/text_output.h"

namespace RdfCpp {

void TextOutput::writeBuffer() {
    if (buffer_.empty()) return;
    if (ok_) {
        if (stream_) {
            stream_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
            ok_ = stream_->good();
        } else if (gzip_) {
            ok_ = gzip_->write(buffer_.data(), buffer_.size());
        } else if (file_) {
            ok_ = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
        } else {
            ok_ = false;
        }
    }
    // The buffer is cleared even after a failed or skipped write, so the text is dropped and the
    // buffer cannot keep growing.
    buffer_.clear();
}

bool TextOutput::writeThrough(const std::string& text) {
    if (target_) {
        target_->append(text);
        return true;
    }
    writeBuffer();
    if (!ok_ || text.empty()) return ok_;
    if (stream_) {
        stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
        ok_ = stream_->good();
    } else if (gzip_) {
        ok_ = gzip_->write(text.data(), text.size());
    } else if (file_) {
        ok_ = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    }
    return ok_;
}

bool TextOutput::flush() {
    if (target_) return true;
    writeBuffer();
    if (!ok_) return false;
    if (stream_) {
        stream_->flush();
        ok_ = stream_->good();
    } else if (file_) {
        // The gzip stream is ended first so that what it holds reaches the file before fflush; a
        // failed finish skips the fflush.
        if (gzip_) ok_ = gzip_->finish();
        ok_ = ok_ && std::fflush(file_) == 0 && !std::ferror(file_);
    }
    return ok_;
}

}  // namespace RdfCpp
