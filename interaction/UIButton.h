#pragma once
#include <string_view>

#include "engine/math/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "interaction/Interactable2D.h"

// The game's one kind of button. Its visual (a sprite on a child object whose local position
// moves) slides in when shown, nudges towards mouseOverOffset under the cursor, and on release
// flashes off with a small shake and a sound before onSelectEndEvent fires. Hidden, the visual
// lies off to the side and the collider is off, so the cursor cannot reach it.
class UIButton : public Interactable2D {
public:
    static constexpr float SHOW_TIME = 0.15f;
    static constexpr float HOVER_TIME = 0.1f;
    static constexpr float FLASH_TIME = 0.1f;
    static constexpr float HIDDEN_OFFSET_FACTOR = -11; // times mouseOverOffset.x

    engine::Event onSelectEndEvent;
    engine::Ref<engine::SpriteRenderer> buttonRenderer;
    engine::Vec2 mouseOverOffset;
    bool startHidden = false;
    bool playEffects = true;

    void Show();
    void SetHidden();

    void Start() override;

protected:
    void OnCursorEnter() override;
    void OnCursorExit() override;
    void OnCursorSelectEnd() override;

private:
    void MoveVisual(engine::Vec2 to, float duration, engine::Ease ease);
    void TraceState(const char* state) const;
    // The one way the button makes a sound.
    static void PlaySound(std::string_view soundId, float volume, bool limitRepeats);

    engine::TweenHandle visualTween;
};
