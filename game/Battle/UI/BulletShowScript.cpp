/*
 * Shows one bullet as an icon with its quality frame, marks, countdown and arrow, and runs its
 * entry, pop-ups and exit. Create makes the view and fills in missing parts, Init sets the
 * pictures but leaves icon and frame transparent, and Show brings them in. Fired, Unload and
 * Delete all end in leave, which runs once, sets waitDestroy and destroys the object after a
 * delay. Pointer events go to the actions the owner has set, and waitChoose decides whether a
 * click counts.
 */
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/QualityRing.h"

#include "Common/FromTemplate.h"
#include "Common/Global.h"
#include "Core/GameObjectAudioHelper.h"
#include "Model/Item/BulletBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* name) { return UiChild(parent, name); }

template <class T>
T* ChildWith(engine::GameObject* parent, const char* name) {
    return UiChildWith<T>(parent, name);
}

// Null is accepted here and in Shown because a view may lack a part.
void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = a;
}

// Switches the whole GameObject, so anything else on it or below it goes off too.
void Shown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// A view without its template still plays: the icon with its animator, the marks and the countdown.
void Build(BulletShowScript& view) {
    engine::GameObject* root = view.gameObject();
    if (!root->GetComponent<engine::RectTransform>()) root->AddComponent<engine::RectTransform>();
    if (!view.choose) view.choose = ChildWith<engine::Image>(root, "Choose");
    if (!view.bulletRender) view.bulletRender = ChildWith<engine::Image>(root, "BulletRender");
    // Needs bulletRender from the line before, because the animator is added to that same object.
    if (!view.bulletRenderAnim) view.bulletRenderAnim = view.bulletRender->gameObject()->AddComponent<engine::Animator>();
    if (!view.countdownTxt) view.countdownTxt = ChildWith<engine::Text>(root, "CountdownTxt");
    if (!view.countdownShow) view.countdownShow = ChildWith<engine::Image>(root, "CountdownShow");
    if (!view.star) view.star = ChildWith<engine::Image>(root, "Star");
    if (!view.noTrip) view.noTrip = ChildWith<engine::Image>(root, "NoTrip");
}

}  // namespace

void BulletShowScript::Fields(engine::FieldVisitor& v) {
    v("bulletRender", bulletRender);
    v("bulletRenderAnim", bulletRenderAnim);
    v("choose", choose);
    v("countdownTxt", countdownTxt);
    v("countdownShow", countdownShow);
    v("single", single);
    v("mutli", mutli);
    v("sameRow", sameRow);
    v("onlySelf", onlySelf);
    v("around", around);
    v("star", star);
    v("noTrip", noTrip);
    v("qualityFrame", qualityFrame);
    v("countdownActiveShowPrefab", countdownActiveShowPrefab);
    v("customActiveShowPrefab", customActiveShowPrefab);
    v("changePowerEffect", changePowerEffect);
    v("deleteClip", deleteClip);
}

// Gives null for a null bullet, for a bullet with no view, and for a view of another class, so one
// check by the caller covers all three.
BulletShowScript* BulletShowScript::Of(const BulletBase* bullet) {
    return bullet ? dynamic_cast<BulletShowScript*>(bullet->BulletShow.get()) : nullptr;
}

// Build runs for a template copy as well as for a bare object; it fills only empty references, so
// parts set by the template stay.
BulletShowScript* BulletShowScript::Create(engine::GameObject* prefab, engine::Transform* parent) {
    auto* view = FromTemplateOrBare<BulletShowScript>(prefab, "BulletShow", parent);
    Build(*view);
    return view;
}

// Returns the picture and whether to mirror it. Left and right share one picture: SingleLeft gives
// single unturned, SingleRight gives single turned. An empty name means there is no arrow to draw.
std::pair<std::string, bool> BulletShowScript::ArrowFor(BulletRelativeEnum target) const {
    switch (target) {
        case BulletRelativeEnum::SingleLeft: return {single, false};
        case BulletRelativeEnum::MultiLeft: return {mutli, false};
        case BulletRelativeEnum::SingleRight: return {single, true};
        case BulletRelativeEnum::MultiRight: return {mutli, true};
        case BulletRelativeEnum::SameRow: return {sameRow, false};
        case BulletRelativeEnum::OnlySelf: return {onlySelf, false};
        case BulletRelativeEnum::Around: return {around, false};
        default: return {"", false};
    }
}

