#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTable.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class LiveListTest : public EngineFixture {};

// Nothing draws in a headless run without screenshots, so the list is never walked there.
TEST_F(LiveListTest, DeadEntriesLeaveWithoutAnyWalk) {
    std::vector<SpriteRenderer*> kept;
    for (int i = 0; i < 10000; ++i) {
        GameObject* object = GameObject::Create("Sprite");
        auto* sprite = object->AddComponent<SpriteRenderer>();
        if (i % 100 == 0) {
            kept.push_back(sprite);
        } else {
            Object::Destroy(object);
            ObjectTable::FlushDestroyed();
        }
        // Past what earlier tests in this process may have left in the list.
        if (i >= 2000) {
            ASSERT_LE(SpriteRenderer::All().Held(), 2 * (kept.size() + 1) + 64) << "after " << i;
        }
    }
    // The survivors are still walked, in the order they were made.
    std::vector<SpriteRenderer*> walked;
    SpriteRenderer::All().ForEach([&](SpriteRenderer& s) { walked.push_back(&s); });
    EXPECT_EQ(walked, kept);
}

} // namespace
