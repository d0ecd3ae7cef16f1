#pragma once
#include <string>
#include <vector>

namespace engine {

// Which renderer OpenGL has on this display, asked without keeping its libraries: a hidden
// window's context in a short-lived child process (Mesa's software rasterizer alone maps some
// 50 MB that stay after the context is gone). The answer is remembered in a file with the
// identity of the driver (the display, and the size and time of every file the child loaded to
// answer), so a later start only compares those files; a changed driver is asked again.
class GlProbe {
public:
    struct Answer {
        std::string renderer;           // OpenGL's name for it; empty: no OpenGL
        std::vector<std::string> files; // what the child mapped to answer
    };

    // The name of OpenGL's renderer where it rasterizes in software (llvmpipe, a remote or
    // virtual desktop's), else empty. `rememberIn`: the file of the remembered answer (empty:
    // ask every time). Call before SDL's video starts: the child connects to the display itself.
    static std::string SoftwareRenderer(const std::string& rememberIn);

    // Whether OpenGL's name for its renderer is one that draws in software.
    static bool IsSoftware(const std::string& renderer);
    // The remembered answer's text for `answer` as things stand now; and whether `text` still
    // holds for this display and these files, with the renderer it names.
    static std::string Remember(const Answer& answer);
    static bool Recall(const std::string& text, std::string& renderer);

    // Asks in a child process (in this one when other threads run, which a fork would leave
    // stuck on their locks); false when it failed, hung (killed after a few seconds), SDL's video
    // already runs here (the child would share its connection) or the platform has no processes.
    static bool Ask(Answer& answer);
};

} // namespace engine
