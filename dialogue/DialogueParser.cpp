/*
 * Reads the bracketed codes in dialogue lines, such as "[w:0.5]", and either splits a line into
 * typed text and codes for the typewriter (Parse), turns the codes into rich-text tags
 * (ParseDialogueCodes) or strips them. Both of the first two look a code up with FindDialogueCode
 * and take its value through ValueView, so they agree on what a code means. No state is kept
 * between calls. Malformed values become zero, empty or a default instead of stopping the line.
 */
#include "dialogue/DialogueParser.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/ColorUtils.h"
#include "core/Utf16.h"
#include "dialogue/DialogueCodes.h"
#include "engine/diag/Log.h"
#include "engine/diag/Quote.h"

using namespace std::string_view_literals;

namespace {

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// The value of a code as a view into `code` or, when brackets stand inside it, into `scratch`.
std::optional<std::u16string_view> ValueView(std::u16string_view code, std::u16string_view codeId,
                                             std::u16string& scratch) {
    // Plain means one outer pair of brackets and none inside, the usual case, which needs no copy.
    // For "[]" the loop below does not run and the value ends up empty.
    bool plain = code.size() >= 2 && code.front() == u'[' && code.back() == u']';
    for (size_t k = 1; plain && k + 1 < code.size(); ++k) plain = code[k] != u'[' && code[k] != u']';
    std::u16string_view bare;
    if (plain) {
        bare = code.substr(1, code.size() - 2);
    } else {
        // The returned view may point into scratch, so it holds only until the caller reuses or
        // drops that string.
        scratch.clear();
        for (char16_t c : code)
            if (c != u'[' && c != u']') scratch += c;
        bare = scratch;
    }
    // Only the first unit of the id is compared: "[end]" read with the id "e" passes, while a code
    // starting with another letter gives nothing.
    if (bare.empty() || codeId.empty() || bare.front() != codeId.front()) return std::nullopt;
    size_t colon = bare.find(u':');
    // The value is what follows the first colon, so "[w:0.5]" gives "0.5". Without a colon the
    // whole inner text is the value, id included: "[c]" gives "c".
    return colon == std::u16string_view::npos ? bare : bare.substr(colon + 1);
}

bool IsIntegerBlank(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }

// Accepts one optional sign and surrounding blanks. Blanks alone, a lone sign or any other
// character give nothing, which callers can tell from a written 0.
std::optional<int32_t> ParseInt(std::u16string_view value) {
    size_t b = 0, e = value.size();
    while (b < e && IsIntegerBlank(value[b])) ++b;
    while (e > b && IsIntegerBlank(value[e - 1])) --e;
    bool negative = false;
    if (b < e && (value[b] == u'+' || value[b] == u'-')) negative = value[b++] == u'-';
    if (b == e) return std::nullopt;
    int64_t n = 0;
    for (size_t i = b; i < e; ++i) {
        if (value[i] < u'0' || value[i] > u'9') return std::nullopt;
        n = n * 10 + (value[i] - u'0');
        // Stopping at 2147483648 keeps long digit strings from overflowing n, yet lets that
        // magnitude through so that "-2147483648" can be read. Without the minus sign it is
        // refused below.
        if (n > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) n = -n;
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(n);
}

// Reads digits with at most one dot. A sign, a blank, an exponent or 64 and more units give 0, the
// same as a written zero.
float ParseFloat(std::u16string_view value) {
    char buf[64];
    if (value.empty() || value.size() >= sizeof buf) return 0;
    bool dot = false, digit = false;
    uint32_t mantissa = 0;
    int digits = 0, fraction = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        char16_t c = value[i];
        if (c == u'.') {
            if (dot) return 0;
            dot = true;
        } else if (c >= u'0' && c <= u'9') {
            digit = true;
            // Leading zeros do not count as digits, so "0.05" has one digit, mantissa 5 and
            // fraction 2. The mantissa stops growing after nine digits, which keeps it within 32
            // bits.
            if (mantissa != 0 || c != u'0') ++digits;
            if (digits <= 9) mantissa = mantissa * 10 + (c - u'0');
            if (dot) ++fraction;
        } else {
            return 0;
        }
        buf[i] = static_cast<char>(c);
    }
    if (!digit) return 0;
    // Short values (all that content writes) are exact as floats, and so is one float division
    // of them: correctly rounded without the general conversion.
    static constexpr float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    // "0.5" becomes 5 / 10 here. The limit on fraction also keeps the index inside the table; a
    // mantissa such as 16777217, which a float cannot hold exactly, takes the general route.
    if (digits <= 9 && mantissa < (1u << 24) && fraction <= 10) return static_cast<float>(mantissa) / kPow10[fraction];
    float result = 0;
    auto [end, ec] = std::from_chars(buf, buf + value.size(), result, std::chars_format::fixed);
    if (ec != std::errc() || end != buf + value.size()) return 0;
    return result;
}

std::optional<engine::Color> ColorFromValue(std::u16string_view value) {
    // Nine units is the length of "#RRGGBBAA", the longest form.
    if (value.empty() || value.size() > 9) return std::nullopt;
    std::string ascii;
    for (char16_t c : value) {
        // Narrowing would turn U+0141 into "A" and let it pass as a hex digit, so units outside
        // ASCII are refused first.
        if (c > 0x7F) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    return engine::Color::FromHex(ascii);
}

// The search goes on after the inserted text, so a replacement that contains the searched text
// cannot loop for ever. An empty search text would match at each position and is ignored.
void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The four-iterator form of equal also compares lengths, so a mere prefix does not match. Case
// counts.
bool SameAscii(std::u16string_view value, std::string_view ascii) {
    return std::equal(value.begin(), value.end(), ascii.begin(), ascii.end(),
                      [](char16_t a, char b) { return a == char16_t(static_cast<unsigned char>(b)); });
}

} // namespace

bool DialogueParser::IsKnownCode(std::u16string_view code) { return FindDialogueCode(code) != nullptr; }

// Returns the code with both brackets, ended by the first "]" after the index. A found code has at
// least two units, so an empty result can only mean that no code starts here.
std::u16string DialogueParser::GetDialogueCode(std::u16string_view message, int32_t currentIndex) {
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= message.size()) return {};
    std::u16string_view rest = message.substr(static_cast<size_t>(currentIndex));
    if (rest.front() != u'[') return {};
    size_t close = rest.find(u']');
    if (close == std::u16string_view::npos) return {};
    return std::u16string(rest.substr(0, close + 1));
}

