/*
 * Answers the shell's questions about the running game and passes its requests on, mostly by
 * looking up scene objects at the moment of the call. Where such an object is missing, the answer
 * is empty or false, or the request does nothing. FocusButtons hands buttons out as components,
 * and PictureOf and PressButton cast a component back to UIButton. Only the intro is remembered
 * between calls.
 */
#include "story/GameForShell.h"

#include <cmath>

#include "bridge/EmailManager.h"
#include "dialogue/DialogueHandler.h"
#include "dialogue/LineShown.h"
#include "dialogue/TextTranslator.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Picking.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "interaction/UIButton.h"
#include "minigames/LevelUpWindow.h"
#include "minigames/PromoCodeWindow.h"
#include "presentation/AudioController.h"
#include "presentation/ReferenceResolutionSetter.h"
#include "story/IntroSequencer.h"

namespace {

constexpr float kPixelsPerUnit = 100;

std::vector<UIButton*> AllButtons(bool includeInactive) {
    std::vector<UIButton*> buttons;
    engine::SceneManager::ForEachRoot([&](engine::GameObject& root) {
        root.GetComponentsInChildren<UIButton>(buttons, includeInactive);
        return true;
    });
    return buttons;
}

} // namespace

// Empty without a setter or while its scale factor is below 1, so a caller must be ready for no
// picture at all. Only the width is passed through MakeEven.
std::optional<contract::Picture> GameForShell::PictureSize() const {
    const ReferenceResolutionSetter* setter = ReferenceResolutionSetter::Instance();
    if (!setter || setter->ScaleFactor() < 1) return std::nullopt;
    return contract::Picture{ReferenceResolutionSetter::MakeEven(setter->ReferenceWidth()), setter->ReferenceHeight(),
                             setter->ScaleFactor()};
}

Language GameForShell::CurrentLanguage() const { return TextTranslatorManager::CurrentLanguage(); }

// The language is changed in both places before anything is refreshed, because the refreshed texts
// are to come out in the new one. With refreshShown false only the setting changes, and this call
// leaves the texts already on screen alone.
void GameForShell::SetLanguage(Language language, bool refreshShown) {
    TextTranslatorManager::SetLanguageOverride(language);
    if (TextTranslatorManager* manager = TextTranslatorManager::instance.Get()) manager->language = language;
    if (!refreshShown) return;
    TextTranslator::RefreshAll();
    RetypeLine();
    // The e-mail line is the host's answer after a prefix in the language: ask again.
    if (EmailManager* email = engine::FindFirst<EmailManager>())
        email->SetEmail(email->gameObject().Name(), EmailManager::ANSWER_METHOD, email->TestValue);
}

void GameForShell::RetypeLine() {
    if (DialogueHandler* handler = DialogueHandler::Instance()) handler->RetypeInCurrentLanguage();
}

// The promo code window is the one text field asked about here; another window with typing would
// have to be added.
bool GameForShell::TextFieldTyping() const {
    const PromoCodeWindow* code = engine::FindFirst<PromoCodeWindow>();
    return code && code->Active();
}

// The search runs again only when SceneCount differs from the stored number, and a search that
// found nothing is remembered too. Whether the intro's object is active is asked at every call,
// since that can change after the lookup.
bool GameForShell::WaitingForFirstKey() {
    if (introScene_ != engine::SceneManager::SceneCount()) {
        introScene_ = engine::SceneManager::SceneCount();
        intro_ = engine::FindFirst<IntroSequencer>(true);
    }
    const IntroSequencer* intro = intro_.Get();
    return intro && intro->gameObject().ActiveInHierarchy() && intro->WaitingForFirstKey();
}

