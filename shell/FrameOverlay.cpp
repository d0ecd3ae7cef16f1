/*
 * Runs the shell's own layer over the game: the panels, the gear, the first key's hint, short
 * notes and the mark on the focused button. BeforeFrame takes the input first, changes the stack
 * of panels, and from that derives the pause, the sound and whether a repaint is needed; Draw then
 * paints on top of the game's picture. The last entry of `panels_` is the panel in use, and Layout
 * rebuilds `items_` from it, so `focus_` and the press and scroll state are positions in a list
 * that is made anew many times.
 */
#include "shell/FrameOverlay.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <ctime>

#include "shell/Announcer.h"
#include "shell/FrameTexts.h"
#include "shell/GearPlace.h"
#include "shell/PlayerSettings.h"
#include "contract/GameContract.h"
#include "engine/Engine.h"
#include "engine/diag/Log.h"
#include "engine/diag/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Button.h"
#include "engine/render/Picking.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StorageSync.h"
#include "engine/time/Time.h"
#include "settings/SettingFields.h"

namespace app {
namespace {

using Rect = OverlayPainter::Rect;
using Rgba = OverlayPainter::Rgba;
using engine::Input;

constexpr Rgba kInk{43, 36, 54, 255};
constexpr Rgba kDim{0, 0, 0, 150};
// High contrast: white on black, the highlight black on yellow (19:1 and more).
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr double kHintAfterSeconds = 4;
constexpr double kNoteSeconds = 2;
// Long enough to be read twice: the game cannot do more about the browser's storage.
constexpr double kStorageNoteSeconds = 8;
constexpr Rgba kHoverEdge{43, 29, 46, 255}; // the hover plate's outline and face
constexpr Rgba kHoverFace{255, 243, 168, 255};
constexpr int kHintAboveBottom = 54; // picture pixels from the bottom to the hint's top

// Read from the current settings at each call, so a switch in the panel takes effect with the next
// drawing.
bool HighContrast() { return Settings::Current().highContrast; }
// The text colour on a box, highlighted or not.
Rgba Ink(bool highlighted = false) {
    if (!HighContrast()) return kInk;
    return highlighted ? kBlack : kWhite;
}

// These names appear in the trace and in Look, where they tell one stack of panels from another.
const char* PanelName(FrameOverlay::Panel panel) {
    switch (panel) {
    case FrameOverlay::Panel::Menu: return "pause";
    case FrameOverlay::Panel::Settings: return "settings";
    case FrameOverlay::Panel::History: return "history";
    }
    return "none";
}

std::string ShotName(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "buddy-%Y%m%d-%H%M%S", &local);
    std::string name = std::string(stamp) + ".png";
    std::error_code ec;
    // A second shot within the same second gets "-2" before ".png", the next "-3". If the folder
    // cannot be examined, exists answers false and the loop ends with the name it has.
    for (int n = 2; std::filesystem::exists(folder / name, ec); ++n) name = std::string(stamp) + "-" + std::to_string(n) + ".png";
    return (folder / name).string();
}

} // namespace

// Wrapping asks the painter for the advance of each character, so history lines break by the same
// font measure that draws them.
FrameOverlay::FrameOverlay(contract::GameContract& game, PlayerSettings& settings, Announcer& announcer,
                           std::string contentRoot, std::filesystem::path screenshotFolder)
    : game_(game), settings_(settings), announcer_(announcer), painter_(std::move(contentRoot)), history_(game),
      historyWrap_([this](char32_t c) { return painter_.Advance(c); }), screenshotFolder_(std::move(screenshotFolder)) {}

// The time scale outlives this object, so a game paused by it must get its own scale back.
FrameOverlay::~FrameOverlay() {
    if (paused_) engine::Time::SetTimeScale(savedTimeScale_);
}

std::string FrameOverlay::FrameText(std::string_view english) const { return app::FrameText(english, game_.CurrentLanguage()); }

// Looks up the scene object's name and gives its label in the current language. A name that is not
// in the table comes back untranslated.
std::string FrameOverlay::IconButtonName(const std::string& object) const {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"Play Button", "Play catch"},        {"Quest Button", "Battle"},
        {"Holiday Button", "Boat trip"},      {"Promo Code Button", "Gift code"},
        {"Reborn Button", "Bring the buddy back"},
    };
    for (const auto& [name, label] : kNames)
        if (name == object) return FrameText(label);
    return object;
}

// Brings sizes, text and item boxes up to date. It has to run after a change to the panels or the
// settings and before `items_` is used for hits or drawing. Without a window it leaves the former
// layout as it was.
void FrameOverlay::Layout() {
    engine::Window* window = engine::Window::Instance();
    if (!window) return;
    const int w = window->Width(), h = window->Height();
    int scale = 0, picH = 0, picW = 0;
    if (const std::optional<contract::Picture> picture = game_.PictureSize()) {
        scale = picture->scale;
        picH = picture->height;
        picW = picture->width;
    } else {
        // Without a picture from the game the units come from the window: 1920x1080 gives scale 4
        // and a picture of 480x270. The lower bound of 1 avoids a division by zero in windows
        // under 270 pixels high.
        scale = std::max(1, h / 270);
        picH = h / scale;
        picW = w / scale;
    }
    painter_.Place(window->Renderer(), w, h, picW, picH, scale);
    // Placed again for a new picture size or a newly loaded scene (new buttons).
    const GearKey key{painter_.Width(), painter_.Height(), engine::SceneManager::SceneCount()};
    // The game is asked for its button areas only when the key differs, so the gear keeps its
    // place between those changes.
    if (key != gearKey_) {
        gearKey_ = key;
        gearRect_ = GearPlace(key.picW, game_.ButtonAreas(key.picW, key.picH));
    }
    // Set before the panel is built, because the builders measure text. Without a panel the size
    // is 1, whatever the player chose for panels.
    painter_.SetTextSize(panels_.empty() ? 1 : settings_.Values().panelTextSize);

    items_.clear();
    title_.clear();
    if (panels_.empty()) return;
    switch (panels_.back()) {
    case Panel::Menu: BuildMenu(); break;
    case Panel::Settings: BuildSettings(); break;
    case Panel::History: BuildHistory(); break;
    }
    // The new list may be shorter than the one `focus_` was set for.
    focus_ = items_.empty() ? 0 : std::clamp(focus_, 0, int(items_.size()) - 1);
}

