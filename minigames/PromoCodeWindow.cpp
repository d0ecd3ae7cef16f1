/*
 * Lets the player type a code and acts on it. Opening the window claims the typing and opens a
 * page text field. Each update then brings edits from that field or from the keys into `input`,
 * the one text that the label shows and the match reads, while `fieldText` keeps what the field
 * last held so that the next edit can be found by comparison. Send evaluates and then closes.
 * Match only decides on an outcome; EvaluateInput carries it out.
 */
#include "minigames/PromoCodeWindow.h"

#include <cctype>

#include "buddy/DeathHandler.h"
#include "core/GameClock.h"
#include "core/GameStatus.h"
#include "core/UnicodeCase.h"
#include "core/Utf16.h"
#include "dialogue/TextTranslatorManager.h"
#include "engine/input/Input.h"
#include "engine/input/PageTextField.h"
#include "engine/time/Time.h"
#include "interaction/InteractionCursor.h"
#include "interaction/UIButton.h"
#include "minigames/BattleEffects.h"
#include "minigames/MinigameLinks.h"
#include "minigames/RPGManager.h"

namespace {

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which the bytes of non-ASCII characters can
    // be as plain char, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Printable: not a C0 or C1 control character, not DEL. Characters beyond ASCII stay as typed.
bool Printable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F); }

} // namespace

bool PromoCodeWindow::Active() const { return window && window->ActiveInHierarchy(); }

void PromoCodeWindow::OnPromoCodePressed() {
    ShowFailNotice(false);
    if (window) window->SetActive(true);
    if (buttons) buttons->SetActive(true);
    if (backdrop) {
        // The backdrop keeps this callback, so it captures a Ref it can test, not a bare pointer
        // to the window.
        engine::Ref<PromoCodeWindow> self(this);
        backdrop->SetCursorSelectEnded([self](Interactable*) {
            if (self) self->Close();
        });
    }
    // A press on the panel itself gives the focus back to the field; only the backdrop closes the
    // window.
    if (auto* panel = window ? window->GetComponent<Interactable2D>() : nullptr)
        panel->SetCursorSelectEnded([](Interactable*) { engine::PageTextField::Focus(); });
    engine::Input::TakeTyping(this);
    // The battle's object is inactive once it has been lost, so look past the active objects.
    RPGManager* battle = RPGManager::FindIncludingInactive();
    // After a lost battle or a death the holiday code is filled in and selected, so the first
    // typed character replaces it and one Backspace clears it. Otherwise the text of the last
    // opening is still there.
    if ((battle && battle->GameOver()) || DeathHandler::IsDead()) {
        input = HOLIDAY_CODE_PREFILL;
        selected = true;
    }
    // Named for screen readers as the window asks for it.
    engine::PageTextField::Open(input, selected, maxInputLength,
                                TextTranslatorManager::CurrentLanguage() == Language::Chinese ? "输入兑换码" : "Enter a code");
    // Matches the text just given to the field, so reading the same text back counts as no edit.
    fieldText = input;
    fieldOpen = true;
}

void PromoCodeWindow::Send() {
    if (!Active()) return;
    EvaluateInput();
    Close();
}

void PromoCodeWindow::Close() {
    // The typing is given back at the next update: the Return or Escape that closed the window
    // is the field's to the end of this frame, so it does not also finish the buddy's line.
    if (window) window->SetActive(false);
    CloseField();
}

void PromoCodeWindow::CloseField() {
    // ManagedUpdate comes here on every update while the window is closed; the flag lets the
    // page's field be closed once per opening.
    if (!fieldOpen) return;
    engine::PageTextField::Close();
    fieldOpen = false;
}

void PromoCodeWindow::ManagedOnEnable() {
    engine::Ref<PromoCodeWindow> self(this);
    engine::PageTextField::SetTapFocuses([self](engine::Vec2 at) { return self && self->TapFocuses(at); });
}

void PromoCodeWindow::OnDisable() {
    engine::Input::ReleaseTyping(this);
    engine::PageTextField::SetTapFocuses(nullptr);
    CloseField();
}
void PromoCodeWindow::OnDestroy() {
    engine::Input::ReleaseTyping(this);
    engine::PageTextField::SetTapFocuses(nullptr);
    CloseField();
}

