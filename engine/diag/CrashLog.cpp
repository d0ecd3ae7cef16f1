#include "engine/diag/CrashLog.h"

#ifdef __EMSCRIPTEN__
namespace engine {
// The page has no signals: a crash there is reported by the browser, in its console.
void CrashLog::Install() {}
} // namespace engine
#else
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "engine/diag/Log.h"

namespace engine {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE};

void Put(int fd, const char* text) {
    if (fd >= 0 && ::write(fd, text, std::strlen(text)) < 0) return;
}

// Only async-signal-safe calls here: write, backtrace (warmed up at install), raise.
void OnFatal(int sig) {
    void* frames[64];
    int count = backtrace(frames, 64);
    const int fds[] = {Log::FileDescriptor(), STDERR_FILENO};
    for (int fd : fds) {
        Put(fd, "[error] fatal signal ");
        Put(fd, sigabbrev_np(sig) ? sigabbrev_np(sig) : "?");
        Put(fd, "; backtrace:");
        for (int i = 0; i < count; ++i) {
            Put(fd, " ");
            char address[2 + 2 * sizeof(void*) + 1];
            uintptr_t v = reinterpret_cast<uintptr_t>(frames[i]);
            int n = 0;
            address[n++] = '0';
            address[n++] = 'x';
            bool started = false;
            for (int shift = int(sizeof(void*) * 8) - 4; shift >= 0; shift -= 4) {
                int digit = int((v >> shift) & 0xF);
                if (!digit && !started && shift) continue;
                started = true;
                address[n++] = "0123456789abcdef"[digit];
            }
            address[n] = 0;
            Put(fd, address);
        }
        Put(fd, "\n");
        if (fd >= 0) backtrace_symbols_fd(frames, count, fd);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

} // namespace

void CrashLog::Install() {
    // A stack overflow leaves no stack to run the handler on: it gets one of its own. Made once
    // and kept for the life of the process (a second Install reuses it).
    static char* alternate = nullptr;
    if (!alternate) {
        constexpr size_t kSize = 64 * 1024;
        alternate = new char[kSize];
        stack_t stack{};
        stack.ss_sp = alternate;
        stack.ss_size = kSize;
        sigaltstack(&stack, nullptr);
    }
    void* warm[1];
    backtrace(warm, 1); // loads the unwinder now, not inside the handler
    for (int sig : kSignals) {
        struct sigaction action {};
        action.sa_handler = OnFatal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_ONSTACK;
        sigaction(sig, &action, nullptr);
    }
}

} // namespace engine
#endif
