#pragma once

namespace engine {

// A display that goes away under the game (its server ended, its connection cut, the window
// destroyed by another program) ends the game at once with a log line and status 1. The window
// system's own reaction would be exit(): the static destructors would then tear the scene down
// while the frame is still inside the window system's call, and the process dies of it.
//
// Nothing is lost by ending at once: the store, the settings and the trace are written as they
// change, and the log and trace flush every line.
class DisplayLoss {
public:
    // Watches the X connection SDL has opened; does nothing on other window systems.
    static void Watch();
};

} // namespace engine
