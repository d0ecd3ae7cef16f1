/*
 * Shrinks the game window and runs a routine that waits for the moment to give it back. Shrink
 * replaces a running watch with a new one; Watch waits out the delay and then the pointer, and
 * ends in Restore, which can also be called from outside to cut the watch short.
 */
#include "story/ShrunkWindow.h"

#include "buddy/DeathHandler.h"
#include "core/GameStatus.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "interaction/MousePosChecker.h"

void ShrunkWindow::Shrink(engine::Object* owner, Action afterDelay, Action onPointerBack) {
    SetResolution(SMALL_WIDTH, SMALL_HEIGHT);
    GameStatus::shrunkWindow = true;
    if (instance) engine::Object::DestroyImmediate(&instance->gameObject()); // one promise at a time
    engine::GameObject* object = engine::GameObject::Create("Shrunk Window");
    object->DontDestroyOnLoad();
    instance = object->AddComponent<ShrunkWindow>();
    instance->StartRoutine(instance->Watch(owner, std::move(afterDelay), std::move(onPointerBack)));
}

void ShrunkWindow::Restore() {
    DeathHandler::RestoreShrunkWindow();
    if (instance) engine::Object::DestroyImmediate(&instance->gameObject());
    instance = nullptr;
}

engine::Routine ShrunkWindow::Watch(engine::Ref<engine::Object> owner, Action afterDelay, Action onPointerBack) {
    co_await engine::WaitSeconds{DELAY};
    // An owner gone during the delay skips both actions and the pointer wait and goes straight to
    // the restore.
    if (owner) {
        afterDelay();
        co_await engine::WaitUntil{[owner] { return !owner || MousePosChecker::MouseOverGameWindow(); }};
    }
    bool ownerAlive = static_cast<bool>(owner);
    // Restoring destroys this component and its routine: take the action off the frame first.
    Action back = std::move(onPointerBack);
    Restore();
    if (ownerAlive && back) back();
}

void ShrunkWindow::SetResolution(int width, int height) {
    // With no window the resize is skipped, yet Shrink still sets the flag and starts the watch.
    if (engine::Window* window = engine::Window::Instance()) window->Resize(width, height);
}
