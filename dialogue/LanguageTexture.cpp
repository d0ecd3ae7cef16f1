#include "dialogue/LanguageTexture.h"

#include <algorithm>
#include <string>

#include "dialogue/TextTranslatorManager.h"
#include "engine/diag/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

void LanguageTexture::Start() {
    const Language language = TextTranslatorManager::CurrentLanguage();
    auto field = std::find_if(fields.begin(), fields.end(), [&](const LanguageField& f) { return f.language == language; });
    img = gameObject().GetComponent<engine::Image>();
    renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!img && !renderer) return;
    if (field == fields.end()) {
        engine::Log::Error("LanguageTexture on \"" + gameObject().Path() + "\": no sprite for language " +
                           std::to_string(static_cast<int>(language)));
        return;
    }
    if (img) img->SetSprite(field->texture);
    if (renderer) renderer->SetSprite(field->texture);
}

void LanguageTexture::SetField(Language language, std::shared_ptr<engine::Sprite> value) {
    for (LanguageField& field : fields)
        if (field.language == language) {
            field.texture = std::move(value);
            return;
        }
}

void LanguageTexture::Reset() {
    fields.clear();
    for (Language language : kLanguages) fields.emplace_back(language);
}
