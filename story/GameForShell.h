#pragma once
#include <cstdint>

#include "contract/GameContract.h"
#include "engine/scene/Ref.h"

class IntroSequencer;

// The game's side of the contract with the player's shell: the scenes' objects looked up and
// asked, the shell's requests passed on to them.
class GameForShell final : public contract::GameContract {
public:
    std::optional<contract::Picture> PictureSize() const override;
    Language CurrentLanguage() const override;
    void SetLanguage(Language language, bool refreshShown) override;
    void RetypeLine() override;
    bool TextFieldTyping() const override;
    bool WaitingForFirstKey() override;
    engine::GameObject* OpenWindow() const override;
    std::vector<contract::FocusButton> FocusButtons() const override;
    std::optional<contract::ButtonPicture> PictureOf(engine::Component& button) const override;
    void PressButton(engine::Component& button) override;
    std::vector<engine::PixelRect> ButtonAreas(int width, int height) const override;
    void PlaySound(std::string_view soundId, float volume) override;
    int AddLineListener(std::function<void(const contract::ShownLine&)> action) override;
    void RemoveLineListener(int id) override;

private:
    // The scene's intro, looked up once a scene: a search of every object each frame was most of
    // an idle frame's own work.
    engine::Ref<IntroSequencer> intro_;
    uint64_t introScene_ = 0;
};
