#include "engine/render/GlProbe.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

// The page has no processes; on Windows OpenGL drivers are the GPU vendor's (a software one is
// not what the desktop hands out), so there is nothing to ask there either.
#if defined(__EMSCRIPTEN__) || defined(_WIN32)
#define BUDDY_NO_GL_PROBE
#endif

#ifndef BUDDY_NO_GL_PROBE
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/diag/Log.h"

namespace engine {
namespace {

constexpr const char* kHeader = "buddy opengl renderer 1";
constexpr int kAskMilliseconds = 5000;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The display the answer holds for: the video driver asked for and the desktop's own names.
std::string DisplayIdentity() {
    return Env("SDL_VIDEODRIVER") + "|" + Env("DISPLAY") + "|" + Env("WAYLAND_DISPLAY");
}

// "SIZE MTIME_NS" of a file, or empty when it is gone.
std::string FileStamp(const std::string& path) {
#ifdef BUDDY_NO_GL_PROBE
    (void)path;
    return {};
#else
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    const long long ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return std::to_string(static_cast<long long>(st.st_size)) + " " + std::to_string(ns) + " " +
           std::to_string(static_cast<unsigned long long>(st.st_ino));
#endif
}

#ifndef BUDDY_NO_GL_PROBE
// The libraries this process has mapped, from /proc/self/maps (not its caches or locale files,
// which change or do not belong to the driver).
std::set<std::string> MappedFiles() {
    std::set<std::string> files;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find(" /");
        if (slash == std::string::npos || line.find("(deleted)") != std::string::npos) continue;
        std::string path = line.substr(slash + 1);
        const size_t name = path.rfind('/');
        if (path.find(".so", name) == std::string::npos) continue;
        files.insert(path);
    }
    return files;
}

// Starts SDL's video if it must and asks a hidden window's OpenGL for its renderer's name.
std::string AskOpenGl() {
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return name;
    if (SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
            using GetString = const GLubyte*(APIENTRY*)(GLenum);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
            if (text) name = reinterpret_cast<const char*>(text);
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(probe);
    }
    return name;
}

// Threads besides the calling one: a forked child has only the caller, and a lock another
// thread held at the fork would stay locked in it.
bool OtherThreads() {
    std::error_code ec;
    size_t threads = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        ++threads;
    return threads != 1;
}

// In the child: asks OpenGL, and writes its renderer's name, then every library mapped for it,
// one a line.
[[noreturn]] void AnswerInChild(int out) {
    // A crash in a driver is the child's alone: the game's crash handler stays out of it.
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE}) signal(sig, SIG_DFL);
    const std::set<std::string> before = MappedFiles();
    std::string text = AskOpenGl();
    text += "\n";
    for (const std::string& file : MappedFiles())
        if (!before.count(file)) text += file + "\n";
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(out, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    // No exit handlers, no flushing of the game's buffers, no goodbye to the display: the
    // process ends and the system closes all it had.
    _exit(0);
}
#endif

} // namespace

bool GlProbe::IsSoftware(const std::string& renderer) {
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "GDI Generic",
                                 "Apple Software Renderer"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

bool GlProbe::Ask(Answer& answer) {
#ifdef BUDDY_NO_GL_PROBE
    (void)answer;
    return false;
#else
    if (SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (OtherThreads()) {
        // Asked here, then: right, at the cost of the driver's libraries staying mapped.
        Log::Info("window: OpenGL is asked in the game's own process (other threads run)");
        answer.renderer = AskOpenGl();
        answer.files.clear();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return true;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        AnswerInChild(pipeFds[1]);
    }
    close(pipeFds[1]);
    std::string text;
    bool finished = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAskMilliseconds);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[4096];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            finished = n == 0;
            break;
        }
        text.append(buffer, size_t(n));
    }
    close(pipeFds[0]);
    if (!finished) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        Log::Info("window: the OpenGL renderer could not be asked (the asking process " +
                  std::string(finished ? "failed" : "did not answer in time") + ")");
        return false;
    }
    std::istringstream lines(text);
    std::getline(lines, answer.renderer);
    answer.files.clear();
    for (std::string file; std::getline(lines, file);)
        if (!file.empty()) answer.files.push_back(file);
    return true;
#endif
}

std::string GlProbe::Remember(const Answer& answer) {
    std::string text = std::string(kHeader) + "\ndisplay " + DisplayIdentity() + "\nrenderer " + answer.renderer + "\n";
    for (const std::string& file : answer.files) {
        const std::string stamp = FileStamp(file);
        if (!stamp.empty()) text += "file " + stamp + " " + file + "\n";
    }
    return text;
}

bool GlProbe::Recall(const std::string& text, std::string& renderer) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return false;
    if (!std::getline(lines, line) || line != "display " + DisplayIdentity()) return false;
    if (!std::getline(lines, line) || line.rfind("renderer ", 0) != 0) return false;
    std::string name = line.substr(9);
    int files = 0;
    while (std::getline(lines, line)) {
        // "file SIZE MTIME INODE PATH": the path is the rest of the line.
        std::istringstream fields(line);
        std::string word, size, time, inode;
        if (!(fields >> word >> size >> time >> inode) || word != "file") return false;
        std::string path;
        std::getline(fields, path);
        if (path.size() < 2 || path[0] != ' ') return false;
        path.erase(0, 1);
        if (FileStamp(path) != size + " " + time + " " + inode) return false;
        ++files;
    }
    // Without a single file to compare, a new driver would go unnoticed: ask again.
    if (files == 0) return false;
    renderer = std::move(name);
    return true;
}

std::string GlProbe::SoftwareRenderer(const std::string& rememberIn) {
#ifdef BUDDY_NO_GL_PROBE
    (void)rememberIn;
    return {};
#else
    std::string renderer;
    if (!rememberIn.empty()) {
        std::ifstream in(rememberIn, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (in && Recall(text.str(), renderer)) return IsSoftware(renderer) ? renderer : std::string();
    }
    Answer answer;
    if (!Ask(answer)) return {};
    if (!rememberIn.empty()) {
        // Written whole beside it, then renamed over it: a reader never meets half a file.
        std::error_code ec;
        const std::filesystem::path file(rememberIn);
        std::filesystem::create_directories(file.parent_path(), ec);
        const std::filesystem::path partial = file.string() + ".new";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << Remember(answer);
            out.close();
            if (!out) ec = std::make_error_code(std::errc::io_error);
        }
        if (!ec) std::filesystem::rename(partial, file, ec);
        if (ec) {
            std::filesystem::remove(partial, ec);
            Log::Info("window: cannot remember the OpenGL renderer in " + rememberIn);
        }
    }
    return IsSoftware(answer.renderer) ? answer.renderer : std::string();
#endif
}

} // namespace engine
