/*
 * Turns a JSON description and its texture into a list of sprites that share the texture. Shared
 * looks in the cache and falls back on Load, which wraps the throwing Read and turns its
 * exceptions into a log line and nullptr.
 */
#include "engine/render/SpriteSheet.h"

#include <filesystem>
#include <map>

#include "engine/content/ContentError.h"
#include "engine/content/RegularFile.h"
#include "engine/diag/Log.h"
#include "engine/render/SpriteSheetReader.h"

namespace engine {

std::shared_ptr<SpriteSheet> SpriteSheet::Read(const std::string& path) {
    RegularFile::Result file = RegularFile::Read(path);
    if (!file) throw ContentError(path, file.error);
    const SpriteSheetReader reader(file.text, path);
    const std::filesystem::path base = std::filesystem::path(path).parent_path();
    auto texture = Texture::Shared((base / reader.Texture()).string());
    // Read relies on this call throwing, since the texture is used right after it.
    if (!texture) reader.TextureError("its texture cannot be read");
    auto sheet = std::make_shared<SpriteSheet>();
    for (SpriteSheetReader::Entry& e :
         reader.Cut(texture->Width(), texture->Height(), std::filesystem::path(path).stem().string()))
        sheet->sprites.push_back(std::make_shared<Sprite>(texture, e.rect, e.pivot, e.pixelsPerUnit, std::move(e.name)));
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const std::string& path) {
    try {
        return Read(path);
    } catch (const std::exception& e) {
        Log::Error(std::string("sprite sheet ") + e.what());
        return nullptr;
    }
}
std::shared_ptr<SpriteSheet> SpriteSheet::Shared(const std::string& path) {
    // Weak pointers, so the cache keeps no sheet alive. A failed load stores nothing and is tried
    // again on the next call.
    static std::map<std::string, std::weak_ptr<SpriteSheet>> cache;
    if (auto found = cache[path].lock()) return found;
    auto sheet = Load(path);
    if (sheet) cache[path] = sheet;
    return sheet;
}

std::shared_ptr<Sprite> SpriteSheet::Find(const std::string& name) const {
    // The first match wins, and grid cells come before the entries of "sprites".
    for (const auto& s : sprites)
        if (s->Name() == name) return s;
    return nullptr;
}

} // namespace engine
