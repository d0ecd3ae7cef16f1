// The content JSON reader: any bytes give a document or a ContentError.
#include "FuzzInput.h"
#include "engine/content/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Refusing([&] {
        engine::JsonDocument doc = engine::JsonDocument::Parse(fuzz::Text(data, size), "fuzz.json");
        (void)doc.Root().ToJson();
    });
    return 0;
}
