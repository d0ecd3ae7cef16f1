#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
SDL_Renderer* device = nullptr;
uint32_t generation = 0;
} // namespace

SDL_Renderer* RenderDevice::Current() { return device; }
uint32_t RenderDevice::Generation() { return generation; }

void RenderDevice::Attach(SDL_Renderer* renderer) {
    device = renderer;
    ++generation;
}

void RenderDevice::Detach() {
    device = nullptr;
    ++generation;
}

} // namespace engine
