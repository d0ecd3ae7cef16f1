#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "settings/SettingFields.h"

namespace {

// Every setting, moved one step off its default, is written and read back as it was, and keys
// that no field names stay as they are: a field whose writing and reading disagree shows here.
TEST(SettingFieldsTest, EachFieldOffItsDefaultComesBackFromTheFile) {
    const Settings defaults;
    for (const SettingField& field : SettingFields()) {
        SCOPED_TRACE(std::string(field.key));
        Settings changed;
        const int moved = field.Stepped(field.get(defaults), +1);
        field.set(changed, moved);
        ASSERT_NE(field.get(changed), field.get(defaults));
        nlohmann::json json = changed.ToJson();
        json["future"] = 7;
        std::string problems;
        const Settings back = Settings::FromJson(json, problems);
        EXPECT_EQ(problems, "");
        EXPECT_EQ(field.get(back), moved);
        EXPECT_EQ(back.unknown, nlohmann::json({{"future", 7}}));
    }
}

TEST(SettingFieldsTest, WrongValuesKeepTheDefaultAndSayWhy) {
    struct Case {
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"musicVolume": "loud"})", "musicVolume is not a number"},
        {R"({"muteAll": 1})", "muteAll is not true or false"},
        {R"({"textSpeed": "warp"})", "textSpeed is none of slow, normal, fast, instant"},
        {R"({"language": "fr"})", "language is neither zh nor en"},
        {R"({"panelTextSize": 3})", "panelTextSize is neither 1 nor 2"},
        {R"({"windowWidth": -1})", "windowWidth is not a size in pixels"},
        {R"({"muteAll": 1, "textSpeed": 2})", "muteAll is not true or false; textSpeed is none of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string problems;
        const Settings s = Settings::FromJson(nlohmann::json::parse(c.json), problems);
        EXPECT_EQ(problems.rfind(c.problem, 0), 0u) << problems;
        EXPECT_EQ(s.ToJson(), Settings{}.ToJson());
    }
}

// The panel's steps: volumes go round from 100 to 0 but stop at 0 going back; choices and counts
// go round both ways; the language goes round the languages, never back to "the scene decides".
TEST(SettingFieldsTest, ThePanelStepsEachKindOfValue) {
    struct Case {
        const char* key;
        int from, direction, to;
    };
    const Case cases[] = {
        {"musicVolume", 100, +1, 0},  {"musicVolume", 0, -1, 0},   {"musicVolume", 50, -1, 40},
        {"textSpeed", 3, +1, 0},      {"textSpeed", 0, -1, 3},     {"panelTextSize", 2, +1, 1},
        {"panelTextSize", 1, -1, 2},  {"muteAll", 0, -1, 1},       {"muteAll", 1, +1, 0},
        {"language", 2, +1, 1},       {"language", 1, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from));
        const SettingField* field = FindSettingField(c.key);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Stepped(c.from, c.direction), c.to);
    }
}

// The trace reference lists the settings line's fields as the table writes them, in its order.
TEST(SettingFieldsTest, TheTraceReferenceListsTheTracedKeys) {
    std::ifstream in(std::string(BUDDY_TEST_CONTENT) + "/../docs/scripting.md");
    std::stringstream text;
    text << in.rdbuf();
    std::string listed;
    for (const SettingField& field : SettingFields())
        if (field.traced) listed += (listed.empty() ? "`" : ", `") + std::string(field.key) + "`";
    EXPECT_NE(text.str().find("| `settings` | the values in use (" + listed + ")"), std::string::npos)
        << "docs/scripting.md should list " << listed;
}

} // namespace
