/*
 * Routes engine creation and enabling calls to the Managed hooks.
 */
#include "core/ManagedBehaviour.h"

#include "core/FrameLoopManager.h"

void ManagedBehaviour::Initialize() {
    if (initialized) return;
    // Set before the hook runs, so a nested Initialize call returns at once.
    initialized = true;
    ManagedInitialize();
}

void ManagedBehaviour::Awake() { Initialize(); }

void ManagedBehaviour::OnEnable() {
    FrameLoopManager* manager = FrameLoopManager::Instance();
    if (!manager) return; // shutting down
    manager->RegisterBehaviour(this);
    ManagedOnEnable();
}
