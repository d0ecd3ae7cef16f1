#pragma once
#include <optional>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {

class Graphic;

// The standard user-interface button: its object's graphic (an image or a text label) is the
// area that takes the pointer. A click is a press and a release both over that area; `onClick`
// runs at the release. A disabled or non-interactable button, or one whose graphic is no pointer
// target, takes no click.
class Button : public Component {
public:
    Button();

    bool interactable = true;
    Event onClick;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Whether the screen pixel (origin at the window's bottom-left) lies on the button's graphic.
    bool Contains(Vec2 screenPixel) const;
    // The graphic's box on screen (screen pixels), while it takes the pointer.
    struct Box {
        Vec2 min, max;
    };
    std::optional<Box> ScreenBox() const;
    // Whether it takes clicks at all: enabled and interactable (its graphic must be on screen too).
    bool Clickable() const;
    // What a click does, for a press from the keyboard.
    void Click();

    void Update() override;
    void OnDisable() override;

private:
    Graphic* Area() const;

    bool pressed_ = false;
};

} // namespace engine
