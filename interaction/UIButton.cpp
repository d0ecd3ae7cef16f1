/*
 * Drives a button's visual, sounds and collider from Show and SetHidden, from the cursor's enter
 * and exit hooks, and from the release. Slides go through MoveVisual, which keeps the tween's
 * handle so that SetHidden can stop it. Visual and collider are switched together, since the
 * cursor finds a button by its collider. Without a buttonRenderer the visual steps are skipped,
 * while the collider, trace lines and event still work.
 */
#include "interaction/UIButton.h"

#include <string>

#include "core/CustomCoroutine.h"
#include "engine/diag/Trace.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/AudioController.h"
#include "presentation/AudioParams.h"
#include "presentation/ScreenEffectsController.h"

void UIButton::Start() {
    if (startHidden) SetHidden();
}

void UIButton::ShowAll(const std::vector<engine::Ref<UIButton>>& buttons) {
    for (const engine::Ref<UIButton>& button : buttons)
        if (button) button->Show();
}

void UIButton::HideAll(const std::vector<engine::Ref<UIButton>>& buttons) {
    for (const engine::Ref<UIButton>& button : buttons)
        if (button) button->SetHidden();
}

void UIButton::SetHidden() {
    // A slide still running would carry the visual back into view.
    visualTween.Cancel();
    // With mouseOverOffset.x at 0.1 the visual lands at x -1.1, y 0: on the side opposite the
    // hover nudge, and the place the next Show slides it in from.
    if (engine::SpriteRenderer* r = buttonRenderer.Get()) {
        r->transform().SetLocalPosition(engine::Vec2(mouseOverOffset.x * HIDDEN_OFFSET_FACTOR, 0));
        // Off to the side may still be inside a wide picture: hidden, it is not drawn at all.
        ShowVisual(*r, false);
    }
    // With the collider off, InteractionCursor::Pick skips CursorExit for this button; that hook's
    // tween to (0, 0) would otherwise slide the hidden visual back to its rest position.
    SetCollisionEnabled(false);
    TraceState("hidden");
}

void UIButton::Show() {
    if (engine::SpriteRenderer* r = buttonRenderer.Get()) ShowVisual(*r, true);
    MoveVisual(engine::Vec2(0, 0), SHOW_TIME, engine::Ease::In);
    PlaySound("button_mouseover", 0.5f, true);
    SetCollisionEnabled(true);
    TraceState("shown");
}

void UIButton::OnCursorEnter() {
    MoveVisual(mouseOverOffset, HOVER_TIME, engine::Ease::Out);
    PlaySound("button_mouseover", 0.5f, true);
}

void UIButton::OnCursorExit() { MoveVisual(engine::Vec2(0, 0), HOVER_TIME, engine::Ease::In); }

void UIButton::OnCursorSelectEnd() {
    TraceState("pressed");
    if (playEffects) {
        if (engine::SpriteRenderer* r = buttonRenderer.Get()) {
            r->SetEnabled(false);
            // The delayed step captures a Ref to the renderer instead of this, so it does nothing
            // if the renderer is destroyed within FLASH_TIME.
            engine::Ref<engine::SpriteRenderer> flashed(r);
            CustomCoroutine::WaitThenExecute(FLASH_TIME, [flashed] {
                if (flashed) flashed->SetEnabled(true);
            });
        }
        if (ScreenEffectsController* effects = ScreenEffectsController::Instance())
            effects->AddThenSubtractIntensity(ScreenEffect::RenderCanvasShake, 0.05f, 0.05f, 0.05f, 0.1f);
        PlaySound("button_press_chunk", 1, false);
    }
    // Keep this last: a listener may hide or destroy the button, and no member is used after it.
    onSelectEndEvent.Invoke();
}

void UIButton::ShowVisual(engine::SpriteRenderer& visual, bool shown) {
    // The visual's object with its icon and label, unless it is the button's own.
    if (&visual.gameObject() != &gameObject()) visual.gameObject().SetActive(shown);
    else visual.SetEnabled(shown);
}

void UIButton::MoveVisual(engine::Vec2 to, float duration, engine::Ease ease) {
    if (engine::SpriteRenderer* r = buttonRenderer.Get())
        visualTween = engine::Tween::MoveLocal(&r->gameObject(), to, duration, ease);
}

void UIButton::TraceState(const char* state) const {
    engine::Trace::Emit("button", {{"name", gameObject().Name()}, {"state", std::string(state)}});
}

void UIButton::PlaySound(std::string_view soundId, float volume, bool limitRepeats) {
    AudioController* audio = AudioController::Instance();
    if (!audio) return;
    SoundRequest request{.volume = volume, .pitch = AudioParams::Pitch(AudioParams::Pitch::Variation::Small)};
    if (limitRepeats) request.repetition.emplace(MOUSEOVER_REPEAT_SECONDS, "");
    audio->PlaySound2D(soundId, request);
}
