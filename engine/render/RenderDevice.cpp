#include "engine/render/RenderDevice.h"

namespace engine {
namespace {
SDL_Renderer* device = nullptr;
uint32_t generation = 0;
uint64_t uploads = 0;
uint32_t pictureFormat = 0;
} // namespace

SDL_Renderer* RenderDevice::Current() { return device; }
uint32_t RenderDevice::Generation() { return generation; }
uint64_t RenderDevice::Uploads() { return uploads; }
void RenderDevice::CountUpload() { ++uploads; }
uint32_t RenderDevice::PictureFormat() { return pictureFormat; }

void RenderDevice::Attach(SDL_Renderer* renderer, uint32_t format) {
    device = renderer;
    pictureFormat = format;
    ++generation;
}

void RenderDevice::Detach() {
    device = nullptr;
    ++generation;
}

} // namespace engine
