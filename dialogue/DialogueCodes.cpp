/*
 * Holds the fixed table of inline dialogue codes and judges single codes against it. A caller
 * first passes a code, brackets included, to FindDialogueCode and then hands the same code to
 * Mistake on the entry it got back. Mistake reads the value through DialogueParser and words a
 * message by the entry's value kind. Nothing here changes at run time.
 */
#include "dialogue/DialogueCodes.h"

#include <array>

#include "core/Emotion.h"
#include "core/Utf16.h"
#include "dialogue/DialogueParser.h"
#include "engine/diag/Quote.h"

namespace {

using Kind = DialogueLine::CodeKind;
using Value = DialogueCode::Value;
using Rich = DialogueCode::RichText;

// The array size must equal the number of rows: a spare row would have an empty prefix, and every
// code begins with that. Prefixes without a colon match loosely, so "[exit]" counts as an emotion
// code, while "[shake]" without its colon matches no row.
const std::array<DialogueCode, 10> kCodes{{
    {u"[end", Kind::End, Rich::None, u"end", Value::None, "", "[end]", "raises the force-end event, which nothing listens to: no effect"},
    {u"[e", Kind::Emotion, Rich::None, u"e", Value::Emotion, "", "[e:Sad]",
     "shows an emotion on the buddy's face until the next line"},
    {u"[w", Kind::Wait, Rich::None, u"w", Value::Decimal, "a number of seconds", "[w:0.5]",
     "pauses the typing for that many seconds"},
    {u"[t", Kind::TypingDelay, Rich::None, u"t", Value::Decimal, "hundredths of a second per character", "[t:15]",
     "types a letter every that many hundredths of a second (`[t:0]` back to 7.5)"},
    {u"[c", Kind::Color, Rich::Colour, u"c", Value::Colour, "", "[c:#FF8800]",
     "colours the letters after it (`#RRGGBB` or `#RRGGBBAA`); `[c:]` goes back to the box's colour"},
    {u"[shake:", Kind::Shake, Rich::None, u"shake", Value::Decimal, "an amount", "[shake:1]", "raises a shake event, which nothing listens to: no effect"},
    {u"[anim:", Kind::Animation, Rich::None, u"anim", Value::Name, "", "[anim:NAME]", "raises an animation event, which nothing listens to: no effect"},
    {u"[p", Kind::Pitch, Rich::None, u"p", Value::Decimal, "a pitch adjustment", "[p:0.2]",
     "raises or lowers the voice's pitch"},
    {u"[v", Kind::Other, Rich::Variable, u"v", Value::Integer, "", "[v:N]",
     "rich text only: the caller's N-th string"},
    {u"[size", Kind::Other, Rich::Size, u"size", Value::Integer, "", "[size:N]",
     "rich text only: text of size N, `[size:0]` closes"},
}};

std::string Quote(std::u16string_view text) { return engine::Quote(Utf16::ToUtf8(text)); }

// Digits with at most one ".", at least one digit: what the display can read.
bool IsDecimal(std::u16string_view value) {
    // "5." and ".5" pass, a lone "." fails for want of a digit, "1.2.3" fails at its second point,
    // and a sign or an empty value fails too.
    bool digit = false, point = false;
    for (char16_t c : value) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

} // namespace

// Expects a code that this entry's prefix matches. The message carries no position, because only
// the caller knows where in the line the code stands.
std::optional<std::string> DialogueCode::Mistake(std::u16string_view code) const {
    const std::u16string text = DialogueParser::GetStringValue(code, valueId);
    switch (value) {
    case Value::None:
    case Value::Integer: return std::nullopt;
    case Value::Emotion:
        if (DialogueParser::ParseEmotion(text)) return std::nullopt;
        return "the code " + Quote(code) + " names no emotion (" + ShownEmotionList() + ")";
    case Value::Decimal:
        if (IsDecimal(text)) return std::nullopt;
        return "the code " + Quote(code) + " needs " + std::string(needs) + " (digits and at most one \".\")";
    case Value::Colour: {
        // An empty value is the closing form, so it is accepted before the colour test below.
        if (text.empty()) return std::nullopt;
        // A colour that cannot be read gives back whichever default it is handed.
        const engine::Color a = DialogueParser::GetColorFromCode(code, engine::Color(0, 0, 0, 0));
        const engine::Color b = DialogueParser::GetColorFromCode(code, engine::Color(1, 1, 1, 1));
        // Two different defaults are needed: with white alone, a valid "#FFFFFFFF" would look the
        // same as an unreadable colour.
        if (a == b) return std::nullopt;
        return "the code " + Quote(code) + " needs a colour \"#RRGGBB\" or \"#RRGGBBAA\" (or nothing, to close)";
    }
    case Value::Name:
        if (!text.empty()) return std::nullopt;
        return "the code " + Quote(code) + " needs an animation name";
    }
    return std::nullopt;
}

std::span<const DialogueCode> DialogueCodes() { return kCodes; }

// The result points into the static table, so it stays valid and must not be freed. Matching is
// case-sensitive: "[E:Sad]" finds nothing.
const DialogueCode* FindDialogueCode(std::u16string_view code) {
    for (const DialogueCode& entry : kCodes)
        if (code.starts_with(entry.prefix)) return &entry;
    return nullptr;
}