void FrameOverlay::BuildMenu() {
    title_ = FrameText("Paused");
    static constexpr const char* kLabels[] = {"Resume", "Settings", "History", "Quit"};
    // The widest translated label decides the width of all four buttons, with 112 as the least.
    int buttonW = 112;
    for (const char* label : kLabels) buttonW = std::max(buttonW, painter_.TextWidth(FrameText(label)) + 16);
    const int header = 12 + painter_.LineHeight(), buttonH = std::max(painter_.LineHeight() + 8, RowHeight()),
              step = buttonH + 4;
    // The 4 is the number of buttons added below and has to change along with them and with
    // `kLabels`.
    const int width = buttonW + 32, height = header + 4 * step + 6;
    panelRect_ = Rect{(painter_.Width() - width) / 2, (painter_.Height() - height) / 2, width, height};
    const int x = panelRect_.x + (width - buttonW) / 2;
    int y = panelRect_.y + header;
    auto add = [&](const char* label, std::function<void(int)> press) {
        items_.push_back(Item{Rect{x, y, buttonW, buttonH}, FrameText(label), "", std::move(press)});
        y += step;
    };
    // The order matters to CloseTop, which puts the focus back on index 1 after the settings and
    // on index 2 after the history.
    add("Resume", [this](int dir) { if (dir > 0) CloseTop(); });
    add("Settings", [this](int dir) { if (dir > 0) Open(Panel::Settings); });
    add("History", [this](int dir) { if (dir > 0) Open(Panel::History); });
    add("Quit", [](int dir) { if (dir > 0) engine::Engine::RequestQuit(0); });
}

// Makes one item for each table field with a label, then decides how many fit, scrolls so that the
// focused one is in view, and places them. Back is added last, and HandleDrag counts on that.
void FrameOverlay::BuildSettings() {
    title_ = FrameText("Settings");
    // Larger text takes nearly the whole picture's width; at size 1 the panel stops at 300 units.
    const int width = painter_.TextSize() > 1 ? painter_.Width() - 8 : std::min(painter_.Width() - 8, 300);
    const int header = 12 + painter_.LineHeight(), row = RowHeight();
    const Settings& s = settings_.Values();
    auto add = [&](std::string_view label, std::string value, std::function<void(Settings&, int)> change) {
        // The settings are copied when the row is pressed, not when it is built, so a change made
        // in between is not undone.
        auto press = [this, change](int dir) {
            Settings next = settings_.Values();
            change(next, dir);
            settings_.Change(next);
        };
        // The place is filled in further down, once the number of visible rows and with it the
        // panel's height are known.
        items_.push_back(Item{Rect{0, 0, width - 16, row}, FrameText(label), std::move(value), press});
    };
    // The language row shows, and steps from, the language in use (which the scene may have chosen).
    auto valueOf = [this](const SettingField& field, const Settings& from) {
        // Value 0 stands for the empty setting, so a language's value is its index plus one; the
        // row's text takes the one off again. The second language is 2 here and entry 1 in
        // `kLanguageNames`.
        return field.kind == SettingField::Kind::Language ? int(game_.CurrentLanguage()) + 1
                                                          : field.get(from);
    };
    for (const SettingField& field : SettingFields()) {
        if (field.label.empty()) continue;
        const int value = valueOf(field, s);
        std::string shown;
        switch (field.kind) {
        case SettingField::Kind::Percent: shown = std::to_string(value) + "%"; break;
        case SettingField::Kind::Switch:
        case SettingField::Kind::Choice: shown = FrameText(field.Shown(value)); break;
        case SettingField::Kind::Language: shown = std::string(kLanguageNames[size_t(value - 1)].ownName); break;
        case SettingField::Kind::Count: shown = "\u00d7" + std::to_string(value); break;
        case SettingField::Kind::Pixels: shown = std::to_string(value); break;
        }
        // Once the speech has failed to open, the row says so whether the switch is on or off.
        if (field.key == "selfVoicing" && !announcer_.VoicingAvailable()) shown = FrameText("Not available");
        // The press steps from the value the row shows. It holds a reference to the table's entry,
        // so the table must outlive the items.
        add(field.label, std::move(shown),
            [&field, valueOf](Settings& n, int d) { field.set(n, field.Stepped(valueOf(field, n), d)); });
    }

    // As many rows as the picture has room for; the rest scroll into view with the focus.
    const int count = int(items_.size());
    // The 1 taken off leaves a row for Back. With a picture 270 high, a header of 28 and rows of
    // 16, 224 / 16 is 14, so 13 settings are shown; the panel is then 28 + 14 * 16 + 10 = 262
    // high, which leaves the 8 units of margin.
    const int room = std::max(1, (painter_.Height() - 8 - header - 10) / row - 1);
    const int shown = std::min(count, room);
    settingsShown_ = shown;
    // With the focus on Back the scroll position stays. Otherwise it moves just far enough: with 5
    // rows shown from 0 and the focus on 7, the first row becomes 3.
    if (focus_ < count) {
        if (focus_ < settingsTop_) settingsTop_ = focus_;
        if (focus_ >= settingsTop_ + shown) settingsTop_ = focus_ - shown + 1;
    }
    // When more rows fit than before, the first row moves back so that no empty space is left at
    // the end. `shown` is at most `count`, so the upper bound is not negative.
    settingsTop_ = std::clamp(settingsTop_, 0, count - shown);
    const int height = header + (shown + 1) * row + 10;
    panelRect_ = Rect{(painter_.Width() - width) / 2, (painter_.Height() - height) / 2, width, height};
    for (int i = 0; i < count; ++i) {
        const bool visible = i >= settingsTop_ && i < settingsTop_ + shown;
        // A height of 0 marks a row that is out of view. It stays in the list so that `focus_`
        // keeps counting through the whole table, while DrawPanel and ItemBoxes pass it over.
        items_[size_t(i)].rect = Rect{panelRect_.x + 8, panelRect_.y + header + (i - settingsTop_) * row, width - 16,
                                      visible ? row : 0};
    }
    const int backW = std::max(80, painter_.TextWidth(FrameText("Back")) + 16);
    items_.push_back(Item{Rect{panelRect_.x + (width - backW) / 2, panelRect_.y + header + shown * row + 2, backW, row},
                          FrameText("Back"), "", [this](int dir) { if (dir > 0) CloseTop(); }});
}

