/*
 * Checks the search for a program by name through the folders listed in PATH. The test builds
 * folders holding a plain file, a directory and two executables, all with the same name, then sets
 * PATH to various combinations and compares the path found. An empty path stands for no match.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Posix.h"
#include "host/ProgramPath.h"
#include "support/EnvVar.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using app::ProgramPath;

namespace {

// Permissions are set after the temporary stream has closed, so a mode without write access would
// not get in the way of writing.
void MakeFile(const fs::path& path, fs::perms perms) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, perms);
}

} // namespace

TEST(ProgramPathTest, FindsTheFirstExecutableFileOfThatNameInPath) {
    BUDDY_POSIX_ONLY("PATH's colons and execute permissions (only Linux looks for a page opener)");
    TempFolder tmp;
    const fs::path plain = tmp.Root() / "plain", dir = tmp.Root() / "dir", bin = tmp.Root() / "bin";
    MakeFile(plain / "opener", fs::perms::owner_read | fs::perms::owner_write); // not executable
    fs::create_directories(dir / "opener");                                        // a folder
    MakeFile(bin / "opener", fs::perms::owner_all);
    MakeFile(tmp.Root() / "later" / "opener", fs::perms::owner_all);

    // The first case lists unusable entries ahead of bin, including an empty one from the double
    // colon, and a second executable after it, so the search must skip the former and stop before
    // the latter.
    struct Case {
        std::string path;
        std::string name;
        fs::path found;
    } cases[] = {
        {plain.string() + ":" + dir.string() + "::" + bin.string() + ":" + (tmp.Root() / "later").string(), "opener",
         bin / "opener"},
        {plain.string() + ":" + dir.string(), "opener", {}},
        {bin.string(), "other", {}},
        {bin.string(), "bin/opener", {}}, // a name with a folder is no program name
        {"", "opener", {}},
    };
    EnvVar path("PATH");
    for (const Case& c : cases) {
        path.Set(c.path.c_str());
        EXPECT_EQ(ProgramPath::Find(c.name), c.found) << c.path << " / " << c.name;
    }
    path.Set(nullptr);
    EXPECT_EQ(ProgramPath::Find("opener"), fs::path()) << "PATH unset";
}
