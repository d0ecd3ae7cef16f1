// The inline code language of dialogue lines, on any text (taken as UTF-8).
#include "FuzzInput.h"
#include "core/Utf16.h"
#include "dialogue/DialogueEvent.h"
#include "dialogue/DialogueParser.h"

// Runs one decoded line through the parser's whole-line functions, then looks up values in each
// code found near its start. No call is wrapped in fuzz::Refusing, so even a ContentError escapes
// as a finding.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string line = Utf16::FromUtf8(fuzz::Text(data, size));
    const std::u16string names[] = {u"Buddy", u"a"};
    (void)DialogueParser::Parse(line);
    (void)DialogueParser::ParseDialogueCodes(line, names);
    (void)DialogueParser::GetUnformattedMessage(line, u"[", u"]");
    (void)DialogueParser::RemoveLeadingAndTrailingDialogueCodes(line);
    (void)DialogueParser::ReplaceTokens(line, u"Buddy", 7);
    (void)DialogueEvent::FindCodeMistake(line);
    // At most the first 64 offsets are tried, which bounds the work on long lines.
    for (int32_t i = 0; i < static_cast<int32_t>(line.size()) && i < 64; ++i) {
        const std::u16string code = DialogueParser::GetDialogueCode(line, i);
        // An empty result means there is no code to look into at this offset.
        if (code.empty()) continue;
        (void)DialogueParser::IsKnownCode(code);
        (void)DialogueParser::GetIntValue(code, u"t");
        (void)DialogueParser::GetFloatValue(code, u"w");
        (void)DialogueParser::GetColorFromCode(code, engine::Color());
        (void)DialogueParser::ParseEmotion(DialogueParser::GetStringValue(code, u"e"));
    }
    return 0;
}
