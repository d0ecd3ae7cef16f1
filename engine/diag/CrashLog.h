#pragma once

namespace engine {

// On a fatal signal (segmentation fault, abort, bus error, illegal instruction, arithmetic
// fault) writes one line naming the signal, and the call stack, to the log file and standard
// error, then lets the signal end the process as it would have.
class CrashLog {
public:
    static void Install();
};

} // namespace engine
