/*
 * Builds a whole battle scene in code and gives tests helpers to drive and read it. SetUp starts
 * content, audio and the trace listener first, then makes the player, the templates and the
 * windows, and last wires them into the battle, which a test can still adjust before activating
 * it. Frame runs one frame with the given input, CurrentEnemy finds the copy being fought, and the
 * trace fills the lists of sounds and host calls.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/BuddyNameGenerator.h"
#include "core/GameStatus.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"
#include "engine/diag/Trace.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "minigames/BarUI.h"
#include "minigames/DamageSplash.h"
#include "minigames/LevelUpWindow.h"
#include "minigames/PromoCodeWindow.h"
#include "minigames/RPGEnemy.h"
#include "minigames/RPGEntity.h"
#include "minigames/RPGManager.h"
#include "presentation/AudioController.h"
#include "support/EngineFixture.h"
#include "support/ScopedContentFolder.h"
#include "support/TraceListener.h"

// A battle assembled in code: the buddy's combatant with its bar, an inactive battle manager with
// one enemy template per tier (expReward 100 x tier tells them apart), a damage number template,
// a level-up window and a promo code window. Sounds are collected by id from the trace.
class BattleFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TextTranslatorManager::InitDic();
        // BUDDY_TEST_FIXTURES has to be a string set by the build; the content folder is found two
        // levels above it. The holder lives until TearDown.
        content = std::make_unique<ScopedContentFolder>(std::string(BUDDY_TEST_FIXTURES) + "/../../content");
        engine::AudioSettings settings;
        settings.voices = 16;
        engine::AudioSystem::Start(settings);
        trace = std::make_unique<TraceListener>([this](std::string_view event, const std::string& line) {
            if (event == "sound") sounds.push_back(TraceField(line, "id"));
            if (event == "host") hostCalls.push_back(TraceField(line, "method"));
        });

        using engine::GameObject;
        GameObject::Create("Translator")->AddComponent<TextTranslatorManager>()->language = Language::English;
        GameObject::Create("Audio Controller")->AddComponent<AudioController>()->currentSFXMixer = "SFX";
        templates = GameObject::Create("Templates");
        // Children of an inactive object are inactive too, so the templates stay out of the
        // running scene and only serve to be copied.
        templates->SetActive(false);

        GameObject* buddy = GameObject::Create("Player");
        player = buddy->AddComponent<RPGEntity>();
        player->maxHealth = player->health = 20;
        player->attackPower = 5;
        player->healthBar = MakeBar(buddy, playerFill);

        GameObject* splash = GameObject::Create("Damage Number", templates);
        splashTemplate = Add<DamageSplash>(splash);
        splashTemplate->text = Add<engine::TextLabel>(GameObject::Create("Text", splash));
        splashTemplate->critObj = GameObject::Create("Crit", splash);

        GameObject* promoObject = GameObject::Create("Promo Code");
        promo = promoObject->AddComponent<PromoCodeWindow>();
        promo->window = GameObject::Create("Window", promoObject);
        promo->window->SetActive(false);
        promo->buttons = GameObject::Create("Buttons", promoObject);
        promo->buttons->SetActive(false);
        promo->inputText = Add<engine::TextLabel>(GameObject::Create("Input", promo->window.Get()));
        promo->maxInputLength = 12;

        GameObject* levelObject = GameObject::Create("Level Up");
        levelUp = levelObject->AddComponent<LevelUpWindow>();
        levelUp->window = GameObject::Create("Window", levelObject);
        levelUp->window->SetActive(false);
        levelUp->player = player;
        levelUp->choiceButton1 = Add<engine::TextLabel>(GameObject::Create("Label 1", levelUp->window.Get()));
        levelUp->choiceButton2 = Add<engine::TextLabel>(GameObject::Create("Label 2", levelUp->window.Get()));

        battleObject = GameObject::Create("Battle");
        // Switched off before the manager is added, so the manager can't start in the frame that
        // SetUp runs at its end, and the references below are set by the time a test activates it.
        battleObject->SetActive(false);
        battle = battleObject->AddComponent<RPGManager>();
        battle->player = player;
        battle->promoCodeWindow = promo;
        battle->levelUpWindow = levelUp;
        battle->damageSplashPrefab = splashTemplate;
        battle->playerText = Add<engine::TextLabel>(GameObject::Create("Name", battleObject));
        GameObject* expObject = GameObject::Create("Exp", battleObject);
        battle->expBar = MakeBar(expObject, expFill);
        // Tiers count from 1, and Tier gives the list itself, so push_back changes the battle's
        // own. The four templates carry rewards of 100, 200, 300 and 400.
        for (int tier = 1; tier <= 4; ++tier) battle->Tier(tier).push_back(MakeEnemy(tier));
        Step();
    }

    void TearDown() override {
        // The listener goes first, as it writes into this fixture's lists and teardown may still
        // trace. Audio stays up until the base fixture is done, and the content folder is released
        // last.
        trace.reset();
        EngineFixture::TearDown();
        engine::AudioSystem::Shutdown();
        content.reset();
    }

    // A component as the scene loader makes it: with its registered type, so copies of its
    // object carry it too.
    template <class T>
    static T* Add(engine::GameObject* o) {
        auto* c = o->AddComponent<T>();
        engine::ComponentRegistry::SetTypeOf(*c, engine::ComponentRegistry::Of<T>());
        return c;
    }


    // Returns the bar and hands its fill object out through the reference, so a test can look at
    // the bar's state later.
    BarUI* MakeBar(engine::GameObject* parent, engine::GameObject*& fill) {
        engine::GameObject* barObject = engine::GameObject::Create("Bar", parent);
        auto* bar = Add<BarUI>(barObject);
        fill = engine::GameObject::Create("Fill", barObject);
        bar->bar = fill;
        bar->barMaxScale = 1;
        return bar;
    }

    // Only makes the template; the caller has to put it into a tier, as SetUp does. Health and
    // maxHealth are set alike, so the enemy starts unhurt. It needs the templates object, so it
    // can't be called before SetUp has made that.
    RPGEnemy* MakeEnemy(int tier, int health = 6, int attack = 1) {
        engine::GameObject* o = engine::GameObject::Create("Enemy T" + std::to_string(tier), templates);
        o->GetTransform().SetLocalPosition(engine::Vec2(0.8f, 0));
        auto* enemy = Add<RPGEnemy>(o);
        enemy->maxHealth = enemy->health = health;
        enemy->attackPower = attack;
        enemy->expReward = 100 * tier;
        engine::GameObject* fill = nullptr;
        enemy->healthBar = MakeBar(o, fill);
        return enemy;
    }

    // The enemy copy fighting now, if any.
    RPGEnemy* CurrentEnemy() const {
        // Looks only at direct children of the battle object and passes over an enemy already
        // marked destroyed, so a beaten one isn't taken for its successor.
        for (size_t i = 0; i < battleObject->ChildCount(); ++i)
            if (auto* e = battleObject->Child(i)->GetComponent<RPGEnemy>(); e && !e->IsDestroyed()) return e;
        return nullptr;
    }

    int Count(const std::string& id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }

    // Types text and presses keys in one frame, as the platform reports them.
    void Frame(const std::string& typed, std::initializer_list<const char*> keys = {}) {
        // The input frame has to open before anything is fed into it. Keys go up only after
        // RunFrame, so they are down for this one frame and the same key counts as a new press in
        // the next call.
        engine::Input::BeginFrame();
        for (const char* k : keys) engine::Input::FeedKey(k, true);
        engine::Input::FeedText(typed);
        engine::Engine::RunFrame(kDt, false);
        for (const char* k : keys) engine::Input::FeedKey(k, false);
    }

    std::unique_ptr<ScopedContentFolder> content;
    std::unique_ptr<TraceListener> trace;
    std::vector<std::string> sounds;
    std::vector<std::string> hostCalls;
    // Plain pointers into the scene, set during SetUp; the fixture doesn't own these objects, and
    // the pointers are of no use after TearDown.
    engine::GameObject* templates = nullptr;
    engine::GameObject* battleObject = nullptr;
    engine::GameObject* playerFill = nullptr;
    engine::GameObject* expFill = nullptr;
    RPGEntity* player = nullptr;
    RPGManager* battle = nullptr;
    DamageSplash* splashTemplate = nullptr;
    PromoCodeWindow* promo = nullptr;
    LevelUpWindow* levelUp = nullptr;
};
