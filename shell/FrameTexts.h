#pragma once
#include <string>
#include <string_view>

namespace app {

// The desktop frame's own words (menu, settings, history, hints) in the current language. The
// key is the English text; an unknown key is given back as it is.
std::string FrameText(std::string_view english);

} // namespace app
