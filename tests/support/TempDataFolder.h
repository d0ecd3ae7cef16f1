#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

// A fresh persistent-data folder for one test, removed with its store afterwards. A scene with a
// death handler reads the death marks from it at its start, as every start of the game does.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "buddy-data-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
            return;
        }
        root_ = pattern;
        EXPECT_TRUE(engine::DataFolder::Init(root_ / "data"));
    }
    ~TempDataFolder() {
        engine::KeyValueStore::CloseInstance();
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};
