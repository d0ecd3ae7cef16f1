#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Language.h"
#include "dialogue/TextTranslator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The game's one language setting, placed on a component in each scene, and the built-in
// dictionary of texts that code assembles at run time (score labels, level-up choices, the
// battle's level label), keyed by their English text. The latest manager created is `instance`;
// its `language` governs every label, picture and dialogue line that is read after it.
class TextTranslatorManager : public engine::Component {
public:
    using Language = ::Language;

    // The manager most recently created (null once it is destroyed).
    static inline engine::Ref<TextTranslatorManager> instance;
    // Every language in enumeration order, refilled by each manager constructed.
    static inline std::vector<Language> languageList;

    // Scene data; nothing reads the list.
    std::vector<engine::Ref<TextTranslator>> translators;
    Language language = Language::Chinese;

    TextTranslatorManager();
    // Becomes `instance` and rebuilds the dictionary, before anything of its scene starts.
    void Awake() override;

    // The current language: the instance's, else the player's choice (--language or the settings),
    // else English (a scene without a manager still shows the frame's menu in the default language).
    static Language CurrentLanguage();
    // A language that replaces the scene's setting on every manager from now on (the app's
    // --language); nothing keeps the scene's own.
    static void SetLanguageOverride(std::optional<Language> override);
    static std::optional<Language> LanguageOverride() { return languageOverride; }

    // The text of key in the current language; without a manager that is an error (logged, empty).
    static std::string Get(std::string_view key);

    // The text of key in language; a missing key or language, or no dictionary yet, is a content
    // error: logged, and the text is empty.
    static std::string Get(std::string_view key, Language language);

    // Adds key to every language's map with explains[language's value]. A key a map already holds
    // keeps its text there and is reported, as is an explains too short; languages before the
    // failing one keep the new key.
    static void AddEntry(const std::string& key, std::span<const std::string> explains);

    // Creates the dictionary afresh with the built-in entries.
    static void InitDic();

    // One entry per language, in enumeration order, texts or lines absent.
    static std::vector<TextTranslator::LanguageField> GetStandarField();
    static std::vector<TextTranslator::MultiExplainFileds> GetStandarMulField();

private:
    using TextMap = std::map<std::string, std::string, std::less<>>;
    static inline std::optional<std::map<Language, TextMap>> dictionary;
    static inline std::optional<Language> languageOverride;
};
