#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"

// Gives each run's buddy its look: a random head, a random body and a random body colour that
// tints the body parts. Nothing is saved; the next start draws again.
class BuddyArtRandomizer : public ManagedBehaviour {
public:
    // Which candidates one randomisation picked. An empty candidate list is a content error that
    // stops the draw there: its part and every later one stay absent.
    struct Choice {
        std::optional<size_t> head;
        std::optional<size_t> body;
        std::optional<size_t> color;
    };

    // The colour of the latest draw, read by the buddy's ageing; all zero before any draw.
    static inline engine::Color bodyColor{0, 0, 0, 0};

    engine::Ref<engine::SpriteRenderer> headRenderer;
    engine::Ref<engine::SpriteRenderer> bodyRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> coloredRenderers;
    std::vector<std::shared_ptr<engine::Sprite>> headSprites;
    std::vector<std::shared_ptr<engine::Sprite>> bodySprites;
    std::vector<engine::Color> spriteColors;

    // Draws a new look: shows the drawn head and body and tints every coloured renderer, in list
    // order, with the drawn colour. An empty candidate list stops it at that step (logged).
    void Randomize();

    void Start() override;

    // Draws the head, the body and the colour, in that order and one draw each, from the global
    // generator. `owner` names the object in the error for an empty list.
    static Choice Draw(size_t headCount, size_t bodyCount, size_t colorCount, std::string_view owner);

    // Draws a look for this buddy from its candidate counts and takes the drawn colour as
    // bodyColor. The caller shows the chosen head and body and tints with bodyColor when a colour
    // was chosen.
    Choice ChooseLook(size_t headCount, size_t bodyCount);
};
