#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "contract/ShownLine.h"
#include "engine/math/Vec2.h"
#include "engine/render/PixelRect.h"
#include "settings/Language.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace contract {

// The picture the game draws: its size in picture pixels and how many window pixels each is.
struct Picture {
    int width = 0, height = 0, scale = 1;
};

// A button of the game's that the keyboard focus may rest on, and where it sits on the screen
// (window pixels, y up), for the reading order.
struct FocusButton {
    engine::Component* button = nullptr;
    engine::Vec2 place;
};

// Where a button's picture is drawn now: its centre on the screen (window pixels, y up) and its
// size in picture pixels.
struct ButtonPicture {
    engine::Vec2 centre;
    int width = 24, height = 24;
};

// What the player's shell (the menu, the settings screen, the history, the focus and the hints
// around the game) may ask of the game and tell it. The shell knows the game only through this;
// the game implements it and the program hands it to the shell.
class GameContract {
public:
    virtual ~GameContract() = default;

    // The game's picture, once the game has placed it; none: the shell picks one from the window.
    virtual std::optional<Picture> PictureSize() const = 0;
    // The language the game shows its texts in now.
    virtual Language CurrentLanguage() const = 0;
    // Shows the game in `language` from now on; `refreshShown`: texts and the line already on
    // screen too (a change in the menu), else only what is read from now on (the start).
    virtual void SetLanguage(Language language, bool refreshShown) = 0;
    // Types the line on screen again (its colours changed).
    virtual void RetypeLine() = 0;

    // A text field of the game's is open and takes the typing (Escape is its own then).
    virtual bool TextFieldTyping() const = 0;
    // The game waits for the player's first key before it begins.
    virtual bool WaitingForFirstKey() = 0;
    // A window of the game's open over the room (the focus stays among its buttons), or null.
    virtual engine::GameObject* OpenWindow() const = 0;
    // The game's buttons shown now that may take the keyboard focus, in no particular order.
    virtual std::vector<FocusButton> FocusButtons() const = 0;
    // Where one of them is drawn now; none when it is not on the screen.
    virtual std::optional<ButtonPicture> PictureOf(engine::Component& button) const = 0;
    // Presses one of them, as a click on it does.
    virtual void PressButton(engine::Component& button) = 0;
    // Every button's area of the game's scene, in picture pixels from the top-left of a picture of
    // `width` x `height`, shown or not, for the shell to keep its own buttons clear of.
    virtual std::vector<engine::PixelRect> ButtonAreas(int width, int height) const = 0;

    // Plays one of the game's interface sounds.
    virtual void PlaySound(std::string_view soundId, float volume) = 0;
    // Calls `action` once for each line as the buddy starts saying it; gives an id for
    // RemoveLineListener.
    virtual int AddLineListener(std::function<void(const ShownLine&)> action) = 0;
    virtual void RemoveLineListener(int id) = 0;
};

} // namespace contract
