// The desktop host's settings file (host.json in the data folder, host/desktop.json in content).
#include "FuzzInput.h"
#include "engine/content/JsonDocument.h"
#include "host/DesktopHostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Refusing([&] {
        app::DesktopHostSettings settings;
        settings.Apply(engine::JsonDocument::Parse(fuzz::Text(data, size), "host.json").Root());
        (void)settings.EmailAnswer();
    });
    return 0;
}
