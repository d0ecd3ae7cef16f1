#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/HistoryWrap.h"
#include "shell/DimmedBackdrop.h"
#include "shell/OverlayPainter.h"
#include "engine/render/PixelRect.h"
#include "shell/SessionHistory.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace contract {
class GameContract;
}

namespace app {

class Announcer;
class PlayerSettings;

// The desktop frame around the game: the gear button, the pause menu with its settings and
// history panels, the fullscreen and screenshot keys, and the first-key hint.
//
// Escape closes the topmost open panel; with none open it leaves Escape to a window of the
// game's (the code window closes on it) and otherwise opens the menu. While a panel is open, or
// the window is minimised or hidden (when the settings say so), the game's time stands still,
// its sound is ducked (silent while hidden) and it reads no input at all. Tab and the arrow keys move a visible focus
// over the panel's buttons; Return or Space presses the focused one; Left and Right change a
// setting; the mouse hovers and clicks as usual; the wheel scrolls the history, and wheel-up
// over the game opens it.
class FrameOverlay {
public:
    enum class Panel { Menu, Settings, History };

    FrameOverlay(contract::GameContract& game, PlayerSettings& settings, Announcer& announcer, std::string contentRoot,
                 std::filesystem::path screenshotFolder);
    ~FrameOverlay();

    // After the frame's input is fed and before the game's frame runs.
    void BeforeFrame();
    // After the game has drawn: first the F12 screenshot of the game's picture, then the frame.
    void SaveRequestedScreenshot();
    void Draw();

    bool Paused() const { return paused_; }
    // When the frame's look next changes by itself, in real time since start-up (a note that
    // goes away); none: only input changes it while the game is paused.
    std::optional<double> NextDue() const;

private:
    struct Item {
        OverlayPainter::Rect rect;
        std::string label;
        std::string value; // settings rows only
        std::function<void(int)> press; // +1 forward (Return, click, Right), -1 back (Left)
    };

    void Layout();
    // A row of the panels' text: one line and a pixel either side.
    int Row() const { return painter_.LineHeight() + 2; }
    // A row a finger can tap, at least kTouchRowPoints (CSS pixels on the page) tall; the
    // panels' rows and buttons are this tall while the last input was a touch.
    static constexpr int kTouchRowPoints = 44;
    int TouchRow() const;
    int RowHeight() const;
    // A finger dragged up or down the settings or the history scrolls it a row at a time.
    void HandleDrag(int uy);
    // The rows, buttons and gear of the frame in window pixels, "x y w h" each, ";" between: the
    // `menu` trace line carries them.
    std::string ItemBoxes() const;
    void BuildMenu();
    // Presses a row of the open panel, with its sound.
    void Press(int item, int direction);
    void PlayMenuSound(const char* soundId);
    void BuildSettings();
    void BuildHistory();
    void HandleKeys();
    // Without a panel: Tab and the arrows move a focus over the game's shown buttons and the
    // page's own (e-mail row, "More fun", "Privacy"), Return presses the focused one (and then
    // does not finish the line being typed).
    void HandleGameFocus(bool shift);
    std::vector<engine::Component*> ShownButtons() const;
    bool FocusRect(OverlayPainter::Rect& rect) const;
    // What the keyboard focus rests on, as a screen reader names it (empty: nothing).
    std::string FocusedName() const;
    void AnnounceFocus();
    // A button's box: the game's 9-slice sprites, or black and white in high contrast.
    void Box(const OverlayPainter::Rect& rect, bool highlighted);
    void ScrollBar(const OverlayPainter::Rect& track, int first, int shown, int total);
    void HandlePointer();
    void Open(Panel panel);
    void CloseTop();
    void TraceTop() const;
    bool GameWindowOpen() const;
    void UpdateHint();
    bool HintVisible() const;
    bool NoteVisible() const;
    // A short line at the top of the picture, for `seconds` of real time.
    void ShowNote(std::string text, double seconds);
    // Each time the browser's storage stops keeping the game's writes, a note says so (traced
    // as `note`).
    void TellStorageFailures();
    // The boxes the hint and the note are drawn in.
    OverlayPainter::Rect HintBox();
    // The first-key hint, in the words of the pointer last used ("Tap to start" after a touch).
    std::string HintText() const;
    // The frame's own words in the game's language.
    std::string FrameText(std::string_view english) const;
    // The name a screen reader gives a game button that shows no text of its own.
    std::string IconButtonName(const std::string& object) const;
    // A finger's reach beyond a row or the gear, in picture pixels.
    static constexpr int kTouchMargin = 6;
    // 0 over the rectangle; after a touch, how far outside it within kTouchMargin; else more.
    static int TouchDistance(const OverlayPainter::Rect& rect, int ux, int uy);
    OverlayPainter::Rect NoteBox();
    // What the frame draws over the game's picture, in window pixels.
    std::vector<engine::PixelRect> DrawnBoxes();
    // What the frame shows this frame, to tell when it changes.
    std::string Look() const;
    void DrawPanel();
    void DrawHistoryLines(const OverlayPainter::Rect& area);
    const std::vector<std::string>& WrappedHistory(int width);

    contract::GameContract& game_;
    PlayerSettings& settings_;
    Announcer& announcer_;
    OverlayPainter painter_;
    DimmedBackdrop backdrop_;
    SessionHistory history_;
    HistoryWrap historyWrap_;
    std::filesystem::path screenshotFolder_;
    std::vector<Panel> panels_;
    std::vector<Item> items_;
    OverlayPainter::Rect panelRect_;
    OverlayPainter::Rect gearRect_;
    struct GearKey {
        int picW = 0, picH = 0;
        uint64_t scenes = 0;
        bool operator!=(const GearKey& o) const { return picW != o.picW || picH != o.picH || scenes != o.scenes; }
    } gearKey_;
    std::string title_;
    int focus_ = 0;
    int pressedItem_ = -1;
    bool pressedGear_ = false;
    bool paused_ = false;
    bool screenshotWanted_ = false;
    float savedTimeScale_ = 1;
    int historyScroll_ = 0; // lines up from the newest
    int settingsTop_ = 0; // the first settings row shown
    int settingsShown_ = 1; // how many settings rows the panel shows
    int dragFromY_ = 0;     // where the finger went down, in units
    int dragSteps_ = 0;     // rows scrolled by this drag
    bool dragging_ = false;
    std::string lastFocusName_;
    std::vector<Panel> announcedPanels_;
    std::string note_;
    double noteUntil_ = 0;
    int storageFailures_ = 0;
    double idleSeconds_ = 0;
    bool hintShown_ = false;
    bool pointerOverFrame_ = false;
    std::string lastLook_;
    engine::Ref<engine::Component> gameFocus_; // one of the game's focus buttons or an engine::Button
    engine::Vec2 focusPointer_;
    engine::Vec2 lastPointer_; // where the pointer was in the last frame
};

} // namespace app
