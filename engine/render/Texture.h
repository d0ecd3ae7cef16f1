#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// A picture on the render device, always sampled nearest-neighbour so pixel art stays blocky.
// The picture is kept in memory too (a loaded one as its PNG file's bytes, decoded when it is
// uploaded), so a texture outlives the window it was first drawn in (it is uploaded again to the
// next one).
class Texture {
public:
    // Loads a PNG; logs the path and answers nullptr when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // The same texture for the same path while anyone holds it (sheets cut from one PNG).
    static std::shared_ptr<Texture> Shared(const std::string& path);
    // Straight 8-bit RGBA rows, top row first.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint32_t>& rgba);

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    const std::string& Path() const { return path; }
    // No pixel has alpha below 255: such a texture is copied without blending unless its tint
    // fades it.
    bool Opaque() const { return opaque; }
    // The device texture, made or remade on the current renderer; nullptr without a window.
    SDL_Texture* Handle();

protected:
    Texture() = default;
    // Makes the device texture; render textures override it to make a target.
    virtual SDL_Texture* MakeDeviceTexture();
    // Brings a device texture made earlier up to date while `stale` (drawn-into textures).
    virtual void UpdateDeviceTexture(SDL_Texture*) {}
    void Release();

    SDL_Surface* pixels = nullptr; // made from pixels; a loaded texture keeps `png` instead
    std::string png;
    SDL_Texture* texture = nullptr;
    uint32_t generation = 0;
    int width = 0, height = 0;
    bool opaque = false;
    bool stale = false;
    std::string path;
};

} // namespace engine
