#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace app {

// The history panel's lines broken to the panel's width, each line broken once: kept for the
// width, and for each line's text (a line shown in another language is another text), so
// opening the panel, scrolling and every frame in between only look them up. A line breaks
// after its last blank that fits, or, with none, before the first character that does not.
class HistoryWrap {
public:
    // The advance of one code point, in the units of the width.
    using Advance = std::function<int(char32_t)>;

    explicit HistoryWrap(Advance advance) : advance_(std::move(advance)) {}

    // `lines` broken to `width`, oldest first, as one list of shown rows.
    const std::vector<std::string>& Rows(const std::vector<std::string>& lines, int width);

    // One line broken to `width`, measured as the sum of its characters' advances.
    static std::vector<std::string> Break(const std::string& line, int width, const Advance& advance);

private:
    Advance advance_;
    int width_ = -1;
    std::vector<std::string> lines_; // the lines `rows_` was made of
    std::vector<std::string> rows_;
    std::unordered_map<std::string, std::vector<std::string>> broken_; // by line, at `width_`
};

} // namespace app
