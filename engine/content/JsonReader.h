#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/JsonData.h"

namespace engine {

// The parser behind JsonDocument. It reads the text itself (rather than through a general JSON
// library) because the loaders need the exact start of every token and key, and a syntax error
// must point at the character that is wrong.
class JsonReader {
public:
    JsonReader(std::string_view text, JsonDocumentData& out);
    // Throws ContentError on the first fault.
    void Read();

    // Deeper nesting than this is refused rather than risking the stack on a hostile file.
    static constexpr int kMaxDepth = 200;

    // The line and column of the byte at `offset` (the end of the text past it), counted as the
    // reader counts them, for faults found by other readers of JSON text.
    static JsonPos PositionOf(std::string_view text, std::size_t offset);

private:
    bool AtEnd() const { return offset_ >= text_.size(); }
    unsigned char Peek() const { return AtEnd() ? 0 : static_cast<unsigned char>(text_[offset_]); }
    void Advance();
    void SkipWhitespace();
    JsonPos Here() const { return {line_, column_}; }
    [[noreturn]] void Fail(JsonPos pos, const std::string& message) const;
    [[noreturn]] void FailUnexpected(const std::string& expected) const;

    uint32_t ReadValue(int depth);
    void ReadObject(uint32_t index, int depth);
    void ReadArray(uint32_t index, int depth);
    std::string ReadString();
    void ReadNumber(JsonValueData& value);
    void ReadWord(JsonValueData& value);
    uint32_t ReadHex4(JsonPos escapePos);
    uint32_t NewValue(JsonKind kind);

    std::string_view text_;
    JsonDocumentData& out_;
    std::size_t offset_ = 0;
    int line_ = 1;
    int column_ = 1;
};

} // namespace engine
