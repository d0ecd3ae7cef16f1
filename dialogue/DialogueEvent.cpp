/*
 * Turns a dialogue file into an event holding one list of lines per language, and hands out the
 * list of the current language. Parse and LoadAsset differ only in where the JSON comes from; both
 * end in FromJson. That checks the fields, then every line's codes through FindCodeMistake, and
 * stores a language with SetLines once its whole list has been gone through. Problems in a file
 * are reported on the JSON node they belong to.
 */
#include "dialogue/DialogueEvent.h"

#include <filesystem>

#include "settings/Language.h"
#include "core/Utf16.h"
#include "dialogue/DialogueCodes.h"
#include "dialogue/DialogueParser.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/content/JsonDocument.h"
#include "engine/diag/Log.h"
#include "engine/diag/Quote.h"

using namespace std::string_view_literals;

namespace {

std::string Quote(std::u16string_view text) { return engine::Quote(Utf16::ToUtf8(text)); }

} // namespace

DialogueEvent::DialogueEvent() : fields(TextTranslatorManager::GetStandarMulField()) {}

// The language is looked up on each call, so a switch shows at the next one. The reference points
// into this event: it must not outlive it, and SetLines for the same language changes what it
// refers to.
const std::vector<std::string>& DialogueEvent::localLines() const {
    static const std::vector<std::string> none;
    const Language language = TextTranslatorManager::CurrentLanguage();
    const TextTranslator::MultiExplainFileds* field = FindField(fields, language);
    // An entry can exist without a list, which counts as missing; a list that is present but empty
    // is returned without an error.
    if (!field || !field->explains) {
        engine::Log::Error("DialogueEvent " + engine::Quote(name) + " has no lines in " + engine::Quote(NamesOf(language).code));
        return none;
    }
    return *field->explains;
}

// Setting a language again replaces its earlier lines instead of adding to them.
void DialogueEvent::SetLines(Language language, std::vector<std::string> languageLines) {
    TextTranslator::MultiExplainFileds* field = FindField(fields, language);
    if (!field) field = &fields.emplace_back(language);
    field->explains = std::move(languageLines);
}

// Reports only the first mistake, at a position counted in 16-bit units from 0. In "Hi [w:0.5]
// you]" the code spans 3 to 9, the walk goes on at 10, and the "]" at 14 is reported.
std::optional<std::string> DialogueEvent::FindCodeMistake(std::u16string_view line) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == u']') return "the \"]\" at " + std::to_string(i) + " closes no code";
        if (line[i] != u'[') {
            ++i;
            continue;
        }
        const size_t close = line.find(u']', i + 1);
        if (close == std::u16string_view::npos) return "the \"[\" at " + std::to_string(i) + " is never closed";
        const std::u16string_view code = line.substr(i, close - i + 1);
        // The search starts at 1 to skip the code's own bracket. In "[w:[c:]" the first "]" ends
        // both, so this test comes before the lookup, which would judge the whole as a wait code.
        if (code.find(u'[', 1) != std::u16string_view::npos)
            return "the code " + Quote(code) + " at " + std::to_string(i) + " holds another \"[\"";
        // A code that matches no entry, such as "[sigh]", passes without a message.
        if (const DialogueCode* known = FindDialogueCode(code))
            if (auto mistake = known->Mistake(code)) return *mistake + " at " + std::to_string(i);
        i = close + 1;
    }
    return std::nullopt;
}

std::shared_ptr<DialogueEvent> DialogueEvent::FromJson(const engine::JsonNode& root, std::string name) {
    root.ExpectObject();
    auto event = std::make_shared<DialogueEvent>();
    event->name = std::move(name);
    // Lines are only skipped here and read after the loop, so the order of the two fields in the
    // file does not matter. Without interruptBehaviour the event keeps its default.
    for (const engine::JsonMember& member : root.Members()) {
        if (member.key == "interruptBehaviour") {
            const std::string& value = member.value.AsString();
            if (value == "Skip") {
                event->interruptBehaviour = InterruptBehaviour::Skip;
            } else if (value == "ResumeAfter") {
                event->interruptBehaviour = InterruptBehaviour::ResumeAfter;
            } else if (value == "Uninterruptable") {
                event->interruptBehaviour = InterruptBehaviour::Uninterruptable;
            } else {
                member.value.Error("unknown interruptBehaviour " + engine::Quote(value) + " (one of: Skip, ResumeAfter, Uninterruptable)");
            }
        } else if (member.key != "lines") {
            member.Error("unknown field " + engine::Quote(member.key) + " (a dialogue event has interruptBehaviour and lines)");
        }
    }

    const engine::JsonNode lines = root.Require("lines");
    lines.ExpectObject();
    // Extra languages have to be caught here, since the loop below asks only for the ones in
    // kLanguageNames.
    for (const engine::JsonMember& member : lines.Members()) {
        if (!LanguageOfCode(member.key)) member.Error("unknown language " + engine::Quote(member.key) + " (the languages are \"zh\" and \"en\")");
    }
    // Empty until the first language has been read: if that one has 3 lines, a second with 2 is
    // reported.
    std::optional<size_t> count;
    for (const LanguageNames& k : kLanguageNames) {
        const engine::JsonNode list = lines.Require(std::string(k.code));
        list.ExpectArray();
        std::vector<std::string> texts;
        texts.reserve(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) {
            const engine::JsonNode item = list.At(i);
            const std::string& text = item.AsString();
            // The check runs on a UTF-16 copy so that positions count 16-bit units; the stored
            // text stays UTF-8.
            if (auto mistake = FindCodeMistake(Utf16::FromUtf8(text)))
                item.Error("line " + std::to_string(i) + " of " + engine::Quote(k.code) + ": " + *mistake);
            texts.push_back(text);
        }
        // The same index is the same line in every language: switching languages between two
        // lines goes on where it was.
        if (count && *count != texts.size())
            list.Error(engine::Quote(k.code) + " has " + std::to_string(texts.size()) + " lines but \"" +
                       std::string(kLanguageNames[0].code) + "\" has " + std::to_string(*count));
        count = texts.size();
        event->SetLines(k.language, std::move(texts));
    }
    return event;
}

// The file name also gives the event its name, without folder and extension: "a/intro.json"
// becomes "intro".
std::shared_ptr<DialogueEvent> DialogueEvent::Parse(std::string_view text, const std::string& fileName) {
    engine::JsonDocument document = engine::JsonDocument::Parse(text, fileName);
    return FromJson(document.Root(), std::filesystem::path(fileName).stem().string());
}

std::shared_ptr<DialogueEvent> DialogueEvent::LoadAsset(const std::string& contentPath) {
    engine::JsonDocument document = engine::JsonDocument::Load(contentPath);
    return FromJson(document.Root(), std::filesystem::path(contentPath).stem().string());
}
