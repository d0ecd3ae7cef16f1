/*
 * Exercises the desktop host through the same calls the game makes, with HostCalls going in and
 * HostMessages coming back. A test installs a host with chosen settings, puts listeners on named
 * scene objects, makes calls and then steps the engine, since answers and video completions arrive
 * during later frames. What the listeners received and which trace lines were written are then
 * compared. The later tests cover the settings themselves: their checks, the player's file laid
 * over the shipped one, and what happens when the system has no page opener.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonDocument.h"
#include "engine/diag/Trace.h"
#include "host/DesktopHost.h"
#include "host/DesktopHostSettings.h"
#include "engine/host/HostCalls.h"
#include "engine/host/HostMessages.h"
#include "host/VideoOverlay.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "support/EngineFixture.h"
#include "support/EnvVar.h"
#include "support/Posix.h"
#include "support/ScopedContentFolder.h"
#include "support/TempFolder.h"

using namespace engine;
using app::DesktopHost;
using app::DesktopHostSettings;
using app::VideoOverlay;

namespace {

// Stands in for the game's side: records what the host sends to its object.
class Listener : public Component {
public:
    std::vector<std::string> received;
    // Writes a message down as text, method and argument together, so that "setEmail(care)" checks
    // both at once and an empty argument shows as "Video_CallBack()".
    void Listen(const std::string& method) {
        HostMessages::Register(this, method, [this, method](const std::string& arg) {
            received.push_back(method + "(" + arg + ")");
        });
    }
};

// Owns the host under test and collects the trace lines it causes. Install must come before the
// first HostCalls::Call of a test, because SetUp puts no host in place.
class DesktopHostTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Four kinds of event are kept, so that Traced searches what concerns the host and its
        // errors and not the rest of the engine's trace.
        listener_ = Trace::AddListener([this](std::string_view event, const std::string& line) {
            if (event == "video" || event == "page" || event == "log" || event == "error") lines.push_back(line);
        });
    }
    void TearDown() override {
        // The trace callback holds a pointer to this fixture and writes to its lines, so it is
        // taken off before anything else is torn down. The backend is cleared while the engine is
        // still up.
        Trace::RemoveListener(listener_);
        host.reset();
        HostCalls::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    // May be called again within a test, which puts a new host with new settings in the place of
    // the last. Headless is the default, so a test has to ask for real page opening.
    void Install(DesktopHostSettings settings = {}, bool headless = true) {
        host = std::make_shared<DesktopHost>(std::move(settings), headless);
        HostCalls::SetBackend(host);
    }
    // Reuses the object and its Listener if they exist, so several methods can be recorded in one
    // list. The pointer belongs to a scene object: after a scene load, call this again instead of
    // keeping the old one.
    Listener* ListenOn(const std::string& object, const std::string& method) {
        GameObject* o = GameObject::Find(object);
        if (!o) o = GameObject::Create(object);
        Listener* l = o->GetComponent<Listener>();
        if (!l) l = o->AddComponent<Listener>();
        l->Listen(method);
        return l;
    }
    // Searches the lines gathered since SetUp. They are not cleared by Install, so expecting a
    // text to be absent covers the whole test up to that point.
    bool Traced(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<DesktopHost> host;
    std::vector<std::string> lines;

private:
    int listener_ = 0;
};

} // namespace

TEST_F(DesktopHostTest, ARewardedPlacementPlaysItsVideoThenReportsCompletion) {
    Install();
    Listener* ads = ListenOn("ADManager", "Video_CallBack");
    HostCalls::Call("RebornVideo");
    ASSERT_TRUE(host->VideoPlaying());
    EXPECT_NE(GameObject::Find(VideoOverlay::OBJECT_NAME), nullptr) << "the overlay is shown at once";
    EXPECT_TRUE(Traced(R"("event":"video","placement":"RebornVideo","state":"playing")"));
    EXPECT_EQ(host->Video()->CountdownText(), "5");

    // The countdown rounds up. After 2.5 of 5 seconds, 2.5 are left and it shows 3; after 4.9
    // seconds, 0.1 is left and it shows 1. The next 0.2 seconds pass the end.
    StepSeconds(2.5);
    EXPECT_EQ(host->Video()->CountdownText(), "3");
    StepSeconds(2.4);
    EXPECT_TRUE(ads->received.empty()) << "not before the video has played";
    EXPECT_EQ(host->Video()->CountdownText(), "1");

    StepSeconds(0.2);
    EXPECT_EQ(ads->received, (std::vector<std::string>{"Video_CallBack()"}));
    EXPECT_FALSE(host->VideoPlaying());
    EXPECT_EQ(GameObject::Find(VideoOverlay::OBJECT_NAME), nullptr);
    EXPECT_TRUE(Traced(R"("placement":"RebornVideo","state":"finished")"));
    // Six more seconds are longer than a whole video, so one that began again by itself would have
    // reported a second time.
    StepSeconds(6);
    EXPECT_EQ(ads->received.size(), 1u) << "one completion per video";
}

TEST_F(DesktopHostTest, TheVideoCountsRealTimeAndOutlivesASceneLoad) {
    Install();
    HostCalls::Call("RebornVideo");
    // The rebirth reloads the scene right after asking; the receiver lives in the new scene.
    SceneManager::LoadSceneNow("Again");
    Listener* ads = ListenOn("ADManager", "Video_CallBack");
    // A time scale of 0 stops scaled time, so the completion can come from real time alone. The
    // steps must add up to more than the video's five seconds. The scale is set through a static
    // call, so it is put back before the test ends.
    Time::SetTimeScale(0);
    for (int i = 0; i < 320; ++i) Step();
    Time::SetTimeScale(1);
    EXPECT_EQ(ads->received.size(), 1u);
}

TEST_F(DesktopHostTest, OnlyTheRewardedPlacementsPlayAVideo) {
    DesktopHostSettings settings;
    // The list decides which placements play. The four names in the loop are missing from it and
    // must start nothing, while CodeAD is on it and must.
    settings.rewarded = {"RebornVideo", "CodeAD"};
    Install(settings);
    Listener* ads = ListenOn("ADManager", "Video_CallBack");
    for (const char* placement : {"LaunchAD", "BeatenAD", "DeadAD", "QuitAD"}) {
        HostCalls::Call(placement);
        EXPECT_FALSE(host->VideoPlaying()) << placement;
    }
    HostCalls::Call("CodeAD");
    EXPECT_TRUE(host->VideoPlaying());
    StepSeconds(5.1);
    EXPECT_EQ(ads->received.size(), 1u);
}

TEST_F(DesktopHostTest, ASecondRequestWhileAVideoPlaysStartsItOver) {
    Install();
    Listener* ads = ListenOn("ADManager", "Video_CallBack");
    HostCalls::Call("RebornVideo");
    StepSeconds(3);
    HostCalls::Call("RebornVideo");
    // Seven seconds have passed since the first request but four since the second, so a video that
    // had not started over would have reported by now. Another 1.1 seconds make 5.1 and give a
    // single completion for the two requests.
    StepSeconds(4);
    EXPECT_TRUE(ads->received.empty());
    StepSeconds(1.1);
    EXPECT_EQ(ads->received.size(), 1u);
}

TEST_F(DesktopHostTest, ServiceQuestionsAreAnsweredFromTheSettingsOnTheNextFrame) {
    struct Case {
        const char* name;
        DesktopHostSettings settings;
        std::vector<std::string> expected; // email, more games, policy
    };
    DesktopHostSettings shown;
    shown.email = "care";
    shown.moreGameUrl = "https://example.com/more";
    shown.policyUrl = "https://example.com/policy";
    // Copies the filled-in settings and changes the hide flags alone, which shows that hiding wins
    // over a value that is set. The answer is then the same -1 as for a value that is missing.
    DesktopHostSettings hidden = shown;
    hidden.hideEmail = hidden.hideMoreGame = hidden.hidePolicy = true;
    DesktopHostSettings unset;
    const std::vector<Case> cases = {
        {"shown", shown, {"setEmail(care)", "setMoreGame(1)", "setPolicy(1)"}},
        {"hidden", hidden, {"setEmail(-1)", "setMoreGame(-1)", "setPolicy(-1)"}},
        {"nothing set", unset, {"setEmail(-1)", "setMoreGame(-1)", "setPolicy(-1)"}},
    };
    for (const Case& c : cases) {
        // Loading a scene gives the next case fresh objects, so its listeners start with empty
        // lists and do not hold the answers of the case before.
        SceneManager::LoadSceneNow("Service");
        Install(c.settings);
        Listener* email = ListenOn("Email", "setEmail");
        Listener* more = ListenOn("More", "setMoreGame");
        Listener* policy = ListenOn("Policy", "setPolicy");
        // The first two arguments name the object and the method that the answer goes to. An
        // answer therefore reaches whichever listener the caller names.
        HostCalls::Call("SetEmail", {"Email", "setEmail", "-1"});
        HostCalls::Call("SetMoreGame", {"More", "setMoreGame", "-1"});
        HostCalls::Call("SetPolicy", {"Policy", "setPolicy", "-1"});
        EXPECT_TRUE(email->received.empty()) << c.name << ": a host answers later, never inside the call";
        Step();
        std::vector<std::string> got;
        // Gathers the answers by listener and not by arrival, so the comparison does not depend on
        // the order in which the host sends them.
        for (Listener* l : {email, more, policy})
            got.insert(got.end(), l->received.begin(), l->received.end());
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(DesktopHostTest, AQuestionWithoutItsThreeArgumentsIsIgnored) {
    Install();
    // Covers too few arguments (none, one, two) as well as three with an empty object or method
    // name. In none of these cases may an answer be left waiting.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"Email"}, {"Email", "setEmail"}, {"", "setEmail", "-1"}, {"Email", "", "-1"}}) {
        HostCalls::Call("SetEmail", args);
    }
    EXPECT_EQ(host->PendingAnswers(), 0u);
    // The trace line is JSON, so quotes inside its message carry a backslash, and the searched
    // text has to contain it as well.
    EXPECT_TRUE(Traced("\\\"SetEmail\\\" ignored"));
}

TEST_F(DesktopHostTest, PagesAreOnlyTracedWhenHeadlessAndNeverOpenedWhenHidden) {
    DesktopHostSettings settings;
    settings.moreGameUrl = "https://example.com/more";
    settings.policyUrl = "https://example.com/policy";
    settings.hidePolicy = true;
    Install(settings);
    HostCalls::Call("MoreGame");
    HostCalls::Call("Policy");
    EXPECT_TRUE(Traced(R"("event":"page","url":"https://example.com/more","opened":false)"));
    // The policy page has an address but is hidden, so the host treats it like a page that is not
    // set and keeps its address out of the trace.
    EXPECT_FALSE(Traced("example.com/policy"));
    EXPECT_TRUE(Traced("no page set for \\\"Policy\\\""));
}

TEST_F(DesktopHostTest, SettingsAreCheckedWhereTheyAreWritten) {
    // The error is a piece of the expected message. Positions are line and column counted from 1:
    // an unknown setting is reported at its name, column 2, and a wrong value at the value. In
    // {"hideEmail":"yes"} the name fills columns 2 to 12 and the colon 13, which puts the value at
    // 14.
    struct Case {
        const char* json;
        const char* error; // empty: accepted
    } cases[] = {
        {R"({"email":"care","hideEmail":true,"videoSeconds":2.5,"rewarded":["RebornVideo","CodeAD"]})", ""},
        {R"({"moreGameUrl":""})", ""},
        {R"({"emial":"care"})", "s.json:1:2: unknown host setting \"emial\""},
        {R"({"policyUrl":"file:///etc/passwd"})", "s.json:1:14: a page must be an https address"},
        {R"({"moreGameUrl":"https://x.example/a b"})", "a page must be an https address"},
        {R"({"moreGameUrl":"javascript:void"})", "a page must be an https address"},
        {R"({"hideEmail":"yes"})", "s.json:1:14: expected true or false"},
        {R"({"videoSeconds":-1})", "videoSeconds must be a number of seconds from 0 to 600"},
        {R"({"rewarded":"RebornVideo"})", "rewarded must be a list of placement names"},
        {R"(["email"])", "host settings must be an object"},
    };
    for (const Case& c : cases) {
        DesktopHostSettings settings;
        std::string error;
        try {
            settings.Apply(JsonDocument::Parse(c.json, "s.json").Root());
        } catch (const ContentError& e) {
            error = e.what();
        }
        // An accepted case is compared for equality, because searching for an empty text would
        // succeed whatever the error was.
        if (*c.error == '\0') {
            EXPECT_EQ(error, "") << c.json;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
        }
    }
    DesktopHostSettings settings;
    // The first case sets an email and hides it, so the answer is -1 although "care" was read.
    settings.Apply(JsonDocument::Parse(cases[0].json, "s.json").Root());
    EXPECT_EQ(settings.EmailAnswer(), "-1");
    EXPECT_DOUBLE_EQ(settings.videoSeconds, 2.5);
    EXPECT_TRUE(settings.IsRewarded("CodeAD"));
    EXPECT_FALSE(settings.IsRewarded("LaunchAD"));
}

TEST_F(DesktopHostTest, ThePlayersFileOverridesTheShippedOneKeyByKey) {
    namespace fs = std::filesystem;
    const TempFolder temp("buddy-host");
    const fs::path& root = temp.Root();
    ASSERT_FALSE(root.empty());
    fs::create_directories(root / "content/host");
    std::ofstream(root / "content/host/desktop.json")
        << R"({"email":"care","moreGameUrl":"https://example.com/more","videoSeconds":5})";
    // Init comes before host.json is written, since the test itself has created nothing but the
    // content folder.
    ASSERT_TRUE(DataFolder::Init(root / "data"));
    const ScopedContentFolder content(root / "content");

    // The temporary stream closes at the end of this statement, so the file is complete when Load
    // reads it. It names two settings; moreGameUrl is left out and must keep its shipped value.
    std::ofstream(root / "data/host.json") << R"({"email":"help","hideMoreGame":true})";
    DesktopHostSettings settings = DesktopHostSettings::Load();
    EXPECT_EQ(settings.EmailAnswer(), "help");
    EXPECT_EQ(settings.MoreGameAnswer(), "-1");
    EXPECT_EQ(settings.moreGameUrl, "https://example.com/more");

    // A faulty file of the player's is reported and leaves the shipped settings whole.
    std::ofstream(root / "data/host.json") << R"({"email":"help",
  "videoSeconds":"long"})";
    // The valid email stands before the faulty value, yet the answer is the shipped "care": a file
    // with one mistake is dropped as a whole, not applied up to the mistake.
    settings = DesktopHostSettings::Load();
    EXPECT_EQ(settings.EmailAnswer(), "care");
    EXPECT_TRUE(Traced("host.json:2:18: videoSeconds must be a number"));
}

TEST_F(DesktopHostTest, TheShippedSettingsLoad) {
    DesktopHostSettings settings;
    {
        // The content folder is replaced just for the duration of this block, which is why the
        // settings are declared outside it.
        const ScopedContentFolder content(BUDDY_TEST_CONTENT);
        settings = DesktopHostSettings::Load();
    }
    EXPECT_FALSE(Traced("\"error\""));
    EXPECT_NE(settings.EmailAnswer(), "-1");
    EXPECT_EQ(settings.MoreGameAnswer(), "1");
    EXPECT_EQ(settings.PolicyAnswer(), "1");
    EXPECT_TRUE(settings.IsRewarded("RebornVideo"));
    EXPECT_DOUBLE_EQ(settings.videoSeconds, 5);
}

TEST_F(DesktopHostTest, APageIsNotOpenedWithoutAnOpenerOnTheSystem) {
    BUDDY_POSIX_ONLY("xdg-open looked for in PATH (Windows opens pages itself)");
    TempFolder empty;
    // PATH names an empty folder, so no opener can be found, even on a machine that has one.
    // Headless is off below, otherwise the host would not look for it.
    EnvVar path("PATH", empty.Root().string().c_str());
    DesktopHostSettings settings;
    settings.moreGameUrl = "https://example.com/more";
    Install(settings, false);
    HostCalls::Call("MoreGame");
    // The page is traced even when opening it fails, with "opened" false, and the reason follows
    // as a message of its own.
    EXPECT_TRUE(Traced(R"("event":"page","url":"https://example.com/more","opened":false)"));
    EXPECT_TRUE(Traced("no xdg-open on this system"));
}