// The panel's one item is Back. The lines are not items: DrawPanel works out the space between
// title and button and has DrawHistoryLines fill it.
void FrameOverlay::BuildHistory() {
    title_ = FrameText("History");
    const int width = std::min(painter_.Width() - 16, 400);
    const int height = painter_.Height() - 16;
    panelRect_ = Rect{(painter_.Width() - width) / 2, 8, width, height};
    const int backW = std::max(80, painter_.TextWidth(FrameText("Back")) + 16),
              backH = std::max(painter_.LineHeight() + 6, RowHeight());
    items_.push_back(Item{Rect{panelRect_.x + (width - backW) / 2, panelRect_.y + height - backH - 8, backW, backH},
                          FrameText("Back"), "", [this](int dir) { if (dir > 0) CloseTop(); }});
}

void FrameOverlay::Open(Panel panel) {
    PlayMenuSound("ui_open");
    panels_.push_back(panel);
    focus_ = 0;
    historyScroll_ = 0;
    settingsTop_ = 0;
    // Forgets a press begun before, so letting go now does not press an item of the new panel.
    pressedItem_ = -1;
    // Comes before the trace, since TraceTop writes the boxes of the new panel's items.
    Layout();
    TraceTop();
    if (panel == Panel::History) {
        const auto& lines = history_.Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            engine::Trace::Emit("history", {{"index", int64_t(i)}, {"text", lines[i]}});
    }
}

void FrameOverlay::CloseTop() {
    if (panels_.empty()) return;
    const Panel closed = panels_.back();
    panels_.pop_back();
    PlayMenuSound("ui_close");
    // Back in the menu, the focus rests on the button that opened the panel.
    focus_ = panels_.empty() ? 0 : closed == Panel::Settings ? 1 : closed == Panel::History ? 2 : 0;
    pressedItem_ = -1;
    Layout();
    TraceTop();
}

void FrameOverlay::Press(int item, int direction) {
    // A setting that changes in place ticks; a row that opens or closes a panel sounds as the panel does.
    if (!items_[size_t(item)].value.empty()) PlayMenuSound("button_press");
    items_[size_t(item)].press(direction);
}

void FrameOverlay::PlayMenuSound(const char* soundId) { game_.PlaySound(soundId, 0.6f); }

void FrameOverlay::TraceTop() const {
    engine::Trace::Emit("menu", {{"panel", std::string(panels_.empty() ? "none" : PanelName(panels_.back()))},
                                 {"boxes", ItemBoxes()}});
}

// Judged by whether a text field of the game's is being typed in. While it is, Escape and the
// wheel do not open a panel.
bool FrameOverlay::GameWindowOpen() const { return game_.TextFieldTyping(); }

// The order counts: window and layout are brought up to date before the input is matched against
// them, and pause, sound and repaint follow from what the input did. The state before the input is
// kept for comparison.
void FrameOverlay::BeforeFrame() {
    settings_.FollowWindow();
    Layout();
    const bool panelBefore = !panels_.empty();
    const std::vector<Panel> panelsBefore = panels_;
    const int focusBefore = focus_;
    HandleKeys();
    HandlePointer();
    // The focus moving within the same panel; an opened or closed panel has its own sound.
    if (panelBefore && panels_ == panelsBefore && focus_ != focusBefore) PlayMenuSound("button_mouseover");
    AnnounceFocus();
    UpdateHint();
    TellStorageFailures();

    engine::Window* window = engine::Window::Instance();
    // A concealed window pauses the game only with the player's setting on, and also without a
    // panel.
    const bool hidden = window && window->Concealed() && settings_.Values().pauseInBackground;
    const bool pause = !panels_.empty() || hidden;
    // Acts only when the pause begins or ends. Saving the scale again during a pause would store
    // the 0 set here, and the game would not start moving afterwards.
    if (pause != paused_) {
        if (pause) {
            savedTimeScale_ = engine::Time::TimeScale();
            engine::Time::SetTimeScale(0);
        } else {
            engine::Time::SetTimeScale(savedTimeScale_);
        }
        paused_ = pause;
    }
    using PauseSound = PlayerSettings::PauseSound;
    // Silence for a concealed window goes before the ducking for an open panel.
    settings_.SetPauseSound(hidden ? PauseSound::Silent : pause ? PauseSound::Ducked : PauseSound::Full);
    // A frame in which a panel was open or closed is the frame's own: nothing reaches the game.
    if (paused_ || panelBefore || pointerOverFrame_) Input::Withhold();

    // An unchanged game frame is not painted again: a change of the frame's own look must be.
    const std::string look = Look();
    // A wanted screenshot forces a paint even when the look is the same.
    if (look != lastLook_ || screenshotWanted_) {
        engine::Renderer::Invalidate();
        lastLook_ = look;
    }
    // Given anew after the input, as a panel, hint, note or focus may have come or gone.
    engine::Renderer::SetDrawnAfter(DrawnBoxes());
}

// Puts what the frame shows into one string, so that BeforeFrame can compare it with the last.
// Anything new that Draw shows has to be added here, or a change of it may not be painted. With no
// panel, line, hint, note or focus and a picture of 480x270 it reads ":0:0:0:0:480x270:0".
std::string FrameOverlay::Look() const {
    std::string look;
    for (Panel p : panels_) look += PanelName(p);
    look += ":" + std::to_string(focus_) + ":" + std::to_string(historyScroll_) + ":" + std::to_string(pressedGear_) +
            ":" + std::to_string(history_.Lines().size()) + ":" + std::to_string(painter_.Width()) + "x" +
            std::to_string(painter_.Height());
    look += ":" + std::to_string(settingsTop_);
    for (const Item& item : items_) look += "|" + item.label + "=" + item.value + "@" + std::to_string(item.rect.h);
    if (HintVisible()) look += ":hint";
    if (NoteVisible()) look += ":note " + note_;
    Rect f;
    if (FocusRect(f)) look += ":focus " + std::to_string(f.x) + "," + std::to_string(f.y);
    return look;
}

