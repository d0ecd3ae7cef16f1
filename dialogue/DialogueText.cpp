#include "dialogue/DialogueText.h"

#include "settings/Settings.h"

#include <algorithm>
#include <cmath>

#include "core/BuddyNameGenerator.h"
#include "core/GameStatus.h"
#include "core/Utf16.h"
#include "dialogue/DialogueParser.h"
#include "engine/diag/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::TextLabel;

namespace {

// Hundredths of a world unit: one picture pixel on a canvas over the pixel camera. Halves go to
// the even neighbour, like the rest of the game's rounding.
float Snap(float v) { return std::nearbyint(v * 100.0f) / 100.0f; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Game time counted for a wait: each frame's delta once, so a wait begun in the update pass and
// resumed at the end of the same frame does not count that frame twice.
struct WaitClock {
    float timer = 0;
    uint64_t countedFrame = ~uint64_t(0);
    void Tick() {
        if (engine::Time::FrameCount() == countedFrame) return;
        countedFrame = engine::Time::FrameCount();
        timer += engine::Time::DeltaTime();
    }
};

} // namespace

void DialogueText::ManagedInitialize() { currentColor = defaultColor; }

bool DialogueText::Active() const { return uiText && uiText->gameObject().ActiveInHierarchy(); }

void DialogueText::PlayMessage(const std::string& utf8Message) { PlayMessage(Utf16::FromUtf8(utf8Message)); }

void DialogueText::PlayMessage(const std::u16string& message) {
    voicePitchAdjust = 0;
    characterFrequency = DEFAULT_FREQUENCY;
    currentColor = defaultColor;
    skipToEnd = false;
    EmotionChange.Invoke(Emotion::Neutral);
    if (!Active()) return;
    // Two walks over one letter list would fight over it: the newer line wins.
    if (playingMessage) {
        StopAllRoutines();
        ++typingSerial;
    }
    // Every line asks for the name, so the buddy is named by its first words at the latest.
    const std::u16string name = Utf16::FromUtf8(BuddyNameGenerator::GetName());
    line = DialogueParser::Parse(DialogueParser::ReplaceTokens(message, name, GameStatus::buddyLevel));
    if (engine::GameObject* box = textBox.Get()) {
        box->SetActive(true);
        // High contrast: white letters on a black box, whatever colours the line asks for.
        if (auto* image = box->GetComponent<engine::Image>())
            image->SetColor(Settings::Current().highContrast ? engine::Color::Black() : engine::Color::White());
    }
    StartRoutine(PlayMessageSequence());
}

void DialogueText::Clear() {
    StopAllRoutines();
    ++typingSerial;
    playingMessage = false;
    HideAllLetters();
    if (engine::GameObject* box = textBox.Get()) box->SetActive(false);
}

void DialogueText::SkipToEnd() { skipToEnd = true; }

void DialogueText::OnDisable() {
    // Switched off with its object: the engine has stopped the walk.
    if (!gameObject().ActiveInHierarchy()) {
        ++typingSerial;
        playingMessage = false;
    }
}

void DialogueText::OnDestroy() {
    ++typingSerial;
    playingMessage = false;
    DestroyLetters();
}

engine::Routine DialogueText::PlayMessageSequence() {
    const int serial = ++typingSerial;
    playingMessage = true;
    endOfVisibleCharacters = false;
    InstantiateLetters();

    const size_t length = line.visibleText.size();
    size_t nextCode = 0;
    int32_t messageIndex = 0;
    for (size_t k = 0; k <= length; ++k) {
        while (nextCode < line.codes.size() && line.codes[nextCode].beforeCharacter == static_cast<int32_t>(k)) {
            const DialogueLine::Code& code = line.codes[nextCode++];
            messageIndex = code.messageIndex + code.length;
            if (code.kind == DialogueLine::CodeKind::Wait) {
                const float waitLength = code.number * Settings::Current().TypingDelayScale();
                WaitClock clock;
                while (!skipToEnd && clock.timer < waitLength) {
                    clock.Tick();
                    co_await engine::EndOfFrame{};
                }
            } else {
                ApplyCode(code);
                // An action may have cleared the display or started another line.
                if (serial != typingSerial) co_return;
            }
        }
        if (k == length) break;

        if (line.visibleText[k] != u' ') {
            DisplayCharacter.Invoke(line.message, messageIndex);
            if (serial != typingSerial) co_return;
            RevealLettersUpToIndex(lettersUpTo[k]);
        }
        ++messageIndex;
        if (k + 1 == length) endOfVisibleCharacters = true;

        const float adjustedFrequency =
            std::clamp(characterFrequency * 0.01f, 0.01f, 2.0f) * Settings::Current().TypingDelayScale();
        WaitClock clock;
        while (!skipToEnd && clock.timer < adjustedFrequency) {
            clock.Tick();
            co_await engine::EndOfFrame{};
        }
    }
    CompletedLine.Invoke();
    if (serial != typingSerial) co_return;
    // At the instant speed the whole line came at once: it stays until it could be read, or a press.
    if (Settings::Current().TypingDelayScale() == 0) {
        const float reading = ReadingSeconds(line.visibleText);
        WaitClock clock;
        while (!skipToEnd && clock.timer < reading) {
            clock.Tick();
            co_await engine::EndOfFrame{};
        }
        if (serial != typingSerial) co_return;
    }
    playingMessage = false;
}

float DialogueText::ReadingSeconds(const std::u16string& visibleText) {
    // About 17 letters a second, or 5.5 Chinese characters; never under a second.
    float seconds = 0;
    for (char16_t c : visibleText) {
        if (c == u' ' || IsLowSurrogate(c)) continue;
        seconds += c >= 0x2E80 ? 0.18f : 0.06f;
    }
    return std::max(MIN_READING_SECONDS, seconds);
}

void DialogueText::ApplyCode(const DialogueLine::Code& code) {
    using Kind = DialogueLine::CodeKind;
    switch (code.kind) {
        case Kind::End: ForceEndLine.Invoke(); break;
        case Kind::Emotion:
            // A name that is no emotion was reported when the line was read.
            if (code.emotion != Emotion::None) EmotionChange.Invoke(code.emotion);
            break;
        case Kind::TypingDelay: characterFrequency = code.number == 0 ? DEFAULT_FREQUENCY : code.number; break;
        case Kind::Color: currentColor = code.color.value_or(defaultColor); break;
        case Kind::Shake: Shake.Invoke(code.number); break;
        case Kind::Animation: Animation.Invoke(Utf16::ToUtf8(code.text)); break;
        case Kind::Pitch: voicePitchAdjust = code.number; break;
        case Kind::Wait:
        case Kind::Other: break;
    }
}

void DialogueText::InstantiateLetters() {
    DestroyLetters();
    const std::u16string& visible = line.visibleText;
    lettersUpTo.assign(visible.size(), -1);
    TextLabel* label = uiText.Get();
    if (!label) return;

    // The visible text is plain: an angle bracket in a line is a letter like any other.
    const bool richText = label->richText;
    label->richText = false;
    label->SetText(Utf16::ToUtf8(visible));
    const std::vector<engine::GlyphQuad>& quads = label->GlyphQuads();
    spawnedLetters.reserve(quads.size());
    for (const engine::GlyphQuad& quad : quads) {
        const int32_t at = quad.charIndex;
        if (at < 0 || at >= static_cast<int32_t>(visible.size()) || visible[at] == u' ') continue;
        const bool pair = IsHighSurrogate(visible[at]) && at + 1 < static_cast<int32_t>(visible.size()) &&
                          IsLowSurrogate(visible[at + 1]);
        const engine::Vec2 centre = label->LocalToWorld(quad.Center());
        SpawnLetter(visible.substr(at, pair ? 2 : 1), Snap(centre.x), Snap(centre.y), *label);
        const int32_t letter = static_cast<int32_t>(spawnedLetters.size()) - 1;
        lettersUpTo[at] = letter;
        if (pair) lettersUpTo[at + 1] = letter;
    }
    if (quads.empty() && !visible.empty())
        engine::Log::Error("DialogueText: the line \"" + Utf16::ToUtf8(visible) +
                           "\" could not be laid out; it is typed without letters");
    // A unit without a glyph of its own shows what the units before it show.
    int32_t shown = -1;
    for (int32_t& upTo : lettersUpTo) {
        shown = std::max(shown, upTo);
        upTo = shown;
    }
    label->SetText("");
    label->richText = richText;

    revealedUpTo = static_cast<int32_t>(spawnedLetters.size()) - 1;
    HideAllLetters();
}

void DialogueText::SpawnLetter(const std::u16string& character, float x, float y, const TextLabel& style) {
    const std::string text = Utf16::ToUtf8(character);
    GameObject* parent = style.gameObject().Parent();
    GameObject* object = GameObject::Create(text, parent);
    object->GetTransform().SetPosition({x, y});
    object->GetTransform().SetLocalScale({1, 1});
    object->SetLayer(style.gameObject().Layer());
    auto* letter = object->AddComponent<TextLabel>();
    letter->SetText(text);
    letter->SetFont(style.Font());
    letter->SetFontSize(style.FontSize());
    letter->SetLineSpacing(style.LineSpacing());
    letter->SetAlignment(engine::TextAnchor::MiddleCenter);
    letter->SetRaycastTarget(false);
    letter->SetColor(Settings::Current().highContrast ? engine::Color::White() : currentColor);
    letter->richText = false;
    letter->wrap = false;
    spawnedLetters.emplace_back(letter);
}

void DialogueText::DestroyLetters() {
    for (engine::Ref<TextLabel>& letter : spawnedLetters)
        if (letter) engine::Object::Destroy(&letter->gameObject());
    spawnedLetters.clear();
    revealedUpTo = -1;
}

void DialogueText::RevealLettersUpToIndex(int32_t index) {
    index = std::clamp(index, int32_t(-1), static_cast<int32_t>(spawnedLetters.size()) - 1);
    // Only the letters whose state changes are touched: one a step while typing.
    for (int32_t j = revealedUpTo + 1; j <= index; ++j)
        if (spawnedLetters[j]) spawnedLetters[j]->gameObject().SetActive(true);
    for (int32_t j = index + 1; j <= revealedUpTo; ++j)
        if (spawnedLetters[j]) spawnedLetters[j]->gameObject().SetActive(false);
    revealedUpTo = index;
}
