#include "engine/diag/CrashLog.h"

#ifdef __EMSCRIPTEN__
namespace engine {
// The page has no signals: a crash there is reported by the browser, in its console.
void CrashLog::Install() {}
} // namespace engine
#else
#ifdef _WIN32
#include <windows.h>

#include <io.h>
#else
#include <execinfo.h>
#include <signal.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstring>

#include "engine/diag/Log.h"

namespace engine {
namespace {

// Only what is safe in a signal handler (or a crashed process): plain writes, no allocation.
void Put(int fd, const char* text) {
#ifdef _WIN32
    if (fd >= 0 && _write(fd, text, unsigned(std::strlen(text))) < 0) return;
#else
    if (fd >= 0 && ::write(fd, text, std::strlen(text)) < 0) return;
#endif
}

void PutHex(int fd, std::uintptr_t v) {
    char address[2 + 2 * sizeof(void*) + 1];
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

#ifdef _WIN32
// The same line as on Linux: the exception's code, then the return addresses, each outside the
// program with the module it lies in and its offset there.
LONG WINAPI OnFatal(EXCEPTION_POINTERS* info) {
    void* frames[62];
    const USHORT count = CaptureStackBackTrace(0, 62, frames, nullptr);
    const int fds[] = {Log::FileDescriptor(), 2};
    for (int fd : fds) {
        Put(fd, "[error] fatal exception ");
        PutHex(fd, info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0);
        Put(fd, "; backtrace:");
        for (USHORT i = 0; i < count; ++i) {
            Put(fd, " ");
            HMODULE module = nullptr;
            GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCWSTR>(frames[i]), &module);
            if (module && module != GetModuleHandleW(nullptr)) {
                char name[MAX_PATH];
                const DWORD n = GetModuleFileNameA(module, name, MAX_PATH);
                const char* base = name + n;
                while (base > name && base[-1] != '\\' && base[-1] != '/') --base;
                Put(fd, base);
                Put(fd, "+");
                PutHex(fd, reinterpret_cast<std::uintptr_t>(frames[i]) - reinterpret_cast<std::uintptr_t>(module));
            } else {
                PutHex(fd, reinterpret_cast<std::uintptr_t>(frames[i]));
            }
        }
        Put(fd, "\n");
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void CrashLog::Install() {
    // A stack overflow leaves little stack to write the line with: this much is kept for it.
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee(&guarantee);
    SetUnhandledExceptionFilter(OnFatal);
}
#else
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE};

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
            PutHex(fd, reinterpret_cast<std::uintptr_t>(frames[i]));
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
#endif

} // namespace engine
#endif
