/*
 * Exercises the three items the host can configure: the service e-mail line, the more-games button
 * and the privacy-policy button. Activating an item sends a request that names its object and the
 * method for the answer; the tests play the host by delivering answers to that pair, then look at
 * the object's visibility, its text and the log. The helpers build every object inactive and
 * switch it on last, so that the request leaves a fully set up item. Requests and log lines pile
 * up during a test, which is why several tests clear them before checking what one step adds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "bridge/EmailManager.h"
#include "bridge/MoreGameManager.h"
#include "bridge/PolicyManager.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/host/HostMessages.h"
#include "engine/render/Button.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"

using engine::GameObject;
using engine::HostMessages;
using engine::TextLabel;

namespace {

class HostServiceItemTest : public BridgeFixture {
protected:
    static constexpr const char* kLineText = "客服邮箱：";

    void SetUp() override {
        BridgeFixture::SetUp();
        // The e-mail line takes its prefix from this translator. Chinese is the starting language,
        // so tests that expect another prefix must set it before the answer is delivered.
        translator = GameObject::Create("Translator")->AddComponent<TextTranslatorManager>();
        translator->language = Language::Chinese;
    }

    // The e-mail line as the scene gives it: a text child shown before any answer.
    EmailManager* PlaceEmail(const std::string& name = "Email") {
        GameObject* object = GameObject::Create(name);
        // Adding a component to an active object sends its request at once. Keeping the object
        // inactive until the label and the domain are set makes the activation below the first
        // moment the item runs.
        object->SetActive(false);
        GameObject* text = GameObject::Create("Text", object);
        label = text->AddComponent<TextLabel>();
        // A recognisable text, so a test can tell a line that was never written from one the
        // answer filled in.
        label->SetText("scene text");
        // Wide enough for the short addresses of most tests; the test about cutting sets its own
        // widths.
        label->SetSize({400, 16});
        EmailManager* email = object->AddComponent<EmailManager>();
        email->EmailNum = label;
        email->mailDomain = "@buddy.example.com";
        object->SetActive(true);
        return email;
    }
    template <class Item>
    Item* PlaceButton(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        // The button is there before the item is activated, because an item that finds none logs
        // an error.
        object->AddComponent<engine::Button>();
        Item* item = object->AddComponent<Item>();
        object->SetActive(true);
        return item;
    }

    // Belongs to the object of the latest PlaceEmail() call. The loops that destroy that object
    // place a new one before they read the label again.
    TextLabel* label = nullptr;
    TextTranslatorManager* translator = nullptr;
};

} // namespace

TEST_F(HostServiceItemTest, EachItemAsksTheHostWithItsObjectAnswerMethodAndTestValue) {
    EmailManager* email = PlaceEmail("Service Email");
    // The activation inside PlaceButton() has already sent the request, so setting "7" now comes
    // too late: the expected call below still carries the default "-1".
    PlaceButton<MoreGameManager>("More Games")->TestValue = "7";
    PlaceButton<PolicyManager>("Privacy Policy");
    EXPECT_EQ(Calls(), (std::vector<HostCall>{
                           {"SetEmail", R"(["Service Email","setEmail","-1"])"},
                           {"SetMoreGame", R"(["More Games","setMoreGame","-1"])"},
                           {"SetPolicy", R"(["Privacy Policy","setPolicy","-1"])"},
                       }));
    // Asked again at every activation, with the value as it is then.
    email->TestValue = "x";
    // Switching off and on is what sends a new request; the changed TestValue alone sends nothing.
    email->gameObject().SetActive(false);
    email->gameObject().SetActive(true);
    EXPECT_EQ(Calls().back(), (HostCall{"SetEmail", R"(["Service Email","setEmail","x"])"}));
}

// The answer is compared as an exact string. "-1" hides the line and leaves its text alone, while
// " -1" and "-1 " count as mailbox names and are shown with their spaces. An empty answer is no
// refusal either: it gives the prefix followed directly by the domain.
TEST_F(HostServiceItemTest, TheEmailLineShowsTheMailboxOrHidesOnMinusOne) {
    struct Case {
        const char* answer;
        bool shown;
        const char* text;
    } cases[] = {
        {"12345", true, "客服邮箱：12345@buddy.example.com"},
        {"-1", false, "scene text"},
        {" -1", true, "客服邮箱： -1@buddy.example.com"},
        {"-1 ", true, "客服邮箱：-1 @buddy.example.com"},
        {"", true, "客服邮箱：@buddy.example.com"},
    };
    for (const Case& c : cases) {
        // Without this the hiding logged for "-1" would still be found in the cases after it,
        // which expect no such line.
        logLines.clear();
        EmailManager* email = PlaceEmail();
        EXPECT_TRUE(HostMessages::Deliver("Email", "setEmail", c.answer)) << c.answer;
        EXPECT_EQ(email->gameObject().ActiveSelf(), c.shown) << "[" << c.answer << "]";
        EXPECT_EQ(label->Text(), c.text) << "[" << c.answer << "]";
        EXPECT_EQ(Logged("隐藏Email"), !c.shown) << "[" << c.answer << "]";
        // Answers are addressed by object name and the next case places another "Email", so this
        // one has to go first.
        engine::Object::Destroy(&email->gameObject());
    }
}

// The line is as wide as the plate under it: a longer address is cut, ending in "…", in either
// language, and one that fits is left whole.
TEST_F(HostServiceItemTest, ALongAddressIsCutToTheLinesWidth) {
    for (Language language : {Language::English, Language::Chinese}) {
        translator->language = language;
        EmailManager* email = PlaceEmail();
        // The mailbox has 30 characters and the domain 18, so with the prefix the line is too long
        // for 256 in both languages.
        label->SetSize({256, 16});
        label->wrap = false; // as in the room: one line
        HostMessages::Deliver("Email", "setEmail", "customer.care.for.every.player");
        // Measures the text after the cut, with the "…" included, so the mark itself has to fit
        // into the width too.
        EXPECT_LE(label->Layout().PreferredSize().x, 256) << label->Text();
        EXPECT_TRUE(label->Text().ends_with("…")) << label->Text();
        // The cut takes characters from the end: the prefix and the start of the mailbox must
        // survive.
        EXPECT_TRUE(label->Text().starts_with(TextTranslatorManager::Get(EmailManager::LINE_PREFIX) + "customer.care"))
            << label->Text();
        // The same label gets a second answer, which shows that the text is built afresh from each
        // answer and that an earlier cut leaves nothing behind.
        label->SetSize({320, 16});
        HostMessages::Deliver("Email", "setEmail", "help");
        EXPECT_EQ(label->Text(), TextTranslatorManager::Get(EmailManager::LINE_PREFIX) + "help@buddy.example.com");
        engine::Object::Destroy(&email->gameObject());
    }
}

TEST_F(HostServiceItemTest, ButtonsHideOnlyOnExactlyMinusOne) {
    GameObject& more = PlaceButton<MoreGameManager>("More Games")->gameObject();
    GameObject& policy = PlaceButton<PolicyManager>("Privacy Policy")->gameObject();
    // The near misses go first, while both buttons are still shown; the empty log afterwards
    // proves that neither was hidden on the way.
    for (const char* answer : {"1", " -1", "-1 ", "", "https://example.com"}) {
        HostMessages::Deliver("More Games", "setMoreGame", answer);
        HostMessages::Deliver("Privacy Policy", "setPolicy", answer);
    }
    EXPECT_TRUE(more.ActiveSelf());
    EXPECT_TRUE(policy.ActiveSelf());
    EXPECT_TRUE(logLines.empty());

    HostMessages::Deliver("More Games", "setMoreGame", "-1");
    HostMessages::Deliver("Privacy Policy", "setPolicy", "-1");
    EXPECT_TRUE(Logged("隐藏More Games"));
    EXPECT_TRUE(Logged("隐藏Privacy Policy"));
    EXPECT_FALSE(more.ActiveSelf());
    EXPECT_FALSE(policy.ActiveSelf());
}

// Being hidden by the host is not final. Activating the object again sends the same request as a
// first activation, and the next mailbox answer fills the line as usual.
TEST_F(HostServiceItemTest, AHiddenItemStillTakesAnswersAndAsksAgainWhenShown) {
    EmailManager* email = PlaceEmail();
    HostMessages::Deliver("Email", "setEmail", "-1");
    ASSERT_FALSE(email->gameObject().ActiveSelf());
    // Drops the request sent when the line was placed, so the list below holds just the one from
    // showing it again.
    hostLines.clear();
    email->gameObject().SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<HostCall>{{"SetEmail", R"(["Email","setEmail","-1"])"}}));
    HostMessages::Deliver("Email", "setEmail", "care");
    EXPECT_EQ(label->Text(), "客服邮箱：care@buddy.example.com");
}

// The host's address stays as it is; only the prefix follows the player's language.
TEST_F(HostServiceItemTest, TheEmailPrefixIsInThePlayersLanguage) {
    translator->language = Language::English;
    PlaceEmail();
    HostMessages::Deliver("Email", "setEmail", "care");
    EXPECT_EQ(label->Text(), "Service e-mail: care@buddy.example.com");
}

TEST_F(HostServiceItemTest, APressOpensThePageOnceHoweverOftenTheButtonWasShown) {
    auto* more = PlaceButton<MoreGameManager>("More Games");
    auto* policy = PlaceButton<PolicyManager>("Privacy Policy");
    // Counting the placement, the more-games button is activated four times. If every activation
    // connected the click again, the single press below would send "MoreGame" four times.
    for (int i = 0; i < 3; ++i) {
        more->gameObject().SetActive(false);
        more->gameObject().SetActive(true);
    }
    EXPECT_TRUE(more->FirstEnable);
    // Two requests from placing the two items and three from the loop make five.
    EXPECT_EQ(Calls().size(), 2u + 3u) << "a request at every activation";
    hostLines.clear();
    // Invokes the click event directly, so no pointer input or layout is involved.
    more->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    policy->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Calls(), (std::vector<HostCall>{{"MoreGame", "[]"}, {"Policy", "[]"}}));
}

// Built by hand because PlaceEmail() adds no button. EmailNum stays unset here, and activation has
// to manage without it.
TEST_F(HostServiceItemTest, TheEmailLineDisablesItsButton) {
    GameObject* object = GameObject::Create("Email");
    object->SetActive(false);
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<EmailManager>();
    object->SetActive(true);
    EXPECT_FALSE(button->Enabled());
}

TEST_F(HostServiceItemTest, AButtonItemWithoutAButtonIsReported) {
    GameObject* object = GameObject::Create("More Games");
    // The object is active from its creation, so the item runs inside AddComponent() and no
    // further step is needed before the checks.
    object->AddComponent<MoreGameManager>();
    // The log line is JSON, so the quotes around the object's name appear in it with a backslash
    // before them.
    EXPECT_TRUE(Logged("MoreGameManager on \\\"More Games\\\": the object has no button to press"));
    EXPECT_EQ(Calls().size(), 1u) << "the request still goes out";
}

// An answer must match both the object and its exact method name, upper and lower case included;
// otherwise Deliver() returns false.
TEST_F(HostServiceItemTest, OtherAnswersAreDroppedAndLogged) {
    PlaceEmail();
    PlaceButton<MoreGameManager>("More Games");
    struct Case {
        const char* object;
        const char* method;
    } cases[] = {
        {"Email", "setMoreGame"},    // another item's answer
        {"Email", "SetEmail"},       // the request's name, not the answer's
        {"More Games", "MoreGame"},  // the press is not for the host to send
        {"More Games", "setmoregame"},
        {"Email", "Video_CallBack"},
    };
    for (const Case& c : cases) {
        // "-1" is sent on purpose: had one of these reached an item, the item would be hidden and
        // the checks after the loop would fail.
        EXPECT_FALSE(HostMessages::Deliver(c.object, c.method, "-1")) << c.method;
        EXPECT_TRUE(Logged(std::string("\\\"") + c.method + "\\\" for \\\"" + c.object + "\\\" dropped")) << c.method;
    }
    EXPECT_TRUE(GameObject::Find("Email")->ActiveSelf());
    EXPECT_TRUE(GameObject::Find("More Games")->ActiveSelf());
}

TEST_F(HostServiceItemTest, WithNoHostTheItemsKeepTheirSceneState) {
    EmailManager* email = PlaceEmail();
    PlaceButton<MoreGameManager>("More Games");
    PlaceButton<PolicyManager>("Privacy Policy");
    // Frames pass without an answer, and waiting alone must neither hide an item nor write to the
    // log.
    Step(3);
    EXPECT_EQ(label->Text(), "scene text");
    EXPECT_TRUE(email->gameObject().ActiveSelf());
    EXPECT_TRUE(GameObject::Find("More Games")->ActiveSelf());
    EXPECT_TRUE(GameObject::Find("Privacy Policy")->ActiveSelf());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(HostServiceItemTest, ResetLogsItsLineAndFindsTheEmailText) {
    EmailManager* email = PlaceEmail();
    // Emptied so that Reset() has to find the label on the child object by itself.
    email->EmailNum = nullptr;
    email->Reset();
    EXPECT_EQ(email->EmailNum.Get(), label);
    PlaceButton<MoreGameManager>("More Games")->Reset();
    PlaceButton<PolicyManager>("Privacy Policy")->Reset();
    // One line for each Reset() call and none from placing the items; the indices below follow the
    // order of the calls.
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_NE(logLines[0].find(R"("text":"邮箱检测器已就绪")"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[1].find(R"("text":"更多精彩检测器已就绪")"), std::string::npos) << logLines[1];
    EXPECT_NE(logLines[2].find(R"("text":"隐私政策检测器已就绪")"), std::string::npos) << logLines[2];
}
