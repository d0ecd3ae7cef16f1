/*
 * Reads animation controllers from JSON and plays them on scene objects. Faulty text must raise an
 * error that points at the culprit, while good files must load and change colours, sprites and
 * event counts as time is stepped. The fixture mounts a content folder for each test, and a test
 * that needs files of its own swaps in a scratch folder through UseScratch before it loads
 * anything. Expected error positions are worked out from the text itself, so the table needs no
 * hand-counted line or column numbers.
 */
#include <gtest/gtest.h>
#include <memory>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/AnimationReader.h"
#include "engine/animation/Animator.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Target for animation events. Hit adds its argument, so the total shows both how often an event
// fired and which argument it carried.
class ContentProbe : public Component {
public:
    int hits = 0;
    void Hit(int n) { hits += n; }
};

// The 1-based line and column of the first occurrence of `culprit` in `text`.
std::pair<int, int> PositionOf(const std::string& text, const std::string& culprit) {
    size_t at = text.find(culprit);
    EXPECT_NE(at, std::string::npos) << culprit;
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, static_cast<int>(at - lineStart) + 1};
}

struct BadContent {
    // Goes into SCOPED_TRACE, so a failure tells which row it came from.
    const char* what;
    std::string text;
    // Searched from the start of the text, so it has to be long enough for its first occurrence to
    // be the faulty one. The row with two states of one name includes the closing bracket, because
    // "s" alone would match the first state.
    std::string culprit;  // where the error must point
    std::string message;  // part of what it must say
};

std::string OneState(const std::string& inner) {
    return "{\"states\": [\n  {\"name\": \"s\", \"length\": 1,\n   " + inner + "}]}";
}

// Rows about the state's own length, its name, its clip file or the default state spell out the
// whole document, as OneState already fixes a name and a length. When something is absent, the
// error has to point at the object that lacks it: the event for a missing "arg", the state for a
// missing "length".
const BadContent kBad[] = {
    {"missing op", OneState(R"("events": [{"time": 0.5, "component": "ContentProbe", "call": "Miss"}])"), "\"Miss\"",
     "ContentProbe has no operation \"Miss\""},
    {"unknown component", OneState(R"("events": [{"time": 0.5, "component": "Nobody", "call": "Hit"}])"),
     "\"Nobody\"", "unknown component type \"Nobody\""},
    {"argument of the wrong kind", OneState(R"("events": [{"time": 0.5, "component": "ContentProbe", "call": "Hit", "arg": "two"}])"),
     "\"two\"", "expected"},
    {"argument missing", OneState(R"("events": [{"time": 0.5, "component": "ContentProbe", "call": "Hit"}])"),
     "{\"time\"", "needs an \"arg\""},
    {"event past the end", OneState(R"("events": [{"time": 1.5, "component": "ContentProbe", "call": "Hit", "arg": 1}])"),
     "1.5", "past the clip's length"},
    {"unknown property", OneState(R"("tracks": [{"property": "colour.r", "keys": [[0, 1]]}])"), "\"colour.r\"",
     "unknown property"},
    {"keys out of order", OneState(R"("tracks": [{"property": "color.r", "keys": [[0.5, 1], [0.25, 0]]}])"), "0.25",
     "in order"},
    {"key not a pair", OneState(R"("tracks": [{"property": "color.r", "keys": [[0.5]]}])"), "[0.5]", "[time, value]"},
    {"linear active flag", OneState(R"("tracks": [{"property": "active", "interpolation": "linear", "keys": [[0, true]]}])"),
     "\"linear\"", "only be stepped"},
    {"missing sprite", OneState(R"("tracks": [{"property": "sprite", "keys": [[0, "Sprites/none.png"]]}])"),
     "\"Sprites/none.png\"", "missing asset"},
    {"unknown key", OneState(R"("lenght": 2)"), "\"lenght\"", "unknown key"},
    {"no length", "{\"states\": [\n  {\"name\": \"s\"}]}", "{\"name\"", "\"length\""},
    {"zero length", "{\"states\": [\n  {\"name\": \"s\", \"length\": 0}]}", "0}", "more than 0"},
    {"second state of a name", "{\"states\": [{\"name\": \"s\", \"length\": 1},\n {\"name\": \"s\", \"length\": 1}]}",
     "\"s\", \"length\": 1}]", "a second state"},
    {"default state missing", "{\"defaultState\": \"idle\",\n \"states\": [{\"name\": \"s\", \"length\": 1}]}",
     "\"idle\"", "no state named \"idle\""},
    {"clip file missing", "{\"states\": [\n {\"name\": \"s\", \"clip\": \"Animations/none.json\"}]}",
     "\"Animations/none.json\"", "cannot load clip"},
};

