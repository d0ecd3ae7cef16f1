#pragma once
#include "bridge/ADMaker.h"

// The maker for an object with the game's own button: the same show points and placement, and
// at AtClick it asks when a press is released over that button.
class ADMakerSpecial : public ADMaker {
protected:
    BridgeButton::Found FindButton() override { return BridgeButton::FindOwn(gameObject()); }
};
