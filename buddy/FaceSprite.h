#pragma once
#include <memory>
#include <vector>

#include "core/Emotion.h"
#include "engine/render/Sprite.h"

namespace engine {
class Component;
}

// The one rule eyes and mouth share: show the closed or the open sprite of the current emotion on
// the sprite renderer of the part's own object.
class FaceSprite {
public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    // Whether `emotion` is one the face can show (Neutral to Angry).
    static bool Shown(Emotion emotion);
    // Whether `part` may take `emotion`: one the face cannot show is logged as a content error
    // naming `part`'s object, and `part` keeps the face it has (`keeps` says what, in the log).
    static bool Accepts(const engine::Component& part, const char* partName, const char* keeps, Emotion emotion);

    // Sets the renderer's sprite to list[emotion - 1]. A non-shown emotion or a list too short is
    // a content error: logged naming `part`'s object, and the sprite stays as it was. A part
    // without a sprite renderer shows nothing and says nothing.
    static void Show(engine::Component& part, const char* partName, const SpriteList& open,
                     const SpriteList& closed, Emotion emotion, bool isClosed);
};