bool FrameOverlay::HintVisible() const {
    // Blinks once a second: shown for 0.6 s, then away for 0.4 s. After 4.5 idle seconds the rest
    // is 0.5 and the hint is visible, after 4.7 it is not. `hintShown_` is set no earlier than 4
    // seconds, so the difference is not negative.
    return hintShown_ && std::fmod(idleSeconds_ - kHintAfterSeconds, 1.0) < 0.6;
}

std::optional<double> FrameOverlay::NextDue() const {
    // The note's end changes the picture without any input, so it is given as a time on the clock
    // of RealTimeSinceStartup.
    if (NoteVisible()) return noteUntil_;
    return std::nullopt;
}

bool FrameOverlay::NoteVisible() const {
    return !note_.empty() && engine::Time::RealTimeSinceStartup() < noteUntil_;
}

// Keys that work everywhere come first and end the handling when one was taken. After them the
// keys go to the game's buttons when no panel is open, or else to the open panel.
void FrameOverlay::HandleKeys() {
    // Down at any moment of this frame: a quick chord can go down and up within one frame, or let
    // its modifier go in the frame its key comes.
    auto down = [](const char* key) {
        return Input::KeyHeld(key) || Input::KeyPressed(key) || Input::KeyReleased(key);
    };
    const bool alt = down("Left Alt") || down("Right Alt");
    const bool shift = down("Left Shift") || down("Right Shift");
    bool taken = false;
    if (Input::KeyPressed("F11") || (alt && Input::KeyPressed("Return"))) {
        Settings next = settings_.Values();
        next.fullscreen = !next.fullscreen;
        settings_.Change(next);
        taken = true;
    }
    if (Input::KeyPressed("F12")) {
        screenshotWanted_ = true;
        taken = true;
    }
    // V turns the self-voicing on and off, anywhere but in a text field.
    if (Input::KeyPressed("V") && !Input::TypingTaken()) {
        announcer_.ToggleVoicing();
        // The settings panel may be open, and its row has to show the new value at once.
        Layout();
        taken = true;
    }
    // Escape in the last panel leaves `taken` false; `panelBefore` in BeforeFrame then keeps the
    // key from the game.
    if (Input::KeyPressed("Escape")) {
        if (!panels_.empty()) CloseTop();
        else if (!GameWindowOpen()) Open(Panel::Menu);
        // else: the game's window closes on it
        taken = !panels_.empty();
    }
    // Cleared for each frame here; HandlePointer sets it again while the pointer is on the gear.
    pointerOverFrame_ = false;
    if (taken) {
        Input::Withhold();
        return;
    }
    if (panels_.empty()) return HandleGameFocus(shift);
    if (items_.empty()) return;

    const int count = int(items_.size());
    const bool history = panels_.back() == Panel::History;
    // Adding `count - 1` steps back without a negative remainder: in a list of 5, Shift and Tab on
    // item 0 give (0 + 4) % 5 = 4.
    if (Input::KeyPressed("Tab")) focus_ = (focus_ + (shift ? count - 1 : 1)) % count;
    // The scroll counts rows up from the newest, so Up adds. The value may leave the range here,
    // as Home does on purpose; DrawHistoryLines brings it back.
    if (history) {
        if (Input::KeyPressed("Up")) ++historyScroll_;
        if (Input::KeyPressed("Down")) --historyScroll_;
        if (Input::KeyPressed("PageUp")) historyScroll_ += 8;
        if (Input::KeyPressed("PageDown")) historyScroll_ -= 8;
        if (Input::KeyPressed("Home")) historyScroll_ = 1 << 20;
        if (Input::KeyPressed("End")) historyScroll_ = 0;
    } else {
        if (Input::KeyPressed("Down")) focus_ = (focus_ + 1) % count;
        if (Input::KeyPressed("Up")) focus_ = (focus_ + count - 1) % count;
    }
    const int at = focus_;
    if (Input::KeyPressed("Return") || Input::KeyPressed("Space") || Input::KeyPressed("Keypad Enter")) Press(at, 1);
    else if (!history && !items_[at].value.empty() && Input::KeyPressed("Right")) Press(at, 1);
    else if (!history && !items_[at].value.empty() && Input::KeyPressed("Left")) Press(at, -1);
    // A press or a moved focus can change values, text size, language or the visible rows.
    Layout();
}

// Collects the buttons the keyboard can reach from two sources: those the game names with a place,
// and the clickable page buttons with a box on the screen, placed at the middle of it.
std::vector<engine::Component*> FrameOverlay::ShownButtons() const {
    // An open window of the game's keeps the focus among its own buttons.
    const engine::GameObject* open = game_.OpenWindow();
    // Walks up the parents to see whether an object belongs to the open window. With no window
    // open, nothing counts as outside.
    auto outside = [open](const engine::GameObject& object) {
        if (!open) return false;
        for (const engine::GameObject* o = &object; o; o = o->Parent())
            if (o == open) return false;
        return true;
    };
    std::vector<engine::Button*> page;
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        root.GetComponentsInChildren<engine::Button>(page, false);
        return true;
    });
    std::vector<std::pair<engine::Vec2, engine::Component*>> placed;
    for (const contract::FocusButton& button : game_.FocusButtons())
        if (!outside(button.button->gameObject())) placed.push_back({button.place, button.button});
    for (engine::Button* button : page) {
        const auto box = button->Clickable() && !outside(button->gameObject()) ? button->ScreenBox() : std::nullopt;
        if (!box) continue;
        placed.push_back({{(box->min.x + box->max.x) / 2, (box->min.y + box->max.y) / 2}, button});
    }
    // Reading order: rows from the top (screen y grows upwards), then left to right.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y - b.first.y) > 8) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<engine::Component*> shown;
    for (auto& [at, button] : placed) shown.push_back(button);
    return shown;
}

