#pragma once
#include <string>

#include "bridge/HostServiceItem.h"

// The privacy-policy button: shown unless the host answers "-1"; a press asks the host to open its page.
class PolicyManager : public HostServiceItem {
public:
    static constexpr const char* REQUEST_METHOD = "SetPolicy";
    static constexpr const char* ANSWER_METHOD = "setPolicy";
    static constexpr const char* PRESS_METHOD = "Policy";
    static constexpr const char* RESET_LINE = "隐私政策检测器已就绪";

    std::string TestValue = "-1";
    // The press listener has been added; never reset.
    bool FirstEnable = false;

    void SetPolicy(const std::string& PolicyManagerName, const std::string& SetMethod, const std::string& testValue);
    // The host's answer: only "-1" changes anything.
    void setPolicy(const std::string& value);
    void Policy();

    // For the authoring tools when the component is added; never during play.
    void Reset();

    void Awake() override;
    void OnEnable() override;
};
