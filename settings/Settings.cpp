/*
 * Holds the process's one copy of the settings in use, and turns settings into JSON and back by
 * walking the field table. A key the table lacks goes into `unknown` in FromJson and comes out
 * again in ToJson, so loading and then saving keeps it.
 */
#include "settings/Settings.h"

#include "settings/SettingFields.h"

#include <algorithm>
#include <cmath>

namespace {

Settings& Held() {
    static Settings settings;
    return settings;
}

} // namespace

float Settings::TypingDelayScale() const {
    switch (textSpeed) {
    case TextSpeed::Slow: return 1.6f;
    case TextSpeed::Normal: return 1.0f;
    case TextSpeed::Fast: return 0.45f;
    case TextSpeed::Instant: return 0.0f;
    }
    return 1.0f;
}

float Settings::PercentToDecibels(int percent) {
    // The clamp keeps the base of the power between 0 and 1. At 50, 0.5 to the power 0.2 is about
    // 0.87, which gives about -10.4 dB.
    const float fraction = std::clamp(float(percent) / 100.0f, 0.0f, 1.0f);
    return -80.0f * (1.0f - std::pow(fraction, 0.2f));
}

nlohmann::json Settings::ToJson() const {
    // Starting from the unknown keys lets the table's value win where both hold a key.
    nlohmann::json json = unknown.is_object() ? unknown : nlohmann::json::object();
    for (const SettingField& field : SettingFields()) json[std::string(field.key)] = field.Write(*this);
    return json;
}

Settings Settings::FromJson(const nlohmann::json& json, std::string& problems) {
    Settings s;
    if (!json.is_object()) {
        problems += problems.empty() ? "the file holds no JSON object" : "; the file holds no JSON object";
        return s;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (const SettingField* field = FindSettingField(it.key())) field->Read(it.value(), s, problems);
        else s.unknown[it.key()] = it.value();
    }
    return s;
}

const Settings& Settings::Current() { return Held(); }

void Settings::SetCurrent(const Settings& settings) { Held() = settings; }