void BulletShowScript::Init(const std::string& icon, int index, int countdown, BulletRelativeEnum target,
                            int upgradeLevel, ItemQualityEnum quality) {
    Index = index;
    // The animator stays off until leave enables it to play the exit.
    if (bulletRenderAnim) bulletRenderAnim->SetEnabled(false);
    if (qualityFrame) {
        const std::string frame = QualityRing(quality);
        qualityFrame->sprite = frame;
        // The frame needs both an icon and a ring picture for the quality; an empty slot therefore
        // shows no frame.
        Shown(qualityFrame.get(), !icon.empty() && !frame.empty());
        SetAlpha(qualityFrame.get(), 0);
    }
    if (bulletRender) {
        bulletRender->sprite = icon;
        SetAlpha(bulletRender.get(), 0);
        // It starts low and rises into place as it shows.
        bulletRender->transform()->setLocalPosition({0, -2, 0});
    }
    SetAlpha(choose.get(), 0);
    Shown(star.get(), upgradeLevel == 1);
    Shown(noTrip.get(), upgradeLevel == -1);
    // A countdown of -1 means the bullet has none: number and arrow are both hidden, and the early
    // return keeps the code below from switching them on again.
    if (countdown == -1) {
        Shown(countdownTxt.get(), false);
        Shown(countdownShow.get(), false);
        return;
    }
    Shown(countdownTxt.get(), true);
    SetCountDown(countdown);
    // The arrow only while the bullet acts at the next countdown step.
    auto [arrow, turned] = ArrowFor(target);
    // Countdown 3 shows "3" and no arrow. Countdown 1 with SingleRight shows "1" and the single
    // picture at x scale -1.
    const bool showArrow = countdown == 1 && !arrow.empty();
    Shown(countdownShow.get(), showArrow);
    if (showArrow && countdownShow) {
        countdownShow->sprite = arrow;
        // Turned about the vertical axis: the 2D transform mirrors it.
        countdownShow->transform()->setLocalScale({turned ? -1.f : 1.f, 1, 1});
    }
}

// Expects the state Init left: alpha 0 and the icon at y -2. The icon rises to 0, passing it
// slightly through OutBack before settling, while icon and frame fade in with the same delay. The
// result is the time until all of it is done, so a delay of 0.15 returns 0.15 plus kShowSeconds.
// Without needDelay no number is drawn from the generator.
float BulletShowScript::Show(bool needDelay, engine::Random& random) {
    const float delay = needDelay ? random.Range(0.f, 0.2f) : 0.f;
    if (bulletRender) {
        engine::Tween::MoveLocalY(bulletRender.get(), 0, kShowSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
        engine::Tween::Alpha(bulletRender.get(), 1, kShowSeconds).SetDelay(delay);
    }
    if (qualityFrame) engine::Tween::Alpha(qualityFrame.get(), 1, kShowSeconds).SetDelay(delay);
    return delay + kShowSeconds;
}

// Changes the number alone; visibility and arrow stay as Init set them.
void BulletShowScript::SetCountDown(int number) {
    if (countdownTxt) countdownTxt->text = std::to_string(number);
}

void BulletShowScript::Fired(ElementTypeEnum element) { leave(Global::GetBulletLightColor(element), "Fire"); }

void BulletShowScript::Unload() { leave(engine::Color::White(), "Refresh"); }

void BulletShowScript::Delete() {
    if (deleteClip) GameObjectAudioHelper::PlayClipOneShot(this, deleteClip);
    leave(engine::Color::White(), "Delete");
}

// The first exit wins: after Fired, a later Delete changes neither the tint nor the trigger and
// does not schedule a second destroy.
void BulletShowScript::leave(engine::Color tint, const char* trigger) {
    if (waitDestroy) return;
    waitDestroy = true;
    // The casts bring text and images to their common Graphic base so one list can hold them.
    // Parts that are switched off get no tween.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(countdownTxt.get()), static_cast<engine::Graphic*>(countdownShow.get()),
                               static_cast<engine::Graphic*>(qualityFrame.get())})
        if (g && g->gameObject()->activeSelf()) engine::Tween::Alpha(g, 0, 0.1f);
    if (bulletRender) {
        // The tint goes to the material's shader colour and to the image colour; Unload and Delete
        // pass white.
        bulletRender->material.name = "ChangeColor";
        bulletRender->material.SetColor("_ColorRGBA_Color_1", tint);
        bulletRender->color = tint;
    }
    // Recorded at once, although the animator gets the trigger only after kTriggerDelay.
    PlayedTrigger = trigger;
    if (bulletRenderAnim) {
        bulletRenderAnim->SetEnabled(true);
        engine::Ref<engine::Animator> anim = bulletRenderAnim;
        std::string name = trigger;
        // This tween changes nothing and serves as a timer. Its callback holds the animator by
        // handle and a copy of the name, so it needs nothing from the view when it fires.
        engine::Tween::Value(this, 0.f, 1.f, kTriggerDelay, [](float) {}).OnComplete([anim, name] {
            if (anim) anim->SetTrigger(name);
        });
    }
    // The object lives on for kLeaveSeconds so the exit can play; during that time waitDestroy
    // marks it as leaving.
    engine::Destroy(gameObject(), kLeaveSeconds);
}

