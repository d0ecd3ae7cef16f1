#pragma once
#include <string>

#include "bridge/HostServiceItem.h"

// The more-games button: shown unless the host answers "-1"; a press asks the host to open its page.
class MoreGameManager : public HostServiceItem {
public:
    static constexpr const char* REQUEST_METHOD = "SetMoreGame";
    static constexpr const char* ANSWER_METHOD = "setMoreGame";
    static constexpr const char* PRESS_METHOD = "MoreGame";
    static constexpr const char* RESET_LINE = "更多精彩检测器已就绪";

    std::string TestValue = "-1";
    // The press listener has been added; never reset.
    bool FirstEnable = false;

    void SetMoreGame(const std::string& MoreGameManagerName, const std::string& SetMethod, const std::string& testValue);
    // The host's answer: only "-1" changes anything.
    void setMoreGame(const std::string& value);
    void MoreGame();

    // For the authoring tools when the component is added; never during play.
    void Reset();

    void Awake() override;
    void OnEnable() override;
};
