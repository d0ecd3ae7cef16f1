/*
 * Lays out the lines of the game's dialogue files in the text box the game uses and fails when one
 * needs more rows than the box holds. The box size and font settings are read from the canvas
 * prefab, so editing the prefab moves the limit. Each line first goes through token replacement
 * and code parsing, so what is measured is the text a player sees.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/Utf16.h"
#include "dialogue/DialogueEvent.h"
#include "dialogue/DialogueParser.h"
#include "dialogue/TextTranslator.h"
#include "engine/content/JsonDocument.h"
#include "engine/render/TextLayout.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The dialogue display's template (the piece every scene places): every line is laid out on it
// before it is typed.
engine::TextStyle DialogueTemplateStyle() {
    const std::string path = std::string(BUDDY_TEST_CONTENT) + "/prefabs/DialogueCanvas.json";
    const nlohmann::json scene = engine::JsonDocument::Parse(ReadFile(path), path).Root().ToJson();
    nlohmann::json label;
    // A std::function held in a named variable lets the lambda call itself for the children,
    // however deep the template sits in the tree.
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& o) {
        if (o.value("name", "") == "Dialogue Template")
            for (const auto& c : o["components"])
                if (c["type"] == "TextLabel") label = c;
        for (const auto& child : o.value("children", nlohmann::json::array())) find(child);
    };
    find(scene);
    engine::TextStyle style;
    // Without a label the style keeps its default size, which the caller's check for a width above
    // 0 turns into a clear failure.
    if (label.is_null()) return style;
    style.rectSize = {label["size"][0].get<float>(), label["size"][1].get<float>()};
    style.fontSize = label.value("fontSize", 16);
    style.lineSpacing = label.value("lineSpacing", 1.0f);
    style.richText = false;
    return style;
}

} // namespace

// Every line of every event, in both languages, stays inside the text box with the longest name
// the buddy can have, and the Chinese lines use full-width punctuation only.
TEST(DialogueContent, EveryLineFitsTheTextBoxInBothLanguages) {
    const engine::TextStyle style = DialogueTemplateStyle();
    ASSERT_GT(style.rectSize.x, 0) << "no dialogue template in prefabs/DialogueCanvas.json";
    engine::TextLayout probe;
    probe.SetStyle(style);
    probe.SetText("A\nB\nC");
    // Measuring three rows and dividing by 3 spreads the line spacing over them. The cast below
    // rounds down, so a box 60 high with rows of 25 would count as 2 rows.
    const float rowHeight = probe.PreferredSize().y / 3;
    const int rows = static_cast<int>(style.rectSize.y / rowHeight);
    ASSERT_GE(rows, 1);

    const std::u16string longestName = u"Mmmmworth"; // names have at most 9 letters
    int lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BUDDY_TEST_CONTENT) + "/dialogue")) {
        if (entry.path().extension() != ".json") continue;
        const auto event = DialogueEvent::Parse(ReadFile(entry.path()), entry.path().filename().string());
        for (const auto& field : event->fields) {
            ASSERT_TRUE(field.explains);
            for (const std::string& line : *field.explains) {
                const std::u16string visible =
                    DialogueParser::Parse(DialogueParser::ReplaceTokens(Utf16::FromUtf8(line), longestName, 99))
                        .visibleText;
                engine::TextLayout layout;
                layout.SetStyle(style);
                layout.SetText(Utf16::ToUtf8(visible));
                EXPECT_LE(layout.LineCount(), rows) << entry.path().filename() << ": " << line;
                if (field.language == Language::Chinese) {
                    // The search works on bytes, which is sound in UTF-8: the bytes of a
                    // multi-byte character all lie above the ASCII range, so a Chinese character
                    // cannot match by accident.
                    EXPECT_EQ(Utf16::ToUtf8(visible).find_first_of(",.!?;:"), std::string::npos)
                        << entry.path().filename() << ": ASCII punctuation in " << line;
                }
                ++lines;
            }
        }
    }
    // An empty folder would otherwise pass without a single line having been checked.
    EXPECT_GT(lines, 0);
}
