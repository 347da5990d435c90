/*
 * Draws a progress line that is rewritten in place with a carriage return, from callbacks that
 * count bytes across both passes. While the instance count stays 0, it shows only the percentage.
 * The first nonzero count marks the start of the writing pass; from then on it estimates the rate
 * and the time left from that pass alone. On completion it prints a summary line ending in a
 * newline and ignores any later calls.
 */
#include "cli/progress_line.h"

#include <cstdio>
#include <string>

void ProgressLine::operator()(std::uint64_t done, std::uint64_t total, std::uint64_t instances) {
    using Clock = std::chrono::steady_clock;
    // A zero total would divide by zero below; once the summary line is out, nothing more is
    // drawn.
    if (total == 0 || finished_) return;
    const Clock::time_point now = Clock::now();
    const bool last = done >= total;
    if (instances == 0) {
        lastReading_ = now;
    } else if (!writing_) {
        // The second pass began about when the first reported last, at half of the bytes of both passes.
        writing_ = true;
        writingStart_ = lastReading_;
        writingFrom_ = total / 2;
    }
    // A terminal redrawn thousands of times a second would cost more than the conversion.
    if (!last && now - shown_ < std::chrono::milliseconds(200)) return;
    shown_ = now;
    const int percent = static_cast<int>(done * 100 / total);
    char text[160];
    if (!writing_) {
        std::snprintf(text, sizeof text, "\r%3d%%  reading the model", percent);
    } else {
        const double seconds = std::chrono::duration<double>(now - writingStart_).count();
        const double rate = seconds > 0 ? instances / seconds : 0;
        const double written = static_cast<double>(done - writingFrom_);
        // Time left scales the time spent by the bytes still to go over the bytes written in this
        // pass: 10 s for 1000 bytes with 3000 left gives 30 s.
        const double left = written > 0 ? seconds * static_cast<double>(total - done) / written : 0;
        std::snprintf(text, sizeof text, "\r%3d%%  %llu %s  %.0f %s/s  %.0f s left   ", percent,
                      static_cast<unsigned long long>(instances), things_, rate, things_, left);
    }
    out_ << text;
    // The summary's rate covers the whole run since construction, not only the writing pass.
    if (last) {
        const double seconds = std::chrono::duration<double>(now - start_).count();
        std::snprintf(text, sizeof text, "\r100%%  %llu %s in %.1f s (%.0f %s/s)           \n",
                      static_cast<unsigned long long>(instances), things_, seconds,
                      seconds > 0 ? instances / seconds : 0.0, things_);
        out_ << text;
        finished_ = true;
    }
    out_.flush();
}
