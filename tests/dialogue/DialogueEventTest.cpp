/*
 * Checks how a dialogue event is read from JSON, how mistakes in it are reported and how its lines
 * are chosen by language. Good content is parsed from inline text, while bad content must raise a
 * content error that names the file, line and column. The later tests change process-wide state,
 * namely the language override, the content root and the asset cache, and reset it at their end so
 * that other tests do not inherit it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "core/Utf16.h"
#include "dialogue/DialogueEvent.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"

namespace {

using Behaviour = DialogueEvent::InterruptBehaviour;

// Dereferences both the field and its list without a check, so the event must hold lines for the
// given language.
const std::vector<std::string>& Lines(const DialogueEvent& e, Language language) {
    return *FindField(e.fields, language)->explains;
}

} // namespace

TEST(DialogueEvent, ReadsItsBehaviourAndBothLanguages) {
    auto e = DialogueEvent::Parse(R"({ "interruptBehaviour": "ResumeAfter",
        "lines": { "zh": ["[e:Shocked]哦！", "好"], "en": ["[e:Shocked]Oh!", "Good"] } })",
                                  "dialogue/intro_greeting.json");
    EXPECT_EQ(e->Name(), "intro_greeting");
    EXPECT_EQ(e->interruptBehaviour, Behaviour::ResumeAfter);
    EXPECT_EQ(Lines(*e, Language::Chinese), (std::vector<std::string>{"[e:Shocked]哦！", "好"}));
    EXPECT_EQ(Lines(*e, Language::English), (std::vector<std::string>{"[e:Shocked]Oh!", "Good"}));

    // Leaving out interruptBehaviour gives Skip. Empty lists are accepted as long as both
    // languages are present.
    auto plain = DialogueEvent::Parse(R"({"lines": {"en": [], "zh": []}})", "x.json");
    EXPECT_EQ(plain->interruptBehaviour, Behaviour::Skip);
}

TEST(DialogueEvent, BadContentIsRefusedAtItsPlace) {
    struct Case {
        const char* text;
        int line, column;
        const char* says;
    } cases[] = {
        {"{\"lines\": {\"zh\": [\"a\"]}}", 1, 11, "missing \"en\""},
        {"{\"lines\": {\"zh\": [], \"en\": [], \"fr\": []}}", 1, 32, "unknown language \"fr\""},
        {"{\"interruptBehaviour\": \"Later\",\n \"lines\": {\"zh\": [], \"en\": []}}", 1, 24, "unknown interruptBehaviour"},
        {"{\"lines\": {\"zh\": [], \"en\": []}, \"voice\": 1}", 1, 33, "unknown field \"voice\""},
        {"{\"lines\": {\"zh\": [\"好\"],\n  \"en\": [\"ok\", \"[e:Happy]no\"]}}", 2, 16, "line 1 of \"en\": the code \"[e:Happy]\" names no emotion"},
        {"{\"lines\": {\"zh\": [\"a]b\"], \"en\": [\"ab\"]}}", 1, 19, "the \"]\" at 1 closes no code"},
        {"{\"lines\": {\"zh\": [\"[w:0.5\"], \"en\": [\"ab\"]}}", 1, 19, "is never closed"},
        {"{\"lines\": {\"zh\": [\"a[b[c]\"], \"en\": [\"ab\"]}}", 1, 19, "holds another \"[\""},
        {"{\"lines\": {\"zh\": [\"[w:-1]\"], \"en\": [\"ab\"]}}", 1, 19, "needs a number of seconds"},
        {"{\"lines\": {\"zh\": [\"[t:fast]\"], \"en\": [\"ab\"]}}", 1, 19, "needs hundredths"},
        {"{\"lines\": {\"zh\": [\"[c:red]\"], \"en\": [\"ab\"]}}", 1, 19, "needs a colour"},
        {"{\"lines\": {\"zh\": [\"a\"], \"en\": [\"a\", \"b\"]}}", 1, 31, "\"en\" has 2 lines but \"zh\" has 1"},
        {"{\"lines\": {\"zh\": [1], \"en\": []}}", 1, 19, "string"},
        {"[]", 1, 1, "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            DialogueEvent::Parse(c.text, "dialogue/bad.json");
            // Reached only when Parse returns without throwing, so content that is wrongly
            // accepted fails its row.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.File(), "dialogue/bad.json");
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.Column(), c.column);
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST(DialogueEvent, WellFormedCodesPass) {
    // Besides valid values, this covers forms that are easy to refuse by mistake: an emotion given
    // by number, the empty colour and zero size that end a style, an unknown code such as "[xyz]",
    // and an empty line.
    for (const char* line : {"[e:Sad]a[w:0.5]b[t:15]c[t:0][c:#FF0000]d[c:][shake:2][anim:wave][p:0.2][end]",
                             "[e:3]#NAME# [v:1][size:20]x[size:0][xyz]", "no codes at all", ""}) {
        SCOPED_TRACE(line);
        auto mistake = DialogueEvent::FindCodeMistake(Utf16::FromUtf8(line));
        // The message is evaluated only when the expectation fails, so the empty optional is not
        // dereferenced on success.
        EXPECT_FALSE(mistake) << *mistake;
    }
}

TEST(DialogueEvent, LocalLinesFollowTheCurrentLanguage) {
    LogCapture log;
    auto e = DialogueEvent::Parse(R"({"lines": {"zh": ["你好"], "en": ["hello"]}})", "hi.json");
    TextTranslatorManager::SetLanguageOverride(Language::English);
    EXPECT_EQ(e->localLines(), (std::vector<std::string>{"hello"}));
    TextTranslatorManager::SetLanguageOverride(Language::Chinese);
    EXPECT_EQ(e->localLines(), (std::vector<std::string>{"你好"}));
    // Ends the override, which would otherwise decide the language for tests that run later in the
    // same process.
    TextTranslatorManager::SetLanguageOverride(std::nullopt);

    // An event without lines in either language gives an empty list and logs an error that carries
    // its name.
    DialogueEvent bare;
    bare.SetName("bare");
    EXPECT_TRUE(bare.localLines().empty());
    EXPECT_TRUE(log.AnyErrorContains("bare"));
}

TEST(DialogueEvent, TheGamesEventsLoadThroughTheAssetCache) {
    auto& folder = engine::ContentFolder::Instance();
    const auto previous = folder.Root();
    folder.SetRoot(BUDDY_TEST_CONTENT);
    // Starts from an empty cache, so the events below are really read from the test content and
    // not left over from an earlier root.
    engine::Assets::Clear();
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BUDDY_TEST_CONTENT) + "/dialogue")) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = "dialogue/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        std::shared_ptr<DialogueEvent> e;
        EXPECT_NO_THROW(e = engine::Assets::Load<DialogueEvent>(path));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Name(), entry.path().stem().string());
        EXPECT_FALSE(Lines(*e, Language::English).empty());
        // Comparing shared pointers compares addresses, so the second load must return the same
        // object and not an equal copy.
        EXPECT_EQ(engine::Assets::Load<DialogueEvent>(path), e); // shared
        ++loaded;
    }
    EXPECT_GE(loaded, 3);
    EXPECT_THROW(engine::Assets::Load<DialogueEvent>("dialogue/no_such_event.json"), engine::ContentError);
    engine::Assets::Clear();
    folder.SetRoot(previous);
}
