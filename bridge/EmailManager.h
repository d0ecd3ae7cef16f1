#pragma once
#include <string>

#include "bridge/HostServiceItem.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Ref.h"

// The customer-service e-mail line. The host answers with the mailbox name to show, or "-1"; the
// line is that address after a prefix in the player's language.
class EmailManager : public HostServiceItem {
public:
    static constexpr const char* REQUEST_METHOD = "SetEmail";
    static constexpr const char* ANSWER_METHOD = "setEmail";
    static constexpr const char* RESET_LINE = "邮箱检测器已就绪";
    // The dictionary key of the line's prefix ("客服邮箱：" in Chinese).
    static constexpr const char* LINE_PREFIX = "Service e-mail: ";

    engine::Ref<engine::TextLabel> EmailNum;
    std::string TestValue = "-1";
    // Follows the mailbox name on the line ("@" and the domain); scene data.
    std::string mailDomain;

    void SetEmail(const std::string& EmailManagerName, const std::string& SetMethod, const std::string& testValue);
    // The host's answer.
    void setEmail(const std::string& value);

    // For the authoring tools when the component is added; never during play.
    void Reset();

    void Awake() override;
    void OnEnable() override;
};
