#include "core/BuddyNameGenerator.h"

#include "engine/random/Random.h"

const std::string& BuddyNameGenerator::GetName() {
    if (!name) name = GenerateName();
    return *name;
}

std::string BuddyNameGenerator::GenerateName() {
    // One draw per part, in this order, so a seeded run names its buddy the same way every time.
    const std::string_view c = CONSONANTS[engine::Random::Range(0, static_cast<int>(CONSONANTS.size()))];
    const std::string_view m = PART1[engine::Random::Range(0, static_cast<int>(PART1.size()))];
    const std::string_view e = PART2[engine::Random::Range(0, static_cast<int>(PART2.size()))];
    std::string result;
    result.reserve(c.size() + m.size() + e.size());
    result.append(c).append(m).append(e);
    return result;
}