// Uses a copy of the prefab, or a plain child with the given name when there is none. It is
// centred on the view and removes itself after lifetime seconds, so callers need no cleanup.
engine::GameObject* BulletShowScript::popUp(engine::GameObject* prefab, const char* name, float lifetime) {
    engine::GameObject* made = prefab ? engine::Instantiate(prefab, transform()) : Child(gameObject(), name);
    made->transform()->setLocalPosition({0, 0, 0});
    engine::Destroy(made, lifetime);
    return made;
}

void BulletShowScript::ShowCountdownActive() { popUp(countdownActiveShowPrefab.get(), "CountdownActive", 2.f); }

void BulletShowScript::ShowCustomCDActive(const std::string& picture, ElementTypeEnum element, bool isMine,
                                          ItemQualityEnum quality) {
    engine::GameObject* made = popUp(customActiveShowPrefab.get(), "CustomActive", 2.5f);
    auto* render = made->GetComponent<engine::Image>();
    if (!render) render = made->AddComponent<engine::Image>();
    // The passed picture is used when isMine is false; otherwise the quality picks a gem. A
    // quality outside the four keeps the sprite already on the image.
    if (!isMine) {
        render->sprite = picture;
    } else {
        switch (quality) {
            case ItemQualityEnum::Normal: render->sprite = "gem_normal"; break;
            case ItemQualityEnum::Rare: render->sprite = "gem_rare"; break;
            case ItemQualityEnum::Epic: render->sprite = "gem_epic"; break;
            case ItemQualityEnum::Legendary: render->sprite = "gem_legendary"; break;
            default: break;
        }
    }
    render->color = Global::GetElementColor(element);
    // Must follow the colour assignment, which would overwrite the alpha.
    render->color.a = 0;
    made->transform()->setLocalScale({0.2f, 0.2f, 0.2f});
    engine::Tween::Alpha(render, 1, 0.25f);
    engine::Tween::Scale(made->transform(), {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
    // Starts at 0.8 seconds, well after the fade-in ends at 0.25, so the two alpha tweens don't
    // overlap. It ends at 1.3, before popUp's 2.5 second lifetime runs out.
    engine::Tween::Alpha(render, 0, 0.5f).SetDelay(0.8f);
}

void BulletShowScript::ShowPowerChange(int change) {
    if (!changePowerEffect) return;
    engine::GameObject* made = engine::Instantiate(changePowerEffect.get(), transform());
    auto* render = made->GetComponent<engine::Image>();
    if (!render || render->sprite.empty()) return;
    // A change of 0 keeps the template's own sprite.
    if (change > 0) render->sprite = "power_add";
    if (change < 0) render->sprite = "power_reduce";
    render->color.a = 0;
    // The template's position is read before the shift because it is the goal of the move: with y
    // 30 the image starts at 10 and rises to 30 in 0.25 seconds, then stays until it is destroyed
    // at 0.75.
    const engine::Vector3 place = made->transform()->localPosition();
    made->transform()->setLocalPosition({place.x, place.y - 20, place.z});
    engine::Tween::MoveLocal(made->transform(), place, 0.25f);
    engine::Tween::Alpha(render, 1, 0.25f);
    engine::Destroy(made, 0.75f);
}

void BulletShowScript::SetClickAction(std::function<void(BulletShowScript*)> action) {
    ClickAction = std::move(action);
    // Tests the member because the parameter has been moved from. Passing an empty function ends
    // the choice: waitChoose turns false and the choose image becomes transparent.
    waitChoose = static_cast<bool>(ClickAction);
    SetAlpha(choose.get(), waitChoose ? 1.f : 0.f);
}

// A leaving bullet opens no new hover, but OnPointerExit still reports false, so a hover opened
// before the exit began can be closed.
void BulletShowScript::OnPointerEnter(engine::PointerEventData&) {
    if (!waitDestroy && PointAction) PointAction(true);
}

void BulletShowScript::OnPointerExit(engine::PointerEventData&) {
    if (PointAction) PointAction(false);
}

// Passes the view itself, so one action can serve several bullets and tell them apart.
void BulletShowScript::OnPointerClick(engine::PointerEventData&) {
    if (waitChoose && ClickAction) ClickAction(this);
}

ENGINE_REGISTER_COMPONENT(BulletShowScript);