// A code with another id and one with an empty value both give an empty string.
std::u16string DialogueParser::GetStringValue(std::u16string_view code, std::u16string_view codeId) {
    std::u16string scratch;
    auto value = ValueView(code, codeId, scratch);
    return value ? std::u16string(*value) : std::u16string();
}

int32_t DialogueParser::GetIntValue(std::u16string_view code, std::u16string_view codeId) {
    std::u16string scratch;
    auto value = ValueView(code, codeId, scratch);
    if (!value) return 0;
    return ParseInt(*value).value_or(0);
}

float DialogueParser::GetFloatValue(std::u16string_view code, std::u16string_view codeId) {
    std::u16string scratch;
    auto value = ValueView(code, codeId, scratch);
    return value ? ParseFloat(*value) : 0.0f;
}

engine::Color DialogueParser::GetColorFromCode(std::u16string_view code, engine::Color defaultColor) {
    std::u16string scratch;
    auto value = ValueView(code, u"c", scratch);
    if (!value) return defaultColor;
    return ColorFromValue(*value).value_or(defaultColor);
}

// Drops the delimited sections, but one that contains a "-" leaves a single "-" in its place: with
// square brackets, "a[x-y]b" becomes "a-b" and "a[xy]b" becomes "ab".
std::u16string DialogueParser::GetUnformattedMessage(std::u16string_view formattedMessage,
                                                     std::u16string_view startDelimiter,
                                                     std::u16string_view endDelimiter) {
    if (startDelimiter.empty() || endDelimiter.empty()) return std::u16string(formattedMessage);
    std::u16string out;
    out.reserve(formattedMessage.size());
    if (startDelimiter.size() == 1 && endDelimiter.size() == 1) {
        // The common case, in one pass without substring searches.
        const char16_t open = startDelimiter[0], close = endDelimiter[0];
        const size_t n = formattedMessage.size();
        // Start of the plain text not copied yet. An unclosed section leaves it where it is, so
        // the rest of the message, opening delimiter included, is copied as written.
        size_t run = 0;
        for (size_t s = 0; s < n; ++s) {
            if (formattedMessage[s] != open) continue;
            size_t e = s + 1;
            bool dash = false;
            while (e < n && formattedMessage[e] != close) dash |= formattedMessage[e++] == u'-';
            if (e == n) break;
            out.append(formattedMessage.substr(run, s - run));
            if (dash) out += u'-';
            run = e + 1;
            s = e;
        }
        out.append(formattedMessage.substr(run));
        return out;
    }
    size_t at = 0;
    while (at < formattedMessage.size()) {
        size_t s = formattedMessage.find(startDelimiter, at);
        size_t e = s == std::u16string_view::npos ? s : formattedMessage.find(endDelimiter, s + 1);
        if (e == std::u16string_view::npos) break;
        out.append(formattedMessage.substr(at, s - at));
        // The section runs from the start delimiter up to (not into) the end delimiter.
        if (formattedMessage.substr(s, e - s).find(u'-') != std::u16string_view::npos) out += u'-';
        at = e + 1;
    }
    if (at < formattedMessage.size()) out.append(formattedMessage.substr(at));
    return out;
}

