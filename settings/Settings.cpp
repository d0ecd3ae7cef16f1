#include "settings/Settings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<std::string_view, 4> kSpeedNames{"slow", "normal", "fast", "instant"};
constexpr std::array<const char*, 17> kKnownKeys{
    "musicVolume", "effectsVolume", "voiceVolume", "muteAll", "textSpeed", "language",
    "fullscreen", "reduceMotion", "pauseInBackground", "windowWidth", "windowHeight", "windowMaximised",
    "linesWait", "selfVoicing", "highContrast", "panelTextSize", "catchAssist"};

Settings& Held() {
    static Settings settings;
    return settings;
}

void Note(std::string& problems, const std::string& text) {
    if (!problems.empty()) problems += "; ";
    problems += text;
}

void ReadPercent(const nlohmann::json& json, const char* key, int& into, std::string& problems) {
    if (!json.contains(key)) return;
    const nlohmann::json& v = json[key];
    if (!v.is_number()) return Note(problems, std::string(key) + " is not a number");
    const double percent = v.get<double>();
    if (!std::isfinite(percent)) return Note(problems, std::string(key) + " is not a number");
    // Clamped before the conversion (a huge value does not fit an int), onto the slider's steps
    // of 10, so that a step from it stays on them (33.7 is 30).
    into = static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0) / 10.0)) * 10;
}

void ReadBool(const nlohmann::json& json, const char* key, bool& into, std::string& problems) {
    if (!json.contains(key)) return;
    if (!json[key].is_boolean()) return Note(problems, std::string(key) + " is not true or false");
    into = json[key].get<bool>();
}

void ReadSize(const nlohmann::json& json, const char* key, int& into, std::string& problems) {
    if (!json.contains(key)) return;
    const nlohmann::json& v = json[key];
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100000)
        return Note(problems, std::string(key) + " is not a size in pixels");
    into = v.get<int>();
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
    const float fraction = std::clamp(float(percent) / 100.0f, 0.0f, 1.0f);
    return -80.0f * (1.0f - std::pow(fraction, 0.2f));
}

std::string_view Settings::TextSpeedName(TextSpeed speed) { return kSpeedNames[static_cast<size_t>(speed)]; }

nlohmann::json Settings::ToJson() const {
    nlohmann::json json = unknown.is_object() ? unknown : nlohmann::json::object();
    json["musicVolume"] = musicVolume;
    json["effectsVolume"] = effectsVolume;
    json["voiceVolume"] = voiceVolume;
    json["muteAll"] = muteAll;
    json["textSpeed"] = TextSpeedName(textSpeed);
    json["language"] = language;
    json["fullscreen"] = fullscreen;
    json["reduceMotion"] = reduceMotion;
    json["pauseInBackground"] = pauseInBackground;
    json["windowWidth"] = windowWidth;
    json["windowHeight"] = windowHeight;
    json["windowMaximised"] = windowMaximised;
    json["linesWait"] = linesWait;
    json["selfVoicing"] = selfVoicing;
    json["highContrast"] = highContrast;
    json["panelTextSize"] = panelTextSize;
    json["catchAssist"] = catchAssist;
    return json;
}

Settings Settings::FromJson(const nlohmann::json& json, std::string& problems) {
    Settings s;
    if (!json.is_object()) {
        Note(problems, "the file holds no JSON object");
        return s;
    }
    ReadPercent(json, "musicVolume", s.musicVolume, problems);
    ReadPercent(json, "effectsVolume", s.effectsVolume, problems);
    ReadPercent(json, "voiceVolume", s.voiceVolume, problems);
    ReadBool(json, "muteAll", s.muteAll, problems);
    ReadBool(json, "fullscreen", s.fullscreen, problems);
    ReadBool(json, "reduceMotion", s.reduceMotion, problems);
    ReadBool(json, "pauseInBackground", s.pauseInBackground, problems);
    ReadSize(json, "windowWidth", s.windowWidth, problems);
    ReadSize(json, "windowHeight", s.windowHeight, problems);
    ReadBool(json, "windowMaximised", s.windowMaximised, problems);
    ReadBool(json, "linesWait", s.linesWait, problems);
    ReadBool(json, "selfVoicing", s.selfVoicing, problems);
    ReadBool(json, "highContrast", s.highContrast, problems);
    ReadBool(json, "catchAssist", s.catchAssist, problems);
    if (json.contains("panelTextSize")) {
        const nlohmann::json& v = json["panelTextSize"];
        if (v.is_number_integer() && v.get<int64_t>() >= 1 && v.get<int64_t>() <= kMaxPanelTextSize)
            s.panelTextSize = v.get<int>();
        else Note(problems, "panelTextSize is neither 1 nor 2");
    }
    if (json.contains("textSpeed")) {
        const nlohmann::json& v = json["textSpeed"];
        auto at = v.is_string() ? std::find(kSpeedNames.begin(), kSpeedNames.end(), v.get<std::string>())
                                : kSpeedNames.end();
        if (at == kSpeedNames.end()) Note(problems, "textSpeed is none of slow, normal, fast, instant");
        else s.textSpeed = static_cast<TextSpeed>(at - kSpeedNames.begin());
    }
    if (json.contains("language")) {
        const nlohmann::json& v = json["language"];
        if (v.is_string() && (v == "en" || v == "zh" || v == "")) s.language = v.get<std::string>();
        else Note(problems, "language is neither en nor zh");
    }
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(kKnownKeys.begin(), kKnownKeys.end(), it.key()) == kKnownKeys.end())
            s.unknown[it.key()] = it.value();
    return s;
}

const Settings& Settings::Current() { return Held(); }

void Settings::SetCurrent(const Settings& settings) { Held() = settings; }
