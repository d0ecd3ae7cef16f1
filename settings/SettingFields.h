#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "settings/Settings.h"

// One of the player's settings: its key (in settings.json and in the "settings" trace line), the
// values it takes, and its row in the settings panel. Reading and writing the file, the trace line
// and the panel's rows all walk one table of these, in its order; the defaults are those of
// `Settings`. A value is handled as a whole number: a percentage, 0 or 1 for a switch, the index
// of a choice, a count or a size.
struct SettingField {
    enum class Kind {
        Percent,  // 0 to 100 in steps of 10; a step up from 100 goes round to 0
        Switch,   // off or on, shown as `shown[0]` or `shown[1]`
        Choice,   // one of `names` (as written in the file), shown as the same index of `shown`
        Language, // "" (the scene decides) or a language's code; the row shows the language in use
        Count,    // a whole number from `low` to `high`, shown as "×N"
        Pixels,   // a size in pixels from 0 to 100000; no row
    };

    std::string_view key;
    Kind kind;
    // The row's label in English (the shell shows it in the player's language); empty: no row.
    std::string_view label;
    bool traced;
    int low = 0, high = 0;
    std::array<std::string_view, 4> names{}; // Choice
    std::array<std::string_view, 4> shown{}; // Switch and Choice, in English
    // Percent: the mixer group the value sets.
    std::string_view mixerGroup{};
    int (*get)(const Settings&) = nullptr;
    void (*set)(Settings&, int) = nullptr;

    // The value as written in the file and in the trace.
    nlohmann::json Write(const Settings& settings) const;
    // Reads the key's value; a wrong type or value leaves the setting as it is and adds the reason
    // to `problems`.
    void Read(const nlohmann::json& value, Settings& into, std::string& problems) const;
    // The value one step on (`direction` > 0) or back, as the settings panel steps it.
    int Stepped(int value, int direction) const;
    // Switch and Choice: the English text of a value.
    std::string_view Shown(int value) const { return shown[size_t(value)]; }
};

// Every setting, in the order of the panel's rows and of the trace line.
std::span<const SettingField> SettingFields();
// The field of that key; nullptr for none.
const SettingField* FindSettingField(std::string_view key);
