#include "program/Version.h"

namespace app {
const char* Version() { return BUDDY_VERSION; }
} // namespace app
