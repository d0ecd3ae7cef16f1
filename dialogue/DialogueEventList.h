#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/DialogueEvent.h"

// The dialogue events a component addresses by index (its scene data fills the list): the
// story's parts, the quit button's remarks, the mini-games' remarks.
class DialogueEventList {
public:
    using List = std::vector<std::shared_ptr<DialogueEvent>>;

    DialogueEventList() = delete;

    // What is wrong with a list that must hold `needed` events (entries 0 to needed - 1), or "".
    static std::string Missing(const List& list, size_t needed);

    // Hands list[index] to the dialogue handler (which may refuse it). A missing entry is logged
    // as a content error naming `owner` and `listName`, and plays nothing.
    static void Add(const List& list, size_t index, const std::string& owner,
                    std::string_view listName = "dialogueEvents");
};
