// settings.json as the start reads it: whatever the file holds gives settings (the defaults for
// what is bad), and writing them back gives a file that reads the same.
#include <cstdlib>

#include "FuzzInput.h"
#include "settings/SettingsFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quietly();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Settings read = SettingsFile::Parse(fuzz::Text(data, size), "settings.json");
    const std::string written = read.ToJson().dump(2);
    bool unusable = true;
    const Settings again = SettingsFile::Parse(written, "settings.json", &unusable);
    if (unusable || again.ToJson() != read.ToJson()) std::abort();
    return 0;
}
