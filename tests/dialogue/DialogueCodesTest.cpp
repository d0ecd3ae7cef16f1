#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Utf16.h"
#include "dialogue/DialogueCodes.h"
#include "dialogue/DialogueEvent.h"
#include "dialogue/DialogueParser.h"

namespace {

// The writers' list of codes is the table's: each code has its row, as the table says it.
TEST(DialogueCodesTest, TheDialogueNotesListEveryCode) {
    std::ifstream in(std::string(BUDDY_TEST_CONTENT) + "/dialogue/README.md");
    std::stringstream notes;
    notes << in.rdbuf();
    for (const DialogueCode& code : DialogueCodes()) {
        const std::string row = "| `" + std::string(code.example) + "` | " + std::string(code.does) + " |";
        EXPECT_NE(notes.str().find(row), std::string::npos) << "missing: " << row;
    }
}

// The table's example of each code is a code the typewriter, the conversion and the check all
// know as that code, and well formed.
TEST(DialogueCodesTest, EachExampleIsAKnownWellFormedCode) {
    for (const DialogueCode& code : DialogueCodes()) {
        const std::u16string example = Utf16::FromUtf8(code.example);
        SCOPED_TRACE(std::string(code.example));
        EXPECT_TRUE(DialogueParser::IsKnownCode(example));
        EXPECT_EQ(FindDialogueCode(example), &code);
        EXPECT_EQ(DialogueEvent::FindCodeMistake(example), std::nullopt);
        const DialogueLine line = DialogueParser::Parse(example);
        ASSERT_EQ(line.codes.size(), 1u);
        EXPECT_EQ(line.codes[0].kind, code.kind);
    }
}

} // namespace
