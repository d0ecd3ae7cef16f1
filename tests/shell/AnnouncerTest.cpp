/*
 * Checks what the announcer hands to the speech, in which language, and how it treats the voice
 * group of the mixer meanwhile. A recording fake stands in for the real speech. Start writes the
 * settings to disk, builds the player's settings from that folder and gives the fake to the
 * announcer. After that a test raises dialogue lines or tells button names and reads the fake's
 * list and counters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/Announcer.h"
#include "shell/PlayerSettings.h"
#include "shell/Speech.h"
#include "dialogue/LineShown.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/audio/AudioSystem.h"
#include "settings/SettingsFile.h"
#include "support/EngineFixture.h"
#include "story/GameForShell.h"
#include "support/TempFolder.h"

namespace {

// Writes down what it is asked to say.
class FakeSpeech final : public app::Speech {
public:
    // The defaulted comparison lets a test match the whole list at once: texts, languages and
    // order.
    struct Said {
        std::string text;
        Language language;
        bool operator==(const Said&) const = default;
    };
    explicit FakeSpeech(bool available) : available(available) {}
    // Counts the attempts, so a test can tell speech that was not opened at all from speech tried
    // once.
    bool Open() override {
        ++opens;
        return available;
    }
    void Say(const std::string& text, Language language) override { said.push_back({text, language}); }
    void Stop() override { ++stops; }
    bool Speaking() const override { return speaking; }

    bool available;
    bool speaking = false;
    int opens = 0, stops = 0;
    std::vector<Said> said;
};

class AnnouncerTest : public EngineFixture {
protected:
    void Start(bool voicing, bool available) {
        Settings s;
        s.selfVoicing = voicing;
        // Saved before PlayerSettings is built on the same folder, so the wanted self-voicing is
        // there when it reads the file.
        SettingsFile::Save(config.Root() / SettingsFile::kFileName, s);
        settings = std::make_unique<app::PlayerSettings>(game, config.Root().string(), "");
        auto fake = std::make_unique<FakeSpeech>(available);
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        speech = fake.get();
        announcer = std::make_unique<app::Announcer>(*settings, game, std::move(fake));
        announcer->Update();
    }
    void TearDown() override {
        // The announcer goes first, while the engine is still up.
        announcer.reset();
        EngineFixture::TearDown();
    }

    // Members are destroyed from last to first, so the settings go before the game they were
    // given, and the folder goes last.
    TempFolder config;
    GameForShell game;
    std::unique_ptr<app::PlayerSettings> settings;
    std::unique_ptr<app::Announcer> announcer;
    FakeSpeech* speech = nullptr;
};

using Said = FakeSpeech::Said;

TEST_F(AnnouncerTest, SelfVoicingHandsEveryLineAndFocusedButtonToTheSpeechInItsLanguage) {
    // Set before Start, because the first Update already speaks "Self-voicing on" and takes its
    // language from here.
    TextTranslatorManager::SetLanguageOverride(Language::English);
    Start(true, true);
    // The tags in brackets are dropped and the text around them is joined: "there", [p] and "!"
    // become "there!".
    LineShown::Raise("[e:Happy]Hello [w:0.5]there[p]!");
    announcer->Tell("Feed");
    TextTranslatorManager::SetLanguageOverride(Language::Chinese);
    LineShown::Raise("[c:#ff0000]你好[c:]");
    announcer->Tell("喂食");
    EXPECT_EQ(speech->said, (std::vector<Said>{{"Self-voicing on", Language::English},
                                               {"Hello there!", Language::English},
                                               {"Feed", Language::English},
                                               {"你好", Language::Chinese},
                                               {"喂食", Language::Chinese}}));
}

TEST_F(AnnouncerTest, OffNothingIsSpokenAndVTurnsItOnForGood) {
    TextTranslatorManager::SetLanguageOverride(Language::English);
    Start(false, true);
    LineShown::Raise("Hello");
    announcer->Tell("Feed");
    EXPECT_TRUE(speech->said.empty());
    EXPECT_EQ(speech->opens, 0);

    announcer->ToggleVoicing();
    announcer->Update();
    LineShown::Raise("Again");
    // The "Hello" and "Feed" from before the switch are not made up for afterwards.
    EXPECT_EQ(speech->said, (std::vector<Said>{{"Self-voicing on", Language::English}, {"Again", Language::English}}));
    EXPECT_TRUE(SettingsFile::Load(settings->File()).selfVoicing);

    announcer->ToggleVoicing();
    announcer->Update();
    EXPECT_EQ(speech->stops, 1); // turned off mid-sentence, it stops at once
    LineShown::Raise("Quiet now");
    // Still the two entries from before: neither the later line nor the switching off itself is
    // spoken.
    EXPECT_EQ(speech->said.size(), 2u);
}

TEST_F(AnnouncerTest, WithoutSpeechTheSettingSaysItIsNotAvailable) {
    Start(true, false);
    LineShown::Raise("Hello");
    LineShown::Raise("Hello again");
    EXPECT_FALSE(announcer->VoicingAvailable());
    EXPECT_TRUE(speech->said.empty());
    EXPECT_EQ(speech->opens, 1); // tried once, not for every line
}

TEST_F(AnnouncerTest, TheVoiceBlipsAreQuieterWhileTheSpeechTalks) {
    engine::AudioSystem::Start(engine::AudioSettings{});
    engine::AudioMixer& mixer = engine::AudioSystem::Instance().Mixer();
    const engine::AudioMixer::GroupId voice = mixer.AddGroup("Voice");
    Start(true, true);
    // Measured after Start with the fake silent, as the level to come back to.
    const float level = mixer.Level(voice);
    speech->speaking = true;
    announcer->Update();
    EXPECT_LE(mixer.Level(voice), level - 10);
    speech->speaking = false;
    announcer->Update();
    // Back at the starting level, so the lowering leaves nothing behind.
    EXPECT_FLOAT_EQ(mixer.Level(voice), level);
}

} // namespace
