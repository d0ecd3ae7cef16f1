#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/TextTranslator.h"

namespace engine {
class JsonNode;
}

// Something the buddy says: a few lines per language, played in order by the dialogue handler,
// and what happens to it when a newer event interrupts it. A content asset, one JSON file under
// dialogue/, shared by reference and never changed once loaded:
//
//   { "interruptBehaviour": "ResumeAfter",
//     "lines": { "zh": ["[e:Shocked]哦！[w:0.5]你好呀。"], "en": ["[e:Shocked]Oh![w:0.5] Hello there."] } }
//
// "interruptBehaviour" is optional (Skip); "lines" needs both "zh" and "en", lists of the same
// length, every line's codes well formed. Its name is the file's stem ("intro_greeting").
class DialogueEvent {
public:
    enum class InterruptBehaviour : int32_t {
        Skip = 0,            // back on top: its remaining lines are dropped
        ResumeAfter = 1,     // back on top: a resume line, then the cut line again
        Uninterruptable = 2, // nothing new starts while it is on top
    };

    InterruptBehaviour interruptBehaviour = InterruptBehaviour::Skip;
    // Not read by anything: the lines are taken from `fields`.
    std::vector<std::string> lines;
    // The lines per language, in playing order.
    std::vector<TextTranslator::MultiExplainFileds> fields;

    DialogueEvent();

    // The lines of the current language, read afresh at every use. An event without lines in
    // that language is a content error: logged, and it has no lines.
    const std::vector<std::string>& localLines() const;

    // The asset's name: its file's stem.
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Sets the lines of one language (code and tests build events this way).
    void SetLines(Language language, std::vector<std::string> languageLines);

    // The loader behind Assets::Load<DialogueEvent>("dialogue/NAME.json"). Bad content is a
    // ContentError at FILE:LINE:COL.
    static std::shared_ptr<DialogueEvent> LoadAsset(const std::string& contentPath);
    // The same from text; the name is the stem of fileName.
    static std::shared_ptr<DialogueEvent> Parse(std::string_view text, const std::string& fileName);
    static std::shared_ptr<DialogueEvent> FromJson(const engine::JsonNode& root, std::string name);

    // What is wrong with the codes of a line, or nothing: a "]" that closes no code, a "[" never
    // closed or holding another "[", an emotion that is none of the shown ones, a number that
    // cannot be read, a colour that is not "#RRGGBB" / "#RRGGBBAA", an animation without a name.
    static std::optional<std::string> FindCodeMistake(std::u16string_view line);

private:
    std::string name;
};
