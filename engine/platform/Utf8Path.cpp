/*
 * Copies bytes into and out of char8_t strings, the type std::filesystem::path takes and gives as
 * UTF-8.
 */
#include "engine/platform/Utf8Path.h"

namespace engine {

std::filesystem::path Utf8Path::From(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8Path::Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace engine
