#pragma once
#include "core/ManagedBehaviour.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// A short-lived damage number over whoever was hit.
class DamageSplash : public ManagedBehaviour {
public:
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::GameObject> critObj; // the burst behind a critical strike's number

    void UpdateDisplay(int damage, bool crit);
};
