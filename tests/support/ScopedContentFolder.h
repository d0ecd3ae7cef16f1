#pragma once
#include <filesystem>

#include "engine/content/Assets.h"
#include "engine/content/ContentFolder.h"

// Points the content folder at `root` with an empty asset cache while it lives; afterwards the
// cache is emptied again and the folder before it is back.
class ScopedContentFolder {
public:
    explicit ScopedContentFolder(const std::filesystem::path& root)
        : previous_(engine::ContentFolder::Instance().Root()) {
        engine::ContentFolder::Instance().SetRoot(root);
        engine::Assets::Clear();
    }
    ~ScopedContentFolder() {
        engine::Assets::Clear();
        engine::ContentFolder::Instance().SetRoot(previous_);
    }
    ScopedContentFolder(const ScopedContentFolder&) = delete;
    ScopedContentFolder& operator=(const ScopedContentFolder&) = delete;

private:
    std::filesystem::path previous_;
};
