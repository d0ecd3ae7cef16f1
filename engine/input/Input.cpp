/*
 * Keeps one process-wide record of the pointer, the keys and the typed text. Each frame BeginFrame
 * clears what belongs to the last one, the Feed functions then record changes, and the queries
 * read the result. Presses and releases are found by comparing each fed state with the held state,
 * so feeding the same state twice makes no second edge. Withhold wipes the frame's edges and masks
 * the held state without altering it, so it has to come after the frame's feeding.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct KeyState {
    std::string name;
    bool held = false, pressed = false, released = false;
    int presses = 0; // this frame: a key tapped quickly may go down several times
};

struct InputState {
    Vec2 pointer;
    bool inWindow = true;
    bool held = false, down = false, up = false;
    bool anyDown = false;
    bool downClaimed = false;
    // Used as an identity to compare, not dereferenced.
    const void* typingField = nullptr;
    std::vector<KeyState> keys; // few keys are ever seen: a flat list beats a map
    std::string typed;
    int wheel = 0;
    bool touch = false;
    bool withheld = false, withheldBefore = false;
    // lastPointer is where the last frame that read input left the pointer; frozenPointer is what
    // PointerPosition gives while input is withheld.
    Vec2 lastPointer, frozenPointer;
};

InputState& S() {
    static InputState state;
    return state;
}

// Ignores case for ASCII letters only, so "space" matches "Space"; other bytes must be equal.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// The pointer is into the key list, so it holds only until FeedKey adds a key or Reset clears
// them.
KeyState* Find(std::string_view name) {
    for (KeyState& k : S().keys)
        if (SameKey(k.name, name)) return &k;
    return nullptr;
}

} // namespace

Vec2 Input::PointerPosition() { return S().withheld ? S().frozenPointer : S().pointer; }
bool Input::PointerInWindow() { return S().inWindow; }
bool Input::PointerDown() { return S().down; }
bool Input::PointerHeld() { return S().held && !S().withheld; }
bool Input::PointerUp() { return S().up; }
void Input::ClaimPointerDown() { S().downClaimed = true; }
bool Input::PointerDownClaimed() { return S().downClaimed; }

bool Input::KeyHeld(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->held && !S().withheld;
}
bool Input::KeyPressed(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->pressed;
}
int Input::KeyPresses(std::string_view name) {
    const KeyState* k = Find(name);
    return k ? k->presses : 0;
}
bool Input::KeyReleased(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->released;
}
// A reference to the live buffer, which the next BeginFrame, Withhold or Reset empties: copy it to
// keep the text.
const std::string& Input::TypedText() { return S().typed; }
bool Input::AnyKeyDown() { return S().anyDown; }
int Input::WheelSteps() { return S().wheel; }

namespace {
void ClearEdges(InputState& s) {
    s.down = s.up = s.anyDown = s.downClaimed = false;
    s.typed.clear();
    s.wheel = 0;
    for (KeyState& k : s.keys) {
        k.pressed = k.released = false;
        k.presses = 0;
    }
}
} // namespace

void Input::TakeTyping(const void* field) { S().typingField = field; }
void Input::ReleaseTyping(const void* field) {
    // Only the current holder can let go: if A takes the typing, then B does, A's late release
    // leaves B holding it.
    if (S().typingField == field) S().typingField = nullptr;
}
bool Input::TypingTaken() { return S().typingField != nullptr; }

void Input::BeginFrame() {
    InputState& s = S();
    ClearEdges(s);
    s.withheldBefore = s.withheld;
    s.withheld = false;
    // Must run before feeding, while `pointer` still has the previous frame's final position. With
    // the pointer left at (10,10) and then fed (50,50), a Withhold in this frame freezes it at
    // (10,10); further withheld frames in a row keep that value.
    if (!s.withheldBefore) s.lastPointer = s.pointer;
}

void Input::Withhold() {
    InputState& s = S();
    ClearEdges(s);
    if (!s.withheld && !s.withheldBefore) s.frozenPointer = s.lastPointer;
    s.withheld = true;
}

bool Input::Withheld() { return S().withheld; }

void Input::FeedWheel(int steps) { S().wheel += steps; }
void Input::FeedTouch(bool touch) { S().touch = touch; }
bool Input::Touching() { return S().touch; }

void Input::FeedPointerPosition(Vec2 p) { S().pointer = p; }
void Input::FeedPointerInWindow(bool inside) { S().inWindow = inside; }

// A press and release fed in one frame set both `down` and `up` and leave `held` false.
void Input::FeedPointerButton(bool down) {
    InputState& s = S();
    if (down && !s.held) {
        s.down = true;
        s.anyDown = true;
    } else if (!down && s.held) {
        s.up = true;
    }
    s.held = down;
}

// Down, up, down in one frame gives two presses, with pressed, released and held all true. A
// repeated down from a key kept held changes nothing.
void Input::FeedKey(std::string_view name, bool down) {
    InputState& s = S();
    KeyState* key = Find(name);
    if (!key) {
        s.keys.push_back(KeyState{std::string(name)});
        key = &s.keys.back();
    }
    if (down && !key->held) {
        key->pressed = true;
        ++key->presses;
        s.anyDown = true;
    } else if (!down && key->held) {
        key->released = true;
    }
    key->held = down;
}

void Input::FeedText(std::string_view utf8) { S().typed.append(utf8); }

// Held keys and the button are forgotten without a release edge, so KeyReleased and PointerUp stay
// false. The pointer's position, the in-window flag and the touch flag are kept.
void Input::Reset() {
    InputState& s = S();
    s.held = s.down = s.up = s.anyDown = s.downClaimed = false;
    s.typingField = nullptr;
    s.keys.clear();
    s.typed.clear();
    s.wheel = 0;
    s.withheld = s.withheldBefore = false;
}

} // namespace engine
