#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "program/Options.h"

namespace app {

// The game in the browser: the page's defaults for the options (the data folder in the
// browser's storage, the packed content and font, the page's size), then the frames, one for each
// animation frame of the browser, which gets control back between them.
class WebLoop {
public:
    // Starts the game and returns; the browser then runs its frames. The exit status is handed
    // to the page's Module.onGameExit once the run is over. `dropped` names the link's values
    // the options refused ("name=value"); a scene the content does not have joins them, and the
    // page shows them all in one notice.
    static int Run(Options options, std::vector<std::string> dropped, std::ostream& err);
};

} // namespace app