// Decides whether a tap may focus the page's field. With the window open, only its panel counts.
// With it closed, only a button bound to this window's OnPromoCodePressed does, which is
// recognised by the target and name of its binding.
bool PromoCodeWindow::TapFocuses(engine::Vec2 screenPixel) const {
    InteractionCursor* cursor = InteractionCursor::Instance();
    Interactable2D* hit = cursor ? cursor->TapTarget(screenPixel) : nullptr;
    if (!hit) return false;
    if (Active()) return hit == window->GetComponent<Interactable2D>();
    const auto* button = dynamic_cast<const UIButton*>(hit);
    if (!button) return false;
    for (const engine::Event::Binding& binding : button->onSelectEndEvent.Bindings())
        if (binding.target.Get() == this && binding.op && binding.op->name == "OnPromoCodePressed") return true;
    return false;
}

// Turns the field's whole text into single edits. From "KIT", "KITT" types one T, "KI" erases
// once, and "DOG" clears the input and types anew. `fieldText` keeps the field's own spelling,
// even where `input` holds the upper case of it.
void PromoCodeWindow::TakeFieldText(const std::string& text) {
    if (text == fieldText) return;
    if (text.rfind(fieldText, 0) == 0) {
        TypeCharacters(std::string_view(text).substr(fieldText.size()));
    } else if (fieldText.rfind(text, 0) == 0) {
        // One erase for each character taken away (UTF-8 continuation bytes are not counted).
        for (size_t i = text.size(); i < fieldText.size(); ++i)
            if ((static_cast<unsigned char>(fieldText[i]) & 0xC0) != 0x80) EraseLast();
    } else {
        input.clear();
        selected = false;
        TypeCharacters(text);
    }
    fieldText = text;
}

std::string PromoCodeWindow::LabelText(bool caretOn) const {
    std::string text = selected && !input.empty()
                           ? std::string("<color=") + SELECTION_COLOR + ">" + input + "</color>"
                           : input;
    // An unlit caret keeps its width, so the centred code does not jump as it blinks.
    return text + (caretOn ? CARET : " ");
}

void PromoCodeWindow::ShowFailNotice(bool shown) {
    if (!failNotice) return;
    failNotice->SetActive(shown);
    // Unscaled time lets the notice run out even while game time is slowed or stopped.
    failNoticeUntil = engine::Time::UnscaledTime() + FAIL_NOTICE_SECONDS;
}

void PromoCodeWindow::ManagedUpdate() {
    // Checked before the return for a closed window, because Send closes the window right after a
    // wrong code has raised the notice.
    if (FailNoticeShown() && engine::Time::UnscaledTime() >= failNoticeUntil) ShowFailNotice(false);
    if (!window || !window->ActiveSelf()) {
        engine::Input::ReleaseTyping(this);
        CloseField();
        return;
    }
    engine::Input::TakeTyping(this);
    if (std::optional<std::string> text = engine::PageTextField::TakeText()) TakeFieldText(*text);
    if (engine::Input::KeyPressed("Escape") || engine::PageTextField::TakeCancel()) {
        Close();
        return;
    }
    if (engine::Input::KeyPressed("Return") || engine::PageTextField::TakeSubmit()) Send();
    const std::string& typed = engine::Input::TypedText();
    // Copied after the field's own edits were taken in, so only changes made by keys are written
    // back to the field below.
    const std::string before = input;
    // A platform that reports Backspace as a key, not as a typed character, erases here: once for
    // each press, however many came in this frame.
    if (typed.find('\b') == std::string::npos)
        for (int n = engine::Input::KeyPresses("Backspace"); n > 0; --n) EraseLast();
    TypeCharacters(typed);
    // Keys that reached the game, not the page's field: the field follows.
    if (fieldOpen && input != before) {
        engine::PageTextField::Set(input);
        fieldText = input;
    }
    // The time is counted in whole blink lengths: 2.4 of them give phase 2 and a lit caret, 3.4
    // give phase 3 and an unlit one.
    const auto phase = static_cast<int64_t>(engine::Time::UnscaledTime() / CARET_BLINK_SECONDS);
    if (inputText) inputText->SetText(LabelText(phase % 2 == 0));
}

void PromoCodeWindow::EraseLast() {
    if (input.empty()) return;
    // A selected text goes as a whole, with one sound.
    if (selected) {
        input.clear();
        selected = false;
        MinigameLinks::PlaySound2D("button_press", TYPE_VOLUME, true);
        return;
    }
    std::u16string units = Utf16::FromUtf8(input);
    units.pop_back();
    // A character beyond the basic plane is two UTF-16 units. Once the low one is gone, a high one
    // left at the end has to go too, or half a character would remain.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    input = Utf16::ToUtf8(units);
    MinigameLinks::PlaySound2D("button_press", TYPE_VOLUME, true);
}

