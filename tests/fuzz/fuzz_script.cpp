// The --script parser: any text gives a script or a ScriptError naming the line.
#include "FuzzInput.h"
#include "harness/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)app::Script::Parse(fuzz::Text(data, size), "fuzz.script");
    } catch (const app::ScriptError&) {
    }
    return 0;
}
