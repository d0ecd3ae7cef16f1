// The platform bridge's component types, by the names the scene files use.
#include "bridge/ADMaker.h"
#include "bridge/UIButtonADMaker.h"
#include "bridge/ADManager.h"
#include "bridge/EmailManager.h"
#include "bridge/MoreGameManager.h"
#include "bridge/PolicyManager.h"
#include "engine/scene/TypeBuilder.h"

namespace {

// The variable exists for its initializer, which registers the names during static initialization.
// A new placement needs a row here as well as in the name table of ADManager.cpp, whose
// static_assert does not cover this list.
[[maybe_unused]] const bool adNames = engine::RegisterEnum<ADManager::ADName>({
    {"None", ADManager::ADName::None},
    {"LaunchAD", ADManager::ADName::LaunchAD},
    {"StartAD", ADManager::ADName::StartAD},
    {"QuitAD", ADManager::ADName::QuitAD},
    {"BallAD", ADManager::ADName::BallAD},
    {"DeadAD", ADManager::ADName::DeadAD},
    {"RebornVideo", ADManager::ADName::RebornVideo},
    {"CleanAD", ADManager::ADName::CleanAD},
    {"DiscoveryAD", ADManager::ADName::DiscoveryAD},
    {"BeatenAD", ADManager::ADName::BeatenAD},
    {"CodeAD", ADManager::ADName::CodeAD},
});

[[maybe_unused]] const bool showPointNames = engine::RegisterEnum<ADMaker::ADShowPoint>({
    {"AtStart", ADMaker::ADShowPoint::AtStart},
    {"AtEnable", ADMaker::ADShowPoint::AtEnable},
    {"AtClick", ADMaker::ADShowPoint::AtClick},
});

} // namespace

// The bridge has no fields to fill from a scene; the cast only marks the parameter as used.
BUDDY_REGISTER_COMPONENT(ADManager, t) { (void)t; }

BUDDY_REGISTER_COMPONENT(ADMaker, t) { t.Field("ShowTime", &ADMaker::ShowTime).Field("AD", &ADMaker::AD); }

// Takes over ADMaker's registration, ShowTime and AD, instead of listing them again.
BUDDY_REGISTER_COMPONENT(ADMakerSpecial, t) { t.Inherit<ADMaker>(); }

BUDDY_REGISTER_COMPONENT(EmailManager, t) {
    t.Field("EmailNum", &EmailManager::EmailNum)
        .Field("TestValue", &EmailManager::TestValue)
        .Field("mailDomain", &EmailManager::mailDomain);
}

// FirstEnable is not listed because it is a record kept during play, not scene data. Op publishes
// the press method under its name, next to the field.
BUDDY_REGISTER_COMPONENT(MoreGameManager, t) {
    t.Field("TestValue", &MoreGameManager::TestValue).Op("MoreGame", &MoreGameManager::MoreGame);
}

BUDDY_REGISTER_COMPONENT(PolicyManager, t) {
    t.Field("TestValue", &PolicyManager::TestValue).Op("Policy", &PolicyManager::Policy);
}