std::u16string DialogueParser::ParseDialogueCodes(std::u16string_view message,
                                                  std::span<const std::u16string> variableStrings) {
    // The scan walks the unchanged message while edits go into result, so i stays valid whatever
    // the length of the replacements.
    std::u16string result(message);
    bool openColor = false;
    size_t i = 0;
    while (i < message.size()) {
        std::u16string code = GetDialogueCode(message, static_cast<int32_t>(i));
        if (code.empty()) {
            ++i;
            continue;
        }
        std::u16string replacement;
        const DialogueCode* known = FindDialogueCode(code);
        const DialogueCode::RichText rich = known ? known->richText : DialogueCode::RichText::None;
        if (rich == DialogueCode::RichText::Colour) {
            // An empty value closes the colour tag. A value that is there but cannot be read as a
            // colour opens a black one.
            if (GetStringValue(code, known->valueId).empty()) {
                replacement = u"</color>";
                openColor = false;
            } else {
                replacement = u"<color=#" + Ascii(ColorUtils::HexRGB(GetColorFromCode(code, engine::Color::Black()))) + u">";
                openColor = true;
            }
        }
        if (rich == DialogueCode::RichText::Variable && !variableStrings.empty()) {
            auto last = static_cast<int64_t>(variableStrings.size()) - 1;
            // Out-of-range numbers go to the nearest string: with two strings, 5 picks the second
            // and -1 the first. An unreadable number counts as 0.
            replacement = variableStrings[static_cast<size_t>(std::clamp<int64_t>(GetIntValue(code, known->valueId), 0, last))];
        }
        if (rich == DialogueCode::RichText::Size) {
            int32_t n = GetIntValue(code, known->valueId);
            // Zero stands for a missing, unreadable or written 0 and closes the size tag; 20 gives
            // "<size=20>".
            replacement = n != 0 ? u"<size=" + Ascii(std::to_string(n)) + u">" : u"</size>";
        }
        // Replaces all copies of this code at once, which works because the replacement depends
        // only on the code's text and the variable strings. Codes without rich text have an empty
        // replacement and vanish.
        ReplaceAll(result, code, replacement);
        i += code.size();
    }
    if (openColor) result += u"</color>";
    return result;
}

// Trims spaces and newlines first, then codes at both ends, so " [e:Shocked]Oh![w:0.5]" becomes
// "Oh!". Blanks that come to light once a code is gone stay, and codes in the middle are
// untouched.
std::u16string DialogueParser::RemoveLeadingAndTrailingDialogueCodes(std::u16string_view formattedMessage) {
    std::u16string_view text = formattedMessage;
    auto trimmable = [](char16_t c) { return c == u' ' || c == u'\n'; };
    while (!text.empty() && trimmable(text.front())) text.remove_prefix(1);
    while (!text.empty() && trimmable(text.back())) text.remove_suffix(1);
    while (!text.empty() && text.front() == u'[') {
        size_t close = text.find(u']');
        if (close == std::u16string_view::npos) break;
        text.remove_prefix(close + 1);
    }
    while (!text.empty() && text.back() == u']') {
        size_t open = text.rfind(u'[');
        if (open == std::u16string_view::npos) break;
        text = text.substr(0, open);
    }
    return std::u16string(text);
}

