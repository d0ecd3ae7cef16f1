// The platform bridge's component types, by the names the scene files use.
#include "bridge/ADMaker.h"
#include "bridge/UIButtonADMaker.h"
#include "bridge/ADManager.h"
#include "bridge/EmailManager.h"
#include "bridge/MoreGameManager.h"
#include "bridge/PolicyManager.h"
#include "engine/scene/TypeBuilder.h"

namespace {

// Scenes name a placement by its host method name.
[[maybe_unused]] const bool adNames = [] {
    engine::EnumNames::Table names;
    // The bound is the last enumerator, CodeAD = 10, so 0 to 10 gives eleven names, None included.
    // The values must stay without gaps, and a placement added after CodeAD needs the bound moved.
    for (int value = 0; value <= static_cast<int>(ADManager::ADName::CodeAD); ++value)
        names.emplace_back(ADManager::NameOf(static_cast<ADManager::ADName>(value)), value);
    engine::EnumNames::Register(typeid(ADManager::ADName), std::move(names));
    return true;
}();

[[maybe_unused]] const bool showPointNames = engine::RegisterEnum<ADMaker::ADShowPoint>({
    {"AtStart", ADMaker::ADShowPoint::AtStart},
    {"AtEnable", ADMaker::ADShowPoint::AtEnable},
    {"AtClick", ADMaker::ADShowPoint::AtClick},
});

} // namespace

// The bridge's state is static, so a scene has no field to set on it.
BUDDY_REGISTER_COMPONENT(ADManager, t) { (void)t; }

BUDDY_REGISTER_COMPONENT(ADMaker, t) { t.Field("ShowTime", &ADMaker::ShowTime).Field("AD", &ADMaker::AD); }

// Takes over ShowTime and AD from ADMaker's registration and adds no field.
BUDDY_REGISTER_COMPONENT(ADMakerSpecial, t) { t.Inherit<ADMaker>(); }

BUDDY_REGISTER_COMPONENT(EmailManager, t) {
    t.Field("EmailNum", &EmailManager::EmailNum)
        .Field("TestValue", &EmailManager::TestValue)
        .Field("mailDomain", &EmailManager::mailDomain);
}

// FirstEnable is not a scene field: it records at run time that the press listener was added, and
// starting it true would claim that too early.
BUDDY_REGISTER_COMPONENT(MoreGameManager, t) {
    t.Field("TestValue", &MoreGameManager::TestValue).Op("MoreGame", &MoreGameManager::MoreGame);
}

BUDDY_REGISTER_COMPONENT(PolicyManager, t) {
    t.Field("TestValue", &PolicyManager::TestValue).Op("Policy", &PolicyManager::Policy);
}
