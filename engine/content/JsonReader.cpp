/*
 * Parses strict JSON by recursive descent into one flat table of values, in which objects and
 * arrays hold their children's indexes. Read starts at the root; ReadValue picks a reader by the
 * first character, and ReadObject and ReadArray call it back for what they contain. They all move
 * one shared cursor of offset, line and column, kept in step so that values, keys and faults can
 * be given their place. The first fault throws a ContentError and leaves the table filled up to
 * that point.
 */
#include "engine/content/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "engine/content/ContentError.h"
#include "engine/diag/Quote.h"
#include "engine/math/Utf8.h"

namespace engine {

namespace {

// Wider than any valid number or word needs, so that a malformed token such as "1.2.3" or "12abc"
// is taken whole and quoted whole in the message.
bool IsWordChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '+' || c == '-';
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Length of the well-formed UTF-8 sequence at s (RFC 3629: no overlongs, no surrogates), or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
    // `s` must not be empty, as its first byte is read unchecked. Later bytes go through `cont`,
    // which tests the length first, so a sequence cut off by the end of the text gives 0.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        // The second byte's range is narrower after four lead bytes: E0 below A0 and F0 below 90
        // would be overlong, ED above 9F would be a surrogate, and F4 above 8F would pass
        // U+10FFFF.
        if (c == 0xE0 && b(1) < 0xA0) return 0;
        if (c == 0xED && b(1) > 0x9F) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;
        if (c == 0xF4 && b(1) > 0x8F) return 0;
        return 4;
    }
    return 0;
}

// Roughly log10 of a valid number token's magnitude; only its sign matters.
long DecimalExponent(std::string_view token) {
    // Expects a token that has passed ReadNumber's grammar check. "1e400" gives 400. "0.001e5"
    // gives 2: the exponent 5, less the two zeros after the point, less 1.
    std::size_t i = token[0] == '-' ? 1 : 0;
    long exponent = 0;
    const std::size_t e = token.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::size_t k = e + 1;
        bool negative = false;
        if (token[k] == '+' || token[k] == '-') negative = token[k++] == '-';
        // The cap keeps the sum from overflowing on an exponent with very many digits.
        for (; k < token.size(); ++k) exponent = std::min(exponent * 10 + (token[k] - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    const std::string_view mantissa = token.substr(i, e == std::string_view::npos ? token.size() - i : e - i);
    const std::size_t dot = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, dot);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) return exponent + static_cast<long>(whole.size() - firstNonZero) - 1;
    if (dot == std::string_view::npos) return -1;
    const std::string_view fraction = mantissa.substr(dot + 1);
    const std::size_t z = fraction.find_first_not_of('0');
    return exponent - static_cast<long>(z == std::string_view::npos ? fraction.size() : z) - 1;
}

std::string Describe(unsigned char c) {
    if (c >= 0x21 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    return "a non-printing character";
}

} // namespace

JsonReader::JsonReader(std::string_view text, JsonDocumentData& out) : text_(text), out_(out) {}

// Finds a position by counting from the start of the text, so each call costs time in proportion
// to the offset. An offset past the end is taken as the end.
JsonPos JsonReader::PositionOf(std::string_view text, std::size_t offset) {
    JsonPos pos{1, 1};
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++pos.column;
        }
    }
    // The continuation bytes of a UTF-8 sequence share its column.
    if (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) --pos.column;
    return pos;
}

void JsonReader::Advance() {
    if (AtEnd()) return;
    const unsigned char c = Peek();
    ++offset_;
    // The column moves when the next byte starts a new character, not when the current one does.
    // Over the bytes C3 A9 of "é" the first step leaves the column alone and the second adds one.
    if (c == '\n') {
        ++line_;
        column_ = 1;
    } else if ((Peek() & 0xC0) != 0x80 || AtEnd()) {
        // Columns count characters: the continuation bytes of a UTF-8 sequence share its column.
        ++column_;
    }
}

