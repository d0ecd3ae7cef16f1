#pragma once
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The device calls of a frame, recorded by the painter: the renderer compares a frame's list with
// the one it showed last, and plays it only when they differ.
class DrawList {
public:
    enum class Kind : uint8_t { Target, Clip, NoClip, Clear, Fill, Copy, CopyEx };
    // One call with the state it needs. Unused fields stay zero, so equal calls compare equal.
    struct Command {
        Kind kind = Kind::Clear;
        uint8_t rgba[4] = {};
        bool blend = false;
        uint8_t flip = 0;
        SDL_Texture* texture = nullptr;
        int src[4] = {};
        float dst[4] = {};
        float centre[2] = {};
        double angle = 0;
        bool operator==(const Command&) const = default;
    };

    void Add(const Command& command) { commands_.push_back(command); }
    void Clear() { commands_.clear(); }
    bool Empty() const { return commands_.empty(); }
    const std::vector<Command>& Commands() const { return commands_; }
    bool operator==(const DrawList& other) const { return commands_ == other.commands_; }
    void Swap(DrawList& other) { commands_.swap(other.commands_); }

    void Play(SDL_Renderer* renderer) const;
    static void Play(SDL_Renderer* renderer, const Command& command);

private:
    std::vector<Command> commands_;
};

} // namespace engine
