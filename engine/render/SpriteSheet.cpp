#include "engine/render/SpriteSheet.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"

namespace engine {
namespace {

using nlohmann::json;

bool ReadVec2(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool ReadRect(const json& j, PixelRect& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (const auto& v : j)
        if (!v.is_number_integer()) return false;
    out = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
    return out.w > 0 && out.h > 0;
}

// Leaves `out` as it is when `j` names no "pixelsPerUnit"; false when the one it names is not positive.
bool ReadPixelsPerUnit(const json& j, float& out) {
    if (!j.contains("pixelsPerUnit")) return true;
    const json& v = j["pixelsPerUnit"];
    if (!v.is_number() || !(v.get<float>() > 0)) return false;
    out = v.get<float>();
    return true;
}

bool Inside(const PixelRect& r, const Texture& t) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= t.Width() && r.y + r.h <= t.Height();
}

} // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const std::string& path) {
    auto fail = [&](const std::string& what) {
        Log::Error("sprite sheet " + path + ": " + what);
        return std::shared_ptr<SpriteSheet>();
    };
    std::ifstream in(path);
    if (!in) return fail("cannot open");
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& e) {
        return fail(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string())
        return fail("\"texture\" must name the PNG");

    std::filesystem::path base = std::filesystem::path(path).parent_path();
    std::string stem = std::filesystem::path(path).stem().string();
    auto texture = Texture::Shared((base / doc["texture"].get<std::string>()).string());
    if (!texture) return fail("its texture cannot be read");

    Vec2 pivot{0.5f, 0.5f};
    if (doc.contains("pivot") && !ReadVec2(doc["pivot"], pivot)) return fail("\"pivot\" must be [x, y]");
    float ppu = Sprite::DEFAULT_PIXELS_PER_UNIT;
    if (!ReadPixelsPerUnit(doc, ppu)) return fail("\"pixelsPerUnit\" must be a positive number");

    auto sheet = std::make_shared<SpriteSheet>();
    if (doc.contains("grid")) {
        const json& g = doc["grid"];
        if (!g.is_object() || !g.value("cellWidth", json()).is_number_integer() ||
            !g.value("cellHeight", json()).is_number_integer())
            return fail("\"grid\" needs integer \"cellWidth\" and \"cellHeight\"");
        int cw = g["cellWidth"].get<int>(), ch = g["cellHeight"].get<int>();
        if (cw <= 0 || ch <= 0) return fail("grid cells must be at least one pixel");
        int columns = texture->Width() / cw, rows = texture->Height() / ch;
        int count = columns * rows;
        if (g.contains("count")) {
            if (!g["count"].is_number_integer() || g["count"].get<int>() < 0 || g["count"].get<int>() > count)
                return fail("grid \"count\" must be between 0 and " + std::to_string(count));
            count = g["count"].get<int>();
        }
        json names = g.value("names", json::array());
        if (!names.is_array()) return fail("grid \"names\" must be a list");
        for (int i = 0; i < count; ++i) {
            std::string name = stem + "_" + std::to_string(i);
            if (size_t(i) < names.size()) {
                if (!names[i].is_string()) return fail("grid name " + std::to_string(i) + " must be a string");
                name = names[i].get<std::string>();
            }
            PixelRect r{(i % columns) * cw, (i / columns) * ch, cw, ch};
            sheet->sprites.push_back(std::make_shared<Sprite>(texture, r, pivot, ppu, name));
        }
    }
    if (doc.contains("sprites")) {
        if (!doc["sprites"].is_object()) return fail("\"sprites\" must map names to entries");
        for (const auto& [name, entry] : doc["sprites"].items()) {
            PixelRect r;
            if (!entry.is_object() || !entry.contains("rect") || !ReadRect(entry["rect"], r))
                return fail("sprite \"" + name + "\": \"rect\" must be [x, y, width, height]");
            if (!Inside(r, *texture)) return fail("sprite \"" + name + "\": rect leaves the texture");
            Vec2 p = pivot;
            if (entry.contains("pivot") && !ReadVec2(entry["pivot"], p))
                return fail("sprite \"" + name + "\": \"pivot\" must be [x, y]");
            float spritePpu = ppu;
            if (!ReadPixelsPerUnit(entry, spritePpu))
                return fail("sprite \"" + name + "\": \"pixelsPerUnit\" must be a positive number");
            sheet->sprites.push_back(std::make_shared<Sprite>(texture, r, p, spritePpu, name));
        }
    }
    return sheet;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Shared(const std::string& path) {
    static std::map<std::string, std::weak_ptr<SpriteSheet>> cache;
    if (auto found = cache[path].lock()) return found;
    auto sheet = Load(path);
    if (sheet) cache[path] = sheet;
    return sheet;
}

std::shared_ptr<Sprite> SpriteSheet::Find(const std::string& name) const {
    for (const auto& s : sprites)
        if (s->Name() == name) return s;
    return nullptr;
}

} // namespace engine
