// Animation content: the same text read as a controller and as a clip.
#include "FuzzInput.h"
#include "engine/animation/AnimationReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Refusing([&] {
        const engine::JsonDocument doc = engine::JsonDocument::Parse(fuzz::Text(data, size), "Animations/fuzz.json");
        fuzz::Refusing([&] { (void)engine::AnimationReader::ReadController(doc); });
        fuzz::Refusing([&] { (void)engine::AnimationReader::ReadClip(doc); });
    });
    return 0;
}
