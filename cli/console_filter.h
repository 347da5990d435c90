#pragma once
// The conversion layers print their progress on std::cout. The named command keeps standard output for its
// result: while a ConsoleFilter lives, std::cout goes to standard error, every line of it or only the lines
// that report a problem; problem lines are given the command's own message style.
#include <ostream>
#include <streambuf>
#include <string>

// Whether a printed line reports a problem (error, exception, warning) rather than progress.
bool isProblemLine(const std::string& line);

// A problem line as the named command says it: "sartell COMMAND: message", without the "ERROR:" tag or the
// library's operation name; "warning: " kept for warnings. Other lines are returned unchanged.
std::string restyledLine(const std::string& line, const std::string& command);

class ConsoleFilter : private std::streambuf {
public:
    ConsoleFilter(std::ostream& source, std::ostream& target, bool everything, std::string command = "ontology");
    ~ConsoleFilter() override;
    ConsoleFilter(const ConsoleFilter&) = delete;
    ConsoleFilter& operator=(const ConsoleFilter&) = delete;

private:
    int overflow(int c) override;
    int sync() override;
    void emitLine();

    std::ostream& source_;
    std::streambuf* target_;
    std::streambuf* saved_;
    bool everything_;
    std::string command_;
    std::string line_;
};
