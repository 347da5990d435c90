/*
 * Prints each message as path, line and column, then the text, leaving out the place when line is
 * 0. After shownMessages it stops printing unless all is set, but still counts, and finish prints
 * the total.
 */
#include "instances/message_log.h"

namespace Instances {

void MessageLog::report(std::uint64_t line, std::uint32_t column, const std::string& message) {
    // The count goes up even for hidden messages: with 25 messages, 20 are printed and finish
    // reports 5 not shown.
    if (++count_ > shownMessages && !all_) return;
    out_ << path_;
    if (line > 0) out_ << ":" << line << ":" << column;
    out_ << ": " << message << std::endl;
}

void MessageLog::finish() {
    if (count_ <= shownMessages || all_) return;
    out_ << path_ << ": " << count_ << " messages in all, " << (count_ - shownMessages) << " not shown" << std::endl;
}

}  // namespace Instances
