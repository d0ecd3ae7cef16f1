#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Paths and the game's UTF-8 text, both ways, the same on every system. A path built from a
// plain std::string reads it in the system's narrow code page on Windows (never UTF-8 there), so
// a folder named 游戏 must come through here.
class Utf8Path {
public:
    static std::filesystem::path From(std::string_view text);
    static std::string Text(const std::filesystem::path& path);
};

} // namespace engine
