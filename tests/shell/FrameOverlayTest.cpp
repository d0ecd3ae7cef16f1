/*
 * Checks the line history and the overlay around the game by comparing two records with exact
 * expected lists: the calls made on a scripted game and the trace events the overlay emits. The
 * scripted game answers from public fields that a test sets directly, and it passes spoken lines
 * straight to its listeners. For the overlay tests a fixture builds settings, announcer and
 * overlay in that order, since each is given the ones before it, and tears them down in reverse.
 * Tests then feed keys frame by frame and read both records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contract/GameContract.h"
#include "engine/diag/Trace.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "settings/SettingsFile.h"
#include "shell/Announcer.h"
#include "shell/FrameOverlay.h"
#include "shell/PlayerSettings.h"
#include "shell/SessionHistory.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

// A game as the shell sees it, with no scene behind it: what it answers is set by the test,
// what it is told is written down.
class FakeGame final : public contract::GameContract {
public:
    std::optional<contract::Picture> PictureSize() const override { return std::nullopt; }
    Language CurrentLanguage() const override { return language; }
    // Writes one entry such as "language zh refresh"; a value other than Chinese is written as
    // "en".
    void SetLanguage(Language to, bool refreshShown) override {
        language = to;
        told.push_back(std::string("language ") + (to == Language::Chinese ? "zh" : "en") + (refreshShown ? " refresh" : ""));
    }
    void RetypeLine() override { told.push_back("retype"); }
    bool TextFieldTyping() const override { return typing; }
    // Asking does not clear the flag, so the answer stays the same until the test changes it.
    bool WaitingForFirstKey() override { return waiting; }
    engine::GameObject* OpenWindow() const override { return nullptr; }
    std::vector<contract::FocusButton> FocusButtons() const override { return buttons; }
    // Matches by address among the listed buttons; a component that is not listed gets no picture.
    std::optional<contract::ButtonPicture> PictureOf(engine::Component& button) const override {
        for (const contract::FocusButton& b : buttons)
            if (b.button == &button) return contract::ButtonPicture{b.place};
        return std::nullopt;
    }
    void PressButton(engine::Component& button) override { told.push_back("press " + button.gameObject().Name()); }
    std::vector<engine::PixelRect> ButtonAreas(int, int) const override { return {}; }
    void PlaySound(std::string_view soundId, float) override { sounds.push_back(std::string(soundId)); }
    // Ids start at 1 and are not reused after a removal, so a stale id cannot remove a newer
    // listener.
    int AddLineListener(std::function<void(const contract::ShownLine&)> action) override {
        listeners[++lastId] = std::move(action);
        return lastId;
    }
    void RemoveLineListener(int id) override { listeners.erase(id); }

    // Calls the listeners at once, in id order, with the language set at that moment. The loop
    // walks the live map, so an action must not remove its own listener while it runs.
    void Say(std::string text, bool again = false) {
        for (auto& [id, action] : listeners) action({text, language, again});
    }

    Language language = Language::English;
    bool typing = false;
    bool waiting = false;
    std::vector<contract::FocusButton> buttons;
    std::vector<std::string> told;
    // Kept apart from the other calls, so that menu sounds do not disturb the exact comparisons of
    // what the game was told.
    std::vector<std::string> sounds;
    std::map<int, std::function<void(const contract::ShownLine&)>> listeners;
    int lastId = 0;
};

TEST(SessionHistoryTest, KeepsTheGamesLinesInOrderTheRetypedOneInPlaceAndTheNewestFiveHundred) {
    FakeGame game;
    {
        // The inner scope ends the history while the game still lives, so that the listener map
        // can be checked afterwards.
        app::SessionHistory history(game);
        game.Say("Hello");
        game.Say("How are you?");
        game.Say("你好吗？", true); // the same line, now in Chinese
        EXPECT_EQ(history.Lines(), (std::vector<std::string>{"Hello", "你好吗？"}));
        for (int i = 0; i < 600; ++i) game.Say("line " + std::to_string(i));
        ASSERT_EQ(history.Lines().size(), app::SessionHistory::kMaxLines);
        EXPECT_EQ(history.Lines().front(), "line 100");
        EXPECT_EQ(history.Lines().back(), "line 599");
    }
    EXPECT_TRUE(game.listeners.empty()) << "the history stops listening when it goes";
}

// The frame around the game on the headless harness, driven through keys as a player would.
class FrameOverlayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        OpenHeadlessWindow();
        engine::Renderer::Install();
        // The keyboard alone: a pointer left over the panel by an earlier test would move the focus.
        engine::Input::FeedPointerInWindow(false);
        traceListener = engine::Trace::AddListener([this](std::string_view event, const std::string& line) {
            if (event != "menu" && event != "focus" && event != "hint") return;
            // Drops what precedes the event key, which every kept line must contain, as substr
            // throws without it. The cut below runs from the comma before "boxes" through the
            // closing quote of its string value: "panel":"pause","boxes":"1"} becomes
            // "panel":"pause"}.
            std::string kept = line.substr(line.find("\"event\""));
            // A panel's boxes (where its rows are drawn) are the browser tests' to measure.
            if (const size_t boxes = kept.find(",\"boxes\":"); boxes != std::string::npos)
                kept.erase(boxes, kept.find('"', kept.find(":\"", boxes) + 2) + 1 - boxes);
            traced.push_back(kept);
        });
        // Settings live in this test's temporary folder, where a test can load the saved file
        // again.
        settings = std::make_unique<app::PlayerSettings>(game, config.Root().string(), "");
        announcer = std::make_unique<app::Announcer>(*settings, game, app::Speech::ForPlatform());
        frame = std::make_unique<app::FrameOverlay>(game, *settings, *announcer, BUDDY_TEST_CONTENT, config.Root() / "shots");
    }
    void TearDown() override {
        frame.reset();
        announcer.reset();
        settings.reset();
        // Removed only after the overlay is gone, but before the fixture dies, because the
        // listener captures this.
        engine::Trace::RemoveListener(traceListener);
        EngineFixture::TearDown();
        engine::Renderer::Uninstall();
        engine::Window::Close();
    }

    // One frame with these keys pressed.
    void Frame(std::initializer_list<const char*> keys = {}) {
        engine::Input::BeginFrame();
        for (const char* key : keys) engine::Input::FeedKey(key, true);
        frame->BeforeFrame();
        // The keys come up within the same frame, so none is still held in the next one and a
        // repeated key counts as a new press.
        for (const char* key : keys) engine::Input::FeedKey(key, false);
        engine::Engine::RunFrame(kDt, true);
    }
    // One frame for each key, in order; passing several keys to Frame would press them together.
    void Keys(std::initializer_list<const char*> keys) {
        for (const char* key : keys) Frame({key});
    }
    // The sprite renderer serves only as a component with an address and a named owner. The
    // position goes into the game's list, not to the object's transform.
    engine::Component* Button(const std::string& name, float x, float y) {
        auto* button = engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
        game.buttons.push_back({button, {x, y}});
        return button;
    }

    // The folder and the game are declared before the parts built on them, so they are destroyed
    // after them.
    TempFolder config;
    FakeGame game;
    std::unique_ptr<app::PlayerSettings> settings;
    std::unique_ptr<app::Announcer> announcer;
    std::unique_ptr<app::FrameOverlay> frame;
    int traceListener = 0;
    std::vector<std::string> traced;
};

TEST_F(FrameOverlayTest, EscapeOpensTheMenuAndStopsTheGameUnlessTheGamesTextFieldTakesIt) {
    game.typing = true;
    Keys({"Escape"});
    EXPECT_FALSE(frame->Paused()) << "the code window closes on Escape itself";
    game.typing = false;
    Keys({"Escape"});
    EXPECT_TRUE(frame->Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    Keys({"Down", "Down", "Return"}); // History
    // The first Escape goes back from the history to the pause panel, the second closes the menu;
    // hence the last two events below.
    Keys({"Escape", "Escape"});
    EXPECT_FALSE(frame->Paused());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(traced, (std::vector<std::string>{R"("event":"menu","panel":"pause"})", R"("event":"menu","panel":"history"})",
                                                R"("event":"menu","panel":"pause"})", R"("event":"menu","panel":"none"})"}));
    EXPECT_FALSE(game.sounds.empty()) << "the menu sounds through the game";
}

TEST_F(FrameOverlayTest, SettingsRowsChangeTheSettingsAndTellTheGameItsLanguageAndColours) {
    Frame(); // the game has run before the player's first key
    Keys({"Escape", "Down", "Return"}); // Settings; its first row is Music
    ASSERT_EQ(settings->Values().musicVolume, 100);
    Keys({"Left"});
    EXPECT_EQ(settings->Values().musicVolume, 90);
    // Two steps from 90: the first reaches 100, the second wraps to 0.
    Keys({"Right", "Right"});
    EXPECT_EQ(settings->Values().musicVolume, 0) << "forward from full goes round";
    // Music, Effects, Buddy's voice, Mute all, Text speed, Language.
    Keys({"Down", "Down", "Down", "Down", "Down", "Return"});
    EXPECT_EQ(settings->Values().language, "zh");
    EXPECT_EQ(game.language, Language::Chinese);
    // Display, Reduce motion, Pause in background, Lines wait, Self-voicing, High contrast.
    Keys({"Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    EXPECT_TRUE(settings->Values().highContrast);
    // The comparison is exact, so the volume steps must have told the game nothing.
    EXPECT_EQ(game.told, (std::vector<std::string>{"language zh refresh", "retype"}));
    EXPECT_TRUE(SettingsFile::Load(config.Root() / SettingsFile::kFileName).highContrast) << "each change is saved";
}

TEST_F(FrameOverlayTest, TabWalksTheGamesButtonsInReadingOrderAndReturnPressesTheFocusedOne) {
    // Screen y grows upwards: the top row first, then left to right.
    Button("Feed Button", 300, 100);
    Button("Play Button", 100, 100);
    Button("Talk Button", 500, 400);
    // Three buttons and four Tabs: the last one wraps from Feed back to Talk, which Return then
    // presses.
    Keys({"Tab", "Tab", "Tab", "Tab"});
    EXPECT_EQ(traced, (std::vector<std::string>{R"("event":"focus","name":"Talk Button"})",
                                                R"("event":"focus","name":"Play Button"})",
                                                R"("event":"focus","name":"Feed Button"})",
                                                R"("event":"focus","name":"Talk Button"})"}));
    Keys({"Return"});
    EXPECT_EQ(game.told, std::vector<std::string>{"press Talk Button"});
}

TEST_F(FrameOverlayTest, TheFirstKeyHintComesOnlyWhileTheGameWaitsForIt) {
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_TRUE(traced.empty());
    game.waiting = true;
    for (int i = 0; i < 300; ++i) Frame();
    // The game keeps waiting through all 300 frames, yet the hint is traced only once.
    EXPECT_EQ(traced, std::vector<std::string>{R"("event":"hint","text":"Press any key"})"});
}

} // namespace