// The promo code window is asked first, so it is the one returned when both windows are open.
engine::GameObject* GameForShell::OpenWindow() const {
    PromoCodeWindow* code = engine::FindFirst<PromoCodeWindow>();
    if (code && code->Active()) return code->window.Get();
    LevelUpWindow* levelUp = engine::FindFirst<LevelUpWindow>();
    if (levelUp && levelUp->window && levelUp->window->ActiveInHierarchy()) return levelUp->window.Get();
    return nullptr;
}

// Leaves out buttons that are disabled, have their collision off or have no screen point, so each
// entry has a position the shell can use.
std::vector<contract::FocusButton> GameForShell::FocusButtons() const {
    std::vector<contract::FocusButton> shown;
    for (UIButton* button : AllButtons(false)) {
        if (!button->IsActiveAndEnabled() || !button->CollisionEnabled()) continue;
        if (auto at = engine::Picking::ScreenPointOf(button->gameObject())) shown.push_back({button, *at});
    }
    return shown;
}

// Measures the object that carries the button's renderer when there is one, since it need not be
// the button's own object. The size is that of the sprite's rectangle; without a sprite, width and
// height keep their defaults and only the position is filled in.
std::optional<contract::ButtonPicture> GameForShell::PictureOf(engine::Component& component) const {
    auto* button = dynamic_cast<UIButton*>(&component);
    if (!button) return std::nullopt;
    engine::GameObject* visual = button->buttonRenderer ? &button->buttonRenderer->gameObject() : &button->gameObject();
    auto at = engine::Picking::ScreenPointOf(*visual);
    if (!at) return std::nullopt;
    contract::ButtonPicture picture{*at};
    if (button->buttonRenderer && button->buttonRenderer->Sprite()) {
        picture.width = button->buttonRenderer->Sprite()->Rect().w;
        picture.height = button->buttonRenderer->Sprite()->Rect().h;
    }
    return picture;
}

void GameForShell::PressButton(engine::Component& component) {
    if (auto* button = dynamic_cast<UIButton*>(&component)) button->CursorSelectEnd();
}

// Turns each button's collider box from world units, y up, into pixels of a width by height
// picture, y down from the top left. Inactive buttons are included, those without a box are
// skipped. In a 640 by 360 picture, a box of 0.5 by 0.5 centred 1 right of and 0.5 above the
// centre gets left 320 + 0.75 * 100 = 395, top 180 - 0.75 * 100 = 105 and a size of 50 by 50.
std::vector<engine::PixelRect> GameForShell::ButtonAreas(int width, int height) const {
    std::vector<engine::PixelRect> rects;
    ReferenceResolutionSetter* setter = ReferenceResolutionSetter::Instance();
    if (!setter) return rects;
    // The setter's position stands for the middle of the picture, so the areas stay right when it
    // is not at the world's origin.
    const engine::Vec2 centre = setter->transform().Position();
    for (UIButton* button : AllButtons(true)) {
        const auto* box = button->gameObject().GetComponent<engine::BoxCollider2D>();
        if (!box) continue;
        const engine::Vec2 at = button->transform().Position() + box->Offset() - centre;
        const engine::Vec2 size = box->Size();
        const float left = float(width) / 2 + (at.x - size.x / 2) * kPixelsPerUnit;
        const float top = float(height) / 2 - (at.y + size.y / 2) * kPixelsPerUnit;
        rects.push_back(engine::PixelRect{int(std::floor(left)), int(std::floor(top)),
                                          int(std::ceil(size.x * kPixelsPerUnit)), int(std::ceil(size.y * kPixelsPerUnit))});
    }
    return rects;
}

void GameForShell::PlaySound(std::string_view soundId, float volume) {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound2D(soundId, {.volume = volume});
}

// The returned id is the one RemoveLineListener takes. Whatever the action captures must stay
// usable until it has been removed.
int GameForShell::AddLineListener(std::function<void(const contract::ShownLine&)> action) {
    return LineShown::Signal().AddListener(std::move(action));
}

void GameForShell::RemoveLineListener(int id) { LineShown::Signal().RemoveListener(id); }
