#pragma once
#include <stdexcept>
#include <string>

namespace app {

// A script that cannot be read or parsed, or a command that cannot be carried out.
// what() reads "FILE:LINE: problem" (just "FILE: problem" when no line is concerned).
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& problem)
        : std::runtime_error(Format(file, line, problem)), file_(file), line_(line), problem_(problem) {}

    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    const std::string& Problem() const { return problem_; }

    static std::string Format(const std::string& file, int line, const std::string& problem) {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + problem : file + ": " + problem;
    }

private:
    std::string file_;
    int line_;
    std::string problem_;
};

} // namespace app
