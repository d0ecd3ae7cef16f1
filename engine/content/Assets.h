#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The cache of loaded assets, by type and content path: each asset is loaded once and shared.
// The systems that own an asset type register its loader (render for sprites, audio for clips,
// the game for dialogue events); this cache knows none of them.
class Assets {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& contentPath)>;
    using AnyLoader = std::function<std::shared_ptr<void>(const std::string& contentPath)>;

    // A second registration for the same type replaces the first.
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        RegisterLoader(std::type_index(typeid(T)), [loader = std::move(loader)](const std::string& path) {
            return std::static_pointer_cast<void>(loader(path));
        });
    }
    template <class T>
    static bool HasLoader() { return HasLoader(std::type_index(typeid(T))); }

    // The asset at a content path, loaded on first use. Throws ContentError naming the path when
    // the path is refused, the file is missing, the loader fails or no loader is registered.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& contentPath) {
        return std::static_pointer_cast<T>(Load(std::type_index(typeid(T)), contentPath));
    }

    // The same by type key, for code that handles asset fields of any type.
    static void RegisterLoader(std::type_index type, AnyLoader loader);
    static bool HasLoader(std::type_index type);
    static std::shared_ptr<void> Load(std::type_index type, const std::string& contentPath);

    // Forgets every cached asset (holders keep theirs alive); loaders stay registered.
    static void Clear();
    static std::size_t CachedCount();
};

} // namespace engine
