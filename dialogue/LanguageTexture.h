#pragma once
#include <memory>
#include <vector>

#include "settings/Language.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Sprite;
class SpriteRenderer;
} // namespace engine

// Sits on a picture with lettering in it and shows the current language's sprite once, when it
// starts: on the user-interface image and on the sprite renderer of its object, whichever it has.
class LanguageTexture : public engine::Component {
public:
    using Language = ::Language;

    struct LanguageField {
        LanguageField() = default;
        explicit LanguageField(Language la) : language(la) {}

        Language language = Language::Chinese;
        std::shared_ptr<engine::Sprite> texture;
    };

    // One sprite per language; the first entry of a language wins.
    std::vector<LanguageField> fields;
    // Found at start; either may be absent.
    engine::Ref<engine::Image> img;
    engine::Ref<engine::SpriteRenderer> renderer;

    void Start() override;

    // Sets the sprite of the first entry of language (an editing-time operation).
    void SetField(Language language, std::shared_ptr<engine::Sprite> value);
    // One entry per language, no sprites.
    void Reset();
};
