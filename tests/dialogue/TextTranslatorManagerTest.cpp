/*
 * Checks the built-in dictionary, what happens to missing or duplicate entries, and the choice of
 * a field by language. The dictionary is shared by the whole process and is rebuilt before each
 * test that uses the fixture. These lookups name their language, so no manager has to exist.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "LogCapture.h"
#include "dialogue/TextTranslatorManager.h"

using L = TextTranslatorManager::Language;

class TextTranslatorManagerTest : public ::testing::Test {
protected:
    // Drops entries that an earlier test has added, so the tests do not depend on their order.
    void SetUp() override { TextTranslatorManager::InitDic(); }
};

TEST_F(TextTranslatorManagerTest, BuiltInEntriesInBothLanguages) {
    struct Case { const char* key; const char* chinese; const char* english; };
    // The English text equals the key in these entries, trailing blanks included, so editing an
    // English text means a new key for every caller.
    for (const Case& c : {Case{"Balls Caught: ", "完成接球:", "Balls Caught: "},
                          {"Max Health +10", "最大生命值 +10", "Max Health +10"},
                          {"Crit Chance +10%", "暴击率 +10%", "Crit Chance +10%"},
                          {"Attack +1", "攻击力 +1", "Attack +1"},
                          {"Crit Multiplier +1", "暴击倍数 +1", "Crit Multiplier +1"},
                          {" ~ Lvl ", " ~ 等级: ", " ~ Lvl "}}) {
        EXPECT_EQ(TextTranslatorManager::Get(c.key, L::Chinese), c.chinese) << c.key;
        EXPECT_EQ(TextTranslatorManager::Get(c.key, L::English), c.english) << c.key;
    }
}

TEST_F(TextTranslatorManagerTest, MissingKeyOrLanguageLogsAndGivesEmptyText) {
    LogCapture log;
    EXPECT_EQ(TextTranslatorManager::Get("Balls Caught:", L::English), "");  // no fallback to a near key
    EXPECT_TRUE(log.AnyErrorContains("Balls Caught:"));
    // 7 is neither of the two languages. Each failed lookup logs one error, which makes two in
    // all.
    EXPECT_EQ(TextTranslatorManager::Get("Attack +1", static_cast<L>(7)), "");
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(TextTranslatorManagerTest, AddEntryKeepsTheFirstTextOfADuplicateKey) {
    LogCapture log;
    // Texts go in the order of the languages, Chinese first and then English.
    const std::array<std::string, 2> fresh = {"新", "New"};
    TextTranslatorManager::AddEntry("New", fresh);
    EXPECT_EQ(TextTranslatorManager::Get("New", L::Chinese), "新");

    const std::array<std::string, 2> again = {"再", "Again"};
    TextTranslatorManager::AddEntry("Attack +1", again);
    EXPECT_TRUE(log.AnyErrorContains("Attack +1"));
    EXPECT_EQ(TextTranslatorManager::Get("Attack +1", L::Chinese), "攻击力 +1");

    const std::array<std::string, 1> tooShort = {"短"};
    TextTranslatorManager::AddEntry("Short", tooShort);
    // Counts the errors of the duplicate and of the short entry together; the entry with both
    // texts adds none.
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(TextTranslatorManager::Get("Short", L::Chinese), "短");  // languages before the failing one keep it

    TextTranslatorManager::InitDic();  // afresh: the added keys are gone
    EXPECT_EQ(TextTranslatorManager::Get("New", L::English), "");
}

TEST(TextTranslator, StandardFieldsAndChoosingTheFirstMatch) {
    auto fields = TextTranslatorManager::GetStandarField();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].language, L::Chinese);
    EXPECT_EQ(fields[1].language, L::English);
    auto lines = TextTranslatorManager::GetStandarMulField();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].language, L::English);
    EXPECT_FALSE(lines[0].explains.has_value());  // absent, not empty

    // The fields are out of the standard order and name English twice, so the search must go by
    // language and stop at the first match.
    std::vector<TextTranslator::LanguageField> label(3);
    label[0].language = L::English;
    label[0].explain = "Hello";
    label[1].language = L::Chinese;
    label[1].explain = "你好";
    label[2].language = L::English;
    label[2].explain = "ignored";
    EXPECT_EQ(FindField(label, L::English)->explain, "Hello");
    EXPECT_EQ(FindField(label, L::Chinese)->explain, "你好");
    // Only the English field is left, so the search for Chinese has to give null, which callers
    // must check for.
    label.resize(1);
    EXPECT_EQ(FindField(label, L::Chinese), nullptr);
}
