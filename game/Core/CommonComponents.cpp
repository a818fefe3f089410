/*
 * Relays engine events to small template components: Awake runs when an object is created, pointer
 * and trigger events come later, and Fields names the members a template can fill. Looks and
 * sounds are applied directly, while the relay classes pass the event to a callback set through
 * Init or SetAction. An unset callback or an optional reference left empty makes that step do
 * nothing. Sounds go through GameObjectAudioHelper, so its limit and volume rules hold here too.
 */
#include "Core/CommonComponents.h"

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(AudioPlayer);
ENGINE_REGISTER_COMPONENT(ButtonExt);
ENGINE_REGISTER_COMPONENT(CNSprite);
ENGINE_REGISTER_COMPONENT(CollTrigger);
ENGINE_REGISTER_COMPONENT(PointerExt);
ENGINE_REGISTER_COMPONENT(UIActionExt);
ENGINE_REGISTER_COMPONENT(TranslateText);
ENGINE_REGISTER_COMPONENT(ImageFontMaker);

namespace {
constexpr engine::PointerEvents kEnterExit = engine::PointerEvents::Enter | engine::PointerEvents::Exit;
}  // namespace

// ---- AudioPlayer --------------------------------------------------------------------------------------

void AudioPlayer::Fields(engine::FieldVisitor& v) {
    v("clip", clip);
    v("playDelay", playDelay);
    v("vol", vol);
}

// The wait runs as a routine on this component, so Awake returns at once.
void AudioPlayer::Awake() { engine::StartRoutine(this, PlayLater()); }

engine::Routine AudioPlayer::PlayLater() {
    co_await engine::Seconds(playDelay);
    // Because vol is a float, this picks the overload that scales by vol and skips the burst
    // damping.
    GameObjectAudioHelper::PlayClipOneShot(this, clip, vol);
}

// ---- ButtonExt ----------------------------------------------------------------------------------------

void ButtonExt::Fields(engine::FieldVisitor& v) {
    v("changeRender", changeRender);
    v("enterSprite", enterSprite);
    v("changeText", changeText);
    v("enterTextColor", enterTextColor);
    v("clickResetShow", clickResetShow);
    v("clickClip", clickClip);
    v("shortKey", shortKey);
}

// Remembers the untouched picture and colour before a hover can change them; RestoreLook depends
// on these copies. The shortKey image starts hidden.
void ButtonExt::Awake() {
    self = GetComponent<engine::Button>();
    if (changeRender) originSprite = changeRender->sprite;
    if (changeText) originTextColor = changeText->color;
    if (shortKey) shortKey->gameObject()->SetActive(false);
}

engine::PointerEvents ButtonExt::HandledPointerEvents() const {
    return kEnterExit | engine::PointerEvents::Click | engine::PointerEvents::Down;
}

void ButtonExt::OnPointerEnter(engine::PointerEventData&) {
    // The callback runs before the interactable test, so a listener hears of the pointer even over
    // a disabled button; only the look change is withheld.
    if (enterAction) enterAction(self.get(), true);
    if (!self || !self->interactable) return;
    if (changeRender && !enterSprite.empty()) changeRender->sprite = enterSprite;
    if (changeText) changeText->color = enterTextColor;
}

void ButtonExt::RestoreLook() {
    if (changeRender && !enterSprite.empty()) changeRender->sprite = originSprite;
    if (changeText) {
        engine::Color c = originTextColor;
        c.a = 1;
        changeText->color = c;
    }
}

void ButtonExt::OnPointerExit(engine::PointerEventData&) {
    if (enterAction) enterAction(self.get(), false);
    // Not tied to interactable, so a button disabled while hovered still loses its hover look.
    RestoreLook();
}

void ButtonExt::OnPointerClick(engine::PointerEventData&) {
    if (clickResetShow) RestoreLook();
}

void ButtonExt::OnPointerDown(engine::PointerEventData&) {
    if (!self || !self->interactable) return;
    // The sound starts on press rather than on click, and a button without its own clip uses the
    // shared default one.
    engine::AudioClip* clip = clickClip ? clickClip : engine::Audio::Clip(Global::Audio_DefaultButton());
    GameObjectAudioHelper::PlayClipOneShot(this, clip);
}

// ---- CNSprite -----------------------------------------------------------------------------------------

void CNSprite::Fields(engine::FieldVisitor& v) { v("sprite", sprite); }

void CNSprite::Awake() {
    // The channel is read once, at creation, so it must be set before the object is made. An empty
    // sprite leaves the template's picture in place.
    if (!GameManager::Instance().ChineseVersion() || sprite.empty()) return;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
    if (auto* image = GetComponent<engine::Image>()) image->sprite = sprite;
}

// ---- CollTrigger --------------------------------------------------------------------------------------

void CollTrigger::Fields(engine::FieldVisitor& v) { v("Coll", Coll); }

void CollTrigger::SetEnable(bool enable) {
    if (Coll) Coll->SetEnabled(enable);
}

void CollTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (collAction) collAction(CollTypeEnum::Enter, other);
}

// ---- pointer relays -----------------------------------------------------------------------------------

engine::PointerEvents PointerExt::HandledPointerEvents() const { return kEnterExit; }

void PointerExt::OnPointerEnter(engine::PointerEventData&) {
    if (Action) Action(this, true);
}

void PointerExt::OnPointerExit(engine::PointerEventData&) {
    if (Action) Action(this, false);
}

// Replaces both callbacks together; passing an empty function silences that side.
void UIActionExt::Init(std::function<void()> pointEnter, std::function<void()> pointExit) {
    PointEnter = std::move(pointEnter);
    PointExit = std::move(pointExit);
}

engine::PointerEvents UIActionExt::HandledPointerEvents() const { return kEnterExit; }

void UIActionExt::OnPointerEnter(engine::PointerEventData&) {
    if (PointEnter) PointEnter();
}

void UIActionExt::OnPointerExit(engine::PointerEventData&) {
    if (PointExit) PointExit();
}

// ---- TranslateText ------------------------------------------------------------------------------------

void TranslateText::Fields(engine::FieldVisitor& v) {
    v("localtype", localtype);
    v("uiText", uiText);
}

void TranslateText::Awake() {
    auto* label = GetComponent<engine::Text>();
    // Other text types leave the label as the template wrote it. The text is fetched once, so a
    // label that already exists keeps its wording when the language setting changes.
    if (!label || localtype != TextEnum::UIText) return;
    label->text = Local::GetUILocal(uiText);
}
