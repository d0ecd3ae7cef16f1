#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "buddy/Emotion.h"
#include "engine/math/Color.h"

// One dialogue line taken apart for the typewriter: the characters it types in order and the
// codes it consumes between them. Indexes count 16-bit text units of `message`.
//
// The typewriter walks it as: for each character index k, first apply every code whose
// `beforeCharacter` is k, then type characters[k]; after the last character apply the codes whose
// `beforeCharacter` equals characters.size().
struct DialogueLine {
    // Codes the typewriter acts on; Other covers size, variable and unknown codes, consumed without effect.
    enum class CodeKind : int32_t { End, Emotion, Wait, TypingDelay, Color, Shake, Animation, Pitch, Other };

    struct Character {
        int32_t messageIndex = 0;
        char16_t unit = 0;
        // Position in the letter list this character reveals; -1 for a blank (U+0020), which
        // costs a delay but shows nothing.
        int32_t letterIndex = -1;
    };

    struct Code {
        CodeKind kind = CodeKind::Other;
        int32_t messageIndex = 0;
        int32_t length = 0;
        int32_t beforeCharacter = 0;
        // Wait: seconds. TypingDelay: hundredths of a second per character as written (0 also for
        // an unreadable value: back to the default). Shake: amount. Pitch: voice-pitch adjustment.
        float number = 0;
        // Emotion: None when the value names no shown emotion (already reported to the log).
        ::Emotion emotion = ::Emotion::None;
        // Color: the colour named, or nothing for the display's default colour.
        std::optional<engine::Color> color;
        // Animation: the animation's name.
        std::u16string text;
    };

    std::u16string message;
    // Exactly what the walk types, blanks included; the letters are laid out from it.
    std::u16string visibleText;
    std::vector<Character> characters;
    std::vector<Code> codes;
    // Characters other than blanks: the number of letters.
    int32_t letterCount = 0;
};
