/*
 * Draws a random head, body and colour from the scene's candidate lists and puts them on the
 * renderers. Start runs Randomize, which calls ChooseLook; that passes the list sizes to Draw and
 * stores the drawn colour in the static bodyColor. Draw works on counts alone and touches no
 * renderer, so a look can be chosen without being shown.
 */
#include "buddy/BuddyArtRandomizer.h"

#include <string>

#include "engine/diag/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"

namespace {

// The empty list is caught before the generator is asked, so a failed pick uses up no random
// number.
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
    // The condition tests whether an index was drawn, not its value, so index 0 counts as a
    // success and the draw goes on.
    if (!(choice.head = Pick(headCount, "headSprites", owner))) return choice;
    if (!(choice.body = Pick(bodyCount, "bodySprites", owner))) return choice;
    choice.color = Pick(colorCount, "spriteColors", owner);
    return choice;
}

BuddyArtRandomizer::Choice BuddyArtRandomizer::ChooseLook(size_t headCount, size_t bodyCount) {
    const std::string owner = Owner() ? gameObject().Path() : std::string("(no object)");
    Choice choice = Draw(headCount, bodyCount, spriteColors.size(), owner);
    // Without a colour the static bodyColor keeps its previous value.
    if (choice.color) bodyColor = spriteColors[*choice.color];
    return choice;
}

void BuddyArtRandomizer::Randomize() {
    const Choice choice = ChooseLook(headSprites.size(), bodySprites.size());
    // A renderer the scene does not name is skipped: the draws still happen, so the colour (and
    // the generator's sequence) does not depend on which parts a scene shows.
    if (choice.head && headRenderer) headRenderer->SetSprite(headSprites[*choice.head]);
    if (choice.body && bodyRenderer) bodyRenderer->SetSprite(bodySprites[*choice.body]);
    // With 3 heads and 0 bodies the new head is already showing at this point, while body and tint
    // stay as they were.
    if (!choice.color) return;
    for (const engine::Ref<engine::SpriteRenderer>& renderer : coloredRenderers)
        if (renderer) renderer->SetColor(bodyColor);
}

void BuddyArtRandomizer::Start() { Randomize(); }
