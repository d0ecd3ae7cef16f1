// A sprite sheet's JSON, cut from a texture whose size the first two bytes give.
#include "FuzzInput.h"
#include "engine/render/SpriteSheetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int width = data[0] + 1, height = data[1] + 1;
    fuzz::Refusing([&] {
        engine::SpriteSheetReader reader(fuzz::Text(data + 2, size - 2), "fuzz.json");
        (void)reader.Cut(width, height, "fuzz");
    });
    return 0;
}
