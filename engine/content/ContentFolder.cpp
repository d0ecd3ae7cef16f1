/*
 * Turns content paths into real files below one root folder, then reads, lists or names them. A
 * path passes two gates: CheckForm judges its spelling alone, then TryResolve follows symbolic
 * links and compares the outcome with the canonical root. The reading, listing and existence
 * methods go through TryResolve, some by way of Resolve, which turns a refusal into a
 * ContentError. SetRoot keeps the root twice, as given for messages and canonical for the
 * comparison.
 */
#include "engine/content/ContentFolder.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "engine/content/ContentError.h"
#include "engine/content/RegularFile.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Splits on "/", dropping empty and "." parts.
std::vector<std::string_view> Parts(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // start may equal the size, where substr is still valid: "a/" yields "a" and then an empty
    // part, which is dropped. ".." is kept so that CheckForm can find it.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// Whether a path is already written as Normalize would write it, which CheckForm accepts.
bool IsNormal(std::string_view path) {
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        // An empty part means an empty path or a leading, doubled or trailing '/', so "/a", "a//b"
        // and "a/" all stop here and take Normalize's longer route.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

// Compares whole components, not characters: the root "/data/content" admits "/data/content/a.png"
// but not "/data/content2/a.png".
bool IsBelow(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator on the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

} // namespace

ContentFolder::ContentFolder(fs::path root) { SetRoot(std::move(root)); }

ContentFolder& ContentFolder::Instance() {
    static ContentFolder folder;
    return folder;
}

void ContentFolder::SetRoot(fs::path root) {
    root_ = std::move(root);
    std::error_code ec;
    // An empty root means the working directory at the time of this call.
    fs::path absolute = fs::absolute(root_.empty() ? fs::path(".") : root_, ec);
    if (ec) absolute = root_;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    canonical_ = ec ? absolute.lexically_normal() : canonical;
}

std::string ContentFolder::CheckForm(std::string_view contentPath) {
    if (contentPath.empty()) return "empty content path";
    if (contentPath.find('\0') != std::string_view::npos) return "content path contains a NUL character";
    if (contentPath.find('\\') != std::string_view::npos) return "content paths use '/', not '\\'";
    // Tested on the raw text, because Parts drops the empty part before a leading '/' and "/a"
    // would pass as "a".
    if (contentPath.front() == '/') return "content path must be relative to the content folder";
    const std::vector<std::string_view> parts = Parts(contentPath);
    if (std::find(parts.begin(), parts.end(), "..") != parts.end()) return "content path may not use \"..\"";
    // Reached by "." or "./", which have no parts left. The empty path is refused too, so the root
    // itself cannot be named and ListFiles("") gives an empty list.
    if (parts.empty()) return "content path names no file";
    return {};
}

std::string ContentFolder::Normalize(std::string_view contentPath) {
    if (IsNormal(contentPath)) return std::string(contentPath);  // as nearly every written path is
    if (!CheckForm(contentPath).empty()) return {};
    std::string normalized;
    for (std::string_view part : Parts(contentPath)) {
        if (!normalized.empty()) normalized += '/';
        normalized += part;
    }
    return normalized;
}

ContentFolder::Resolved ContentFolder::TryResolve(std::string_view contentPath) const {
    Resolved out;
    out.error = CheckForm(contentPath);
    if (!out.error.empty()) return out;
    fs::path joined = canonical_;
    for (std::string_view part : Parts(contentPath)) {
        if (!out.normalized.empty()) out.normalized += '/';
        out.normalized += part;
        joined /= fs::path(std::string(part));
    }
    // A link inside the folder may point anywhere: judge where the path really leads.
    std::error_code ec;
    // The weak form accepts a path whose last parts do not exist, so a missing file still resolves
    // and its absence is left for the caller to find.
    fs::path real = fs::weakly_canonical(joined, ec);
    if (ec) real = joined;
    if (!IsBelow(real, canonical_)) {
        out.error = "content path leads outside the content folder";
        return out;
    }
    out.path = real;
    return out;
}

fs::path ContentFolder::Resolve(std::string_view contentPath) const {
    Resolved r = TryResolve(contentPath);
    if (!r) throw ContentError(DisplayPath(contentPath), r.error);
    return r.path;
}

bool ContentFolder::Exists(std::string_view contentPath) const {
    Resolved r = TryResolve(contentPath);
    std::error_code ec;
    return r && fs::is_regular_file(r.path, ec);
}

std::string ContentFolder::ReadText(std::string_view contentPath) const {
    RegularFile::Result file = RegularFile::Read(Resolve(contentPath).string());
    if (!file) throw ContentError(DisplayPath(contentPath), file.error);
    // A member of a local is not moved on return by itself; without std::move the whole text would
    // be copied.
    return std::move(file.text);
}

std::vector<uint8_t> ContentFolder::ReadBytes(std::string_view contentPath) const {
    const std::string data = ReadText(contentPath);
    return std::vector<uint8_t>(data.begin(), data.end());
}

std::vector<std::string> ContentFolder::ListFiles(std::string_view contentFolderPath) const {
    std::vector<std::string> names;
    Resolved r = TryResolve(contentFolderPath);
    if (!r) return names;
    std::error_code ec;
    // With error codes, a folder that cannot be opened or a failed step ends the loop instead of
    // throwing, and the names gathered so far are returned.
    for (fs::directory_iterator it(r.path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Joins text without any check, since messages must name refused paths too: root "content" and
// "../x" give "content/../x".
std::string ContentFolder::DisplayPath(std::string_view contentPath) const {
    if (root_.empty()) return std::string(contentPath);
    std::string out = root_.string();
    if (out.back() != '/') out += '/';
    return out + std::string(contentPath);
}

} // namespace engine
