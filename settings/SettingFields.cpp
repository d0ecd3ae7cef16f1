/*
 * Keeps one table row per setting, with shared code that converts, checks and steps a value
 * according to the row's kind. Each row's getter and setter carry the value as an int, whatever
 * the member's own type. The setters check no range, so Read clamps or refuses a JSON value before
 * it calls one. Stepped only computes the next int and leaves storing it to its caller.
 */
#include "settings/SettingFields.h"

#include <algorithm>
#include <cmath>

#include "settings/Language.h"
#include "engine/audio/AudioMixer.h"

namespace {

using Kind = SettingField::Kind;
using engine::AudioMixer;

// Read refuses a larger window size rather than cutting it down: 100000 is taken, 100001 is not.
constexpr int kMaxPixels = 100000;
constexpr std::array<std::string_view, 4> kOffOn{"Off", "On"};

// Expands to two lambdas with a comma between them, filling the getter and the setter that end a
// row.
#define BUDDY_SETTING_INT(member) \
    [](const Settings& s) { return int(s.member); }, [](Settings& s, int v) { s.member = v; }
#define BUDDY_SETTING_BOOL(member) \
    [](const Settings& s) { return int(s.member); }, [](Settings& s, int v) { s.member = v != 0; }

// Index 0 means the scene decides, so languages are shifted up by one: "zh" gives 1, "en" gives 2.
// An unknown code gives 0 as well.
int LanguageIndex(const Settings& s) {
    const std::optional<Language> language = LanguageOfCode(s.language);
    return language ? int(*language) + 1 : 0;
}

// The index must not exceed the number of languages, since the array access is unchecked.
void SetLanguageIndex(Settings& s, int index) {
    s.language = index <= 0 ? std::string() : std::string(kLanguageNames[size_t(index - 1)].code);
}

// The size must match the rows: one row too many does not compile, but one too few leaves an empty
// row at the end. Names of a choice stand in the order of its enumeration, because the value is
// their index.
const std::array<SettingField, 17> kFields{{
    {"musicVolume", Kind::Percent, "Music", true, 0, 100, {}, {}, AudioMixer::kMusic, BUDDY_SETTING_INT(musicVolume)},
    {"effectsVolume", Kind::Percent, "Effects", true, 0, 100, {}, {}, AudioMixer::kSfx,
     BUDDY_SETTING_INT(effectsVolume)},
    {"voiceVolume", Kind::Percent, "Buddy's voice", true, 0, 100, {}, {}, AudioMixer::kVoice,
     BUDDY_SETTING_INT(voiceVolume)},
    {"muteAll", Kind::Switch, "Mute all", true, 0, 1, {}, kOffOn, {}, BUDDY_SETTING_BOOL(muteAll)},
    {"textSpeed", Kind::Choice, "Text speed", true, 0, 3, {"slow", "normal", "fast", "instant"},
     {"Slow", "Normal", "Fast", "Instant"}, {},
     [](const Settings& s) { return int(s.textSpeed); },
     [](Settings& s, int v) { s.textSpeed = Settings::TextSpeed(v); }},
    {"language", Kind::Language, "Language", true, 0, int(kLanguageNames.size()), {}, {}, {}, &LanguageIndex,
     &SetLanguageIndex},
    {"fullscreen", Kind::Switch, "Display", true, 0, 1, {}, {"Window", "Fullscreen"}, {},
     BUDDY_SETTING_BOOL(fullscreen)},
    {"reduceMotion", Kind::Switch, "Reduce motion", true, 0, 1, {}, kOffOn, {}, BUDDY_SETTING_BOOL(reduceMotion)},
    {"pauseInBackground", Kind::Switch, "Pause in background", true, 0, 1, {}, kOffOn, {},
     BUDDY_SETTING_BOOL(pauseInBackground)},
    {"linesWait", Kind::Switch, "Lines wait", true, 0, 1, {}, kOffOn, {}, BUDDY_SETTING_BOOL(linesWait)},
    {"selfVoicing", Kind::Switch, "Self-voicing", true, 0, 1, {}, kOffOn, {}, BUDDY_SETTING_BOOL(selfVoicing)},
    {"highContrast", Kind::Switch, "High contrast", true, 0, 1, {}, kOffOn, {}, BUDDY_SETTING_BOOL(highContrast)},
    {"panelTextSize", Kind::Count, "Panel text", true, 1, Settings::kMaxPanelTextSize, {}, {}, {},
     BUDDY_SETTING_INT(panelTextSize)},
    {"catchAssist", Kind::Switch, "Catch help", true, 0, 1, {}, kOffOn, {}, BUDDY_SETTING_BOOL(catchAssist)},
    // What the window was, for the next start: no row, not traced.
    {"windowWidth", Kind::Pixels, {}, false, 0, kMaxPixels, {}, {}, {}, BUDDY_SETTING_INT(windowWidth)},
    {"windowHeight", Kind::Pixels, {}, false, 0, kMaxPixels, {}, {}, {}, BUDDY_SETTING_INT(windowHeight)},
    {"windowMaximised", Kind::Switch, {}, false, 0, 1, {}, kOffOn, {}, BUDDY_SETTING_BOOL(windowMaximised)},
}};

#undef BUDDY_SETTING_INT
#undef BUDDY_SETTING_BOOL

// Appends to what earlier fields reported, as in "musicVolume is not a number; muteAll is not true
// or false".
void Note(std::string& problems, std::string_view key, const std::string& text) {
    if (!problems.empty()) problems += "; ";
    problems += std::string(key) + " " + text;
}

// "neither a nor b" or "none of a, b, c".
std::string NoneOf(const std::vector<std::string>& names) {
    if (names.size() == 2) return "neither " + names[0] + " nor " + names[1];
    std::string text = "none of ";
    for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
    return text;
}

} // namespace

