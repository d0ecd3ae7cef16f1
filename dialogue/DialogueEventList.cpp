/*
 * Guards access to events by index: Missing describes the first gap in a list as text, while Add
 * logs a gap and otherwise passes the event to DialogueHandler::Offer.
 */
#include "dialogue/DialogueEventList.h"

#include "dialogue/DialogueHandler.h"
#include "engine/diag/Log.h"

std::string DialogueEventList::Missing(const List& list, size_t needed) {
    if (list.size() < needed)
        return "needs " + std::to_string(needed) + " dialogue events (entries 0 to " + std::to_string(needed - 1) +
               "), has " + std::to_string(list.size());
    // The size test above must come first, as it keeps list[i] within bounds.
    for (size_t i = 0; i < needed; ++i)
        if (!list[i]) return "entry " + std::to_string(i) + " is empty; every entry up to " + std::to_string(needed - 1) + " is played";
    return {};
}

void DialogueEventList::Add(const List& list, size_t index, const std::string& owner, std::string_view listName) {
    if (index >= list.size() || !list[index]) {
        engine::Log::Error(owner + ": no dialogue event " + std::to_string(index) + " in " + std::string(listName) +
                           " (the list has " + std::to_string(list.size()) + ")");
        return;
    }
    DialogueHandler::Offer(list[index]);
}
