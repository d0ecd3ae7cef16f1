// Several piece files at once, so that nesting and loops across files are reachable. The input
// is sections split by lines of "---": the first is a scene, the others the pieces P0, P1, ...
// (at most 8), written to a content folder of this process's own; the scene is checked, then
// built, on a fresh scene each time.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/Engine.h"
#include "engine/content/Assets.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr size_t kMaxPieces = 8;
std::filesystem::path folder;

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quietly();
    folder = std::filesystem::temp_directory_path() / ("buddy-fuzz-pieces-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / engine::SceneLoader::kPiecesFolder);
    std::atexit(RemoveFolder);
    engine::ContentFolder::Instance().SetRoot(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> sections(1);
    const std::string_view text = fuzz::Text(data, size);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (line == "---" && sections.size() <= kMaxPieces) sections.emplace_back();
        else sections.back().append(line).push_back('\n');
        at = end + 1;
    }
    const std::filesystem::path pieces = folder / engine::SceneLoader::kPiecesFolder;
    for (size_t i = 0; i < kMaxPieces; ++i) {
        const std::filesystem::path file = pieces / ("P" + std::to_string(i) + ".json");
        std::error_code ec;
        if (i + 1 < sections.size()) std::ofstream(file, std::ios::binary) << sections[i + 1];
        else std::filesystem::remove(file, ec);
    }
    engine::Assets::Clear();
    engine::SceneManager::LoadSceneNow("Fuzz");
    fuzz::Refusing([&] {
        const engine::JsonDocument doc = engine::JsonDocument::Parse(sections[0], "scenes/Fuzz.json");
        (void)engine::SceneLoader::CheckDocument(doc);
        (void)engine::SceneLoader::Build(doc);
    });
    engine::Engine::Shutdown();
    return 0;
}