void JsonReader::SkipWhitespace() {
    while (!AtEnd()) {
        const unsigned char c = Peek();
        if (c == '\n') {
            Advance();
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // A run at once, counted as Advance would: indentation is much of a long file.
            const std::size_t start = offset_;
            while (++offset_ < text_.size() && (text_[offset_] == ' ' || text_[offset_] == '\t' || text_[offset_] == '\r')) {}
            column_ += static_cast<int>(offset_ - start);
            // The run was counted as if a new character followed it; before a stray continuation
            // byte Advance would not have counted the last step.
            if (!AtEnd() && (Peek() & 0xC0) == 0x80) --column_;
        } else {
            return;
        }
    }
}

void JsonReader::Fail(JsonPos pos, const std::string& message) const {
    throw ContentError(out_.fileName, pos.line, pos.column, message);
}

// Called with the cursor on the offending character. The end of the file is tested first, as there
// is no character to describe there; a slash gets its own message because it most likely starts a
// comment.
void JsonReader::FailUnexpected(const std::string& expected) const {
    if (AtEnd()) Fail(Here(), "unexpected end of file, expected " + expected);
    if (Peek() == '/') Fail(Here(), "comments are not allowed in JSON");
    Fail(Here(), "expected " + expected + ", found " + Describe(Peek()));
}

// Records the cursor as the value's position, so it must be called before any of the value's
// characters are consumed. It returns an index because a reference into the table would not
// survive the table's growth. A container is added before its children, so its index is lower than
// theirs.
uint32_t JsonReader::NewValue(JsonKind kind) {
    JsonValueData v;
    v.kind = kind;
    v.pos = Here();
    out_.values.push_back(std::move(v));
    return static_cast<uint32_t>(out_.values.size() - 1);
}

void JsonReader::Read() {
    out_.values.clear();
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") offset_ = 3;  // a byte-order mark some editors write
    SkipWhitespace();
    if (AtEnd()) Fail(Here(), "empty file, expected a JSON value");
    // The table has just been cleared, so the first value added becomes values[0], the root.
    ReadValue(0);
    SkipWhitespace();
    if (!AtEnd()) {
        if (Peek() == '/') Fail(Here(), "comments are not allowed in JSON");
        Fail(Here(), "unexpected " + Describe(Peek()) + " after the end of the document");
    }
}

uint32_t JsonReader::ReadValue(int depth) {
    // Each level of nesting is a level of recursion here, so the limit keeps a long run of opening
    // brackets from exhausting the stack.
    if (depth > kMaxDepth) Fail(Here(), "nested too deeply (more than " + std::to_string(kMaxDepth) + " levels)");
    SkipWhitespace();
    const unsigned char c = Peek();
    if (AtEnd()) FailUnexpected("a value");
    if (c == '{') {
        const uint32_t index = NewValue(JsonKind::Object);
        ReadObject(index, depth);
        return index;
    }
    if (c == '[') {
        const uint32_t index = NewValue(JsonKind::Array);
        ReadArray(index, depth);
        return index;
    }
    if (c == '"') {
        const uint32_t index = NewValue(JsonKind::String);
        std::string s = ReadString();
        out_.values[index].text = std::move(s);
        return index;
    }
    if (c == '-' || IsDigit(c)) {
        const uint32_t index = NewValue(JsonKind::Number);
        // A reference into the table is fine here and for ReadWord, as neither adds values while
        // holding it. ReadObject and ReadArray do add values, and so are given the index.
        ReadNumber(out_.values[index]);
        return index;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        // Null is a placeholder until ReadWord has seen the word. Any letter leads here, so "True"
        // or "NaN" is reported as an unknown word.
        const uint32_t index = NewValue(JsonKind::Null);
        ReadWord(out_.values[index]);
        return index;
    }
    FailUnexpected("a value");
}