// Moves the focus among the game's own buttons and presses the focused one. A key that is used
// here is withheld from the game, and one that finds no button is left to it.
void FrameOverlay::HandleGameFocus(bool shift) {
    int step = 0;
    if (Input::KeyPressed("Tab")) step = shift ? -1 : 1;
    if (Input::KeyPressed("Right") || Input::KeyPressed("Down")) step = 1;
    if (Input::KeyPressed("Left") || Input::KeyPressed("Up")) step = -1;
    const engine::Vec2 p = Input::PointerPosition();
    // Using the mouse puts the keyboard focus away.
    if (gameFocus_ && (p.x != focusPointer_.x || p.y != focusPointer_.y || Input::PointerDown())) gameFocus_ = nullptr;
    if (step == 0 && !gameFocus_) return; // nothing to move or keep: no need to look for buttons
    std::vector<engine::Component*> shown = ShownButtons();
    // The list is made afresh, so a button that was hidden or now lies outside an opened window
    // loses the focus.
    auto at = std::find(shown.begin(), shown.end(), gameFocus_.Get());
    if (at == shown.end()) gameFocus_ = nullptr;
    if (step != 0 && !shown.empty()) {
        // Without a focus, a step forward starts at -1 and lands on the first button; a step back
        // starts at 0 and lands on the last, as (0 - 1 + n) % n is n - 1.
        int index = at == shown.end() ? (step > 0 ? -1 : 0) : int(at - shown.begin());
        index = (index + step + int(shown.size())) % int(shown.size());
        gameFocus_ = shown[index];
        // Kept so that only a later movement of the pointer puts the focus away, not the place
        // where it happens to rest.
        focusPointer_ = p;
        engine::Trace::Emit("focus", {{"name", shown[index]->gameObject().Name()}});
    }
    if (gameFocus_ && (Input::KeyPressed("Return") || Input::KeyPressed("Keypad Enter"))) {
        engine::Component* focused = gameFocus_.Get();
        Input::Withhold();
        // Page buttons can be clicked directly; the other kind comes from FocusButtons and is
        // pressed by the game.
        if (auto* button = dynamic_cast<engine::Button*>(focused)) button->Click();
        else game_.PressButton(*focused);
    } else if (step != 0 && gameFocus_) {
        Input::Withhold();
    }
}

// Gives the text spoken for the focus: an item's label with its value, the title for a panel
// without items, or the name of the game's focused button. Empty means that nothing has the focus.
std::string FrameOverlay::FocusedName() const {
    if (!panels_.empty()) {
        if (items_.empty() || focus_ >= int(items_.size())) return title_;
        const Item& item = items_[size_t(focus_)];
        return item.value.empty() ? item.label : item.label + FrameText(": ") + item.value;
    }
    engine::Component* focused = gameFocus_.Get();
    if (!focused) return "";
    // The button's own text where it shows one (its label, the page's buttons), else its icon's name.
    for (engine::TextLabel* label : [&] {
             std::vector<engine::TextLabel*> labels;
             focused->gameObject().GetComponentsInChildren<engine::TextLabel>(labels, false);
             return labels;
         }())
        if (!label->Text().empty()) return label->Text();
    return IconButtonName(focused->gameObject().Name());
}

void FrameOverlay::AnnounceFocus() {
    std::string name = FocusedName();
    const bool panelChanged = panels_ != announcedPanels_;
    // The name includes the value, so a setting stepped in place is told again although the focus
    // did not move. A changed panel is told even when the name is the same.
    if (name == lastFocusName_ && !panelChanged) return;
    // Remembered even when empty, so a button that loses the focus and gets it back is told again.
    // The menu, when it opens, is told as "Paused. Resume", put together from the English texts.
    lastFocusName_ = name;
    announcedPanels_ = panels_;
    if (name.empty()) return;
    // A panel that just opened or came back says its title first.
    if (panelChanged && !panels_.empty() && name != title_) name = title_ + FrameText(". ") + name;
    announcer_.Tell(name);
}

bool FrameOverlay::FocusRect(Rect& rect) const {
    engine::Component* focused = gameFocus_.Get();
    engine::Window* window = engine::Window::Instance();
    if (!focused || !window) return false;
    // Screen y grows upwards and window y downwards, so y is turned over. In a window 1080 high, a
    // box from y 100 to 200 covers 979 up to 879, which is why the box's upper edge gives the
    // smaller value.
    const float top = float(window->Height() - 1);
    if (auto* page = dynamic_cast<engine::Button*>(focused)) {
        const auto box = page->ScreenBox();
        if (!box) return false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        painter_.ToUnits(box->min.x, top - box->max.y, x0, y0);
        painter_.ToUnits(box->max.x, top - box->min.y, x1, y1);
        // Three units of room on each side, so the size grows by six.
        rect = Rect{x0 - 3, y0 - 3, x1 - x0 + 6, y1 - y0 + 6};
        return true;
    }
    // For a button of the game's the centre is converted, while width and height are used as
    // picture units directly.
    const std::optional<contract::ButtonPicture> picture = game_.PictureOf(*focused);
    if (!picture) return false;
    int cx = 0, cy = 0;
    painter_.ToUnits(picture->centre.x, top - picture->centre.y, cx, cy);
    const int w = picture->width, h = picture->height;
    rect = Rect{cx - w / 2 - 3, cy - h / 2 - 3, w + 6, h + 6};
    return true;
}

// The distance is the larger of the two axes and 0 inside. A box from x 10 with width 20 ends at
// 29, so a touch at 32 is 3 away. Without a touch, a point outside gets kTouchMargin + 1, which
// callers take as a miss.
int FrameOverlay::TouchDistance(const Rect& rect, int ux, int uy) {
    const int dx = std::max({rect.x - ux, 0, ux - (rect.x + rect.w - 1)});
    const int dy = std::max({rect.y - uy, 0, uy - (rect.y + rect.h - 1)});
    const int d = std::max(dx, dy);
    if (d == 0) return 0;
    return Input::Touching() && d <= kTouchMargin ? d : kTouchMargin + 1;
}

