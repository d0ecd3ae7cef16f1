/*
 * Checks how RegularFile opens output files and replaces existing ones. Pipes, folders and devices
 * must be refused with a message saying what they are, and ordinary files can be emptied or
 * appended to. A replacement is all or nothing: after a failed write the old content is still
 * there and the temporary file is gone. The failed write is provoked in a forked child, so its
 * limit on file size does not touch the test process.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include "engine/content/RegularFile.h"
#include "support/Posix.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using engine::RegularFile;

namespace {

class RegularFileOutputTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempFolder folder{"buddy-output"};
    // Refers into `folder`, so it has to be declared after it: members are initialised in the
    // order they are declared.
    const fs::path& dir = folder.Root();
};

// What is no regular file is refused at once, never waited on or written into.
TEST_F(RegularFileOutputTest, OnlyRegularFilesAreOpenedOrReplaced) {
    BUDDY_POSIX_ONLY("a FIFO and a device in the file's place");
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        fs::path path;
        const char* said;
    } cases[] = {
        {fifo, "is a pipe"},
        {dir, "folder"},
        {"/dev/null", "is a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        // Opening a pipe for writing normally blocks until someone reads it, so a missing check
        // would show up as a test that hangs.
        EXPECT_EQ(RegularFile::OpenOutput(c.path.string(), false, error), nullptr);
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        // Emptied so that the check after Replace cannot pass on the message OpenOutput left
        // behind.
        error.clear();
        EXPECT_FALSE(RegularFile::Replace(c.path, "bytes", error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    // Replace must not have put a regular file in the pipe's place, nor left its temporary file
    // next to it.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(RegularFile::TempPathFor(fifo)));

    // A regular file is emptied, or appended to.
    const fs::path file = dir / "trace.jsonl";
    std::ofstream(file) << "old\n";
    std::string error;
    std::FILE* out = RegularFile::OpenOutput(file.string(), true, error);
    ASSERT_NE(out, nullptr) << error;
    std::fputs("more\n", out);
    std::fclose(out);
    EXPECT_EQ(Read(file), "old\nmore\n");
    out = RegularFile::OpenOutput(file.string(), false, error);
    ASSERT_NE(out, nullptr) << error;
    std::fputs("new\n", out);
    std::fclose(out);
    EXPECT_EQ(Read(file), "new\n");
}

#ifndef _WIN32
// A write that cannot finish (here a file size limit, as a full disk) is a failure, and the old
// file stays whole under its name with nothing left beside it.
TEST_F(RegularFileOutputTest, AWriteThatDoesNotFitLeavesTheOldFile) {
    const fs::path file = dir / "shot.png";
    std::ofstream(file) << "the old picture";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default the signal for passing the limit ends the process. Ignored, it lets the write
        // fail with an error, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 4096 bytes, far less than the 100000 written below. An
        // ordinary process cannot raise its hard limit again, so this has to happen in the child.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = RegularFile::Replace(file, std::string(100000, 'x'), error);
        // _exit leaves at once, without exit handlers and without flushing the stdio buffers
        // copied from the parent. Code 0 means that Replace failed and gave the expected message.
        _exit(!ok && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code below means something only if the child ended by itself and was not killed by
    // a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was not reported as failed";
    EXPECT_EQ(Read(file), "the old picture");
    EXPECT_FALSE(fs::exists(RegularFile::TempPathFor(file)));

    std::string error;
    // The parent has no limit, so the same path can now be replaced, which shows that the failure
    // left nothing in the way.
    ASSERT_TRUE(RegularFile::Replace(file, "the new picture", error)) << error;
    EXPECT_EQ(Read(file), "the new picture");
    EXPECT_FALSE(fs::exists(RegularFile::TempPathFor(file)));
}
#else
// Keeps the test's name present on Windows, with the reason it does not run there.
TEST_F(RegularFileOutputTest, AWriteThatDoesNotFitLeavesTheOldFile) {
    BUDDY_POSIX_ONLY("a file size limit (setrlimit) in a child made by fork()");
}
#endif

} // namespace
