#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A value as messages quote it: in double quotes, cut after kMaxQuoted bytes (at a character
// boundary) with "…", so that a 100 MB path in a content file makes a short log line.
std::string Quote(std::string_view value);

constexpr std::size_t kMaxQuoted = 200;

} // namespace engine
