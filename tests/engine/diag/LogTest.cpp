#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/Posix.h"
#include "engine/diag/CrashLog.h"
#include "engine/diag/Log.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("buddy-log-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        log = (dir / "buddy.log").string();
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Log::OpenFile("");
        engine::Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string log;
};

TEST_F(LogTest, EachRunStartsAFileWithItsHeaderAndTheLastFiveAreKept) {
    for (int run = 1; run <= 7; ++run) {
        engine::Log::Info("before the file, run " + std::to_string(run));
        engine::Log::OpenFile(log, "header of run " + std::to_string(run), 5);
        engine::Log::Info("in the file, run " + std::to_string(run));
        engine::Log::OpenFile("");
    }
    const std::string last = ReadAll(log);
    // Stamped with the local date and time, header first, then what was said before the file opened.
    const std::regex shape(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[info\] header of run 7\n)"
                           R"(.* \[info\] before the file, run 7\n.* \[info\] in the file, run 7\n)");
    EXPECT_TRUE(std::regex_match(last, shape)) << last;
    for (int back = 1; back <= 4; ++back)
        EXPECT_NE(ReadAll(log + "." + std::to_string(back)).find("run " + std::to_string(7 - back)), std::string::npos);
    EXPECT_FALSE(fs::exists(log + ".5"));
}

#ifndef _WIN32
// Each call keeps a page of its own on the stack, so the recursion runs out of stack quickly.
int Deeper(int depth) {
    volatile char page[4096];
    page[0] = static_cast<char>(depth);
    return depth > (1 << 30) ? page[0] : Deeper(depth + 1) + page[0];
}

// A fatal signal, raised or met in a stack overflow (which leaves no stack for the handler but
// its own), leaves its backtrace line in the log.
TEST_F(LogTest, AFatalSignalLeavesABacktraceInTheLog) {
    const struct {
        const char* what;
        int (*crash)();
    } cases[] = {
        {"raised", [] { return std::raise(SIGSEGV); }},
        {"stack overflow", [] { return Deeper(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Log::OpenFile(log, "header", 5);
            engine::CrashLog::Install();
            _exit(c.crash());
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGSEGV);
        const std::string text = ReadAll(log);
        EXPECT_NE(text.find("[error] fatal signal SEGV; backtrace: 0x"), std::string::npos) << text;
    }
}
#else
TEST_F(LogTest, AFatalSignalLeavesABacktraceInTheLog) { BUDDY_POSIX_ONLY("a child made by fork() raises the signal"); }
#endif

} // namespace
