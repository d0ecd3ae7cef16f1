#pragma once
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace app {

// `buddy --check`: loads the content of the content folder the way the game does and reports
// every fault it finds, each as "FILE:LINE:COL: message": every scene with the pieces it places,
// every piece no scene places (built alone), every dialogue event (both languages, the same
// number of lines, every code one the dialogue knows), every animation, every sprite sheet and
// every sound (whatever bears a sound's name), and the desktop host's settings. Nothing is woken, drawn or played.
class ContentCheck {
public:
    // The content folder must be set. Faults go to `err`, one line each, and a summary to `out`.
    // 1 when there is any fault, else 0.
    static int Run(std::ostream& out, std::ostream& err);

private:
    void Scenes();
    void Pieces();
    void Dialogue();
    void Animations();
    void SpriteSheets();
    void Sounds();
    void Host();
    // Runs one load; what it throws or logs as an error is a fault.
    template <class F>
    void Try(const std::string& contentPath, F&& load);
    void Fault(const std::string& text);

    std::vector<std::string> faults_;
    std::set<std::string> seen_;  // a fault in a piece placed twice is one fault
    std::set<std::string> placed_;
    std::set<std::string> checked_;  // content paths
};

} // namespace app
