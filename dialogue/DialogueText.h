#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Emotion.h"
#include "core/ManagedBehaviour.h"
#include "dialogue/DialogueLine.h"
#include "dialogue/TypedEvent.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
}

// Shows one dialogue line as a typewriter. The line's visible text is laid out once on the
// template label `uiText`, every visible character becomes a hidden letter object of its own at
// its glyph's place, and a routine then walks the line, revealing one letter per step with the
// character delay and acting on the inline codes where they stand. The dialogue handler is its
// only driver.
//
// Timing: every typed unit, blanks included, costs one character delay (0.075 s unless a "[t"
// code changes it), waited frame by frame, so at most one character appears per frame; only a
// skip types several at once. At the instant speed (no delays) the line shows whole in one
// frame and then stays, still playing, for its reading time or until a skip.
class DialogueText : public ManagedBehaviour {
public:
    static constexpr float DEFAULT_FREQUENCY = 7.5f;
    static constexpr float MIN_READING_SECONDS = 1.0f;

    // How long a line shown whole at once is kept for reading: from its length, at least a second.
    static float ReadingSeconds(const std::u16string& visibleText);

    // A layout template on a user-interface canvas; it never shows text itself. Its font, size
    // and line spacing go to the letters, which are created under its parent.
    engine::Ref<engine::TextLabel> uiText;
    engine::Color defaultColor = engine::Color::Black();
    // Optional: the box behind the text, shown from a line's start until the display is cleared.
    engine::Ref<engine::GameObject> textBox;

    // Every displayed non-blank character: the whole (substituted) line and the character's index in it.
    TypedEvent<const std::u16string&, int32_t> DisplayCharacter;
    // The typing walked the whole line (also after a skip); not raised when the line is cleared.
    TypedEvent<> CompletedLine;
    // "[end" codes.
    TypedEvent<> ForceEndLine;
    // Neutral at the start of every line, then each emotion code.
    TypedEvent<Emotion> EmotionChange;
    TypedEvent<float> Shake;
    TypedEvent<const std::string&> Animation;

    // Starts typing `message` (after "#NAME#" and "#LEVEL#" are put in); a line still typing is
    // dropped for it. Without a usable template only the per-line reset and the Neutral emotion
    // happen.
    void PlayMessage(const std::u16string& message);
    void PlayMessage(const std::string& utf8Message);
    // Stops the typing, hides every letter; raises nothing.
    void Clear();
    // The line being typed finishes now, raising all of its remaining events in order.
    void SkipToEnd();

    bool PlayingMessage() const { return playingMessage; }
    bool EndOfVisibleCharacters() const { return endOfVisibleCharacters; }
    float VoicePitchAdjust() const { return voicePitchAdjust; }

    // The letters of the current line, in text order, and how many are showing.
    const std::vector<engine::Ref<engine::TextLabel>>& SpawnedLetters() const { return spawnedLetters; }
    int32_t RevealedLetterCount() const { return revealedUpTo + 1; }
    // The visible text of the line being typed or last typed: exactly what the walk types.
    const std::u16string& VisibleText() const { return line.visibleText; }

    void ManagedInitialize() override;
    // A display whose object is switched off loses its typing routine: it stops playing then, so
    // nobody waits on it for ever.
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Active() const;
    engine::Routine PlayMessageSequence();
    void InstantiateLetters();
    void DestroyLetters();
    void SpawnLetter(const std::u16string& character, float x, float y, const engine::TextLabel& style);
    void RevealLettersUpToIndex(int32_t index);
    void HideAllLetters() { RevealLettersUpToIndex(-1); }
    void ApplyCode(const DialogueLine::Code& code);

    std::vector<engine::Ref<engine::TextLabel>> spawnedLetters;
    // For each unit of the visible text: the last letter to show once it is typed (-1: none yet).
    std::vector<int32_t> lettersUpTo;
    DialogueLine line;
    int32_t revealedUpTo = -1;
    // Changes whenever the walk is stopped or replaced, so a walk stopped from inside one of its
    // own events goes no further.
    int typingSerial = 0;
    float characterFrequency = 0;
    engine::Color currentColor = engine::Color::Black();
    bool skipToEnd = false;
    bool playingMessage = false;
    bool endOfVisibleCharacters = false;
    float voicePitchAdjust = 0;
};
