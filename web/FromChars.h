#pragma once
// The browser build's libc++ 14 has std::from_chars for integers only. The game reads numbers
// with the floating-point overloads too; this gives them, with the standard's rules (no leading
// space or '+', no hexadecimal in the general format, no exponent in the fixed one), by strtod.
// Included before every source of the browser build (cmake/Web.cmake); never by the desktop's.
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

template <class T>
inline from_chars_result buddy_from_chars_float(const char* first, const char* last, T& value, chars_format fmt) {
    string text(first, last);
    size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == sign || text[sign] == '+' || text[sign] == ' ' || (text[sign] >= '\t' && text[sign] <= '\r'))
        return {first, errc::invalid_argument};
    // "0x1" reads as 0 followed by "x1".
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
        text.resize(sign + 1);
    if (fmt == chars_format::fixed) {
        size_t e = text.find_first_of("eE");
        bool special = text.find_first_of("iInN") != string::npos;
        if (e != string::npos && !special) text.resize(e);
    }
    errno = 0;
    char* end = nullptr;
    T parsed = is_same_v<T, float> ? strtof(text.c_str(), &end) : strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = parsed;
    return {ptr, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return buddy_from_chars_float(first, last, value, fmt);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return buddy_from_chars_float(first, last, value, fmt);
}

} // namespace std
#endif