// Lengths here are in UTF-16 units, the measure maxInputLength is compared in. A character that
// does not fit is skipped and the loop goes on: with one unit left, a surrogate pair is dropped
// but a following letter still gets in.
void PromoCodeWindow::TypeCharacters(std::string_view utf8) {
    if (utf8.empty()) return;
    const std::u16string units = Utf16::FromUtf8(utf8);
    size_t length = Utf16::FromUtf8(input).size();
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t unit = units[i];
        if (unit == u'\b') {
            EraseLast();
            length = Utf16::FromUtf8(input).size();
            continue;
        }
        std::u16string character(1, unit);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size()) character += units[++i];
        // Any value above the control ranges would do for a pair, since Printable only turns down
        // codes up to 0x9F.
        const char32_t code = character.size() == 2 ? 0x10000 : unit;
        if (!Printable(code)) continue;
        if (selected) {
            input.clear();
            length = 0;
            selected = false;
        }
        if (static_cast<int64_t>(length + character.size()) > maxInputLength) continue;
        // Every upper case this covers is one unit, like its letter (astral letters stay).
        if (character.size() == 1) character[0] = static_cast<char16_t>(UnicodeCase::ToUpper(unit));
        input += Utf16::ToUtf8(character);
        length += character.size();
        MinigameLinks::PlaySound2D("button_press_chunk", TYPE_VOLUME, true);
        BattleEffects::Shake(TYPE_SHAKE);
    }
}

// Gathers the game state in one place, so that Match depends on nothing but its arguments. Without
// a clock, clockHours keeps its initial value.
PromoCodeWindow::Conditions PromoCodeWindow::CurrentConditions() {
    Conditions c;
    c.canUseHolidayCode = GameStatus::canUseHolidayCode;
    c.dead = DeathHandler::IsDead();
    if (GameClock* clock = GameClock::Instance()) c.clockHours = clock->Hours();
    c.isRPG = GameStatus::isRPG;
    return c;
}

PromoCodeWindow::Outcome PromoCodeWindow::Match(std::string_view code, const Conditions& c) {
    // Typed letters are stored in upper case, so the code is lowered before it is compared:
    // "KITTEN" matches "kitten".
    const std::string lower = AsciiLower(code);
    if (lower == "crownpal") return Outcome::Hat;
    if (lower == "gadget.cmd") return Outcome::Gadget;
    if (lower == "kitten") return Outcome::Kitten;
    // The order matters: a usable holiday code wins over the dead buddy's display. With the buddy
    // dead, 47 hours still give DeadHoliday and 48 give Nothing, which passes without sound or
    // notice, unlike Fail.
    if (lower == "seaward") {
        if (c.canUseHolidayCode) return Outcome::Holiday;
        if (c.dead && c.clockHours < 48) return Outcome::DeadHoliday;
        return Outcome::Nothing;
    }
    // Outside the battle game this code falls through to Fail like an unknown one.
    if (lower == "daggerpals" && c.isRPG) return Outcome::Sword;
    if (lower == "muffinpals") return Outcome::Bagel;
    if (lower == "pretzelpals") return Outcome::Burger;
    return Outcome::Fail;
}

void PromoCodeWindow::PlaySuccessSound() { MinigameLinks::PlaySound2D("promo_success", 1); }

void PromoCodeWindow::EvaluateInput() {
    switch (Match(input, CurrentConditions())) {
        case Outcome::Hat:
            MinigameLinks::AddHat();
            PlaySuccessSound();
            break;
        case Outcome::Gadget: MinigameLinks::PlaySound2D("broken_hum", 1); break;
        case Outcome::Kitten: PlaySuccessSound(); break;
        case Outcome::Holiday:
            PlaySuccessSound();
            GameStatus::usedHolidayCode = true;
            break;
        case Outcome::DeadHoliday:
            PlaySuccessSound();
            MinigameLinks::ShowDeadHoliday();
            break;
        case Outcome::Nothing: break;
        case Outcome::Sword:
            PlaySuccessSound();
            // Instance may give no battle; the success sound has played by then either way.
            if (RPGManager* battle = RPGManager::Instance()) battle->SwordPromoCode();
            break;
        case Outcome::Bagel:
            PlaySuccessSound();
            MinigameLinks::UnlockBagel();
            break;
        case Outcome::Burger:
            PlaySuccessSound();
            MinigameLinks::UnlockBurger();
            break;
        case Outcome::Fail:
            MinigameLinks::PlaySound2D("promo_fail", 1);
            ShowFailNotice(true);
            break;
    }
}
