#include "engine/content/Assets.h"

#include "engine/content/RegularFile.h"

#include <exception>
#include <filesystem>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"

namespace engine {

namespace {

using Key = std::pair<std::type_index, std::string>;

struct KeyHash {
    std::size_t operator()(const Key& k) const { return k.first.hash_code() ^ std::hash<std::string>()(k.second); }
};

struct AssetStore {
    std::unordered_map<std::type_index, Assets::AnyLoader> loaders;
    std::unordered_map<Key, std::shared_ptr<void>, KeyHash> cache;
    // Assets being loaded right now: a loader that asks for its own asset would never end.
    std::set<std::pair<std::type_index, std::string>> loading;
};

AssetStore& Store() {
    static AssetStore store;
    return store;
}

} // namespace

void Assets::RegisterLoader(std::type_index type, AnyLoader loader) { Store().loaders[type] = std::move(loader); }

bool Assets::HasLoader(std::type_index type) { return Store().loaders.count(type) != 0; }

std::shared_ptr<void> Assets::Load(std::type_index type, const std::string& contentPath) {
    const ContentFolder& folder = ContentFolder::Instance();
    AssetStore& store = Store();
    // A cached asset is found by its path's form alone: the file system is asked once per asset.
    const Key key(type, ContentFolder::Normalize(contentPath));
    if (!key.second.empty())
        if (auto it = store.cache.find(key); it != store.cache.end()) return it->second;

    const ContentFolder::Resolved resolved = folder.TryResolve(contentPath);
    if (!resolved) throw ContentError(folder.DisplayPath(contentPath), resolved.error);

    auto loader = store.loaders.find(type);
    if (loader == store.loaders.end())
        throw ContentError(folder.DisplayPath(contentPath), std::string("no loader for assets of type ") + type.name());
    // "Sheet.json#name" names a part of a file; '#' is also legal inside file names ("munch#1.wav").
    const size_t hash = resolved.normalized.rfind('#');
    std::error_code ec;
    const bool exists = std::filesystem::is_regular_file(resolved.path, ec) ||
                        (hash != std::string::npos && folder.Exists(resolved.normalized.substr(0, hash)));
    if (!exists) {
        // Something that is there but no file is named for what it is.
        const std::filesystem::file_status status = std::filesystem::status(resolved.path, ec);
        if (std::filesystem::exists(status)) {
            const RegularFile::Result read = RegularFile::Read(resolved.path.string(), 0);
            throw ContentError(folder.DisplayPath(contentPath), read.error.empty() ? "is not a regular file" : read.error);
        }
        if (ec && ec != std::errc::no_such_file_or_directory)  // a link that leads round in a loop, say
            throw ContentError(folder.DisplayPath(contentPath), "cannot be read (" + ec.message() + ")");
        throw ContentError(folder.DisplayPath(contentPath), "missing asset");
    }
    if (store.loading.count(key)) throw ContentError(folder.DisplayPath(contentPath), "asset needs itself to load");

    // Copied: a loader may register loaders or load other assets while it runs.
    const AnyLoader load = loader->second;
    store.loading.insert(key);
    std::shared_ptr<void> asset;
    try {
        asset = load(resolved.normalized);
    } catch (const ContentError&) {
        store.loading.erase(key);
        throw;
    } catch (const std::exception& e) {
        store.loading.erase(key);
        throw ContentError(folder.DisplayPath(contentPath), std::string("cannot load: ") + e.what());
    }
    store.loading.erase(key);
    if (!asset) throw ContentError(folder.DisplayPath(contentPath), "cannot load");
    store.cache[key] = asset;
    return asset;
}

void Assets::Clear() { Store().cache.clear(); }

std::size_t Assets::CachedCount() { return Store().cache.size(); }

} // namespace engine
