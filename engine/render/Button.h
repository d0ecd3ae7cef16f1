#pragma once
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

    void Update() override;
    void OnDisable() override;

private:
    Graphic* Area() const;

    bool pressed_ = false;
};

} // namespace engine