// Matches the pointer against the gear while no panel is open, and against the items otherwise. A
// press counts when it ends on the thing it began on.
void FrameOverlay::HandlePointer() {
    engine::Window* window = engine::Window::Instance();
    if (!window) return;
    const engine::Vec2 p = Input::PointerPosition();
    int ux = 0, uy = 0;
    painter_.ToUnits(p.x, float(window->Height() - 1) - p.y, ux, uy);
    const bool inPicture = Input::PointerInWindow() && ux >= 0 && uy >= 0 && ux < painter_.Width() && uy < painter_.Height();

    if (panels_.empty()) {
        const bool overGear = inPicture && TouchDistance(gearRect_, ux, uy) <= kTouchMargin;
        if (Input::PointerDown()) pressedGear_ = overGear;
        if (Input::PointerUp()) {
            if (pressedGear_ && overGear) Open(Panel::Menu);
            pressedGear_ = false;
        }
        if (inPicture && Input::WheelSteps() > 0 && !GameWindowOpen()) Open(Panel::History);
        // A press that began on the gear stays withheld from the game while it is held, even after
        // sliding off.
        pointerOverFrame_ = overGear || pressedGear_;
        // Kept while no panel is open too: a pointer resting where a panel opens is no move.
        lastPointer_ = p;
        return;
    }

    // The row under the pointer; after a touch, the nearest within the finger's margin.
    int under = -1, nearest = kTouchMargin + 1;
    // Starting one above the margin shuts out misses. At equal distance the earlier item stays,
    // except that an item containing the point wins.
    for (size_t i = 0; i < items_.size(); ++i)
        if (const int d = TouchDistance(items_[i].rect, ux, uy); d <= nearest && (d < nearest || d == 0)) {
            under = int(i);
            nearest = d;
        }
    // Runs before the release is looked at, since a drag clears `pressedItem_` and so keeps its
    // end from pressing a row.
    HandleDrag(uy);
    // The pointer takes the focus only when it moves, so keys and a resting pointer do not fight.
    if (under >= 0 && !dragging_ && (p.x != lastPointer_.x || p.y != lastPointer_.y)) focus_ = under;
    lastPointer_ = p;
    // In the history a step up brings older lines; in the settings it moves the focus up, and the
    // rows follow the focus.
    if (panels_.back() == Panel::History) historyScroll_ += Input::WheelSteps();
    else if (panels_.back() == Panel::Settings && Input::WheelSteps() != 0 && !items_.empty())
        focus_ = std::clamp(focus_ - Input::WheelSteps(), 0, int(items_.size()) - 1);
    if (Input::PointerDown()) pressedItem_ = under;
    if (Input::PointerUp()) {
        const int pressed = pressedItem_;
        pressedItem_ = -1;
        if (pressed >= 0 && pressed == under) {
            const Item& item = items_[pressed];
            // A setting's left part (its "<") steps back, the rest forward; the part grows with the text.
            const int right = item.rect.x + item.rect.w, k = painter_.TextSize();
            // With text size 1 and a right edge at 300, x from 204 to 243 steps back, and the
            // label as well as the right end steps forward. At size 2 the zone lies 112 to 192
            // units from the edge. Items without a value go forward.
            const bool back = !item.value.empty() && ux < right - 56 * k && ux >= right - 96 * k;
            focus_ = pressed;
            Press(pressed, back ? -1 : 1);
            Layout();
        }
    }
}

int FrameOverlay::TouchRow() const {
    const engine::Window* window = engine::Window::Instance();
    const float pixelsPerPoint = window ? window->PixelsPerPoint() : 1.0f;
    // Turns points into pixels and pixels into picture units, rounded up, and stays at least a
    // normal row. For example, 40 points at 2 pixels a point and scale 4 would make 20 units.
    return std::max(Row(), int(std::ceil(kTouchRowPoints * pixelsPerPoint / float(painter_.Scale()))));
}

int FrameOverlay::RowHeight() const { return Input::Touching() ? TouchRow() : Row(); }

void FrameOverlay::HandleDrag(int uy) {
    if (Input::PointerDown()) {
        dragFromY_ = uy;
        dragSteps_ = 0;
        dragging_ = false;
    }
    const Panel panel = panels_.back();
    if (!Input::Touching() || !Input::PointerHeld() || (panel != Panel::Settings && panel != Panel::History)) {
        // Lifting the finger ends the drag; with a mouse, or in the menu, none begins.
        if (!Input::PointerHeld()) dragging_ = false;
        return;
    }
    const int row = panel == Panel::History ? Row() : RowHeight();
    // Half a row's travel makes it a drag: the row it began on is not pressed.
    if (!dragging_ && std::abs(uy - dragFromY_) >= row / 2) {
        dragging_ = true;
        pressedItem_ = -1;
    }
    // Counted in whole rows from where the finger went down, so slow movement loses nothing. With
    // rows of 16, 40 units make 2 steps, and only the difference from the steps already done is
    // applied.
    const int steps = (uy - dragFromY_) / row;
    if (!dragging_ || steps == dragSteps_) return;
    const int by = steps - dragSteps_;
    dragSteps_ = steps;
    if (panel == Panel::History) {
        historyScroll_ += by; // a finger going down brings older lines
        return;
    }
    // A finger going up brings the later rows; the focus stays in view so it does not pull back.
    const int count = int(items_.size()) - 1; // the rows, without Back
    // `settingsShown_` is the number of rows that fitted at the last layout. The limits keep the
    // first row from passing either end of the list.
    settingsTop_ = std::clamp(settingsTop_ - by, 0, std::max(0, count - settingsShown_));
    if (focus_ < count) focus_ = std::clamp(focus_, settingsTop_, settingsTop_ + settingsShown_ - 1);
    Layout();
}

// Writes the visible items as window pixels, "x y w h" joined by ";", for example "10 20 30 40;10
// 64 30 40".
std::string FrameOverlay::ItemBoxes() const {
    std::string boxes;
    auto add = [&](const Rect& rect) {
        if (rect.h == 0) return;
        const SDL_Rect r = painter_.OnWindow(rect);
        if (!boxes.empty()) boxes += ";";
        boxes += std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " + std::to_string(r.h);
    };
    for (const Item& item : items_) add(item.rect);
    return boxes;
}

