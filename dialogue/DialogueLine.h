#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Emotion.h"
#include "engine/math/Color.h"

// One dialogue line taken apart for the typewriter: the units it types, in order, and the codes
// it consumes between them. Indexes count 16-bit text units.
//
// The typewriter walks it as: for each k over visibleText, first apply every code whose
// `beforeCharacter` is k, then type visibleText[k]; after the last unit apply the codes whose
// `beforeCharacter` equals visibleText.size(). Typed units sit in `message` in runs between the
// codes, so the message index of the unit typed next is where the last applied code ended (or 0),
// plus one per unit typed since. Each unit other than a blank (U+0020) reveals the next letter.
struct DialogueLine {
    // Codes the typewriter acts on; Other covers size, variable and unknown codes, consumed without effect.
    enum class CodeKind : int32_t { End, Emotion, Wait, TypingDelay, Color, Shake, Animation, Pitch, Other };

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
    // In message order.
    std::vector<Code> codes;
    // Units of visibleText other than blanks: the number of letters.
    int32_t letterCount = 0;

    // Where visibleText[visibleIndex] stands in message.
    int32_t MessageIndexOf(int32_t visibleIndex) const {
        int32_t index = visibleIndex;
        for (const Code& code : codes) {
            if (code.beforeCharacter > visibleIndex) break;
            index += code.length;
        }
        return index;
    }
};
