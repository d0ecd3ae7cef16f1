/*
 * Each conversion calls Win32 twice, first to learn the length and then to fill a string of that
 * size; ErrorMessage passes the system's wide text through Utf8.
 */
#ifdef _WIN32
#include "engine/platform/WideText.h"

#include <windows.h>

namespace engine {

std::wstring WideText::From(std::string_view utf8) {
    // Win32 fails on a length of zero, so empty text returns before the call.
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

std::string WideText::Utf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string WideText::ErrorMessage(unsigned long code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores its own buffer's address in text, hence the cast;
    // LocalFree below releases it.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                   nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                   reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // n is 0 when the lookup fails: code 5 would then give "error 5".
    std::string message = n ? Utf8(std::wstring_view(text, n)) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == ' ' || message.back() == '.')) message.pop_back();
    return message;
}

} // namespace engine
#endif
