#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempFolder.h"

// A fresh persistent-data folder for one test, removed with its store afterwards. A scene with a
// death handler reads the death marks from it at its start, as every start of the game does.
class TempDataFolder {
public:
    TempDataFolder() : temp_("buddy-data") {
        if (!temp_.Root().empty()) {
            EXPECT_TRUE(engine::DataFolder::Init(Folder()));
        }
    }
    ~TempDataFolder() { engine::KeyValueStore::CloseInstance(); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The temporary folder, and the data folder inside it (made by the game's own start-up).
    const std::filesystem::path& Root() const { return temp_.Root(); }
    std::filesystem::path Folder() const { return temp_.Root() / "data"; }

private:
    TempFolder temp_;
};
