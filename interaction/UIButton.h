#pragma once
#include <string_view>
#include <vector>

#include "core/GameButton.h"
#include "engine/math/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "interaction/Interactable2D.h"

// The game's one kind of button. Its visual (a sprite on a child object whose local position
// moves) slides in when shown, nudges towards mouseOverOffset under the cursor, and on release
// flashes off with a small shake and a sound before onSelectEndEvent fires. Hidden, the visual
// lies off to the side, not drawn (a wide picture would show it there), and the collider is
// off, so the cursor cannot reach it.
//
// Scene set-up: the button's object carries a 2D collider (the area the cursor hits) and this
// component; buttonRenderer is a SpriteRenderer on a child (its icon or label may be children of
// that child, so they move and flash with it). Each Show, SetHidden and release writes a `button`
// trace line with the object's name and `shown`, `hidden` or `pressed`.
//
// Sounds go through AudioController::Instance() ("button_mouseover" on show and hover, at most
// once in MOUSEOVER_REPEAT_SECONDS of real time; "button_press_chunk" on release); the shake
// through ScreenEffectsController::Instance(). Either may be missing: that effect is skipped.
class UIButton : public Interactable2D, public GameButton {
public:
    static constexpr float SHOW_TIME = 0.15f;
    static constexpr float HOVER_TIME = 0.1f;
    static constexpr float FLASH_TIME = 0.1f;
    static constexpr float HIDDEN_OFFSET_FACTOR = -11; // times mouseOverOffset.x
    // Real seconds between two "button_mouseover" sounds, so that a show and a hover, or two
    // shows, in a row make one sound.
    static constexpr float MOUSEOVER_REPEAT_SECONDS = 0.02f;

    // Fired on every release over the shown button, after the effects, also when playEffects is
    // off. Scene data binds operations to it; code may AddListener (bindings run first).
    engine::Event onSelectEndEvent;
    engine::Ref<engine::SpriteRenderer> buttonRenderer;
    engine::Event& PressedEvent() override { return onSelectEndEvent; }
    // The visual's local position while hovered; its x also places the hidden visual at
    // x * HIDDEN_OFFSET_FACTOR.
    engine::Vec2 mouseOverOffset;
    bool startHidden = false; // SetHidden() when the button starts
    bool playEffects = true;  // flash, shake and sound on release

    // Slides the visual to rest over SHOW_TIME (ease-in), plays "button_mouseover" and lets the
    // cursor reach the button again. Calling it on a shown button replays the slide and sound.
    void Show();
    // Puts the visual off to the side at once (a slide still running stops) and turns the
    // collider off. The cursor then lets go of the button without calling its exit.
    void SetHidden();
    // Show or SetHidden on each button of a list that is still there, in order.
    static void ShowAll(const std::vector<engine::Ref<UIButton>>& buttons);
    static void HideAll(const std::vector<engine::Ref<UIButton>>& buttons);

    void Start() override;

protected:
    void OnCursorEnter() override;
    void OnCursorExit() override;
    // The press: a button acts on release only, wherever the press began.
    void OnCursorSelectEnd() override;

private:
    void MoveVisual(engine::Vec2 to, float duration, engine::Ease ease);
    void ShowVisual(engine::SpriteRenderer& visual, bool shown);
    void TraceState(const char* state) const;
    // The one way the button makes a sound.
    static void PlaySound(std::string_view soundId, float volume, bool limitRepeats);

    engine::TweenHandle visualTween;
};
