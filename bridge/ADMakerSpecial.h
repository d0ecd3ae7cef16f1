#pragma once
#include "bridge/ADMaker.h"

// The maker for an object with the game's own button: the same show points and placement. The
// button finder already reaches the game's button, so nothing else differs.
class ADMakerSpecial : public ADMaker {};