void JsonReader::ReadObject(uint32_t index, int depth) {
    Advance();  // '{'
    SkipWhitespace();
    // The empty object is dealt with before the loop, so a '}' met where the loop wants a key can
    // only follow a comma.
    if (Peek() == '}') {
        Advance();
        return;
    }
    // Duplicate keys: a small object's keys are searched in place; a large one's are indexed, so
    // that a file with a great many keys still reads in linear time.
    constexpr std::size_t kSearchedInPlace = 16;
    std::unordered_map<std::string, JsonPos> seen;
    for (;;) {
        SkipWhitespace();
        if (Peek() != '"') {
            if (Peek() == '}') Fail(Here(), "trailing comma before '}'");
            FailUnexpected("a key in double quotes");
        }
        const JsonPos keyPos = Here();
        std::string key = ReadString();
        const std::vector<JsonMemberData>& members = out_.values[index].members;
        std::optional<JsonPos> first;
        if (members.size() < kSearchedInPlace) {
            for (const JsonMemberData& m : members)
                if (m.key == key) first = m.keyPos;
        } else {
            // Filled once, when the 17th key arrives and 16 members are already stored. From then
            // on the emplace below both looks up a key and records it.
            if (seen.empty())
                for (const JsonMemberData& m : members) seen.emplace(m.key, m.keyPos);
            if (auto [it, fresh] = seen.emplace(key, keyPos); !fresh) first = it->second;
        }
        if (first)
            Fail(keyPos, "duplicate key " + Quote(key) + " (first at " + std::to_string(first->line) + ":" +
                             std::to_string(first->column) + ")");
        SkipWhitespace();
        if (Peek() != ':') FailUnexpected("':' after the key");
        Advance();
        const uint32_t value = ReadValue(depth + 1);
        out_.values[index].members.push_back({std::move(key), keyPos, value});
        SkipWhitespace();
        if (Peek() == ',') {
            Advance();
            continue;
        }
        if (Peek() == '}') {
            Advance();
            return;
        }
        FailUnexpected("',' or '}'");
    }
}

void JsonReader::ReadArray(uint32_t index, int depth) {
    Advance();  // '['
    SkipWhitespace();
    if (Peek() == ']') {
        Advance();
        return;
    }
    for (;;) {
        SkipWhitespace();
        if (Peek() == ']') Fail(Here(), "trailing comma before ']'");
        // Read into a local first: the table may be reallocated meanwhile, so values[index] must
        // not be evaluated until the item is complete.
        const uint32_t item = ReadValue(depth + 1);
        out_.values[index].items.push_back(item);
        SkipWhitespace();
        if (Peek() == ',') {
            Advance();
            continue;
        }
        if (Peek() == ']') {
            Advance();
            return;
        }
        FailUnexpected("',' or ']'");
    }
}

// Reads four digits from the cursor, the highest first: "00E9" builds 0, 0, 14, then 14 * 16 + 9 =
// 233. Faults are reported at the backslash of the escape, which the caller passes in.
uint32_t JsonReader::ReadHex4(JsonPos escapePos) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = Peek();
        uint32_t d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else Fail(escapePos, "\\u must be followed by four hex digits");
        v = v * 16 + d;
        Advance();
    }
    return v;
}

std::string JsonReader::ReadString() {
    // An unterminated string is reported at its opening quote, since the place where the text ran
    // out says little about which quote was left open.
    const JsonPos start = Here();
    Advance();  // opening quote
    std::string out;
    for (;;) {
        if (AtEnd()) Fail(start, "unterminated string");
        const unsigned char c = Peek();
        if (c == '"') {
            Advance();
            return out;
        }
        if (c == '\n' || c == '\r') Fail(start, "unterminated string (line break inside the string)");
        if (c < 0x20) Fail(Here(), "control character in a string (write it as an escape)");
        if (c == '\\') {
            const JsonPos escapePos = Here();
            Advance();
            const unsigned char e = Peek();
            if (AtEnd()) Fail(start, "unterminated string");
            // Steps past the escape letter before the switch, so that ReadHex4 starts on the first
            // digit.
            Advance();
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp = ReadHex4(escapePos);
                // A low surrogate is valid only as the second half of a pair, and the branch below
                // consumes that half itself; one met here has no partner.
                if (cp >= 0xDC00 && cp <= 0xDFFF) Fail(escapePos, "unpaired surrogate in \\u escape");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (Peek() != '\\') Fail(escapePos, "unpaired surrogate in \\u escape");
                    Advance();
                    if (Peek() != 'u') Fail(escapePos, "unpaired surrogate in \\u escape");
                    Advance();
                    const uint32_t low = ReadHex4(escapePos);
                    if (low < 0xDC00 || low > 0xDFFF) Fail(escapePos, "unpaired surrogate in \\u escape");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, cp);
                break;
            }
            default: Fail(escapePos, "invalid escape '\\" + std::string(1, static_cast<char>(e)) + "'");
            }
            continue;
        }
        if (c < 0x80) {
            // A run of plain characters at once: none is a line break, each is one column.
            std::size_t end = offset_ + 1;
            while (end < text_.size()) {
                const unsigned char n = static_cast<unsigned char>(text_[end]);
                if (n == '"' || n == '\\' || n < 0x20 || n >= 0x80) break;
                ++end;
            }
            out.append(text_.substr(offset_, end - offset_));
            column_ += static_cast<int>(end - offset_);
            // As Advance counts: a stray continuation byte next shares the last character's column.
            if (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --column_;
            offset_ = end;
            continue;
        }
        const std::size_t n = Utf8SequenceLength(text_.substr(offset_));
        if (n == 0) Fail(Here(), "invalid UTF-8 in a string");
        out.append(text_.substr(offset_, n));
        // Goes through Advance byte by byte, so that a sequence of several bytes adds one column.
        for (std::size_t i = 0; i < n; ++i) Advance();
    }
}

