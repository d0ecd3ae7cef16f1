#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

// A fresh, empty folder under the system's temporary folder, removed with all it holds afterwards
// (also when a test took away its own write permission, on it or on a folder inside it).
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "buddy-test") {
        // A name nobody holds, made by creating it (as mkdtemp does, on every system).
        std::random_device random;
        std::error_code ec;
        for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
            auto folder = std::filesystem::temp_directory_path(ec) / (prefix + "-" + std::to_string(random()));
            if (!ec && std::filesystem::create_directory(folder, ec)) root_ = folder;
        }
        if (root_.empty()) ADD_FAILURE() << "cannot make a temporary folder";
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
