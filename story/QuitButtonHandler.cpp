/*
 * Uses a press counter to choose the answer to each quit press: a moved button, a shrunken window
 * or a real quit. The button's collision is off while it travels or the window shrinks, and a
 * callback turns it on again. Start stores the home position that the second press returns to.
 */
#include "story/QuitButtonHandler.h"

#include "buddy/DeathHandler.h"
#include "core/GameStatus.h"
#include "engine/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "dialogue/DialogueEventList.h"
#include "story/ShrunkWindow.h"

void QuitButtonHandler::Start() {
    if (quitButton) originalButtonPos = quitButton->transform().Position();
}

void QuitButtonHandler::OnQuitPressed() {
    // Tested before the counter, so either condition quits at any stage, even after one dodge.
    if (DeathHandler::IsDead() || GameStatus::didHoliday) {
        engine::Engine::RequestQuit(0);
        return;
    }
    switch (evadeQuitProgress) {
    case 0:
        if (alternateButtonPosMarker) MoveButton(alternateButtonPosMarker->GetTransform().Position());
        AddRemark(0);
        break;
    case 1:
        MoveButton(originalButtonPos);
        AddRemark(1);
        break;
    case 2: {
        SetButtonInteraction(false);
        engine::Ref<QuitButtonHandler> self(this);
        // Remark 2 and the working button come back with the first callback; remark 3 belongs to
        // the second.
        ShrunkWindow::Shrink(
            this,
            [self] {
                self->AddRemark(2);
                self->SetButtonInteraction(true);
            },
            [self] { self->AddRemark(3); });
        break;
    }
    case 3:
        engine::Engine::RequestQuit(0);
        break;
    // After the quitting press the counter is 4, so later presses land here and do nothing.
    default:
        break;
    }
    ++evadeQuitProgress;
}

void QuitButtonHandler::MoveButton(engine::Vec2 to) {
    if (!quitButton) return;
    SetButtonInteraction(false);
    engine::Ref<UIButton> button = quitButton;
    // The callback keeps its own reference and tests it, as the button may be gone when the 0.2 s
    // move ends.
    engine::Tween::Move(&button->gameObject(), to, MOVE_TIME, engine::Ease::InOut, false, [button] {
        if (button) button->SetCollisionEnabled(true);
    });
}

void QuitButtonHandler::AddRemark(size_t index) const {
    DialogueEventList::Add(dialogueEvents, index, gameObject().Name());
}

void QuitButtonHandler::SetButtonInteraction(bool enabled) const {
    if (quitButton) quitButton->SetCollisionEnabled(enabled);
}
