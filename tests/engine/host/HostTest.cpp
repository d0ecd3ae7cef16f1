/*
 * Checks both directions between the host platform and the scene: messages delivered by object and
 * method name to handlers that components registered, and calls going out to a backend. Receivers
 * write what they get into one shared list, so a test compares order and content in a single step.
 * A trace listener collects the log and host lines alongside. Handlers, backend and listener are
 * reached through static functions, so the fixture removes listener and backend after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/diag/Trace.h"
#include "engine/host/HostCalls.h"
#include "engine/host/HostMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Receiver : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Listen(const std::string& method) {
        // The handler reads tag and log when a message arrives, not when it is registered, so log
        // must be set before the first delivery.
        HostMessages::Register(this, method, [this, method](const std::string& arg) {
            log->push_back(tag + "." + method + "(" + arg + ")");
        });
    }
};

class HostTest : public EngineFixture {
protected:
    std::vector<std::string> received;
    std::vector<std::string> logLines;
    int listener = 0;
    void SetUp() override {
        EngineFixture::SetUp();
        listener = Trace::AddListener([this](std::string_view event, const std::string& line) {
            // Other trace events are left out so that tests can compare exact line counts.
            if (event == "log" || event == "host") logLines.push_back(line);
        });
    }
    void TearDown() override {
        // The listener captures the fixture, so it must go before the fixture does.
        Trace::RemoveListener(listener);
        HostCalls::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
    Receiver* Add(GameObject* o, const std::string& tag) {
        auto* r = o->AddComponent<Receiver>();
        r->log = &received;
        r->tag = tag;
        return r;
    }
};

class RecordingBackend : public HostBackend {
public:
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
    bool fail = false;
    void Call(const std::string& method, const std::vector<std::string>& args) override {
        // Recorded before the throw, so a failing call still counts.
        calls.emplace_back(method, args);
        if (fail) throw std::runtime_error("no activity");
    }
};

} // namespace

TEST_F(HostTest, DeliversToTheHandlerOfTheNamedObjectAndMethod) {
    GameObject* ads = GameObject::Create("ADManager");
    ads->DontDestroyOnLoad();
    Add(ads, "ads")->Listen("Video_CallBack");
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* email = GameObject::Create("Email", canvas);
    Receiver* line = Add(email, "email");
    line->Listen("setEmail");
    line->Listen("setPolicy");
    Add(GameObject::Create("Other"), "other")->Listen("setEmail");

    EXPECT_TRUE(HostMessages::Deliver("ADManager", "Video_CallBack", ""));
    EXPECT_TRUE(HostMessages::Deliver("Email", "setEmail", "12345")) << "nested objects are found by their name";
    // A slash-separated path from the root names the object as well as its bare name does.
    EXPECT_TRUE(HostMessages::Deliver("Canvas/Email", "setPolicy", "-1"));
    EXPECT_EQ(received, (std::vector<std::string>{"ads.Video_CallBack()", "email.setEmail(12345)",
                                                  "email.setPolicy(-1)"}));

    // The persistent scene's objects survive a load and still receive.
    SceneManager::LoadSceneNow("Next");
    received.clear();
    EXPECT_TRUE(HostMessages::Deliver("ADManager", "Video_CallBack", ""));
    // Email lived in the scene that was replaced, so the same message now finds nobody.
    EXPECT_FALSE(HostMessages::Deliver("Email", "setEmail", "1"));
    EXPECT_EQ(received, (std::vector<std::string>{"ads.Video_CallBack()"}));
}

TEST_F(HostTest, EveryComponentOfTheObjectWithThatHandlerReceivesInOrder) {
    GameObject* o = GameObject::Create("Bridge");
    Receiver* a = Add(o, "a");
    Add(o, "b")->Listen("Ping");
    a->Listen("Ping");
    // Registering again replaces the handler instead of adding a second one.
    HostMessages::Register(a, "Ping", [this](const std::string& arg) { received.push_back("a2(" + arg + ")"); });
    EXPECT_TRUE(HostMessages::Deliver("Bridge", "Ping", "x"));
    // Component a was added first but b registered first, so the order is that of registration,
    // not of the components on the object.
    EXPECT_EQ(received, (std::vector<std::string>{"b.Ping(x)", "a2(x)"}));

    received.clear();
    HostMessages::Unregister(a, "Ping");
    EXPECT_TRUE(HostMessages::Deliver("Bridge", "Ping", "y"));
    EXPECT_EQ(received, (std::vector<std::string>{"b.Ping(y)"}));
}

TEST_F(HostTest, UnknownObjectsAndMethodsAreDroppedWithALogLine) {
    Receiver* r = Add(GameObject::Create("ADManager"), "ads");
    r->Listen("Video_CallBack");
    struct Case {
        const char* object;
        const char* method;
        const char* logged;
    } cases[] = {
        {"Nobody", "Video_CallBack", "no such scene object"},
        {"ADManager", "Start", "no handler registered"}, // a method the component has but did not register
        {"ADManager", "video_callback", "no handler registered"},
        {"", "Video_CallBack", "no such scene object"},
    };
    // Each miss must return false and write exactly one line naming the reason and the method.
    // Method names are matched with their case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.method);
        logLines.clear();
        EXPECT_FALSE(HostMessages::Deliver(c.object, c.method, "arg"));
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(c.logged), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(c.method), std::string::npos) << logLines[0];
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(HostTest, HandlersOfDestroyedComponentsAreNotCalled) {
    GameObject* o = GameObject::Create("ADManager");
    Receiver* first = Add(o, "first");
    first->Listen("Video_CallBack");
    Add(o, "second")->Listen("Video_CallBack");

    Object::Destroy(first);
    // The step lets the pending destruction happen before the delivery.
    Step();
    EXPECT_TRUE(HostMessages::Deliver("ADManager", "Video_CallBack", ""));
    EXPECT_EQ(received, (std::vector<std::string>{"second.Video_CallBack()"}));

    // A handler that destroys its object at once ends the delivery: the rest of its handlers
    // belong to destroyed components.
    received.clear();
    Receiver* killer = Add(o, "killer");
    // The handlers at delivery are second, killer and, added below, after. The killer removes the
    // object in the middle of the delivery, so after must be skipped while Deliver still returns
    // true for those already called.
    HostMessages::Register(killer, "Video_CallBack", [&](const std::string&) {
        received.push_back("killer");
        Object::DestroyImmediate(o);
    });
    Add(o, "after")->Listen("Video_CallBack");
    EXPECT_TRUE(HostMessages::Deliver("ADManager", "Video_CallBack", ""));
    EXPECT_EQ(received, (std::vector<std::string>{"second.Video_CallBack()", "killer"}));

    // Once the object is gone its name leads to the next live one of that name.
    Add(GameObject::Create("ADManager"), "late")->Listen("Video_CallBack");
    Step();
    received.clear();
    EXPECT_TRUE(HostMessages::Deliver("ADManager", "Video_CallBack", ""));
    EXPECT_EQ(received, (std::vector<std::string>{"late.Video_CallBack()"}));
}

TEST_F(HostTest, CallsAreTracedAndForwardedAndFailuresDropped) {
    auto backend = std::make_shared<RecordingBackend>();
    HostCalls::SetBackend(backend);
    HostCalls::Call("SetEmail", {"Email", "setEmail", "say \"hi\""});
    HostCalls::Call("RebornVideo");
    backend->fail = true;
    EXPECT_NO_THROW(HostCalls::Call("MoreGame"));

    // The third call is the one that threw: it reached the backend, and the exception stopped
    // inside HostCalls.
    ASSERT_EQ(backend->calls.size(), 3u);
    EXPECT_EQ(backend->calls[0].first, "SetEmail");
    EXPECT_EQ(backend->calls[0].second, (std::vector<std::string>{"Email", "setEmail", "say \"hi\""}));
    EXPECT_TRUE(backend->calls[1].second.empty());

    ASSERT_EQ(logLines.size(), 3u);
    // The arguments are a JSON array stored as a string inside a JSON line, so quotes are escaped
    // twice: a quote in an argument becomes \" in the array and \\\" in the line.
    EXPECT_NE(logLines[0].find(R"("event":"host","method":"SetEmail","args":"[\"Email\",\"setEmail\",\"say \\\"hi\\\"\"]")"),
              std::string::npos)
        << logLines[0];
    EXPECT_NE(logLines[1].find(R"("method":"RebornVideo","args":"[]")"), std::string::npos) << logLines[1];
    EXPECT_EQ(HostCalls::ArgsJson({"a", "b\\c"}), R"(["a","b\\c"])");

    // Without a backend the call is still traced and goes nowhere.
    HostCalls::SetBackend(nullptr);
    EXPECT_NO_THROW(HostCalls::Call("Policy"));
    // Three earlier calls plus this one make four trace lines, while the detached backend stays at
    // three.
    EXPECT_EQ(logLines.size(), 4u);
    EXPECT_EQ(backend->calls.size(), 3u);
}
