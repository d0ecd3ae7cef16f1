/*
 * Builds a sheet's sprites, which all share one texture, from its JSON file. Read does the work
 * and throws, Load turns the exception into a logged nullptr, and Shared looks in a cache before
 * calling Load.
 */
#include "engine/render/SpriteSheet.h"

#include <filesystem>
#include <map>

#include "engine/content/ContentError.h"
#include "engine/content/RegularFile.h"
#include "engine/diag/Log.h"
#include "engine/render/SpriteSheetReader.h"
#include "engine/platform/Utf8Path.h"

namespace engine {

std::shared_ptr<SpriteSheet> SpriteSheet::Read(const std::string& path) {
    RegularFile::Result file = RegularFile::Read(path);
    if (!file) throw ContentError(path, file.error);
    const SpriteSheetReader reader(file.text, path);
    const std::filesystem::path base = Utf8Path::From(path).parent_path();
    auto texture = Texture::Shared(Utf8Path::Text(base / Utf8Path::From(reader.Texture())));
    // TextureError does not return, so the texture is set from here on.
    if (!texture) reader.TextureError("its texture cannot be read");
    auto sheet = std::make_shared<SpriteSheet>();
    for (SpriteSheetReader::Entry& e :
         reader.Cut(texture->Width(), texture->Height(), Utf8Path::Text(Utf8Path::From(path).stem())))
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
    static std::map<std::string, std::weak_ptr<SpriteSheet>> cache;
    // A new path gets an empty entry here, whose lock gives null. Weak pointers let a sheet die
    // with its last holder, and a failed load is not stored, so the next call tries again.
    if (auto found = cache[path].lock()) return found;
    auto sheet = Load(path);
    if (sheet) cache[path] = sheet;
    return sheet;
}

// With duplicate names the first sprite in the sheet's order wins.
std::shared_ptr<Sprite> SpriteSheet::Find(const std::string& name) const {
    for (const auto& s : sprites)
        if (s->Name() == name) return s;
    return nullptr;
}

} // namespace engine
