#include "engine/platform/Environment.h"

#include <cstdlib>

#ifdef _WIN32
#include "engine/platform/WideText.h"
#endif

namespace engine {

#ifdef _WIN32
std::string Environment::Get(const char* name) {
    const wchar_t* value = _wgetenv(WideText::From(name).c_str());
    return value ? WideText::Utf8(value) : std::string();
}

void Environment::Set(const char* name, const std::string& value) {
    // The CRT keeps its narrow and wide copies and the process's own block in step.
    _wputenv_s(WideText::From(name).c_str(), WideText::From(value).c_str());
}
#else
std::string Environment::Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

void Environment::Set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
#endif

} // namespace engine
