#pragma once
#include <string>
#include <string_view>

#include "settings/Language.h"

namespace app {

// The desktop frame's own words (menu, settings, history, hints) in `language`. The
// key is the English text; an unknown key is given back as it is.
std::string FrameText(std::string_view english, Language language);

} // namespace app
