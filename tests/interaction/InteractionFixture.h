#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CustomCoroutine.h"
#include "core/GameStatus.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Picking.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "interaction/Interactable2D.h"
#include "interaction/InteractionCursor.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"

// Writes down every cursor call it gets as "name:call", in order, into a shared log.
class ProbeInteractable : public Interactable2D {
public:
    std::vector<std::string>* log = nullptr;
    bool canEnable = true;

    bool CanEnable() override { return canEnable; }

protected:
    void Note(const char* call) {
        if (log) log->push_back(gameObject().Name() + ":" + call);
    }
    void OnInteractionEnabled() override { Note("enabled"); }
    void OnInteractionDisabled() override { Note("disabled"); }
    void OnCursorEnter() override { Note("enter"); }
    void OnCursorStay() override { Note("stay"); }
    void OnCursorExit() override { Note("exit"); }
    void OnCursorSelectStart() override { Note("start"); }
    void OnCursorSelectEnd() override { Note("end"); }
};

// The game's content folder, a camera over the world at the origin (no window: a 960x540 picture, 300 pixels a unit), the
// game's cursor looking through it, and interactables placed in world units.
class InteractionFixture : public EngineFixture {
protected:
    engine::Camera* camera = nullptr;
    InteractionCursor* cursor = nullptr;
    std::vector<std::string> calls;
    std::unique_ptr<ScopedContentFolder> content;

    void SetUp() override {
        EngineFixture::SetUp();
        // An input reset keeps the pointer where the last test left it.
        engine::Input::FeedPointerPosition({0, 0});
        engine::Input::FeedPointerInWindow(true);
        content = std::make_unique<ScopedContentFolder>(BUDDY_TEST_CONTENT);
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 0.9f;
        cursor = engine::GameObject::Create("Cursor")->AddComponent<InteractionCursor>();
        cursor->rayCamera = camera;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        content.reset();
    }

    // A box of `size` at `at` with a probe on it.
    ProbeInteractable* AddProbe(const std::string& name, engine::Vec2 at, int sortOrder = 0,
                                engine::Vec2 size = {0.4f, 0.4f}, const char* layer = "Default") {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->GetTransform().SetPosition(at);
        o->SetLayer(engine::Layers::NameToLayer(layer));
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        auto* probe = o->AddComponent<ProbeInteractable>();
        probe->sortOrder = sortOrder;
        probe->log = &calls;
        return probe;
    }

    // Puts the pointer over a world point, the way the player would.
    void PointAt(engine::Vec2 world) {
        auto screen = engine::Picking::WorldToScreen(*camera, world);
        ASSERT_TRUE(screen.has_value());
        engine::Input::FeedPointerPosition(*screen);
    }

    // One frame with input fed after the frame's edges were cleared.
    void Frame(const std::function<void()>& feed = {}) {
        engine::Input::BeginFrame();
        if (feed) feed();
        engine::Engine::RunFrame(kDt, false);
    }
    void FrameAt(engine::Vec2 world) {
        Frame([&] { PointAt(world); });
    }
    void Press() {
        Frame([] { engine::Input::FeedPointerButton(true); });
    }
    void Release() {
        Frame([] { engine::Input::FeedPointerButton(false); });
    }

    // The calls since the last look, and forgets them.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};
