#pragma once
// Where the reader reports what it cannot read; the caller decides how many lines reach the user.
#include <cstdint>
#include <string>
#include <string_view>

namespace Step {

class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    // line 0: the message concerns the whole file.
    virtual void report(std::uint64_t line, std::uint32_t column, const std::string& message) = 0;
};

// A name from the file as a message quotes it: a hand-made file may hold one of megabytes.
inline std::string shortened(std::string_view name) {
    constexpr std::size_t shown = 80;
    if (name.size() <= shown) return std::string(name);
    std::size_t cut = shown;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return std::string(name.substr(0, cut)) + "\xE2\x80\xA6";
}

}  // namespace Step
