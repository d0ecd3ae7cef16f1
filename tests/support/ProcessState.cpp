/*
 * Returns the engine's services, the game's singletons and its static state to their starting
 * values in one pass. The scene is shut down first, and only then are the services and flags
 * reset, so nothing the teardown changes is left over. EngineFixture calls this in SetUp, so
 * whatever a test prepares must be set after that call. New process-wide state needs a line here,
 * or it carries over into the next test.
 */
#include "support/ProcessState.h"

#include <optional>

#include "bridge/ADManager.h"
#include "buddy/BuddyAger.h"
#include "buddy/BuddyArtRandomizer.h"
#include "buddy/BuddyHandsController.h"
#include "buddy/DeathHandler.h"
#include "core/BuddyNameGenerator.h"
#include "core/FrameLoopManager.h"
#include "core/GameClock.h"
#include "core/GameStatus.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Assets.h"
#include "engine/diag/Log.h"
#include "engine/host/HostMessages.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/render/Picking.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "interaction/InteractionCursor.h"
#include "minigames/FoodSpawner.h"
#include "minigames/RPGManager.h"
#include "presentation/ReferenceResolutionSetter.h"
#include "presentation/ScreenEffectsController.h"
#include "settings/Settings.h"

void ResetProcessState() {
    // The scene first: its objects' teardown may still reach the services below.
    engine::Engine::Shutdown();
    engine::SceneManager::SetBuilder(nullptr);
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Tween::Reset();
    engine::HostMessages::Reset();
    engine::Picking::ClearPointerMapping();
    engine::Assets::Clear();
    engine::KeyValueStore::CloseInstance();
    engine::AudioSystem::Shutdown();
    // Tests that need a window therefore open their own after the reset.
    engine::Window::Close();
    // A fixed seed gives tests that use this generator the same sequence on every run.
    engine::Random::Seed(0);
    engine::Log::SetQuiet(true);

    // A quit or a destroyed loop leaves these flags set for good in the game's own process.
    FrameLoopManager::ResetForTests();
    Singleton<GameClock>::ResetForTests();
    Singleton<DialogueHandler>::ResetForTests();
    Singleton<DeathHandler>::ResetForTests();
    DeathHandler::ResetRebirthForTests();
    Singleton<BuddyAger>::ResetForTests();
    Singleton<BuddyHandsController>::ResetForTests();
    Singleton<InteractionCursor>::ResetForTests();
    Singleton<FoodSpawner>::ResetForTests();
    Singleton<RPGManager>::ResetForTests();
    Singleton<ReferenceResolutionSetter>::ResetForTests();
    Singleton<ScreenEffectsController>::ResetForTests();
    // What one play-through remembers in memory.
    GameStatus::ResetForTests();
    BuddyNameGenerator::ResetForTests();
    BuddyArtRandomizer::bodyColor = engine::Color{0, 0, 0, 0};
    ADManager::ResetForTests();
    // An empty optional removes the override instead of choosing a language.
    TextTranslatorManager::SetLanguageOverride(std::nullopt);
    // Replaces the current settings as a whole with default ones, so no single changed field
    // survives.
    Settings::SetCurrent(Settings{});
}
