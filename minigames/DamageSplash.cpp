/*
 * Writes a hit's damage and switches the critical burst to match.
 */
#include "minigames/DamageSplash.h"

#include <string>

void DamageSplash::UpdateDisplay(int damage, bool crit) {
    if (text) text->SetText(std::to_string(damage));
    if (critObj) critObj->SetActive(crit);
}
