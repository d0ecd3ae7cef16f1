#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Emotion.h"
#include "dialogue/DialogueLine.h"
#include "engine/math/Color.h"

// The inline code language of dialogue lines: codes are "[" up to the first "]" after it
// ("[w:0.5]", "[e:Sad]", "[t:15]"...); a "[" with no "]" after it is an ordinary character.
// All text is 16-bit units, and so are all indexes and lengths. Stateless.
class DialogueParser {
public:
    DialogueParser() = delete;

    // The code starting at currentIndex, or "" when none starts there (also for an index
    // outside the message).
    static std::u16string GetDialogueCode(std::u16string_view message, int32_t currentIndex);

    // A code's value: the text after its first ":" (all of it without a ":") once its brackets
    // are removed, provided it starts with the first character of codeId; else "" or 0.
    static std::u16string GetStringValue(std::u16string_view code, std::u16string_view codeId);
    // Optional blanks around, optional sign; 0 when unreadable or out of range.
    static int32_t GetIntValue(std::u16string_view code, std::u16string_view codeId);
    // Digits with at most one "." and nothing else, whatever the locale; 0 when unreadable.
    static float GetFloatValue(std::u16string_view code, std::u16string_view codeId);
    // A colour code's value written "#RRGGBB" or "#RRGGBBAA"; anything else gives defaultColor.
    static engine::Color GetColorFromCode(std::u16string_view code, engine::Color defaultColor);

    // The text with every delimited section removed; a section holding "-" leaves one "-".
    // A start delimiter pairs with the first end delimiter after it, so a stray end delimiter
    // before it, or a start delimiter never closed, stays as text.
    static std::u16string GetUnformattedMessage(std::u16string_view formattedMessage, std::u16string_view startDelimiter,
                                                std::u16string_view endDelimiter);

    // Colour, size and variable codes to rich-text tags ("<color=#RRGGBB>", "<size=N>"...),
    // every other code removed. A variable code "[v:N]" becomes variableStrings[N], N held to the
    // list; with no strings it is removed.
    static std::u16string ParseDialogueCodes(std::u16string_view message,
                                             std::span<const std::u16string> variableStrings = {});

    // Without blanks, line feeds and codes at both ends; blanks uncovered by removing codes stay.
    static std::u16string RemoveLeadingAndTrailingDialogueCodes(std::u16string_view formattedMessage);

    // A shown emotion by exact name ("Neutral" ... "Angry") or number (1-5); nothing otherwise.
    static std::optional<Emotion> ParseEmotion(std::u16string_view value);

    // Replaces every "#NAME#" with the buddy's name, then every "#LEVEL#" with the level.
    static std::u16string ReplaceTokens(std::u16string_view message, std::u16string_view name, int32_t level);

    // Whether a code (brackets included) is one the typewriter or the rich-text conversion acts
    // on; any other is dropped without effect, so in content it is a mistake.
    static bool IsKnownCode(std::u16string_view code);

    // Takes a line apart the way the typewriter walks it (see DialogueLine). Its visible text is
    // what that walk types, so every letter laid out is revealed by it, also on malformed lines.
    // An emotion code naming no emotion is reported to the log here.
    static DialogueLine Parse(std::u16string_view message);
};
