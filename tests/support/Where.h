#pragma once
#include <string>
#include <string_view>

// "@" in a test's text marks where its error must point. Takes the mark out, before parsing,
// and gives the "file:line:column: " an error there begins with.
inline std::string Where(std::string& text, std::string_view file) {
    const size_t at = text.find('@');
    int line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    text.erase(at, 1);
    return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": ";
}
