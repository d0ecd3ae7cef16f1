/*
 * Checks that a scene reference derives its name from the path by dropping folders and extension,
 * and that a path ending in a slash gives an empty name.
 */
#include <gtest/gtest.h>

#include "core/SceneReference.h"

TEST(SceneReference, NameIsTheFileNameWithoutExtension) {
    SceneReference ref;
    EXPECT_EQ(ref.ScenePath(), "");
    ref.SetScenePath("content/Scenes/Main.json");
    EXPECT_EQ(ref.SceneName(), "Main");
    EXPECT_EQ(static_cast<std::string>(ref), "content/Scenes/Main.json");
    ref.SetScenePath("Rowboat.json");
    EXPECT_EQ(ref.SceneName(), "Rowboat");
    ref.SetScenePath("a/b/");
    EXPECT_EQ(ref.SceneName(), "");
}
