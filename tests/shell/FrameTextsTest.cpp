#include <gtest/gtest.h>

#include "settings/SettingFields.h"
#include "shell/FrameTexts.h"

namespace {

// The settings panel shows each row's label and value texts through the frame's texts: each one
// needs its Chinese, or a Chinese player reads English in the panel.
TEST(FrameTextsTest, EverySettingsRowReadsInChinese) {
    for (const SettingField& field : SettingFields()) {
        if (field.label.empty()) continue;
        std::vector<std::string_view> texts{field.label};
        if (field.kind == SettingField::Kind::Switch || field.kind == SettingField::Kind::Choice)
            for (int value = field.low; value <= field.high; ++value) texts.push_back(field.Shown(value));
        for (std::string_view text : texts) EXPECT_NE(app::FrameText(text, Language::Chinese), text) << field.key << ": " << text;
    }
}

} // namespace
