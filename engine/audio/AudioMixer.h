#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named groups that sources play through, each with a level in dB and an optional low-pass
// filter, nested under "Master". "SFX", "Music" and "Voice" exist from the start; scenes may add more.
// A group's level multiplies with its parents'; the lowest low-pass cutoff along the chain wins
// (OpenAL gives a source one direct filter, and the lower cutoff is what one would hear).
class AudioMixer {
public:
    using GroupId = int;
    static constexpr GroupId kNone = -1;
    static constexpr GroupId kMaster = 0;
    // The groups every mixer has from the start.
    static constexpr std::string_view kSfx = "SFX";
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kVoice = "Voice";

    AudioMixer();

    // An existing group of that name is returned as it is. An unknown parent means Master.
    GroupId AddGroup(std::string name, GroupId parent = kMaster);
    // kNone when no group has that name (names match exactly).
    GroupId Find(std::string_view name) const;
    int GroupCount() const { return static_cast<int>(groups_.size()); }
    const std::string& Name(GroupId group) const;
    GroupId Parent(GroupId group) const;

    float Level(GroupId group) const;
    void SetLevel(GroupId group, float decibels);
    // False when no group has that name.
    bool SetLevel(std::string_view name, float decibels);

    // 0 or below removes the filter.
    void SetLowPass(GroupId group, float cutoffHz);
    float LowPassCutoff(GroupId group) const;

    // The product of the group's and its parents' gains.
    float EffectiveGain(GroupId group) const;
    // The lowest cutoff set on the group or a parent; 0 when none is.
    float EffectiveCutoff(GroupId group) const;

    // Called after every level or filter change (the pool re-applies its voices' gains).
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    struct Group {
        std::string name;
        GroupId parent = kNone;
        float decibels = 0;
        float cutoff = 0;
    };
    bool Valid(GroupId group) const { return group >= 0 && group < GroupCount(); }
    void Changed() {
        if (onChange_) onChange_();
    }

    std::vector<Group> groups_;
    std::function<void()> onChange_;
};

} // namespace engine
