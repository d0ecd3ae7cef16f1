#include "shell/HistoryWrap.h"

namespace app {
namespace {

// The code point starting at `i` (a stray continuation byte counts as itself) and its length.
char32_t CodePoint(const std::string& text, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    length = 1;
    while (i + length < text.size() && (byte(i + length) & 0xC0) == 0x80) ++length;
    if (lead < 0x80 || length == 1) return lead;
    char32_t c = lead & (lead >= 0xF0 ? 0x07 : lead >= 0xE0 ? 0x0F : 0x1F);
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    return c;
}

} // namespace

std::vector<std::string> HistoryWrap::Break(const std::string& line, int width, const Advance& advance) {
    std::vector<std::string> rows;
    std::string current;
    int currentWidth = 0;
    size_t lastBreak = std::string::npos; // byte offset in current just after a blank
    int widthAtBreak = 0;
    for (size_t i = 0; i < line.size();) {
        size_t n = 1;
        const char32_t c = CodePoint(line, i, n);
        const std::string_view ch(line.data() + i, n);
        i += n;
        const int w = advance(c);
        if (!current.empty() && currentWidth + w > width) {
            if (c != U' ' && lastBreak != std::string::npos) {
                rows.push_back(current.substr(0, lastBreak));
                current.erase(0, lastBreak);
                current += ch;
                currentWidth = currentWidth - widthAtBreak + w;
            } else {
                rows.push_back(std::move(current));
                current = c == U' ' ? std::string() : std::string(ch);
                currentWidth = c == U' ' ? 0 : w;
            }
            lastBreak = std::string::npos;
            continue;
        }
        current += ch;
        currentWidth += w;
        if (c == U' ') {
            lastBreak = current.size();
            widthAtBreak = currentWidth;
        }
    }
    rows.push_back(std::move(current));
    return rows;
}

const std::vector<std::string>& HistoryWrap::Rows(const std::vector<std::string>& lines, int width) {
    if (width == width_ && lines == lines_) return rows_;
    if (width != width_) broken_.clear();
    width_ = width;
    // Lines already broken are looked up; the others broken now. Lines gone from the history are
    // forgotten, so the cache holds what the panel shows and no more.
    std::unordered_map<std::string, std::vector<std::string>> kept;
    rows_.clear();
    for (const std::string& line : lines) {
        auto at = kept.find(line);
        if (at == kept.end()) {
            auto old = broken_.find(line);
            at = kept.emplace(line, old != broken_.end() ? std::move(old->second) : Break(line, width, advance_)).first;
        }
        rows_.insert(rows_.end(), at->second.begin(), at->second.end());
    }
    broken_ = std::move(kept);
    lines_ = lines;
    return rows_;
}

} // namespace app
