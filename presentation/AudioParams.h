#pragma once
#include <string>

// The optional shapes of one sound request. Each is made by the caller for that request; passing
// none leaves that aspect of the sound alone.
class AudioParams {
public:
    class Pitch {
    public:
        // Listed as the game first used them: VerySmall came later and went last.
        enum class Variation { Small = 0, Medium = 1, Large = 2, VerySmall = 3 };

        explicit Pitch(float exact);
        // Drawn once, here, uniformly in [minRandom, maxRandom].
        Pitch(float minRandom, float maxRandom);
        explicit Pitch(Variation randomVariation);

        // The range a variation draws from, both ends included.
        static void Range(Variation variation, float& min, float& max);

        float pitch = 1;
    };

    class Repetition {
    public:
        Repetition(float minRepetitionFrequency, std::string entryId = {});

        // Seconds of real time that must pass before the same key plays again.
        float minRepetitionFrequency = 0;
        // Appended to the sound id for the repeat check, so one sound can be limited per caller.
        std::string entryId;
    };

    class Randomization {
    public:
        explicit Randomization(bool noRepeating) : noRepeating(noRepeating) {}

        bool noRepeating = false;
    };

    class Distortion {
    public:
        Distortion() = default;

        bool muffled = false;
    };
};
