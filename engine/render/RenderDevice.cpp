#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
SDL_Renderer* device = nullptr;
uint32_t generation = 0;
uint64_t uploads = 0;
} // namespace

SDL_Renderer* RenderDevice::Current() { return device; }
uint32_t RenderDevice::Generation() { return generation; }
uint64_t RenderDevice::Uploads() { return uploads; }
void RenderDevice::CountUpload() { ++uploads; }

void RenderDevice::Attach(SDL_Renderer* renderer) {
    device = renderer;
    ++generation;
}

void RenderDevice::Detach() {
    device = nullptr;
    ++generation;
}

} // namespace engine
