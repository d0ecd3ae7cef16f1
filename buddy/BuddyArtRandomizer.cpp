#include "buddy/BuddyArtRandomizer.h"

#include <string>

#include "engine/diag/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

namespace {

std::optional<size_t> Pick(size_t count, const char* list, std::string_view owner) {
    if (count == 0) {
        engine::Log::Error("BuddyArtRandomizer on \"" + std::string(owner) + "\": " + list +
                           " is empty: index out of range");
        return std::nullopt;
    }
    return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

} // namespace

BuddyArtRandomizer::Choice BuddyArtRandomizer::Draw(size_t headCount, size_t bodyCount, size_t colorCount,
                                                    std::string_view owner) {
    Choice choice;
    if (!(choice.head = Pick(headCount, "headSprites", owner))) return choice;
    if (!(choice.body = Pick(bodyCount, "bodySprites", owner))) return choice;
    choice.color = Pick(colorCount, "spriteColors", owner);
    return choice;
}

BuddyArtRandomizer::Choice BuddyArtRandomizer::ChooseLook(size_t headCount, size_t bodyCount) {
    const std::string owner = Owner() ? gameObject().Path() : std::string("(no object)");
    Choice choice = Draw(headCount, bodyCount, spriteColors.size(), owner);
    if (choice.color) bodyColor = spriteColors[*choice.color];
    return choice;
}
