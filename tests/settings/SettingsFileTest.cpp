/*
 * Saves and loads settings through real files, one temporary folder to a test, and checks the
 * values, the log and what is left on disk. Load hands back usable settings even from a broken
 * file: the faults go to the log, and an optional flag tells the caller that the file was
 * unusable. That flag is meant to be passed on to Save, which then keeps the bad file under
 * another name before writing the new one. Save goes by way of settings.json.tmp, so several tests
 * also look at what stands at that name. The last two tests leave files alone and check
 * conversions and the choice of folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "support/Posix.h"
#include "LogCapture.h"
#include "settings/SettingsFile.h"
#include "support/EnvVar.h"

namespace fs = std::filesystem;

namespace {

// Gives a test an empty folder and the path of a settings file in it. The file itself does not
// exist until the test writes or saves it.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("buddy-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and its process id can come round again, so
        // anything left under this name goes first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps the bytes as given on each platform. The stream is a temporary that closes
    // at the end of the statement, so the text is on disk before the next call loads it.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Gives the bytes unchanged, or an empty string when the file cannot be opened.
    std::string Read() const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, file;
};

TEST_F(SettingsFileTest, WhatIsSavedComesBackAndUnknownKeysSurvive) {
    Write(R"({"musicVolume": 40, "future": {"x": [1, 2]}})");
    Settings s = SettingsFile::Load(file);
    EXPECT_EQ(s.musicVolume, 40);
    // musicVolume is left at the loaded 40, so the test also shows that a save writes values
    // nobody changed since the load.
    s.effectsVolume = 10;
    s.textSpeed = Settings::TextSpeed::Instant;
    s.language = "zh";
    s.reduceMotion = true;
    s.pauseInBackground = false;
    s.windowMaximised = true;
    s.linesWait = true;
    s.selfVoicing = true;
    s.highContrast = true;
    s.panelTextSize = 2;
    s.catchAssist = true;
    ASSERT_TRUE(SettingsFile::Save(file, s));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));

    const Settings back = SettingsFile::Load(file);
    EXPECT_EQ(back.musicVolume, 40);
    EXPECT_EQ(back.effectsVolume, 10);
    EXPECT_EQ(back.textSpeed, Settings::TextSpeed::Instant);
    EXPECT_EQ(back.language, "zh");
    EXPECT_TRUE(back.reduceMotion);
    EXPECT_FALSE(back.pauseInBackground);
    EXPECT_TRUE(back.windowMaximised);
    EXPECT_TRUE(back.linesWait);
    EXPECT_TRUE(back.selfVoicing);
    EXPECT_TRUE(back.highContrast);
    EXPECT_EQ(back.panelTextSize, 2);
    EXPECT_TRUE(back.catchAssist);
    EXPECT_NE(Read().find("\"future\""), std::string::npos) << Read();
    // The kept value is followed down to the second element of [1, 2], which shows that nested
    // contents survive, not just the key's name.
    EXPECT_EQ(back.unknown["future"]["x"][1], 2);
}

// Whatever is wrong with the file, the game starts with the defaults for what it could not read
// and says why in one line.
TEST_F(SettingsFileTest, ABadFileGivesDefaultsAndALogLine) {
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
        const char* logged;
    };
    // Positions are line and column, counted from 1. The text {"musicVolume": with its closing
    // space is 16 characters long, so the input breaks off at 1:17. In the next row the @ is the
    // seventh character of the second line, and the two-byte letter on the line before must not
    // shift it. A missing file expects no log line, since a first start has none.
    const Case cases[] = {
        {"missing", nullptr, nullptr},
        {"not JSON", "{\"musicVolume\": ", "settings.json:1:17: not valid JSON"},
        {"not JSON past a line and a letter of two bytes", "{\"\u00e9\": 1,\n \"x\": @}", "settings.json:2:7: not valid JSON"},
        {"an array", "[1, 2]", "no JSON object"},
        {"wrong types", R"({"musicVolume": "loud", "muteAll": 1, "textSpeed": "warp", "language": "fr"})",
         "musicVolume is not a number"},
        {"a panel text size past the largest", R"({"panelTextSize": 3, "linesWait": "yes"})", "panelTextSize"},
        {"a panel text size that is no whole number", R"({"panelTextSize": 1.5})", "panelTextSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the row before has to go, or a row without text would load that one instead
        // of finding nothing.
        fs::remove(file);
        if (c.text) Write(c.text);
        // Made anew for each row, so errors from an earlier row cannot satisfy this one.
        LogCapture log;
        const Settings s = SettingsFile::Load(file);
        EXPECT_EQ(s.musicVolume, 100);
        EXPECT_FALSE(s.muteAll);
        EXPECT_EQ(s.textSpeed, Settings::TextSpeed::Normal);
        EXPECT_EQ(s.language, "");
        EXPECT_EQ(s.panelTextSize, 1);
        EXPECT_FALSE(s.linesWait);
        if (c.logged) EXPECT_TRUE(log.AnyErrorContains(c.logged)) << (log.errors.empty() ? "" : log.errors[0]);
        else EXPECT_TRUE(log.errors.empty());
    }
}

// The slider has steps of 10: a volume written by hand lands on the nearest, within 0 to 100.
TEST_F(SettingsFileTest, VolumesAreHeldToTheSlidersSteps) {
    // Rounding goes by tens: 33.7 is 3.37 steps and becomes 30, 55.4 is 5.54 steps and becomes 60.
    // 250 is cut to 100.
    Write(R"({"musicVolume": 250, "voiceVolume": 33.7, "effectsVolume": 55.4})");
    Settings s = SettingsFile::Load(file);
    EXPECT_EQ(s.musicVolume, 100);
    EXPECT_EQ(s.voiceVolume, 30);
    EXPECT_EQ(s.effectsVolume, 60);
    // Values this large fit no integer, and converting such a double is undefined in C++, so the
    // limits have to be applied before the conversion. 4.9 is just under half a step and goes down
    // to 0.
    Write(R"({"musicVolume": -3e300, "voiceVolume": 1e300, "effectsVolume": 4.9})");
    s = SettingsFile::Load(file);
    EXPECT_EQ(s.musicVolume, 0);
    EXPECT_EQ(s.voiceVolume, 100);
    EXPECT_EQ(s.effectsVolume, 0);
}

TEST_F(SettingsFileTest, AFolderInThePlaceOfTheFileLeavesItAlone) {
    fs::create_directories(file);
    LogCapture log;
    EXPECT_EQ(SettingsFile::Load(file).musicVolume, 100);
    // A folder cannot be replaced by the new file, so Save reports false, and it must clear away
    // its temporary file on that path too.
    EXPECT_FALSE(SettingsFile::Save(file, Settings{}));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
}

// Files made to break the start: each gives the defaults and a line naming the file and the
// fault, stays as it is, and is kept aside (not overwritten) by the first save.
TEST_F(SettingsFileTest, AHostileFileIsRefusedKeptAndMovedAsideAtTheFirstSave) {
    BUDDY_POSIX_ONLY("FIFOs among the hostile files");
    // Deep enough that a parser recursing once for each bracket could run out of stack. The
    // brackets are also left open, yet the expected message is the one about depth, so the limit
    // has to strike before the end of the text is reached.
    const std::string deep(100000, '[');
    struct Case {
        const char* name;
        std::string text; // empty: a FIFO
        const char* logged;
    };
    // The 200 brackets in the unknown key are closed properly, so that row is refused for its
    // depth alone: the limit of 64 holds for keys that no field reads as well.
    const Case cases[] = {
        {"a number too large for a double", R"({"musicVolume": 1e400})", "settings.json:1:17: a number out of range"},
        {"deep nesting", deep, "nests deeper than 64"},
        {"deep nesting in an unknown key", "{\"future\": " + std::string(200, '[') + std::string(200, ']') + "}",
         "nests deeper than 64"},
        {"a pipe", "", "is a pipe"},
        {"not JSON", "{\"musicVolume\": ", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the whole folder, not just the file: a copy set aside in the row before would
        // spoil the count of kept files below.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Opening a FIFO to read normally waits for a writer, and there is none here, so a Load
        // that opened it in the plain way would hang.
        if (c.text.empty()) ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else Write(c.text);
        LogCapture log;
        bool unusable = false;
        const Settings s = SettingsFile::Load(file, &unusable);
        EXPECT_EQ(s.musicVolume, 100);
        EXPECT_TRUE(unusable);
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
        EXPECT_TRUE(log.AnyErrorContains(c.logged)) << log.errors[0];
        // The pipe is left out because Read would itself wait on it for a writer.
        if (!c.text.empty()) {
            EXPECT_EQ(Read(), c.text) << "loading leaves the file as it is";
        }

        Settings changed = s;
        changed.musicVolume = 30;
        // Passing the flag from Load is what asks for the old file to be set aside. The Load after
        // it must then find an ordinary file holding the new volume.
        ASSERT_TRUE(SettingsFile::Save(file, changed, unusable));
        EXPECT_EQ(SettingsFile::Load(file).musicVolume, 30);
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("settings.json.bad-", 0) == 0) {
                ++kept;
                if (!c.text.empty()) {
                    std::ifstream in(entry.path(), std::ios::binary);
                    std::stringstream text;
                    text << in.rdbuf();
                    EXPECT_EQ(text.str(), c.text);
                }
            }
        EXPECT_EQ(kept, 1);
    }
}

// What a killed save leaves, or a pipe put at the temporary name, neither blocks nor breaks the
// next save; a start sweeps a leftover away.
TEST_F(SettingsFileTest, ThingsAtTheTemporaryNameDoNotStopASave) {
    BUDDY_POSIX_ONLY("a FIFO at the temporary name");
    const fs::path temp = dir / "settings.json.tmp";
    // A plain open for writing would wait for a reader of this pipe, so Save has to get it out of
    // the way, not write into it.
    ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0);
    ASSERT_TRUE(SettingsFile::Save(file, Settings{}));
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(SettingsFile::Load(file).musicVolume, 100);

    // Half a file, as a save cut short would leave. Sweeping it away is expected to log no error.
    std::ofstream(temp) << "{\"musicVol";
    LogCapture log;
    SettingsFile::SweepLeftovers(file);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(log.errors.empty());
}

TEST(SettingsTest, VolumesMapOntoTheMixerAndSpeedsOntoTheTypewriter) {
    EXPECT_FLOAT_EQ(Settings::PercentToDecibels(100), 0);
    // Silence has no finite value in decibels, so 0 percent stands for a fixed floor of -80.
    EXPECT_FLOAT_EQ(Settings::PercentToDecibels(0), -80);
    EXPECT_LT(Settings::PercentToDecibels(50), Settings::PercentToDecibels(80));
    Settings s;
    // Starts above the scale expected for Slow, so the first comparison has something to beat.
    // After that each speed must have a strictly smaller scale than the one before, down to 0 for
    // Instant, which leaves no delay.
    float last = 10;
    for (auto speed : {Settings::TextSpeed::Slow, Settings::TextSpeed::Normal, Settings::TextSpeed::Fast,
                       Settings::TextSpeed::Instant}) {
        s.textSpeed = speed;
        EXPECT_LT(s.TypingDelayScale(), last);
        last = s.TypingDelayScale();
    }
    EXPECT_EQ(last, 0);
}

TEST(SettingsTest, TheFolderFollowsXdgConfigHome) {
    BUDDY_POSIX_ONLY("the XDG folders (Windows keeps the settings in %APPDATA%)");
    EnvVar xdg("XDG_CONFIG_HOME", "/tmp/cfg-test");
    EXPECT_EQ(SettingsFile::DefaultFolder(), fs::path("/tmp/cfg-test/buddy"));
    // The XDG rules ask for absolute paths, so a relative one is ignored in favour of
    // .config/buddy. Just the last two parts are compared, since the home folder differs between
    // machines.
    xdg.Set("relative/path");
    EXPECT_EQ(SettingsFile::DefaultFolder().filename(), "buddy");
    EXPECT_EQ(SettingsFile::DefaultFolder().parent_path().filename(), ".config");
}

} // namespace
