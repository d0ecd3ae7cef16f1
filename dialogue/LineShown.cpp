/*
 * Tells listeners the plain text of a starting line, with tokens filled in and codes removed,
 * together with the current language.
 */
#include "dialogue/LineShown.h"

#include "core/BuddyNameGenerator.h"
#include "core/GameStatus.h"
#include "core/Utf16.h"
#include "dialogue/DialogueParser.h"
#include "dialogue/TextTranslatorManager.h"

TypedEvent<const ShownLine&>& LineShown::Signal() {
    // Built on the first call, so a listener can subscribe from any other static initialiser.
    static TypedEvent<const ShownLine&> signal;
    return signal;
}

void LineShown::Raise(const std::string& line, bool again) {
    // With nobody listening, the line is not parsed at all.
    if (Signal().ListenerCount() == 0) return;
    const std::u16string name = Utf16::FromUtf8(BuddyNameGenerator::GetName());
    const std::u16string shown =
        DialogueParser::Parse(DialogueParser::ReplaceTokens(Utf16::FromUtf8(line), name, GameStatus::buddyLevel))
            .visibleText;
    Signal().Invoke(ShownLine{Utf16::ToUtf8(shown), TextTranslatorManager::CurrentLanguage(), again});
}
