#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

// A fresh, empty folder under the system's temporary folder, removed with all it holds afterwards
// (also when a test took away its own write permission).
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
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};
