#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Sets one named colour of a renderer's own material once, at start.
class SetMaterialColorOnStart : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> coloredRenderer;
    engine::Color color = engine::Color::White();
    std::string materialColorId;

    void Start() override;
};
