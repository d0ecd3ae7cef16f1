/*
 * Checks at which moment an ad maker on an object sends its request to the host: on enabling, at
 * start or on a button press. Place builds the object inactive, the test activates it and steps,
 * and Press fires the events of its buttons. Requests counts the host calls recorded so far, and
 * clearing hostLines starts that count again.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "BridgeFixture.h"
#include "bridge/ADMaker.h"
#include "bridge/UIButtonADMaker.h"
#include "engine/render/Button.h"
#include "engine/scene/GameObject.h"
#include "interaction/UIButton.h"

using engine::GameObject;
using AD = ADManager::ADName;
using Show = ADMaker::ADShowPoint;

namespace {

class ADMakerTest : public BridgeFixture {
protected:
    // Fields are set before the object is first active, as scene data sets them. A plain maker
    // gets the standard button, the special one the game's own.
    template <class Maker = ADMaker>
    GameObject* Place(Show when, AD ad, bool withButton) {
        GameObject* object = GameObject::Create("Maker");
        object->SetActive(false);
        if (withButton && std::is_same_v<Maker, ADMakerSpecial>) object->AddComponent<UIButton>();
        if (withButton && !std::is_same_v<Maker, ADMakerSpecial>) object->AddComponent<engine::Button>();
        Maker* maker = object->AddComponent<Maker>();
        maker->ShowTime = when;
        maker->AD = ad;
        return object;
    }
    size_t Requests() const { return Calls().size(); }
    // Releases a press over whichever button the object has.
    static void Press(GameObject* object) {
        // Each kind of button has its own event. An object with neither is left alone, so the same
        // call also serves the rows without a button.
        if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Invoke();
        if (auto* button = object->GetComponent<UIButton>()) button->onSelectEndEvent.Invoke();
    }
};

} // namespace

TEST_F(ADMakerTest, EachShowPointRequestsAtItsMoment) {
    // The three counts are running totals for a row. AtEnable gives 1, 2, 2: one request when
    // first enabled, one when enabled again and none for the press. AtStart stays at 1, since an
    // object starts once.
    struct Case {
        Show when;
        bool withButton;
        size_t afterStart, afterReenable, afterPress;
    } cases[] = {
        {Show::AtEnable, false, 1, 2, 2},
        {Show::AtStart, false, 1, 1, 1},
        {Show::AtClick, true, 0, 0, 1},
        {Show::AtClick, false, 0, 0, 0}, // no button: never requests
    };
    for (const Case& c : cases) {
        hostLines.clear();
        GameObject* object = Place(c.when, AD::DeadAD, c.withButton);
        object->SetActive(true);
        Step();
        EXPECT_EQ(Requests(), c.afterStart) << int(c.when);
        object->SetActive(false);
        object->SetActive(true);
        Step();
        EXPECT_EQ(Requests(), c.afterReenable) << int(c.when);
        Press(object);
        EXPECT_EQ(Requests(), c.afterPress) << int(c.when);
        engine::Object::Destroy(object);
    }
    for (const HostCall& call : Calls()) EXPECT_EQ(call, (HostCall{"DeadAD", "[]"}));
}

TEST_F(ADMakerTest, AMakerOfNoneNeverReachesTheHost) {
    for (Show when : {Show::AtEnable, Show::AtStart, Show::AtClick}) {
        // The button is there, so the press does reach an AtClick maker and only the ad name None
        // holds the request back.
        GameObject* object = Place(when, AD::None, true);
        object->SetActive(true);
        Step();
        Press(object);
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ADMakerTest, EachMakerListensOnlyToItsOwnKindOfButton) {
    GameObject* special = Place<ADMakerSpecial>(Show::AtClick, AD::CodeAD, true);
    special->SetActive(true);
    Press(special);
    EXPECT_EQ(Calls(), (std::vector<HostCall>{{"CodeAD", "[]"}}));

    hostLines.clear();
    // The matching button is left out and the other kind added by hand, here and for the plain
    // maker below. Neither press may reach the host.
    GameObject* standardOnly = Place<ADMakerSpecial>(Show::AtClick, AD::CodeAD, false);
    standardOnly->AddComponent<engine::Button>();
    standardOnly->SetActive(true);
    GameObject* ownOnly = Place(Show::AtClick, AD::CleanAD, false);
    ownOnly->AddComponent<UIButton>();
    ownOnly->SetActive(true);
    Press(standardOnly);
    Press(ownOnly);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ADMakerTest, AMakersRequestKeepsAPendingRebirth) {
    int reborn = 0;
    ADManager::ShowAD(AD::RebornVideo, [&] { ++reborn; });
    // Enabling the maker requests a second ad while the first one's callback is still waiting.
    // CurrentAD confirms the change, and the host's callback must then still run the function
    // given earlier, once.
    Place(Show::AtEnable, AD::LaunchAD, false)->SetActive(true);
    EXPECT_EQ(ADManager::CurrentAD(), AD::LaunchAD);
    ADManager::Video_CallBack();
    EXPECT_EQ(reborn, 1);
}
