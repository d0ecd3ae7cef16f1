/*
 * Keeps the groups in a flat vector where a group's id is its index, and finds the effective gain
 * and cutoff by walking parent links up to Master, whose parent is kNone. Groups are appended and
 * never removed, so an id stays valid for the mixer's lifetime. Setters ignore unknown ids, and
 * otherwise store the value before running the change callback.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioLevels.h"

namespace engine {
namespace {
const std::string kNoName;
// Headroom above 0 dB a group may add; beyond it OpenAL would clip anyway.
constexpr float kMaxDecibels = 20.0f;
} // namespace

AudioMixer::AudioMixer() {
    groups_.push_back({"Master", kNone, 0, 0});
    AddGroup(std::string(kSfx));
    AddGroup(std::string(kMusic));
    AddGroup(std::string(kVoice));
}

AudioMixer::GroupId AudioMixer::AddGroup(std::string name, GroupId parent) {
    if (GroupId existing = Find(name); existing != kNone) return existing;
    // Checked before the push, so a parent's id is lower than its child's and no chain can form a
    // loop.
    if (!Valid(parent)) parent = kMaster;
    groups_.push_back({std::move(name), parent, 0, 0});
    return GroupCount() - 1;
}

AudioMixer::GroupId AudioMixer::Find(std::string_view name) const {
    for (GroupId i = 0; i < GroupCount(); ++i) {
        if (groups_[i].name == name) return i;
    }
    return kNone;
}

const std::string& AudioMixer::Name(GroupId group) const { return Valid(group) ? groups_[group].name : kNoName; }

AudioMixer::GroupId AudioMixer::Parent(GroupId group) const { return Valid(group) ? groups_[group].parent : kNone; }

float AudioMixer::Level(GroupId group) const { return Valid(group) ? groups_[group].decibels : 0.0f; }

void AudioMixer::SetLevel(GroupId group, float decibels) {
    if (!Valid(group) || std::isnan(decibels)) return;
    groups_[group].decibels = std::fmin(decibels, kMaxDecibels);
    Changed();
}

bool AudioMixer::SetLevel(std::string_view name, float decibels) {
    const GroupId group = Find(name);
    if (group == kNone) return false;
    SetLevel(group, decibels);
    return true;
}

void AudioMixer::SetLowPass(GroupId group, float cutoffHz) {
    if (!Valid(group)) return;
    groups_[group].cutoff = cutoffHz > 0 ? cutoffHz : 0;
    Changed();
}

float AudioMixer::LowPassCutoff(GroupId group) const { return Valid(group) ? groups_[group].cutoff : 0.0f; }

float AudioMixer::EffectiveGain(GroupId group) const {
    float gain = 1.0f;
    // A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
    for (GroupId g = Valid(group) ? group : kMaster; g != kNone; g = groups_[g].parent) {
        gain *= DecibelsToGain(groups_[g].decibels);
    }
    return gain;
}

float AudioMixer::EffectiveCutoff(GroupId group) const {
    float cutoff = 0.0f;
    for (GroupId g = Valid(group) ? group : kMaster; g != kNone; g = groups_[g].parent) {
        const float c = groups_[g].cutoff;
        // 0 means no filter and must not win as the lowest: 0 under 800 gives 800, 300 under 800
        // gives 300.
        if (c > 0 && (cutoff == 0 || c < cutoff)) cutoff = c;
    }
    return cutoff;
}

} // namespace engine