std::optional<Emotion> DialogueParser::ParseEmotion(std::u16string_view value) {
    // Name k stands for the enum value k + 1, so kShownEmotionNames must keep the order of
    // Emotion, starting at 1.
    for (size_t k = 0; k < kShownEmotionNames.size(); ++k)
        if (SameAscii(value, kShownEmotionNames[k])) return static_cast<Emotion>(k + 1);
    auto n = ParseInt(value);
    // A number works in place of a name, counted from 1; 0 and numbers past the last name are
    // refused.
    if (n && *n >= 1 && *n <= static_cast<int32_t>(kShownEmotionNames.size()))
        return static_cast<Emotion>(*n);
    return std::nullopt;
}

// The name goes in first, so the level pass runs over its text as well.
std::u16string DialogueParser::ReplaceTokens(std::u16string_view message, std::u16string_view name, int32_t level) {
    std::u16string out(message);
    ReplaceAll(out, u"#NAME#", name);
    ReplaceAll(out, u"#LEVEL#", Ascii(std::to_string(level)));
    return out;
}

// Splits the line in one pass. "[e:Shocked]Oh![w:0.5] Hello" gives the visible text "Oh! Hello",
// an emotion code at message index 0 with length 11 before character 0, and a wait at index 14
// with length 7 before character 3. letterCount is 8, as the blank is not a letter.
DialogueLine DialogueParser::Parse(std::u16string_view message) {
    using Kind = DialogueLine::CodeKind;
    DialogueLine line;
    line.message = message;
    line.visibleText.reserve(message.size());
    line.codes.reserve(16);
    size_t blanks = 0;
    std::u16string scratch;
    // Once a "[" finds no "]" after it, no later "[" will: the rest of the line is plain text.
    bool closingAhead = true;
    size_t i = 0;
    while (i < message.size()) {
        size_t close = std::u16string_view::npos;
        if (message[i] == u'[' && closingAhead) {
            close = message.find(u']', i + 1);
            closingAhead = close != std::u16string_view::npos;
        }
        if (close == std::u16string_view::npos) {
            // A run of typed units, up to the next "[" that may open a code.
            size_t k = i;
            // Takes the first unit without testing it, so a "[" that nothing closes is typed as
            // text and the outer loop still moves on.
            do {
                blanks += message[k] == u' ';
                ++k;
            } while (k < message.size() && (message[k] != u'[' || !closingAhead));
            line.visibleText.append(message.substr(i, k - i));
            i = k;
            continue;
        }
        std::u16string_view text = message.substr(i, close - i + 1);
        DialogueLine::Code& code = line.codes.emplace_back();
        code.messageIndex = static_cast<int32_t>(i);
        code.length = static_cast<int32_t>(text.size());
        code.beforeCharacter = static_cast<int32_t>(line.visibleText.size());
        auto value = [&](std::u16string_view id) { return ValueView(text, id, scratch); };
        // The first entry of the table whose prefix the code begins with decides ("[end" before "[e").
        const DialogueCode* known = FindDialogueCode(text);
        // An unknown code stays in the list as Other: it is not typed, but its length still counts
        // when message indexes are worked out.
        if (known) {
            code.kind = known->kind;
            std::optional<std::u16string_view> v = value(known->valueId);
            if (code.kind == Kind::Other) {
                // Rich text only: the typewriter passes over it.
            } else if (known->value == DialogueCode::Value::Emotion) {
                // A missing value is looked up as an empty name, so it is logged like a wrong one
                // and the emotion stays None.
                if (std::optional<Emotion> emotion = ParseEmotion(v ? *v : std::u16string_view())) {
                    code.emotion = *emotion;
                } else {
                    engine::Log::Error("Dialogue code " + engine::Quote(Utf16::ToUtf8(text)) + " names no emotion (" +
                                       ShownEmotionList() + ") in the line " + engine::Quote(Utf16::ToUtf8(message)));
                }
            } else if (known->value == DialogueCode::Value::Decimal) {
                code.number = v ? ParseFloat(*v) : 0.0f;
            } else if (known->value == DialogueCode::Value::Colour) {
                if (v) code.color = ColorFromValue(*v);
            } else if (known->value == DialogueCode::Value::Name) {
                // Copied into the code because the view may point into scratch, which a later code
                // can overwrite.
                if (v) code.text = *v;
            }
        }
        i = close + 1;
    }
    line.letterCount = static_cast<int32_t>(line.visibleText.size() - blanks);
    return line;
}
