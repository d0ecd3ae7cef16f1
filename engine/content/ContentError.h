#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Bad content: names the file and, when known, the line and column (1-based) where the problem
// is. what() reads "FILE:LINE:COL: message" like a compiler's diagnostic, so editors can jump to it.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, int line, int column, std::string message)
        : std::runtime_error(Format(file, line, column, message)),
          file_(std::move(file)), line_(line), column_(column), message_(std::move(message)) {}

    // An error about a whole file (missing, unreadable, refused path).
    ContentError(std::string file, std::string message) : ContentError(std::move(file), 0, 0, std::move(message)) {}

    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    int Column() const { return column_; }
    const std::string& Message() const { return message_; }
    bool HasPosition() const { return line_ > 0; }

    // "FILE:LINE:COL: message", the way every fault in a file is written.
    static std::string Format(const std::string& file, int line, int column, const std::string& message) {
        std::string out = file;
        if (line > 0) out += (out.empty() ? "" : ":") + std::to_string(line) + ":" + std::to_string(column);
        if (!out.empty()) out += ": ";
        return out + message;
    }

private:
    std::string file_;
    int line_;
    int column_;
    std::string message_;
};

} // namespace engine
