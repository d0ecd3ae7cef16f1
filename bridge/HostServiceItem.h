#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

// What the e-mail line, the more-games button and the privacy-policy button share: the host
// decides whether each is shown. The question goes out whenever the object becomes active; the
// answer "-1" (exactly) hides the object.
class HostServiceItem : public engine::Component {
public:
    static constexpr const char* HIDE_ANSWER = "-1";

    // Calls the host method named ADName, with no arguments or with the three strings in order.
    static void ShowAD(const std::string& ADName);
    static void ShowAD(const std::string& ADName, const std::string& targetName, const std::string& Method,
                       const std::string& Value);

protected:
    // Takes the host's answer from Awake on, so it arrives however often the object is hidden.
    void ListenFor(const std::string& answerMethod, std::function<void(const std::string&)> answer);
    // Once per component however often its object is shown (firstEnable is the record): adds
    // `press` to the click of the object's standard button. An object without one is reported.
    void ListenForPressOnce(bool& firstEnable, const char* typeName, std::function<void()> press);
    // For the hiding answer: logs "隐藏" and the object's name, deactivates the object and gives
    // true. Any other value gives false and changes nothing.
    bool HideIfAsked(const std::string& value);
};
