#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// What the player chose in the settings panel, kept across runs in settings.json. The values in
// use are Current(): the typewriter, the screen shake and the jitter read them as they run. The
// keys, their values and their rows in the settings panel are listed once, in SettingFields.
struct Settings {
    enum class TextSpeed { Slow, Normal, Fast, Instant };
    static constexpr int kMaxPanelTextSize = 2;

    int musicVolume = 100; // percent
    int effectsVolume = 100;
    int voiceVolume = 100;
    bool muteAll = false;
    TextSpeed textSpeed = TextSpeed::Normal;
    std::string language; // "en", "zh", or empty: the scene decides
    bool fullscreen = false;
    bool reduceMotion = false;
    bool pauseInBackground = true;
    // No line goes on by itself: each waits for a press once it is typed out.
    bool linesWait = false;
    // Every line and every focused button is spoken by the system's speech.
    bool selfVoicing = false;
    // The dialogue box and the panels in black, white and yellow.
    bool highContrast = false;
    // The panels' text (menu, settings, history) at this whole-number size, 1 to kMaxPanelTextSize.
    int panelTextSize = 1;
    // The balls are twice as easy to hit, and C catches the ball nearest the pointer.
    bool catchAssist = false;
    // The last windowed size (the size a maximised window goes back to); 0 when none was
    // remembered.
    int windowWidth = 0;
    int windowHeight = 0;
    bool windowMaximised = false;
    // Keys this version does not know, written back unchanged.
    nlohmann::json unknown = nlohmann::json::object();

    // Multiplies every typing delay, pauses included (0: the line shows at once).
    float TypingDelayScale() const;
    // A volume percentage as a mixer level: 0 dB at 100 %, -80 dB (silence) at 0.
    static float PercentToDecibels(int percent);

    nlohmann::json ToJson() const;
    // Known keys with a wrong type or value keep their default; the reasons go to `problems`.
    static Settings FromJson(const nlohmann::json& json, std::string& problems);

    static const Settings& Current();
    static void SetCurrent(const Settings& settings);
};
