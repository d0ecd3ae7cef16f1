/*
 * Keeps a bounded list of dialogue lines, fed by trace events for as long as the object lives.
 * Tokens are filled in on storing, so a later change of name or level leaves older lines as they
 * were.
 */
#include "app/SessionHistory.h"

#include <nlohmann/json.hpp>

#include "core/BuddyNameGenerator.h"
#include "core/GameStatus.h"
#include "core/Utf16.h"
#include "dialogue/DialogueParser.h"
#include "engine/diag/Trace.h"

namespace app {

SessionHistory::SessionHistory() {
    listener_ = engine::Trace::AddListener([this](std::string_view event, const std::string& jsonLine) {
        if (event != "dialogue") return;
        // With exceptions off, malformed JSON yields a discarded value, which fails the is_object
        // test.
        nlohmann::json line = nlohmann::json::parse(jsonLine, nullptr, false);
        if (line.is_object() && line.contains("text") && line["text"].is_string()) Add(line["text"].get<std::string>());
    });
}

// The listener holds this, so it must not outlive the object.
SessionHistory::~SessionHistory() { engine::Trace::RemoveListener(listener_); }

namespace {

// As the typewriter shows it: the name put in, the inline codes gone.
std::string Shown(const std::string& line) {
    const std::u16string name = Utf16::FromUtf8(BuddyNameGenerator::GetName());
    return Utf16::ToUtf8(
        DialogueParser::Parse(DialogueParser::ReplaceTokens(Utf16::FromUtf8(line), name, GameStatus::buddyLevel))
            .visibleText);
}

} // namespace

void SessionHistory::Add(std::string line) {
    lines_.push_back(Shown(line));
    // Lines come in one at a time, so dropping one restores the limit.
    if (lines_.size() > kMaxLines) lines_.erase(lines_.begin());
}

void SessionHistory::ReplaceNewest(std::string line) {
    if (lines_.empty()) Add(std::move(line));
    else lines_.back() = Shown(line);
}

} // namespace app
