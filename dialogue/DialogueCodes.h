#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialogue/DialogueLine.h"

// Every inline code a dialogue line may hold, in the order a code is matched against them (the
// first prefix it begins with decides: "[end" before "[e"). The typewriter's walk
// (DialogueParser::Parse), the rich-text conversion (ParseDialogueCodes), the content check of
// dialogue files and the list of codes in content/dialogue/README.md all go by this one table.
struct DialogueCode {
    enum class Value {
        None,    // nothing is read
        Emotion, // a shown emotion's name or number
        Decimal, // digits with at most one "."
        Colour,  // "#RRGGBB" or "#RRGGBBAA", or nothing (closes)
        Name,    // any text but none
        Integer, // a whole number, read leniently (rich text only)
    };
    enum class RichText { None, Colour, Variable, Size };

    std::u16string_view prefix;
    // What the typewriter records for it; Other: the typewriter passes over it.
    DialogueLine::CodeKind kind;
    RichText richText;
    // The value's id (its first character is what the value reading compares) and what it holds.
    std::u16string_view valueId;
    Value value;
    // For the content check's message: what the value must be ("a number of seconds").
    std::string_view needs;
    // As the list of codes writes it, and what it does.
    std::string_view example;
    std::string_view does;

    // What is wrong with a code this entry matches, in words; nothing when it is well formed.
    std::optional<std::string> Mistake(std::u16string_view code) const;
};

std::span<const DialogueCode> DialogueCodes();
// The entry a code (brackets included) matches; nullptr for a code no entry knows.
const DialogueCode* FindDialogueCode(std::u16string_view code);
