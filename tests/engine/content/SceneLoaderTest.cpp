/*
 * Builds scenes from JSON and checks the resulting objects, or the exact error when the JSON is
 * wrong. Two small components registered here, LoaderPart and LoaderProbe, give the loader fields,
 * references and event bindings to fill in, and the global awakeCounts records which probes woke
 * and with what value. Scenes come from fixture files, from text in the tests and from prefab
 * pieces that can place one another. A rule that runs through the tests is that a refused scene
 * leaves nothing behind: no objects and no component woken. CheckDocument is held to the same
 * messages as a build, but gathers the faults in a list.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"
#include "support/TempFolder.h"
#include "support/Where.h"

using namespace engine;

namespace {

// A minimal asset type. Its loader is registered in SetUp and lets a field of the probe name a
// text file.
struct ProbeText {
    std::string text;
};

enum class ProbeMode { Slow, Fast };
// Registration happens while this constant is initialised, before a test runs. The constant itself
// is not read again, hence the attribute.
[[maybe_unused]] const bool probeModeNames = RegisterEnum<ProbeMode>({{"Slow", ProbeMode::Slow}, {"Fast", ProbeMode::Fast}});

std::vector<int> awakeCounts;  // LoaderProbe.count as each probe woke

// The receiving end of event bindings. Hit takes no argument and Add takes one, and each has its
// own counter, so a test can tell which was called and with what.
class LoaderPart : public Component {
public:
    int hits = 0;
    int added = 0;
    void Hit() { ++hits; }
    void Add(int n) { added += n; }
};

// Has one field for each kind of value these tests load: numbers, text, a flag, a vector, a
// colour, a list, an enum, references to an object and to a component, an asset and an event.
class LoaderProbe : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    Vec2 offset;
    Color tint;
    std::vector<int> numbers;
    ProbeMode mode = ProbeMode::Slow;
    Ref<GameObject> target;
    Ref<LoaderPart> part;
    std::shared_ptr<ProbeText> text;
    Event onPress;
    // Records the count as it stands at this moment. If the loader woke a probe before setting its
    // fields, the default 0 would appear where the file's value is expected.
    void Awake() override { awakeCounts.push_back(count); }
};

} // namespace

// The names given here are the ones scene files use, for "type" as well as for "call".
BUDDY_REGISTER_COMPONENT(LoaderPart, t) { t.Op("Hit", &LoaderPart::Hit).Op("Add", &LoaderPart::Add); }
// The order of the fields matters to a test: the message for an unknown field lists them in this
// order, and ACheckReportsEveryFaultAndLeavesNothing compares that text in full. A field added
// here has to be added there.
BUDDY_REGISTER_COMPONENT(LoaderProbe, t) {
    t.Field("count", &LoaderProbe::count).Field("speed", &LoaderProbe::speed).Field("label", &LoaderProbe::label)
        .Field("flag", &LoaderProbe::flag).Field("offset", &LoaderProbe::offset).Field("tint", &LoaderProbe::tint)
        .Field("numbers", &LoaderProbe::numbers).Field("mode", &LoaderProbe::mode).Field("target", &LoaderProbe::target)
        .Field("part", &LoaderProbe::part).Field("text", &LoaderProbe::text).Field("onPress", &LoaderProbe::onPress);
}

namespace {

class SceneLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is global and outlives a test, so it has to start empty each time.
        awakeCounts.clear();
        // Makes the fixture folder the content folder until TearDown. The asset loader below reads
        // through ContentFolder::Instance(), so the scene and its assets come from the same place.
        content = std::make_unique<ScopedContentFolder>(std::string(BUDDY_TEST_FIXTURES) + "/content");
        Assets::RegisterLoader<ProbeText>([](const std::string& path) {
            return std::make_shared<ProbeText>(ProbeText{ContentFolder::Instance().ReadText(path)});
        });
    }
    void TearDown() override {
        // Undone in reverse order of SetUp: the content folder first, then the engine underneath
        // it.
        content.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<ScopedContentFolder> content;
};

// "@" in a case's text marks where its error must point; it is taken out before parsing.
struct BadScene {
    std::string text;
    std::string message;  // a part of the message
};


} // namespace

TEST_F(SceneLoaderTest, BuildsHierarchyFieldsAndReferences) {
    const SceneLoader::Result result = SceneLoader::Load("scenes/LoaderGood.json");
    // The scene holds more than four objects, Buddy's Head and Ball's Shadow among them, so
    // children are not counted in this list. Templates have a list of their own.
    ASSERT_EQ(result.objects.size(), 4u);
    ASSERT_EQ(result.templates.size(), 2u);

    GameObject* buddy = GameObject::Find("Buddy");
    GameObject* head = GameObject::Find("Buddy/Head");
    ASSERT_TRUE(buddy && head);
    EXPECT_EQ(head->Parent(), buddy);
    EXPECT_EQ(buddy->GetTransform().LocalPosition(), Vec2(0, -0.4f));
    EXPECT_FLOAT_EQ(buddy->GetTransform().LocalRotation(), 15.0f);
    EXPECT_EQ(buddy->GetTransform().LocalScale(), Vec2(2, 2));
    EXPECT_EQ(buddy->Layer(), Layers::NameToLayer("UI"));
    EXPECT_EQ(head->GetTransform().LocalPosition(), Vec2(0, 0.3f));

    auto* probe = buddy->GetComponent<LoaderProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    // Text outside ASCII must pass through the parser and the field unchanged.
    EXPECT_EQ(probe->label, "哦！");
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->offset, Vec2(1, 2));
    EXPECT_EQ(probe->tint, *Color::FromHex("#E8A0B8"));
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->mode, ProbeMode::Fast);
    // References are written as names in the file and must end up pointing at the very objects
    // built, so the comparison is by address.
    EXPECT_EQ(probe->target.Get(), head);
    EXPECT_EQ(probe->part.Get(), head->GetComponent<LoaderPart>());
    ASSERT_TRUE(probe->text);
    EXPECT_EQ(probe->text->text, "hello\n");

    // One Invoke runs each binding of the event: Hit raises `hits` to 1, and Add gets the argument
    // 5 from the file.
    probe->onPress.Invoke();
    EXPECT_EQ(head->GetComponent<LoaderPart>()->hits, 1);
    EXPECT_EQ(head->GetComponent<LoaderPart>()->added, 5);

    GameObject* hidden = GameObject::Find("Hidden");
    ASSERT_TRUE(hidden);
    // The object and its component are switched off separately in the scene, and both settings
    // must arrive.
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(hidden->GetComponent<LoaderPart>()->Enabled());

    // Fields are all set before anything wakes; templates and inactive objects stay asleep.
    EXPECT_EQ(awakeCounts, (std::vector<int>{3, 0}));
}

TEST_F(SceneLoaderTest, TemplatesResolveTheirOwnPathsFirstAndCopy) {
    const SceneLoader::Result result = SceneLoader::Load("scenes/LoaderGood.json");
    GameObject* ballTemplate = result.templates[0].Get();
    ASSERT_TRUE(ballTemplate);
    EXPECT_FALSE(ballTemplate->ActiveInHierarchy());
    // Templates hang under a root object of their own in the scene, and they are inactive there.
    EXPECT_EQ(ballTemplate->Parent()->Name(), SceneLoader::kTemplatesRootName);

    auto* templateProbe = ballTemplate->GetComponent<LoaderProbe>();
    // "Ball/Shadow" names the template's own shadow, not the scene's "Ball/Shadow".
    EXPECT_EQ(templateProbe->target.Get(), ballTemplate->FindChild("Shadow"));
    EXPECT_NE(templateProbe->target.Get(), GameObject::Find("Ball/Shadow"));
    EXPECT_EQ(templateProbe->part.Get(), GameObject::Find("Buddy/Head")->GetComponent<LoaderPart>());
    // Outside templates, scene objects come first and templates are found by name.
    EXPECT_EQ(GameObject::Find("Spawner")->GetComponent<LoaderProbe>()->target.Get(), result.templates[1].Get());

    // References that point inside the template move to the matching object in the copy, as Shadow
    // does. Those that point outside, as to Buddy's Head, stay as they are.
    GameObject* copy = GameObject::Instantiate(*ballTemplate);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    auto* copyProbe = copy->GetComponent<LoaderProbe>();
    EXPECT_EQ(copyProbe->target.Get(), copy->FindChild("Shadow"));
    EXPECT_EQ(copyProbe->part.Get(), GameObject::Find("Buddy/Head")->GetComponent<LoaderPart>());
    // The 7 is the copy's probe, woken by Instantiate. The 3 and 0 came from the load, and the
    // template's own probe adds no entry, since it stays asleep.
    EXPECT_EQ(awakeCounts, (std::vector<int>{3, 0, 7}));
}

TEST_F(SceneLoaderTest, WorksAsTheSceneBuilder) {
    // From here the scene manager builds through the loader, so a scene is asked for by its bare
    // name, without folder or extension.
    SceneManager::SetBuilder(&SceneLoader::BuildScene);
    SceneManager::LoadSceneNow("LoaderGood");
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "LoaderGood");
    EXPECT_TRUE(GameObject::Find("Buddy/Head"));
    EXPECT_EQ(awakeCounts, (std::vector<int>{3, 0}));
    try {
        // A scene name becomes part of a content path, so a ".." in it must be refused like one in
        // any other path.
        SceneManager::LoadSceneNow("../secret");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(e.Message().find("\"..\""), std::string::npos) << e.what();
    }
}

TEST_F(SceneLoaderTest, ARefusedSceneLeavesAnEmptySceneThatRunsOn) {
    SceneManager::SetBuilder(&SceneLoader::BuildScene);
    try {
        SceneManager::LoadSceneNow("LoaderBroken");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), std::string(BUDDY_TEST_FIXTURES) +
                                             "/content/scenes/LoaderBroken.json:4:71: no object \"A/Missing\" "
                                             "(\"A\" has no child \"Missing\")");
    }
    Step(3);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    // No root object at all may remain, which covers the one that holds the templates too.
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), 0u);
    EXPECT_TRUE(awakeCounts.empty());
}

TEST_F(SceneLoaderTest, FaultsNameFileLineAndColumn) {
    // Objects every case may refer to: "A" with a LoaderPart, and "B" with a probe under test.
    const std::string before = "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"type\": \"LoaderPart\"}]},\n";
    const std::string after = "\n]}";
    // Wraps the given fields in a LoaderProbe on "B", so a case spells out only the field at
    // fault.
    const auto probe = [&](const std::string& fields) {
        return before + "{\"name\": \"B\", \"components\": [{\"type\": \"LoaderProbe\", " + fields + "}]}" + after;
    };
    const auto onPress = [&](const std::string& binding) { return probe("\"onPress\": [" + binding + "]"); };
    // The large numbers are chosen for what a careless conversion to 32 bits would make of them:
    // 4294967297 would become 1, 18446744073709551615 would become -1, and 4294967296 would become
    // 0, the value of Slow. -2147483649 is one below the smallest int, and 1e300 is too large for
    // a float.
    const BadScene cases[] = {
        {before + "{\"name\": \"B\", \"components\": [{\"type\": @\"Nope\"}]}" + after, "unknown component type \"Nope\""},
        {before + "{\"name\": \"B\", \"components\": [{\"type\": \"LoaderPart\", @\"colour\": 1}]}" + after,
         "unknown field \"colour\" of LoaderPart"},
        {probe("\"count\": @\"three\""), "expected a whole number"},
        {probe("\"numbers\": [1, @\"x\"]"), "expected a whole number"},
        // Numbers an int cannot hold are refused, not wrapped or converted out of range.
        {probe("\"count\": @4294967297"), "number out of range"},
        {probe("\"count\": @2.2e115"), "number out of range"},
        {probe("\"count\": @-2147483649"), "number out of range"},
        {probe("\"numbers\": [1, @18446744073709551615]"), "number out of range"},
        {probe("\"speed\": @1e300"), "number out of range"},
        {probe("\"mode\": @4294967296"), "number out of range"},
        {onPress("{\"object\": \"A\", \"component\": \"LoaderPart\", \"call\": \"Add\", \"arg\": @4294967297}"),
         "takes a whole number"},
        {probe("\"speed\": @true"), "expected a number"},
        {probe("\"offset\": @[1]"), "expected [x, y]"},
        {probe("\"tint\": @\"#GG0000\""), "expected a colour"},
        {probe("\"mode\": @\"Medium\""), "unknown value \"Medium\""},
        {probe("\"target\": @\"A/Hed\""), "no object \"A/Hed\" (\"A\" has no child \"Hed\")"},
        {probe("\"target\": @\"Nobody\""), "no object \"Nobody\""},
        {probe("\"part\": @{\"object\": \"Nobody\", \"component\": \"LoaderPart\"}"), "no object \"Nobody\""},
        {probe("\"part\": @{\"object\": \"B\", \"component\": \"LoaderPart\"}"), "\"B\" has no LoaderPart"},
        {probe("\"part\": {\"object\": \"A\", \"component\": @\"Ghost\"}"), "unknown component type \"Ghost\""},
        {probe("\"target\": {\"object\": \"A\", \"component\": @\"LoaderPart\"}"), "takes an object, not a component"},
        {onPress("{\"object\": \"A\", \"component\": \"LoaderPart\", \"call\": @\"Smash\"}"), "no operation \"Smash\""},
        {onPress("{\"object\": \"A\", \"component\": \"LoaderPart\", \"call\": \"Add\", \"arg\": @\"five\"}"),
         "takes a whole number"},
        {onPress("{\"object\": \"A\", \"component\": @\"Ghost\", \"call\": \"Hit\"}"), "unknown component type \"Ghost\""},
        {onPress("{\"object\": @\"Nobody\", \"component\": \"LoaderPart\", \"call\": \"Hit\"}"), "no object \"Nobody\""},
        {probe("\"text\": @\"text/none.txt\""), "\"text/none.txt\": missing asset"},
        {probe("\"text\": @\"../secret.txt\""), "may not use \"..\""},
        {probe("\"text\": @\"/etc/passwd\""), "relative to the content folder"},
        {before + "{@\"nmae\": \"B\"}" + after, "unknown key \"nmae\" of an object"},
        {before + "@{\"position\": [0, 0]}" + after, "missing \"name\""},
        {before + "{\"name\": @\"B/C\"}" + after, "may not contain '/'"},
        {before + "{\"name\": \"B\", \"position\": @\"here\"}" + after, "expected [x, y]"},
        {before + "{\"name\": \"B\", \"active\": @1}" + after, "expected true or false"},
        {before + "{\"name\": \"B\", \"children\": [{\"name\": \"C\", \"components\": [{\"type\": @\"Nope\"}]}]}" + after,
         "unknown component type \"Nope\""},
        {before + "{\"name\": \"A\"},\n{\"name\": \"B\", \"components\": [{\"type\": \"LoaderProbe\", \"target\": @\"A\"}]}" + after,
         "ambiguous"},
        {"{@\"object\": []}", "unknown key \"object\" of a scene"},
        {"{\"objects\": [@}", "expected a value"},
        {"{\"objects\": [], \"templates\": [{\"name\": \"T\", \"components\": [{\"type\": \"LoaderProbe\", \"target\": @\"T/X\"}]}]}",
         "\"T\" has no child \"X\""},
    };
    for (const BadScene& c : cases) {
        // A copy, because the table is const and Where changes the text it is given.
        std::string text = c.text;
        // Has to run before the parse: it yields the expected position and leaves the text without
        // its marker, which would otherwise be a syntax error.
        const std::string where = Where(text, "t.json");
        SCOPED_TRACE(text);
        try {
            SceneLoader::Build(JsonDocument::Parse(text, "t.json"));
            ADD_FAILURE() << "built";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // The message must begin with file, line and column; the wording that follows is
            // compared only in part, below.
            EXPECT_EQ(what.substr(0, where.size()), where) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        // The whole file is refused: nothing of it is left, and nothing woke.
        EXPECT_EQ(GameObject::Find("A"), nullptr);
        EXPECT_EQ(GameObject::Find("B"), nullptr);
        // The root that holds templates is made by the loader and not by the file, so it is
        // checked separately.
        EXPECT_EQ(GameObject::Find(SceneLoader::kTemplatesRootName), nullptr);
        EXPECT_TRUE(awakeCounts.empty());
    }
}

TEST_F(SceneLoaderTest, PlacedPiecesTakeOverridesAndReferToThemselves) {
    // An override key names a field as "Component.field", with "Child/" in front for an object
    // inside the piece and a further ".1" for a list element. Counting from 0,
    // "LoaderProbe.numbers.1" turns 1, 2, 3 into 1, 20, 3. The first Lamp has no overrides and so
    // shows the piece's own values.
    SceneLoader::Build(JsonDocument::Parse(R"({"objects": [
        {"prefab": "Lamp"},
        {"prefab": "Lamp", "name": "Desk Lamp", "position": [3, 4], "active": false,
         "overrides": {"LoaderProbe.count": 9, "LoaderProbe.numbers.1": 20, "Bulb/position": [0, 1],
                       "Bulb/LoaderPart.enabled": false},
         "components": [{"type": "LoaderPart"}], "children": [{"name": "Shade"}]},
        {"prefab": "BigLamp"},
        {"prefab": "BigLamp", "name": "Other", "overrides": {"LoaderProbe.count": 6}},
        {"name": "User", "components": [{"type": "LoaderProbe", "target": "Desk Lamp/Shade", "part": "Desk Lamp/Bulb"}]}
    ]})", "t.json"));

    // What a placed piece must look like in the end, once the piece's values and the overrides
    // have been applied.
    struct Expect {
        const char* name;
        Vec2 position;
        float scale;
        int count;
        std::vector<int> numbers;
        std::string label;
    };
    // The count shows the layers: Lamp sets 1, BigLamp places a Lamp and makes it 5, and the scene
    // makes that 6 for "Other". "Big Lamp" is the name of the object, while "BigLamp" is the name
    // of the piece.
    const Expect expected[] = {
        {"Lamp", {1, 2}, 1, 1, {1, 2, 3}, ""},
        {"Desk Lamp", {3, 4}, 1, 9, {1, 20, 3}, ""},
        {"Big Lamp", {1, 2}, 2, 5, {1, 2, 3}, "big"},  // a piece whose root places another
        {"Other", {1, 2}, 2, 6, {1, 2, 3}, "big"},      // the outer placement has the last word
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        GameObject* lamp = GameObject::Find(e.name);
        ASSERT_TRUE(lamp);
        EXPECT_EQ(lamp->GetTransform().LocalPosition(), e.position);
        EXPECT_EQ(lamp->GetTransform().LocalScale(), Vec2(e.scale, e.scale));
        auto* probe = lamp->GetComponent<LoaderProbe>();
        EXPECT_EQ(probe->count, e.count);
        EXPECT_EQ(probe->numbers, e.numbers);
        EXPECT_EQ(probe->label, e.label);
        // "Lamp/Bulb" in the piece names each placement's own bulb, whatever the placement is called.
        EXPECT_EQ(probe->target.Get(), lamp->FindChild("Bulb"));
        EXPECT_EQ(probe->part.Get(), lamp->FindChild("Bulb")->GetComponent<LoaderPart>());
    }
    GameObject* desk = GameObject::Find("Desk Lamp");
    EXPECT_FALSE(desk->ActiveSelf());
    EXPECT_EQ(desk->FindChild("Bulb")->GetTransform().LocalPosition(), Vec2(0, 1));
    EXPECT_FALSE(desk->FindChild("Bulb")->GetComponent<LoaderPart>()->Enabled());
    // The override that switched off the desk lamp's bulb must not reach the piece itself or its
    // other placements.
    EXPECT_TRUE(GameObject::Find("Lamp/Bulb")->GetComponent<LoaderPart>()->Enabled());
    // This part comes from the components added where the piece is placed, beside those the piece
    // brings.
    EXPECT_TRUE(desk->GetComponent<LoaderPart>());
    // The scene refers into a placed piece as into any object, added children included.
    auto* user = GameObject::Find("User")->GetComponent<LoaderProbe>();
    EXPECT_EQ(user->target.Get(), desk->FindChild("Shade"));
    EXPECT_EQ(user->part.Get(), desk->FindChild("Bulb")->GetComponent<LoaderPart>());
}

TEST_F(SceneLoaderTest, PieceFaultsAreReportedWhereTheyAreWritten) {
    const auto place = [](const std::string& rest) { return "{\"objects\": [\n{\"prefab\": \"Lamp\", " + rest + "}\n]}"; };
    // `override` has a special meaning only after a member function's declaration, so it may serve
    // as a name here.
    const auto override = [&](const std::string& entry) { return place("\"overrides\": {" + entry + "}"); };
    // The marker stands before the key when the path in it is wrong, and before the value when the
    // path is right but the value does not fit. The index with twenty digits is larger than 64
    // bits can hold and must be reported as an element that is not there, not wrapped round to one
    // that is.
    const BadScene inScene[] = {
        {override("@\"Nope/LoaderProbe.count\": 1"), "piece \"Lamp\" has no object \"Nope\""},
        {override("@\"Bulb/LoaderProbe.count\": 1"), "\"Bulb\" of piece \"Lamp\" has no LoaderProbe"},
        {override("@\"LoaderProbe.colour\": 1"), "unknown field \"colour\" of LoaderProbe"},
        {override("@\"Ghost.count\": 1"), "unknown component type \"Ghost\""},
        {override("@\"Bulb/size\": 1"), "names no field"},
        {override("@\"Bulb//LoaderPart.enabled\": true"), "invalid object path"},
        {override("@\"LoaderProbe.numbers.7\": 1"), "the value has no \"7\""},
        {override("@\"LoaderProbe.numbers.99999999999999999999\": 1"), "the value has no \"99999999999999999999\""},
        {override("@\"LoaderProbe.label.x\": 1"), "which the piece does not set"},
        {override("\"LoaderProbe.count\": @\"x\""), "expected a whole number"},
        {override("\"LoaderProbe.numbers.1\": @\"x\""), "expected a whole number"},
        {override("\"Bulb/position\": @\"here\""), "expected [x, y]"},
        {override("\"LoaderProbe.target\": @\"Lamp/Wick\""), "no object \"Lamp/Wick\""},
        {place("\"active\": @1"), "expected true or false"},
        {place("@\"colour\": 1"), "unknown key \"colour\" of a placed piece"},
        {"{\"objects\": [{\"prefab\": @\"Nowhere\"}]}", "no piece \"Nowhere\""},
        {"{\"objects\": [{\"prefab\": @\"../scenes/LoaderGood\"}]}", "invalid piece name"},
    };
    const std::string fixtures = std::string(BUDDY_TEST_FIXTURES) + "/content/prefabs/";
    // These faults lie in the piece's own file. The marker works only on text written in the test,
    // so the position is spelled out by hand and changes if the fixture is edited.
    struct InPiece {
        std::string text;
        std::string where;
        std::string message;
    };
    const InPiece inPiece[] = {
        {"{\"objects\": [{\"prefab\": \"BadPiece\"}]}", fixtures + "BadPiece.json:2:53: ", "expected a whole number"},
        {"{\"objects\": [{\"prefab\": \"Loop\"}]}", fixtures + "Loop.json:1:13: ", "piece \"Loop\" places itself"},
    };
    std::vector<InPiece> cases(std::begin(inPiece), std::end(inPiece));
    // Brings the marked scenes into the same form as the faults in pieces, so that one loop checks
    // both.
    for (const BadScene& c : inScene) {
        std::string text = c.text;
        // Comes before push_back because it also takes the marker out of `text`, and the list must
        // hold the cleaned text.
        const std::string where = Where(text, "t.json");
        cases.push_back({text, where, c.message});
    }
    for (const InPiece& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            SceneLoader::Build(JsonDocument::Parse(c.text, "t.json"));
            ADD_FAILURE() << "built";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.substr(0, c.where.size()), c.where) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        // Most cases place a Lamp correctly apart from one fault; even so no part of it may
        // remain.
        EXPECT_EQ(GameObject::Find("Lamp"), nullptr);
    }
}

// Pieces that place each other: a loop through several files is named by its chain, and a chain
// far longer than any content needs, or objects nested deep across pieces, is refused where the
// next level is written, by the build and by a check alike, instead of running out of stack.
TEST_F(SceneLoaderTest, PiecesThatNestWithoutEndAreRefusedWithTheirChain) {
    TempFolder folder;
    const std::filesystem::path prefabs = folder.Root() / "prefabs";
    std::filesystem::create_directories(prefabs);
    // Writes a piece whose single child places `inner`. Each wrapper puts one more object around
    // that placement, which makes the objects nest deeper without adding pieces to the chain.
    auto piece = [&](const std::string& name, const std::string& inner, int wrappers = 0) {
        std::string object = "{\"prefab\": \"" + inner + "\"}";
        for (int i = 0; i < wrappers; ++i) object = "{\"name\": \"W\", \"children\": [" + object + "]}";
        std::ofstream(prefabs / (name + ".json")) << "{\"name\": \"" << name << "\", \"children\": [" << object << "]}";
    };
    // A closed loop of three files: A places B, B places C, and C places A again.
    piece("A", "B");
    piece("B", "C");
    piece("C", "A");
    const int chain = 2000;
    // The last piece names P2000, which is not written. That does not matter, since the chain has
    // to be refused long before its end.
    for (int i = 0; i < chain; ++i) piece("P" + std::to_string(i), "P" + std::to_string(i + 1));
    // Each piece adds about 21 levels of objects, its own and 20 wrappers. The limit of 256 is
    // therefore passed after about a dozen pieces, well before the limit of 32 pieces could answer
    // first.
    for (int i = 0; i < 40; ++i) piece("D" + std::to_string(i), "D" + std::to_string(i + 1), 20);
    // Takes the place of the fixture's content folder for this test. Declared after `folder`, it
    // is destroyed first, while the files still exist.
    ScopedContentFolder here(folder.Root());

    const struct {
        const char* first;
        // P0 to P31 are the 32 pieces allowed, so the refusal falls on P32. A long chain is
        // shortened in the message to its first three and last four names.
        const char* message;
    } cases[] = {
        {"A", "pieces place each other in a loop: \"A\" → \"B\" → \"C\" → \"A\""},
        {"P0", "pieces nest more than 32 deep: \"P0\" → \"P1\" → \"P2\" → … → \"P29\" → \"P30\" → \"P31\" → \"P32\""},
        {"D0", "objects nest more than 256 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const std::string text = std::string("{\"objects\": [{\"prefab\": \"") + c.first + "\"}]}";
        try {
            SceneLoader::Build(JsonDocument::Parse(text, "t.json"));
            ADD_FAILURE() << "built";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("prefabs/"), std::string::npos) << "positioned in a piece: " << e.what();
        }
        // A check puts the fault into its list where a build throws. One entry is expected: a
        // chain that is refused must not bring further faults with it.
        const SceneLoader::Check check = SceneLoader::CheckDocument(JsonDocument::Parse(text, "t.json"));
        ASSERT_EQ(check.faults.size(), 1u);
        EXPECT_NE(std::string(check.faults[0].what()).find(c.message), std::string::npos) << check.faults[0].what();
        EXPECT_EQ(GameObject::Find(c.first), nullptr);
    }
}

TEST_F(SceneLoaderTest, ACheckReportsEveryFaultAndLeavesNothing) {
    const SceneLoader::Check check = SceneLoader::CheckDocument(JsonDocument::Parse(R"({"objects": [
        {"name": "A", "components": [{"type": "LoaderProbe", "count": "x", "target": "Nobody", "colour": 1}, {"type": "Nope"}]},
        {"prefab": "Lamp", "overrides": {"Wick/LoaderPart.enabled": false, "LoaderProbe.speed": true}},
        {"prefab": "BadPiece"},
        {"name": "Fine", "components": [{"type": "LoaderProbe", "count": 2}]}
    ]})", "t.json"));
    std::vector<std::string> faults;
    for (const ContentError& e : check.faults) faults.push_back(e.what());
    const std::string badPiece = std::string(BUDDY_TEST_FIXTURES) + "/content/prefabs/BadPiece.json";
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "t.json:2:96: unknown field \"colour\" of LoaderProbe (fields: count, speed, label, flag, "
                          "offset, tint, numbers, mode, target, part, text, onPress)",
                          "t.json:2:71: expected a whole number",
                          "t.json:2:119: unknown component type \"Nope\"",
                          "t.json:3:97: expected a number",
                          "t.json:3:42: piece \"Lamp\" has no object \"Wick\"",
                          badPiece + ":2:53: expected a whole number",
                          "t.json:2:86: no object \"Nobody\"",  // references last, as in a load
                      }));
    // Both pieces are listed, the faulty one included, and by name: Lamp is placed first but comes
    // second.
    EXPECT_EQ(check.pieces, (std::vector<std::string>{"BadPiece", "Lamp"}));
    // "Fine" has no fault of its own, yet it must not remain either: a check builds nothing that
    // lasts.
    EXPECT_EQ(GameObject::Find("Fine"), nullptr);
    EXPECT_EQ(GameObject::Find("Lamp"), nullptr);
    EXPECT_TRUE(awakeCounts.empty());
}
