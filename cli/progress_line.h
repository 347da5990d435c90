#pragma once
// The --progress line of a conversion on standard error: how far, how fast, how long still.
#include <chrono>
#include <cstdint>
#include <ostream>

class ProgressLine {
public:
    // things: what the count names, "instances" or "objects".
    explicit ProgressLine(std::ostream& out, const char* things = "instances")
        : out_(out), things_(things), start_(std::chrono::steady_clock::now()), lastReading_(start_) {}
    // done and total count bytes of both passes; instances, those written so far (0 while indexing).
    void operator()(std::uint64_t done, std::uint64_t total, std::uint64_t instances);

private:
    std::ostream& out_;
    const char* things_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastReading_;
    std::chrono::steady_clock::time_point writingStart_;
    std::chrono::steady_clock::time_point shown_;
    std::uint64_t writingFrom_ = 0;
    bool writing_ = false;
    bool finished_ = false;
};
