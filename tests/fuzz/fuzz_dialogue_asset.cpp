// A dialogue event file (content/dialogue/NAME.json).
#include "FuzzInput.h"
#include "dialogue/DialogueEvent.h"

// Parses arbitrary bytes as one dialogue event file; a ContentError counts as a proper refusal,
// any other exception escapes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Refusing([&] { (void)DialogueEvent::Parse(fuzz::Text(data, size), "dialogue/fuzz.json"); });
    return 0;
}
