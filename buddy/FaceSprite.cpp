/*
 * Turns an emotion and a shut flag into a sprite for the parts of the face. Accepts screens an
 * emotion before a part stores it; Show checks it again along with the list length, since the open
 * and closed lists can differ in size.
 */
#include "buddy/FaceSprite.h"

#include <string>

#include "engine/diag/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

bool FaceSprite::Shown(Emotion emotion) {
    // This range test depends on the enum's order: a new emotion placed between Neutral and Angry
    // is accepted at once and needs a sprite at its position in both lists.
    return emotion >= Emotion::Neutral && emotion <= Emotion::Angry;
}

bool FaceSprite::Accepts(const engine::Component& part, const char* partName, const char* keeps, Emotion emotion) {
    if (Shown(emotion)) return true;
    engine::Log::Error(std::string(partName) + " on \"" + (part.Owner() ? part.Owner()->Path() : std::string("(no object)")) +
                       "\": emotion " + std::to_string(static_cast<int>(emotion)) + " is out of range; " + keeps);
    return false;
}

void FaceSprite::Show(engine::Component& part, const char* partName, const SpriteList& open,
                      const SpriteList& closed, Emotion emotion, bool isClosed) {
    engine::GameObject* owner = part.Owner();
    if (!owner) return;
    auto* renderer = owner->GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;

    const SpriteList& list = isClosed ? closed : open;
    // Emotion value 3 gives index 2, so the list needs at least three sprites.
    const int index = static_cast<int>(emotion) - 1;
    // The Shown test also keeps out negative indexes: a value of 0 would give -1, which passes the
    // size comparison.
    if (!Shown(emotion) || index >= static_cast<int>(list.size())) {
        engine::Log::Error(std::string(partName) + " on \"" + owner->Path() + "\": emotion " +
                           std::to_string(static_cast<int>(emotion)) + " is out of range of " +
                           (isClosed ? "closedSprites" : "openSprites") + " (" + std::to_string(list.size()) +
                           " sprites)");
        return;
    }
    renderer->SetSprite(list[static_cast<size_t>(index)]);
}
