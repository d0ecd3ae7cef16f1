/*
 * Builds a tree with two objects of the same name under different parents, then deactivates and
 * destroys them in turn to pin down which one ObjectLookup::Find returns.
 */
#include "support/EngineFixture.h"

#include "harness/ObjectLookup.h"
#include "engine/scene/GameObject.h"

using app::ObjectLookup;
using engine::GameObject;

class ObjectLookupTest : public EngineFixture {};

TEST_F(ObjectLookupTest, FindsByPathOrByNameAnywherePreferringActive) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* hidden = GameObject::Create("Feed Button", canvas);
    GameObject* window = GameObject::Create("Window", canvas);
    GameObject* shown = GameObject::Create("Feed Button", window);
    hidden->SetActive(false);

    EXPECT_EQ(ObjectLookup::Find("Canvas/Window/Feed Button"), shown);
    // The hidden button was created first, so getting the shown one comes from its being active,
    // not from creation order.
    EXPECT_EQ(ObjectLookup::Find("Feed Button"), shown);
    shown->SetActive(false);
    // Only inactive ones left: the first is given, so the caller can say it is not drawn.
    EXPECT_EQ(ObjectLookup::Find("Feed Button"), hidden);
    // A full path singles out one object, so it is found even while inactive.
    EXPECT_EQ(ObjectLookup::Find("Canvas/Window/Feed Button"), shown);
    EXPECT_EQ(ObjectLookup::Find("Play Button"), nullptr);

    GameObject::DestroyImmediate(hidden);
    GameObject::DestroyImmediate(shown);
    EXPECT_EQ(ObjectLookup::Find("Feed Button"), nullptr);
}
