#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Posix.h"
#include "engine/render/GlProbe.h"
#include "support/TempFolder.h"

using engine::GlProbe;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace

TEST(GlProbe, KnowsTheRasterizersThatDrawInSoftware) {
    EXPECT_TRUE(GlProbe::IsSoftware("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(GlProbe::IsSoftware("GDI Generic"));
    EXPECT_FALSE(GlProbe::IsSoftware("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(GlProbe::IsSoftware(""));
}

// The remembered answer holds while the display and every file the driver is made of stay as
// they were; any change asks again.
TEST(GlProbe, ARememberedAnswerHoldsUntilTheDriverChanges) {
    BUDDY_POSIX_ONLY("the probe of Linux OpenGL drivers (Windows has none)");
    TempFolder folder;
    const std::filesystem::path lib = folder.Root() / "libGLX_test.so.0";
    const std::filesystem::path other = folder.Root() / "with space" / "swrast_dri.so";
    std::filesystem::create_directories(other.parent_path());
    WriteFile(lib, "one");
    WriteFile(other, "two");
    // One path has a space in its folder name, so the text must keep such a path whole for Recall
    // to find the file again.
    const GlProbe::Answer answer{"llvmpipe (LLVM 15.0.6, 256 bits)", {lib.string(), other.string()}};
    const std::string text = GlProbe::Remember(answer);

    std::string renderer;
    ASSERT_TRUE(GlProbe::Recall(text, renderer));
    EXPECT_EQ(renderer, answer.renderer);

    struct Case {
        const char* what;
        std::string text;
    };
    // Each text is the good one with a single spoiled part, so a refusal comes from that part
    // alone.
    const Case broken[] = {
        {"another format", "buddy opengl renderer 0" + text.substr(text.find('\n'))},
        {"another display", std::string(text).replace(text.find("display "), 8, "display x")},
        {"no files to compare", text.substr(0, text.find("file "))},
        {"a line cut short", text.substr(0, text.size() - 3)},
        {"empty", ""},
    };
    for (const Case& c : broken) EXPECT_FALSE(GlProbe::Recall(c.text, renderer)) << c.what;

    // Grows the file from 3 bytes to 13, so the change does not rest on the file time alone.
    WriteFile(other, "two, upgraded");
    EXPECT_FALSE(GlProbe::Recall(text, renderer)) << "a changed file";
    EXPECT_TRUE(GlProbe::Recall(GlProbe::Remember(answer), renderer)) << "asked again and remembered";
    std::filesystem::remove(lib);
    EXPECT_FALSE(GlProbe::Recall(text, renderer)) << "a file gone";
}
