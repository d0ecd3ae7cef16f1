#pragma once
#ifdef _WIN32
#include <string>
#include <string_view>

namespace engine {

// UTF-8 and the UTF-16 of Win32's wide calls, both ways (ill-formed input is replaced, not lost).
class WideText {
public:
    static std::wstring From(std::string_view utf8);
    static std::string Utf8(std::wstring_view wide);
    // The system's words for an error code (GetLastError), in UTF-8.
    static std::string ErrorMessage(unsigned long code);
};

} // namespace engine
#endif
