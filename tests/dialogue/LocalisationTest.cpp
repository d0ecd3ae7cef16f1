/*
 * Tests in which language labels and pictures appear, and how scene data sets up the dialogue. The
 * language in force is static state: an override comes first, then the newest manager, then
 * English. Labels and pictures pick their entry when they start, so the tests add a manager, add
 * components, and call Step before they look at the result. The last test builds the same parts
 * from a JSON scene and checks that references between its objects are resolved.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/DialogueText.h"
#include "dialogue/LanguageTexture.h"
#include "dialogue/TextTranslator.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

class LocalisationTest : public EngineFixture {
protected:
    // Each call makes another manager, and the one that woke last governs. The object is inactive
    // while the component is added, as the manager would otherwise wake with its default language.
    TextTranslatorManager* AddManager(Language language) {
        GameObject* o = GameObject::Create("Translator");
        // Fields are set before the manager wakes, as the scene loader does.
        o->SetActive(false);
        auto* m = o->AddComponent<TextTranslatorManager>();
        m->language = language;
        o->SetActive(true);
        return m;
    }
    // The object stays active here, since the translator reads its fields only when it starts, at
    // the next Step. Until then the label shows "as placed", which lets a test tell a text left
    // alone from one put in.
    engine::TextLabel* AddLabel(std::vector<TextTranslator::LanguageField> fields, std::string key = "") {
        GameObject* o = GameObject::Create("Label");
        auto* label = o->AddComponent<engine::TextLabel>();
        label->SetText("as placed");
        auto* t = o->AddComponent<TextTranslator>();
        t->fields = std::move(fields);
        t->dictionaryKey = std::move(key);
        return label;
    }
    static TextTranslator::LanguageField Field(Language language, const char* text) {
        TextTranslator::LanguageField f(language);
        f.explain = text;
        return f;
    }
};

} // namespace

TEST_F(LocalisationTest, LabelsShowTheFirstTextOfTheLanguageWhenTheyStart) {
    AddManager(Language::English);
    // The fields are searched by language, not by position: English stands before Chinese here,
    // and the second English entry is passed over.
    auto* reversed = AddLabel({Field(Language::English, "Feed"), Field(Language::Chinese, "喂食"),
                               Field(Language::English, "ignored")});
    // With no fields the text is looked up by the key, and in English the key is itself the text.
    auto* fromDictionary = AddLabel({}, "Balls Caught: ");
    Step();
    EXPECT_EQ(reversed->Text(), "Feed");
    EXPECT_EQ(fromDictionary->Text(), "Balls Caught: ");

    // A later change of language leaves started labels alone.
    TextTranslatorManager::instance->language = Language::Chinese;
    Step();
    EXPECT_EQ(reversed->Text(), "Feed");
    // This label starts after the change and so takes the new language.
    auto* late = AddLabel({Field(Language::Chinese, "喂食")}, "");
    Step();
    EXPECT_EQ(late->Text(), "喂食");
}

TEST_F(LocalisationTest, ALabelWithoutItsLanguageIsLoggedAndKeepsItsText) {
    LogCapture log;
    AddManager(Language::Chinese);
    auto* label = AddLabel({Field(Language::English, "Feed")});
    Step();
    EXPECT_EQ(label->Text(), "as placed");
    // The error names the object, which is how the label can be found in a scene.
    EXPECT_TRUE(log.AnyErrorContains("Label"));
}

TEST_F(LocalisationTest, TheNewestManagerGovernsAndTheCommandLineOverridesIt) {
    AddManager(Language::Chinese);
    EXPECT_EQ(TextTranslatorManager::CurrentLanguage(), Language::Chinese);
    // The blanks at both ends belong to the key, and the translation keeps them.
    EXPECT_EQ(TextTranslatorManager::Get(" ~ Lvl "), " ~ 等级: ");
    auto* second = AddManager(Language::English);
    EXPECT_EQ(TextTranslatorManager::instance.Get(), second);
    EXPECT_EQ(TextTranslatorManager::Get(" ~ Lvl "), " ~ Lvl ");

    TextTranslatorManager::SetLanguageOverride(Language::Chinese);
    EXPECT_EQ(TextTranslatorManager::CurrentLanguage(), Language::Chinese);
    // A manager that wakes after the override was set does not displace it either.
    AddManager(Language::English);
    EXPECT_EQ(TextTranslatorManager::CurrentLanguage(), Language::Chinese);
    // Three managers have woken, two of them English, and the list still holds each language once.
    EXPECT_EQ(TextTranslatorManager::languageList, (std::vector<Language>{Language::Chinese, Language::English}));
}

// A scene without a translator (Buddy, Buttons) still shows the frame's menu: in the player's
// language, else in English.
TEST_F(LocalisationTest, WithoutAManagerTheLanguageIsThePlayersElseEnglish) {
    EXPECT_EQ(TextTranslatorManager::CurrentLanguage(), Language::English);
    TextTranslatorManager::SetLanguageOverride(Language::Chinese);
    EXPECT_EQ(TextTranslatorManager::CurrentLanguage(), Language::Chinese);
    // An empty value takes the override away again. It is held statically and not by a manager, so
    // it does not go with any object.
    TextTranslatorManager::SetLanguageOverride(std::nullopt);
}

// Unlike CurrentLanguage, which falls back to English, looking up a text needs a manager: without
// one the result is empty and the error quotes the key.
TEST_F(LocalisationTest, GetWithoutAManagerIsAnError) {
    LogCapture log;
    EXPECT_EQ(TextTranslatorManager::Get("Attack +1"), "");
    EXPECT_TRUE(log.AnyErrorContains("Attack +1"));
}

TEST_F(LocalisationTest, PicturesShowTheirLanguagesSpriteOnImageAndRenderer) {
    AddManager(Language::English);
    // The sprites need no texture, because the checks below compare pointers only.
    auto zh = std::make_shared<engine::Sprite>(nullptr, engine::PixelRect{0, 0, 1, 1});
    auto en = std::make_shared<engine::Sprite>(nullptr, engine::PixelRect{0, 0, 2, 2});
    GameObject* both = GameObject::Create("Both");
    auto* image = both->AddComponent<engine::Image>();
    auto* renderer = both->AddComponent<engine::SpriteRenderer>();
    // One LanguageTexture serves both components on its object, and the checks expect it to have
    // found them without being told.
    auto* texture = both->AddComponent<LanguageTexture>();
    texture->Reset();
    texture->SetField(Language::Chinese, zh);
    texture->SetField(Language::English, en);
    // An object with neither an image nor a renderer. Nothing is checked on it: Step only has to
    // get through.
    GameObject* neither = GameObject::Create("Neither");
    neither->AddComponent<LanguageTexture>()->Reset();
    Step();
    EXPECT_EQ(image->Sprite(), en);
    EXPECT_EQ(renderer->Sprite(), en);
    EXPECT_EQ(texture->img.Get(), image);
    EXPECT_EQ(texture->renderer.Get(), renderer);
}

TEST_F(LocalisationTest, SceneDataSetsUpTheDialogueAndItsLanguages) {
    auto& folder = engine::ContentFolder::Instance();
    // The content folder is shared, so its root is kept here and put back at the end.
    const auto previous = folder.Root();
    folder.SetRoot(BUDDY_TEST_CONTENT);
    // Objects are referred to by name or by path from the root, as in "Canvas/Template". The
    // dialogue components name the very object they sit on.
    auto document = engine::JsonDocument::Parse(R"({ "objects": [
      { "name": "Translator", "components": [ { "type": "TextTranslatorManager", "language": "English" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Template", "components": [ { "type": "TextLabel" } ] },
        { "name": "Score", "components": [ { "type": "TextLabel" },
          { "type": "TextTranslator", "fields": [ { "language": "Chinese", "explain": "分数" },
                                                  { "language": "English", "explain": "Score" } ] } ] } ] },
      { "name": "Dialogue", "components": [
        { "type": "DialogueText", "uiText": "Canvas/Template", "defaultColor": "#202020" },
        { "type": "DialogueHandler", "dialogueText": "Dialogue", "resumeLines": "dialogue/resume_lines.json" },
        { "type": "DialogueSkipInput", "dialogueText": "Dialogue" } ] } ] })",
                                                 "scenes/Dialogue.json");
    engine::SceneLoader::Build(document);
    Step();
    // The English entry is chosen although the Chinese one is listed first.
    EXPECT_EQ(GameObject::Find("Canvas/Score")->GetComponent<engine::TextLabel>()->Text(), "Score");
    auto* handler = GameObject::Find("Dialogue")->GetComponent<DialogueHandler>();
    ASSERT_TRUE(handler->resumeLines);
    // The asset takes its name from the file, without folder or extension.
    EXPECT_EQ(handler->resumeLines->Name(), "resume_lines");
    // The scene gives only an object name, and the reference resolves to the component of the
    // wanted type on that object.
    EXPECT_EQ(handler->dialogueText.Get(), GameObject::Find("Dialogue")->GetComponent<DialogueText>());
    folder.SetRoot(previous);
}
