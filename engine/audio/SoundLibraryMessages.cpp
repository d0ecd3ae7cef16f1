#include "engine/audio/SoundLibraryMessages.h"

#include "engine/platform/Environment.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace engine {
namespace {

#if defined(__linux__)
// An ALSA error handler that drops the message.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// ALSA is the library OpenAL Soft loads for its alsa output; the handler is set in that same
// library, which stays loaded for the rest of the run. Without ALSA there is nothing to quiet.
void QuietAlsa() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&DropAlsaMessage);
}
#endif

} // namespace

void SoundLibraryMessages::QuietUnlessAsked() {
    // Once quieted, the level set here reads as asked for, and ALSA's handler stays set.
    if (!Environment::Get("ALSOFT_LOGLEVEL").empty()) return;
    Environment::Set("ALSOFT_LOGLEVEL", "0");
#if defined(__linux__)
    QuietAlsa();
#endif
}

} // namespace engine
