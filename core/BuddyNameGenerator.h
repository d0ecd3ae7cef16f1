#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// The buddy's three-part name: a consonant, a middle and an ending. Drawn once per process at the
// first GetName and never saved, so every launch meets a newly named buddy.
class BuddyNameGenerator {
public:
    static constexpr std::array<std::string_view, 11> CONSONANTS = {"L", "K", "D", "Z", "P", "J",
                                                                    "M", "N", "B", "R", "T"};
    static constexpr std::array<std::string_view, 10> PART1 = {"oo", "um", "owy", "ee", "al",
                                                               "a",  "op", "an",  "ash", "uck"};
    static constexpr std::array<std::string_view, 10> PART2 = {"ber", "beth", "bin", "dy", "der",
                                                               "ders", "ly", "lo", "wen", "worth"};

    BuddyNameGenerator() = delete;

    // The name of this process's buddy, drawn on the first call.
    static const std::string& GetName();
    // A fresh draw from the global generator; it does not become the buddy's name.
    static std::string GenerateName();

    // Forgets the name so the next GetName draws again (tests only: a run keeps its name).
    static void ResetForTests() { name.reset(); }

private:
    static inline std::optional<std::string> name;
};
