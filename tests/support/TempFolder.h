#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh, empty folder under the system's temporary folder, removed with all it holds afterwards
// (also when a test took away its own write permission, on it or on a folder inside it).
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "buddy-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
            return;
        }
        root_ = pattern;
    }
    ~TempFolder() {
        if (root_.empty()) return;
        Unlock(root_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

private:
    // Gives the owner every right on the folder and each folder inside it (never through a link),
    // so that removing it cannot stop at a folder a test made read-only.
    static void Unlock(const std::filesystem::path& dir) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) Unlock(entry.path());
    }

    std::filesystem::path root_;
};
