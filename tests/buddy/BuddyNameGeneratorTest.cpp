/*
 * Checks the generator that joins one consonant, one middle and one ending into a name. Reseeding
 * the global random generator replays the same draws, which lets the tests predict a name, count
 * the draws behind it and show that GetName keeps its first result.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "core/BuddyNameGenerator.h"
#include "engine/random/Random.h"

namespace {

// Joins the tables in full, 11 * 10 * 10 = 1100 combinations; the set would merge any that spell
// the same name.
std::set<std::string> AllNames() {
    std::set<std::string> all;
    for (auto c : BuddyNameGenerator::CONSONANTS)
        for (auto m : BuddyNameGenerator::PART1)
            for (auto e : BuddyNameGenerator::PART2) all.insert(std::string(c) + std::string(m) + std::string(e));
    return all;
}

class BuddyNameGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::Seed(20240611); }
};

} // namespace

// Order matters as well as content: a draw is an index, so moving an entry changes the name that a
// given seed produces.
TEST_F(BuddyNameGeneratorTest, TablesHoldTheSyllablesInOrder) {
    const std::vector<std::string_view> consonants = {"L", "K", "D", "Z", "P", "J", "M", "N", "B", "R", "T"};
    const std::vector<std::string_view> part1 = {"oo", "um", "owy", "ee", "al", "a", "op", "an", "ash", "uck"};
    const std::vector<std::string_view> part2 = {"ber", "beth", "bin", "dy", "der",
                                                 "ders", "ly", "lo", "wen", "worth"};
    EXPECT_EQ(std::vector<std::string_view>(BuddyNameGenerator::CONSONANTS.begin(), BuddyNameGenerator::CONSONANTS.end()),
              consonants);
    EXPECT_EQ(std::vector<std::string_view>(BuddyNameGenerator::PART1.begin(), BuddyNameGenerator::PART1.end()), part1);
    EXPECT_EQ(std::vector<std::string_view>(BuddyNameGenerator::PART2.begin(), BuddyNameGenerator::PART2.end()), part2);
}

TEST_F(BuddyNameGeneratorTest, OneDrawPerPartInOrder) {
    engine::Random::Seed(99);
    // The upper bound is exclusive, so the table sizes serve as limits and the largest indexes are
    // 10, 9 and 9.
    const int c = engine::Random::Range(0, 11);
    const int m = engine::Random::Range(0, 10);
    const int e = engine::Random::Range(0, 10);
    // The value after the three draws marks the generator's position; getting it again below shows
    // that GenerateName draws exactly three times.
    const uint64_t after = engine::Random::NextU64();

    engine::Random::Seed(99);
    const std::string name = BuddyNameGenerator::GenerateName();
    EXPECT_EQ(name, std::string(BuddyNameGenerator::CONSONANTS[c]) + std::string(BuddyNameGenerator::PART1[m]) +
                        std::string(BuddyNameGenerator::PART2[e]));
    EXPECT_EQ(engine::Random::NextU64(), after);
}

TEST_F(BuddyNameGeneratorTest, EveryNameHasTheFormAndAllAreReached) {
    const std::set<std::string> all = AllNames();
    std::set<std::string> seen;
    size_t shortest = 100, longest = 0;
    // About 27 draws for each of the 1100 names make a missed one very unlikely, and the fixed
    // seed makes the outcome repeat.
    for (int i = 0; i < 30000; ++i) {
        const std::string name = BuddyNameGenerator::GenerateName();
        ASSERT_TRUE(all.count(name)) << name;
        // The cast is needed because the character tests are undefined for a negative char.
        ASSERT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        for (size_t k = 1; k < name.size(); ++k) ASSERT_TRUE(std::islower(static_cast<unsigned char>(name[k]))) << name;
        shortest = std::min(shortest, name.size());
        longest = std::max(longest, name.size());
        seen.insert(name);
    }
    // The shortest is 1 + 1 + 2 letters, as in "Lady", and the longest 1 + 3 + 5, as in
    // "Luckworth".
    EXPECT_EQ(shortest, 4u);
    EXPECT_EQ(longest, 9u);
    // Every consonant, middle and ending can come out, the last entries of each table included.
    EXPECT_EQ(seen, all);
}

TEST_F(BuddyNameGeneratorTest, TheNameIsDrawnOnceAndKept) {
    engine::Random::Seed(5);
    const std::string expected = BuddyNameGenerator::GenerateName();
    engine::Random::Seed(5);

    // This has to be the call that draws the kept name; an earlier GetName in the same process
    // would have fixed a name from other draws.
    const std::string first = BuddyNameGenerator::GetName();
    EXPECT_EQ(first, expected);
    std::set<std::string> others;
    for (int i = 0; i < 50; ++i) others.insert(BuddyNameGenerator::GenerateName());
    // More than one name shows that the generator has moved on, so an unchanged GetName is a kept
    // value and not a repeated draw.
    EXPECT_GT(others.size(), 1u);
    EXPECT_EQ(BuddyNameGenerator::GetName(), first);
}