void FrameOverlay::UpdateHint() {
    // `paused_` still has the last frame's value here, because BeforeFrame updates it after this
    // call.
    const bool waiting = game_.WaitingForFirstKey() && !paused_;
    if (!waiting || Input::AnyKeyDown()) {
        idleSeconds_ = 0;
        hintShown_ = false;
        return;
    }
    // Unscaled time, so the wait does not depend on the game's time scale.
    idleSeconds_ += engine::Time::UnscaledDeltaTime();
    // `hintShown_` makes the trace and the announcement happen once for each wait; a key sets both
    // the flag and the clock back.
    if (idleSeconds_ >= kHintAfterSeconds && !hintShown_) {
        hintShown_ = true;
        engine::Trace::Emit("hint", {{"text", HintText()}});
        announcer_.Tell(HintText());
    }
}

void FrameOverlay::SaveRequestedScreenshot() {
    if (!screenshotWanted_) return;
    // Cleared before the attempt, so a failure gives one note and is not tried again each frame.
    screenshotWanted_ = false;
    engine::Window* window = engine::Window::Instance();
    if (!window) return;
    std::error_code ec;
    std::filesystem::create_directories(screenshotFolder_, ec);
    const std::string file = ShotName(screenshotFolder_);
    const bool ok = window->Screenshot(file);
    if (ok) {
        engine::Log::Info("screenshot saved as " + file);
        engine::Trace::Emit("screenshot", {{"file", file}});
#ifdef __EMSCRIPTEN__
        // Where the player can reach it: the browser's downloads.
        EM_ASM({ Module['download'](UTF8ToString($0)); }, file.c_str());
#endif
    }
    // The note comes after the shot and so is not in the picture.
    ShowNote(FrameText(ok ? "Screenshot saved" : "Screenshot failed"), kNoteSeconds);
}

// A new note replaces the one showing, with its own full time.
void FrameOverlay::ShowNote(std::string text, double seconds) {
    note_ = std::move(text);
    noteUntil_ = engine::Time::RealTimeSinceStartup() + seconds;
}

void FrameOverlay::TellStorageFailures() {
    const int failures = engine::StorageSync::Failures();
    // Compares the running count, so several failures since the last frame give a single note.
    if (failures == storageFailures_) return;
    storageFailures_ = failures;
    ShowNote(FrameText("This browser is not keeping the buddy's memories"), kStorageNoteSeconds);
    engine::Trace::Emit("note", {{"text", note_}});
}

void FrameOverlay::Draw() {
    engine::Window* window = engine::Window::Instance();
    // Not painted this frame: the window keeps showing the last picture, frame included.
    if (!window || !window->Renderer() || !engine::Renderer::LastFrameChanged()) return;
    // The game has run since BeforeFrame and may have changed its picture size or language.
    Layout();
    SDL_Renderer* renderer = window->Renderer();
    // The frame belongs on the window itself. The caller's target is put back at the end, after
    // the clip is removed.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    // A frame painted in part is drawn over within that part: the rest already shows it.
    if (const auto part = engine::Renderer::PaintedPart()) {
        const SDL_Rect clip{part->x, part->y, part->w, part->h};
        SDL_RenderSetClipRect(renderer, &clip);
    }

    if (!panels_.empty()) {
        backdrop_.Paint(renderer, kDim);
        DrawPanel();
    } else {
        // Without a panel the kept picture is let go, so the next panel starts from the picture of
        // its own time.
        backdrop_.Forget();
        Box(gearRect_, pressedGear_);
        painter_.Sprite("icon_gear", gearRect_.x + 4, gearRect_.y + 3);
        Rect f;
        if (FocusRect(f)) {
            // Corner brackets around the focused button, in the ink of the game's outlines.
            const Rgba mark = HighContrast() ? kYellow : kInk;
            // Bit 0 of `corner` picks the right side and bit 1 the bottom. For a box at 10,20 of
            // 40x30, corner 3 draws a flat bar at 45,48 and an upright one at 48,45; both end at
            // 50,50, the box's edge.
            for (int corner = 0; corner < 4; ++corner) {
                const int x = corner % 2 ? f.x + f.w - 5 : f.x, y = corner / 2 ? f.y + f.h - 5 : f.y;
                const int hx = corner % 2 ? f.x + f.w - 2 : f.x, vy = corner / 2 ? f.y + f.h - 2 : f.y;
                painter_.Fill(Rect{x, vy, 5, 2}, mark);
                painter_.Fill(Rect{hx, y, 2, 5}, mark);
            }
        }
    }
    if (HintVisible()) {
        const Rect box = HintBox();
        Box(box, false);
        painter_.Text(HintText(), box.x + 8, box.y + 2, Ink());
    }
    if (NoteVisible()) {
        const Rect box = NoteBox();
        Box(box, false);
        painter_.Text(note_, box.x + 8, box.y + 2, Ink());
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, target);
}

std::string FrameOverlay::HintText() const { return FrameText(Input::Touching() ? "Tap to start" : "Press any key"); }

Rect FrameOverlay::HintBox() {
    // The 16 is the 8 units Draw leaves on either side of the text.
    const int w = painter_.TextWidth(HintText()) + 16;
    // On the floor below the buddy, where its text box comes later: clear of its face.
    return Rect{(painter_.Width() - w) / 2, painter_.Height() - kHintAboveBottom, w, 22};
}

Rect FrameOverlay::NoteBox() {
    const int w = painter_.TextWidth(note_) + 16;
    return Rect{(painter_.Width() - w) / 2, 6, w, 22};
}

// Tells the renderer which window pixels the frame draws over. An open panel dims the whole
// window, so it claims all of it. Anything Draw adds outside the panels needs its box here too.
std::vector<engine::PixelRect> FrameOverlay::DrawnBoxes() {
    engine::Window* window = engine::Window::Instance();
    if (!window) return {};
    if (!panels_.empty()) return {{0, 0, window->Width(), window->Height()}};
    std::vector<Rect> rects{gearRect_};
    Rect f;
    if (FocusRect(f)) rects.push_back(f);
    if (HintVisible()) rects.push_back(HintBox());
    if (NoteVisible()) rects.push_back(NoteBox());
    std::vector<engine::PixelRect> boxes;
    for (const Rect& r : rects) {
        const SDL_Rect w = painter_.OnWindow(r);
        boxes.push_back({w.x, w.y, w.w, w.h});
    }
    return boxes;
}