// The real content folder, with a scratch folder of clips beside it for the tests that need files.
class AnimationContent : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content = std::make_unique<ScopedContentFolder>(BUDDY_TEST_CONTENT);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Released in the reverse order of creation: after UseScratch the mounted folder refers to
        // the root of scratchFolder, so it goes first.
        content.reset();
        scratchFolder.reset();
    }
    // A content folder of its own holding the given files.
    void UseScratch(std::initializer_list<std::pair<std::string, std::string>> files) {
        scratchFolder = std::make_unique<TempFolder>("buddy-anim");
        scratch = scratchFolder->Root();
        for (auto& [path, text] : files) {
            // An ofstream does not create folders, so "Animations" has to exist under the root
            // before a clip can be written there.
            fs::create_directories((scratch / path).parent_path());
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the folder is mounted.
            std::ofstream(scratch / path) << text;
        }
        // Ends the old mount before the new one begins. Assigning straight away would construct
        // the new object first and run the old one's destructor last, with the new mount already
        // in place.
        content.reset();
        content = std::make_unique<ScopedContentFolder>(scratch);
    }

    std::unique_ptr<ScopedContentFolder> content;
    // Null in tests that stay on the real content folder.
    std::unique_ptr<TempFolder> scratchFolder;
    fs::path scratch;
};

} // namespace

// The reader resolves events through this registration. "Hit" is the only operation given here,
// which is why the table's "Miss" must be refused.
BUDDY_REGISTER_COMPONENT(ContentProbe, t) { t.Op("Hit", &ContentProbe::Hit); }