// A choice indexes its names unchecked, so the member must hold a value the row has a name for. A
// language is written as its stored code, not as its index.
nlohmann::json SettingField::Write(const Settings& settings) const {
    const int value = get(settings);
    switch (kind) {
    case Kind::Switch: return value != 0;
    case Kind::Choice: return std::string(names[size_t(value)]);
    case Kind::Language: return settings.language;
    case Kind::Percent:
    case Kind::Count:
    case Kind::Pixels: return value;
    }
    return value;
}

// A refused value adds a problem and leaves the setting as it was.
void SettingField::Read(const nlohmann::json& v, Settings& into, std::string& problems) const {
    switch (kind) {
    case Kind::Percent: {
        // Anything but a number becomes NAN, so one test refuses wrong types and infinities alike.
        const double percent = v.is_number() ? v.get<double>() : NAN;
        if (!std::isfinite(percent)) return Note(problems, key, "is not a number");
        // Clamped before the conversion (a huge value does not fit an int), onto the slider's
        // steps of 10, so that a step from it stays on them (33.7 is 30).
        return set(into, int(std::lround(std::clamp(percent, double(low), double(high)) / 10.0)) * 10);
    }
    case Kind::Switch:
        if (!v.is_boolean()) return Note(problems, key, "is not true or false");
        return set(into, v.get<bool>() ? 1 : 0);
    case Kind::Choice: {
        // Names are gathered while searching, so that a failed search can list them all.
        std::vector<std::string> all;
        for (int i = low; i <= high; ++i) {
            all.emplace_back(names[size_t(i)]);
            if (v.is_string() && v.get<std::string>() == names[size_t(i)]) return set(into, i);
        }
        return Note(problems, key, "is " + NoneOf(all));
    }
    case Kind::Language: {
        if (v.is_string()) {
            const std::string code = v.get<std::string>();
            // Empty text is valid here and is stored as index 0.
            if (code.empty()) return SetLanguageIndex(into, 0);
            if (const std::optional<Language> language = LanguageOfCode(code))
                return SetLanguageIndex(into, int(*language) + 1);
        }
        std::vector<std::string> all;
        for (const LanguageNames& names : kLanguageNames) all.emplace_back(names.code);
        return Note(problems, key, "is " + NoneOf(all));
    }
    case Kind::Count:
        // Compared as 64-bit before narrowing to int, so a huge number cannot wrap into the range.
        // A fraction such as 2.0 is refused too.
        if (v.is_number_integer() && v.get<int64_t>() >= low && v.get<int64_t>() <= high)
            return set(into, v.get<int>());
        return Note(problems, key,
                    high - low == 1 ? "is neither " + std::to_string(low) + " nor " + std::to_string(high)
                                    : "is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    case Kind::Pixels:
        if (v.is_number_integer() && v.get<int64_t>() >= low && v.get<int64_t>() <= high)
            return set(into, v.get<int>());
        return Note(problems, key, "is not a size in pixels");
    }
}

// Zero counts as backward, like any negative direction.
int SettingField::Stepped(int value, int direction) const {
    const int forward = direction > 0;
    switch (kind) {
    case Kind::Percent:
        if (forward && value == high) return low; // Return and clicks go round
        // Only forward wraps: 100 goes to 0, but 0 stepped back stays 0.
        return std::clamp(value + (forward ? 10 : -10), low, high);
    case Kind::Switch: return value ? 0 : 1;
    case Kind::Language: // round the languages, never back to "the scene decides"
        // With two languages, 2 forward gives (2 - 1 + 1) % 2 + 1 = 1. An unset 0 is treated as 1,
        // so its first step gives 2.
        return (std::max(value, 1) - 1 + (forward ? 1 : high - 1)) % high + 1;
    case Kind::Choice:
    case Kind::Count:
    case Kind::Pixels: {
        const int span = high - low + 1;
        // Going back adds span - 1 instead of subtracting 1, which keeps the remainder from
        // turning negative: in 0 to 3, 0 back is (0 + 3) % 4 = 3.
        return low + (value - low + (forward ? 1 : span - 1)) % span;
    }
    }
    return value;
}

std::span<const SettingField> SettingFields() { return kFields; }

// Needs the exact key and gives null for an unknown one. The pointer leads into the static table,
// so the caller must not free it.
const SettingField* FindSettingField(std::string_view key) {
    for (const SettingField& field : kFields)
        if (field.key == key) return &field;
    return nullptr;
}
