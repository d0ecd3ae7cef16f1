/*
 * Replaces Xlib's two process-wide error handlers with ones that log the reason and end the
 * process. Watch installs them and must run after SDL has loaded libX11, because it looks the
 * library up without loading it.
 */
#include "engine/render/DisplayLoss.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && __has_include(<X11/Xlib.h>)
#include <dlfcn.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <string>

#include "engine/diag/Log.h"

namespace engine {
namespace {

constexpr int kDisplayLostStatus = 1;

[[noreturn]] void End(const std::string& why) {
    Log::Error("window: " + why + "; the game ends");
    _exit(kDisplayLostStatus);
}

int OnIoError(Display*) { End("the connection to the display was lost"); }

// Xlib reports errors asynchronously, so the request named may be one sent well before the call
// now running. A BadWindow reply, for example, logs as error 3.
int OnProtocolError(Display*, XErrorEvent* e) {
    End("the display refused a request (error " + std::to_string(e->error_code) + ", request " +
        std::to_string(e->request_code) + "); the window may have been destroyed by another program");
}

} // namespace

void DisplayLoss::Watch() {
    // SDL loads the library itself when it uses X; the game does not link it.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    // No handler is set when SDL runs without X.
    if (!x11) return;
    using SetIo = XIOErrorHandler (*)(XIOErrorHandler);
    using SetError = XErrorHandler (*)(XErrorHandler);
    auto setIo = reinterpret_cast<SetIo>(dlsym(x11, "XSetIOErrorHandler"));
    auto setError = reinterpret_cast<SetError>(dlsym(x11, "XSetErrorHandler"));
    if (setIo) setIo(&OnIoError);
    if (setError) setError(&OnProtocolError);
    dlclose(x11); // SDL's own reference keeps it loaded
}

} // namespace engine
#else
namespace engine {
void DisplayLoss::Watch() {}
} // namespace engine
#endif