void FrameOverlay::Box(const Rect& rect, bool highlighted) {
    if (!HighContrast()) {
        painter_.NineSlice(highlighted ? "button_hover_9slice" : "button_9slice", rect, 6, 6, 6, 8);
        return;
    }
    // The white box first and the smaller one over it leave an edge one unit wide.
    painter_.Fill(rect, kWhite);
    painter_.Fill(Rect{rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2}, highlighted ? kYellow : kBlack);
}

void FrameOverlay::ScrollBar(const Rect& track, int first, int shown, int total) {
    // Nothing to scroll; this also keeps the division below from meeting 0.
    if (total <= shown) return;
    // With a track of 100, 10 of 40 rows shown and the first at 15, the bar is 25 high and starts
    // at 75 * 15 / 30 = 37. At the last position, 30, it starts at 75 and ends with the track.
    // Long lists keep a bar of at least 6.
    const int barH = std::max(6, track.h * shown / total);
    const int barY = track.y + (track.h - barH) * first / (total - shown);
    const Rgba ink = Ink();
    painter_.Fill(track, Rgba{ink.r, ink.g, ink.b, 60});
    painter_.Fill(Rect{track.x, barY, track.w, barH}, ink);
}

void FrameOverlay::DrawPanel() {
    if (HighContrast()) {
        painter_.Fill(panelRect_, kWhite);
        painter_.Fill(Rect{panelRect_.x + 2, panelRect_.y + 2, panelRect_.w - 4, panelRect_.h - 4}, kBlack);
    } else {
        painter_.NineSlice("panel_9slice", panelRect_, 8, 8, 8, 10);
    }
    const int titleWidth = painter_.TextWidth(title_);
    painter_.Text(title_, panelRect_.x + (panelRect_.w - titleWidth) / 2, panelRect_.y + 7, Ink());
    const bool settingsPanel = panels_.back() == Panel::Settings;
    int settingRows = 0, shownRows = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        const bool focused = int(i) == focus_;
        // A value marks a setting's row; Back has none and is drawn as a button below.
        if (settingsPanel && !item.value.empty()) {
            // Counts the hidden rows too, as the scroll bar needs the whole number beside the
            // visible one.
            ++settingRows;
            if (item.rect.h == 0) continue; // scrolled out of view
            ++shownRows;
            if (focused && HighContrast()) {
                Box(item.rect, true);
            } else if (focused) {
                // A flat bar as high as the row: the button plate's face is shorter than a
                // Chinese line, which would run over its edges.
                painter_.Fill(item.rect, kHoverEdge);
                painter_.Fill(Rect{item.rect.x + 1, item.rect.y + 1, item.rect.w - 2, item.rect.h - 2}, kHoverFace);
            }
            const int textY = item.rect.y + (item.rect.h - painter_.LineHeight()) / 2;
            painter_.Text(item.label, item.rect.x + 6, textY, Ink(focused));
            const std::string value = "< " + item.value + " >";
            const int vw = painter_.TextWidth(value);
            painter_.Text(value, item.rect.x + item.rect.w - 6 - vw, textY, Ink(focused));
            continue;
        }
        Box(item.rect, focused);
        const int lw = painter_.TextWidth(item.label);
        painter_.Text(item.label, item.rect.x + (item.rect.w - lw) / 2,
                      item.rect.y + (item.rect.h - painter_.LineHeight()) / 2 - 1, Ink(focused));
    }
    if (settingsPanel && shownRows > 0) {
        // The row at `settingsTop_` is the first visible one, so its box gives the top of the
        // track and the height of a row.
        const Rect first = items_[size_t(settingsTop_)].rect;
        ScrollBar(Rect{first.x + first.w + 2, first.y, 2, shownRows * first.h}, settingsTop_, shownRows, settingRows);
    }
    if (panels_.back() == Panel::History) {
        // The last item is Back; its height and 12 units more are kept free under the lines.
        const int header = 10 + painter_.LineHeight(), footer = items_.back().rect.h + 12;
        DrawHistoryLines(Rect{panelRect_.x + 10, panelRect_.y + header, panelRect_.w - 20, panelRect_.h - header - footer});
    }
}

// Broken in the font's own units: larger panel text is the same rows drawn larger. Each line
// starts with a mark, so a wrapped line does not read as a new one.
const std::vector<std::string>& FrameOverlay::WrappedHistory(int width) {
    std::vector<std::string> marked;
    marked.reserve(history_.Lines().size());
    for (const std::string& line : history_.Lines()) marked.push_back("• " + line);
    // An area 380 wide holds 190 of the font's units at text size 2.
    return historyWrap_.Rows(marked, width / painter_.TextSize());
}

void FrameOverlay::DrawHistoryLines(const Rect& area) {
    const std::vector<std::string>& lines = WrappedHistory(area.w);
    if (lines.empty()) {
        painter_.Text(FrameText("Nothing has been said yet."), area.x, area.y, Ink());
        return;
    }
    const int visible = std::max(1, area.h / Row());
    const int maxScroll = std::max(0, int(lines.size()) - visible);
    // Stored back, so paging past an end does not build up steps that would have to be undone
    // first.
    historyScroll_ = std::clamp(historyScroll_, 0, maxScroll);
    const int last = int(lines.size()) - historyScroll_; // one past the newest shown
    // With 50 rows, 12 visible and a scroll of 5, rows 33 to 44 are drawn. The largest scroll is
    // 38, which shows rows 0 to 11.
    const int first = std::max(0, last - visible);
    int y = area.y;
    for (int i = first; i < last; ++i, y += Row()) painter_.Text(lines[i], area.x, y, Ink());
    // A thin bar on the right shows where the view is.
    ScrollBar(Rect{area.x + area.w + 3, area.y, 2, area.h}, first, visible, int(lines.size()));
}

} // namespace app
