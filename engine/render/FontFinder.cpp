/*
 * Turns a family name into a font file path: Fontconfig's best match if it really is that family,
 * else the caller's fallback. Either path must name a regular file to be returned. Built without
 * Fontconfig, Match finds nothing and the fallback alone decides.
 */
#include "engine/render/FontFinder.h"

#include <filesystem>

#include "engine/platform/Utf8Path.h"

#ifdef BUDDY_HAVE_FONTCONFIG
#include <strings.h>
#endif

#ifdef BUDDY_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine {
namespace {

#ifdef BUDDY_HAVE_FONTCONFIG
// Font matching always answers with some font; only the family asked for counts.
std::optional<std::string> Match(const std::string& family) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::string> file;
    FcChar8* found = nullptr;
    FcChar8* path = nullptr;
    // Asked for "Unifont" where it is not installed, Fontconfig may offer "DejaVu Sans"; the names
    // differ, so file stays empty. Only the match's first family name is compared.
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    // The strings found and path belong to match, so file takes its copy before this.
    FcPatternDestroy(match);
    return file;
}
#else
std::optional<std::string> Match(const std::string&) { return std::nullopt; }
#endif

bool IsFile(const std::string& path) {
    std::error_code ec;
    // With the error code passed, a failed lookup gives false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(Utf8Path::From(path), ec);
}

} // namespace

std::optional<std::string> FontFinder::Find(const std::string& family, const std::string& fallbackPath) {
    if (auto file = Match(family); file && IsFile(*file)) return file;
    if (IsFile(fallbackPath)) return fallbackPath;
    return std::nullopt;
}

} // namespace engine
