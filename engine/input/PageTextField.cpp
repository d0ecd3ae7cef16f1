/*
 * Passes calls to the web page's text field object when built with Emscripten, and supplies
 * versions that do nothing elsewhere, so callers need no platform checks. The tap test is shared
 * by both builds: the game sets it, and the page asks it through an exported C function.
 */
#include "engine/input/PageTextField.h"

namespace engine {
namespace {
std::function<bool(Vec2)>& TapTest() {
    static std::function<bool(Vec2)> test;
    return test;
}
} // namespace

void PageTextField::SetTapFocuses(std::function<bool(Vec2 screenPixel)> test) { TapTest() = std::move(test); }
// Checked first because calling an empty std::function throws.
bool PageTextField::TapFocuses(Vec2 screenPixel) { return TapTest() && TapTest()(screenPixel); }

} // namespace engine

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

namespace engine {

void PageTextField::Open(std::string_view text, bool selected, int maxUnits, std::string_view label) {
    // UTF8ToString reads up to a terminating zero, which a string_view need not have; the copies
    // outlive the call.
    const std::string copy(text), name(label);
    EM_ASM({ Module['textField'].open(UTF8ToString($0), $1, $2, UTF8ToString($3)); }, copy.c_str(), selected ? 1 : 0,
           maxUnits, name.c_str());
}

void PageTextField::Set(std::string_view text) {
    const std::string copy(text);
    EM_ASM({ Module['textField'].set(UTF8ToString($0)); }, copy.c_str());
}

void PageTextField::Close() {
    EM_ASM({ Module['textField'].close(); });
}

void PageTextField::Focus() {
    EM_ASM({ Module['textField'].focus(); });
}

std::optional<std::string> PageTextField::TakeText() {
    // A null from the page becomes address 0, meaning no change. An emptied field still gives a
    // real address, so it arrives as an empty string rather than nullopt. allocateUTF8 takes the
    // memory from malloc, hence the free below.
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var text = Module['textField'].takeText();
        return text === null ? 0 : allocateUTF8(text);
    }));
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool PageTextField::TakeSubmit() { return EM_ASM_INT({ return Module['textField'].take('submit'); }) != 0; }
bool PageTextField::TakeCancel() { return EM_ASM_INT({ return Module['textField'].take('cancel'); }) != 0; }

} // namespace engine

// The page's question from a tap's handler (web/page.js).
extern "C" EMSCRIPTEN_KEEPALIVE int buddy_tap_focuses_field(float x, float y) {
    // Coordinates go through unconverted, so the page must already count from the bottom-left.
    return engine::PageTextField::TapFocuses(engine::Vec2(x, y)) ? 1 : 0;
}

#else

namespace engine {

void PageTextField::Open(std::string_view, bool, int, std::string_view) {}
void PageTextField::Set(std::string_view) {}
void PageTextField::Close() {}
void PageTextField::Focus() {}
std::optional<std::string> PageTextField::TakeText() { return std::nullopt; }
bool PageTextField::TakeSubmit() { return false; }
bool PageTextField::TakeCancel() { return false; }

} // namespace engine

#endif
