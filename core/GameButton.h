#pragma once

namespace engine {
class Event;
}

// The game's own kind of button as code below it sees it (the host bridge's makers): the event
// it raises when a press is released over it. The button itself is a component of the object.
class GameButton {
public:
    virtual engine::Event& PressedEvent() = 0;

protected:
    ~GameButton() = default;
};