TEST_F(AnimationContent, BadContentNamesFileLineAndColumn) {
    for (const BadContent& bad : kBad) {
        SCOPED_TRACE(bad.what);
        auto [line, column] = PositionOf(bad.text, bad.culprit);
        try {
            // The name given to Parse is what the error must report as its file; the text itself
            // comes from the table.
            AnimationReader::ReadController(JsonDocument::Parse(bad.text, "Animations/bad.json"));
            // Reached only when the bad text was accepted. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "Animations/bad.json");
            EXPECT_EQ(e.Line(), line) << e.what();
            EXPECT_EQ(e.Column(), column) << e.what();
            EXPECT_NE(e.Message().find(bad.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimationContent, EveryShippedAnimationLoads) {
    auto files = ContentFolder::Instance().ListFiles("Animations");
    int loaded = 0;
    for (const std::string& name : files) {
        // The size test has to come first: size() - 5 is unsigned and would wrap around for a
        // shorter name, making substr throw.
        if (name.size() < 5 || name.substr(name.size() - 5) != ".json") continue;
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(Assets::Load<AnimatorController>("Animations/" + name));
        ++loaded;
    }
    // With an empty folder the loop would pass without testing anything, so at least one .json
    // file must have been tried.
    EXPECT_GT(loaded, 0);
}

TEST_F(AnimationContent, TheButtonFlashBlinksOffThenShowsWhite) {
    GameObject* visual = GameObject::Create("Visual");
    auto* renderer = visual->AddComponent<SpriteRenderer>();
    // Grey at full alpha, so that both the blink to alpha 0 and the white at the end can only come
    // from the animation.
    renderer->color = {0.5f, 0.5f, 0.5f, 1};
    auto* animator = visual->AddComponent<Animator>();
    animator->controller = Assets::Load<AnimatorController>("Animations/button_flash.json");
    Step(1);
    EXPECT_FLOAT_EQ(renderer->color.a, 1);  // nothing plays until asked
    animator->Play("flash");
    Step(1);
    EXPECT_FLOAT_EQ(renderer->color.a, 0);
    // The flash lasts 0.1 s at normal speed, so together with the step above this goes past its
    // end.
    StepSeconds(0.1);
    EXPECT_EQ(renderer->color, Color::White());
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimationContent, ASpriteTrackSwitchesSprites) {
    GameObject* enemy = GameObject::Create("Slime");
    auto* renderer = GameObject::Create("Visual", enemy)->AddComponent<SpriteRenderer>();
    auto normal = Assets::Load<Sprite>("Sprites/Battle/enemy_slime.png");
    auto hit = Assets::Load<Sprite>("Sprites/Battle/enemy_slime_hit.png");
    renderer->sprite = normal;
    // The animator sits on the parent and the renderer on its child, so the sprite change has to
    // reach down the hierarchy.
    auto* animator = enemy->AddComponent<Animator>();
    animator->controller = Assets::Load<AnimatorController>("Animations/enemy_slime.json");
    animator->Play("hit", 0, 0);
    Step(1);
    EXPECT_EQ(renderer->sprite, hit);
    StepSeconds(0.2);
    EXPECT_EQ(renderer->sprite, normal);
    EXPECT_EQ(renderer->gameObject().GetTransform().LocalPosition().x, 0);
}

TEST_F(AnimationContent, ScenesNameAControllerAndAStateToPlayOnStart) {
    SceneLoader::Build(JsonDocument::Parse(R"({"objects": [
      {"name": "Button", "components": [
        {"type": "SpriteRenderer", "color": "#808080"},
        {"type": "Animator", "controller": "Animations/button_flash.json", "playOnStart": "flash", "speed": 0.5}]}]})",
                                           "scenes/Test.json"));
    auto* animator = GameObject::Find("Button")->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    // The first step starts the components, which is when playOnStart takes effect.
    Step(1);
    EXPECT_EQ(animator->CurrentState(), "flash");
    StepSeconds(0.15);
    EXPECT_TRUE(animator->IsPlaying());  // half speed: the flash takes 0.2 s
    // One frame, 0.15 s and 0.1 s make about 0.27 s, past the 0.2 s that the slowed flash needs;
    // without this last stretch it was about 0.17 s.
    StepSeconds(0.1);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimationContent, StatesShareClipFilesAndFaultsInsideThemNameTheClip) {
    // Kept in a variable because the same text is written to the file and later searched for the
    // position of the fault.
    const std::string broken =
        "{\"length\": 1,\n \"events\": [{\"time\": 0.5, \"component\": \"ContentProbe\", \"call\": \"Gone\"}]}";
    UseScratch({{"Animations/wave.json", R"({"length": 1, "loop": true,
  "events": [{"time": 0.5, "component": "ContentProbe", "call": "Hit", "arg": 2}]})"},
                {"Animations/hands.json", R"({"states": [{"name": "wave", "clip": "Animations/wave.json", "speed": 2},
  {"name": "slow", "clip": "Animations/wave.json"}]})"},
                {"Animations/broken.json", broken},
                {"Animations/uses_broken.json", R"({"states": [{"name": "x", "clip": "Animations/broken.json"}]})"}});
    auto controller = Assets::Load<AnimatorController>("Animations/hands.json");
    ASSERT_EQ(controller->layers[0].states.size(), 2u);
    // Two states that name one file share one clip although their speeds differ, so speed has to
    // stay with the state and must not be written into the clip.
    EXPECT_EQ(controller->layers[0].states[0].clip, controller->layers[0].states[1].clip);

    GameObject* hand = GameObject::Create("Hand");
    auto* probe = hand->AddComponent<ContentProbe>();
    auto* animator = hand->AddComponent<Animator>();
    animator->controller = controller;
    animator->Play("wave");
    animator->Advance(1);  // the state's speed 2: two loops
    // One second at speed 2 covers 2 s of a 1 s loop. The event is passed at 0.5 and 1.5 and adds
    // 2 each time, which makes 4.
    EXPECT_EQ(probe->hits, 4);

    try {
        Assets::Load<AnimatorController>("Animations/uses_broken.json");
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        auto [line, column] = PositionOf(broken, "\"Gone\"");
        // The fault is reported in the clip's file, where it has to be mended, and not in the
        // controller that refers to it. A search is enough, as the reported name may hold more
        // than this path.
        EXPECT_NE(e.File().find("Animations/broken.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.Line(), line);
        EXPECT_EQ(e.Column(), column);
    }
}
