#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The folder all content is read from (`--content DIR`). Content names files by paths relative to
// it with "/" between folders ("Sprites/Buddy/head_round.png", "Audio/SFX/munch#1.wav"); a path
// that is absolute, uses "..", backslashes, or leads out of the folder through a symbolic link is
// refused, so no content file can make the game read outside its content.
class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root = {});

    // The folder the game reads from; the app sets it at start-up.
    static ContentFolder& Instance();

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }

    struct Resolved {
        std::filesystem::path path;  // absolute, symbolic links resolved
        std::string normalized;      // the content path with "." and empty parts removed
        std::string error;           // why the path was refused; empty when it is fine
        explicit operator bool() const { return error.empty(); }
    };
    // Never throws; whether the file exists is not checked.
    Resolved TryResolve(std::string_view contentPath) const;
    // Throws ContentError naming the path when refused.
    std::filesystem::path Resolve(std::string_view contentPath) const;

    // False for refused paths too.
    bool Exists(std::string_view contentPath) const;
    // These throw ContentError naming the path when it is refused, missing or unreadable.
    std::string ReadText(std::string_view contentPath) const;
    std::vector<uint8_t> ReadBytes(std::string_view contentPath) const;
    // File names (not folders) directly inside a content folder, sorted; empty when there is none.
    std::vector<std::string> ListFiles(std::string_view contentFolderPath) const;

    // How messages name a content file: the root as given joined with the content path.
    std::string DisplayPath(std::string_view contentPath) const;

    // Checks the form of a content path alone; returns why it is refused, or "".
    static std::string CheckForm(std::string_view contentPath);
    // The content path with "." and empty parts removed, as TryResolve gives it, without touching
    // the file system; "" when CheckForm refuses it.
    static std::string Normalize(std::string_view contentPath);

private:
    std::filesystem::path root_;       // as given
    std::filesystem::path canonical_;  // absolute, links resolved
};

} // namespace engine
