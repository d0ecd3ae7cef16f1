/*
 * Checks the window through what comes out of it: screenshots on disk, trace lines, and the input
 * state after SDL events are pumped. Events are pushed into SDL's own queue and reach Input only
 * when PumpEvents runs. The size parser is tested without a window.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessWindow.h"
#include "engine/diag/Trace.h"
#include "engine/input/Input.h"
#include "engine/render/Painter.h"

using namespace engine;

namespace {

std::string TempPng(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("buddy_render_") + name + ".png")).string();
}

// A failed ASSERT_NE returns from this helper only; the calling test carries on.
void ExpectPngSize(const std::string& path, int w, int h) {
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path;
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    SDL_FreeSurface(s);
}

} // namespace

TEST_F(HeadlessWindow, ScreenshotHasTheWindowsSizeAlsoAfterAResize) {
    std::vector<std::string> events;
    // The listener writes into a local vector by reference, so it is removed before the vector
    // goes out of scope.
    int listener = Trace::AddListener([&](std::string_view event, const std::string& line) {
        if (event == "window") events.push_back(line);
    });
    Painter painter;
    painter.Clear(Color(0, 1, 0));
    Window::Instance()->Present();
    std::string path = TempPng("shot");
    ASSERT_TRUE(Window::Instance()->Screenshot(path));
    ExpectPngSize(path, 320, 200);

    Window::Instance()->Resize(300, 160);
    // Pumping gives the resize's own queued event the chance to be reported a second time.
    Window::Instance()->PumpEvents();
    // This frame is not presented, yet the screenshot must already show it in red.
    painter.Clear(Color(1, 0, 0));
    ASSERT_TRUE(Window::Instance()->Screenshot(path));
    ExpectPngSize(path, 300, 160);
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    // The loader picks the pixel format, so the image is converted before a pixel is read as ARGB.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(static_cast<uint32_t*>(argb->pixels)[0], 0xFFFF0000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);

    Trace::RemoveListener(listener);
    ASSERT_EQ(events.size(), 1u) << "the resize is reported once, not again by its own event";
    EXPECT_NE(events[0].find("\"width\":300"), std::string::npos);
    EXPECT_NE(events[0].find("\"height\":160"), std::string::npos);
}

TEST_F(HeadlessWindow, EventsReachInputWithTheOriginAtTheBottomLeft) {
    Input::Reset();
    Input::BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 0;
    SDL_PushEvent(&e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "好");
    SDL_PushEvent(&text);
    Window::Instance()->PumpEvents();
    // SDL counts y from the top: row 0 of 200 becomes 200 - 1 - 0 = 199.
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 199));
    EXPECT_TRUE(Input::KeyPressed("Space"));
    EXPECT_EQ(Input::TypedText(), "好");
    // The window changes under a pointer that stands still: it is measured from the new bottom.
    Window::Instance()->Resize(300, 160);
    // 160 - 1 - 0 = 159, with no new motion event and no pump.
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 159));
    Input::Reset();
}

TEST(WindowSize, ParsesWidthByHeightAndRefusesTheRest) {
    int w = 0, h = 0;
    EXPECT_TRUE(Window::ParseSize("900x480", w, h));
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 480);
    // Digits alone are not enough: a zero side and an oversized number are refused too. What w and
    // h hold after a refusal is not checked.
    for (const char* bad : {"", "x", "900x", "x480", "900*480", "-9x4", "0x480", "12x34x5", "9999999x1", " 9x4"})
        EXPECT_FALSE(Window::ParseSize(bad, w, h)) << bad;
}