void JsonReader::ReadNumber(JsonValueData& value) {
    const std::size_t begin = offset_;
    const JsonPos start = Here();
    std::size_t end = begin;
    while (end < text_.size() && IsWordChar(static_cast<unsigned char>(text_[end]))) ++end;
    const std::string_view token = text_.substr(begin, end - begin);
    const auto invalid = [&] { Fail(start, "invalid number " + Quote(token)); };

    // The JSON grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    std::size_t i = 0;
    // Gives 0 past the end, which matches no digit, sign or letter, so the grammar steps below
    // need no length checks.
    const auto at = [&](std::size_t k) -> unsigned char { return k < token.size() ? token[k] : 0; };
    if (at(i) == '-') ++i;
    if (at(i) == '0') {
        ++i;
    } else if (IsDigit(at(i))) {
        while (IsDigit(at(i))) ++i;
    } else {
        invalid();
    }
    bool integral = true;
    if (at(i) == '.') {
        integral = false;
        ++i;
        if (!IsDigit(at(i))) invalid();
        while (IsDigit(at(i))) ++i;
    }
    if (at(i) == 'e' || at(i) == 'E') {
        integral = false;
        ++i;
        if (at(i) == '+' || at(i) == '-') ++i;
        if (!IsDigit(at(i))) invalid();
        while (IsDigit(at(i))) ++i;
    }
    // Whatever the grammar did not consume makes the token invalid: in "01" the single 0 is the
    // whole integer part, and the 1 is left over.
    if (i != token.size()) invalid();

    value.text = std::string(token);
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (integral) {
        int64_t n = 0;
        // An integer outside int64_t's range fails here without an error and is read as a double
        // below: 9223372036854775808 keeps isInteger false, while its digits stay in text.
        auto [p, ec] = std::from_chars(first, last, n);
        if (ec == std::errc() && p == last) {
            value.isInteger = true;
            value.integer = n;
            value.number = static_cast<double>(n);
        }
    }
    if (!value.isInteger) {
        double d = 0;
        auto [p, ec] = std::from_chars(first, last, d);
        if (ec == std::errc::result_out_of_range) {
            // Too small rounds to zero, which is harmless; too large would be infinity.
            if (DecimalExponent(token) > 0) Fail(start, "number out of range " + Quote(token));
            d = 0;
        } else if (ec != std::errc() || p != last) {
            invalid();
        }
        value.number = d;
    }
    // The cursor has stayed at the token's start until now; Advance moves offset and column
    // together past it.
    for (std::size_t k = 0; k < token.size(); ++k) Advance();
}

void JsonReader::ReadWord(JsonValueData& value) {
    const std::size_t begin = offset_;
    const JsonPos start = Here();
    std::size_t end = begin;
    while (end < text_.size() && IsWordChar(static_cast<unsigned char>(text_[end]))) ++end;
    const std::string_view word = text_.substr(begin, end - begin);
    // The whole token must match, in lower case: "nullx" and "True" are both refused.
    if (word == "true" || word == "false") {
        value.kind = JsonKind::Bool;
        value.boolean = word == "true";
    } else if (word == "null") {
        value.kind = JsonKind::Null;
    } else {
        Fail(start, "unknown word " + Quote(word) + " (strings need double quotes)");
    }
    for (std::size_t k = 0; k < word.size(); ++k) Advance();
}

} // namespace engine
