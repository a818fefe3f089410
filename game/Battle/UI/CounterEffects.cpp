/*
 * Drives small HUD effects with tweens and timed routines: a three-state indicator, pictures that
 * float up and fade, orbs that fly to a target, and frame animations. Float-ups, orbs and one-shot
 * animations destroy their own object when done, while the indicator and the button animations
 * stay and can be run again. Random offsets are drawn from the stream a caller passes in or from
 * HudRandom. Parts go on and off through ShowPart, which matters when a picture sits on the same
 * object as the routine that animates it.
 */
#include "Battle/UI/CounterEffects.h"

#include "Battle/Manager/BattleManager.h"
#include "Common/FromTemplate.h"
#include "Common/TransformHelper.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

engine::Random& HudRandom(BattleManager* battle) { return battle ? battle->Streams.Cosmetic : GameRandom::Cosmetic(); }

void SettleRect(const engine::Component* widget) {
    if (auto* rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr) rect->Sync();
}

// With a null owner the part counts as being on another object, so its whole object is switched.
void ShowPart(const engine::Component* owner, engine::Component* part, bool shown) {
    if (!part) return;
    if (owner && part->gameObject() == owner->gameObject()) part->SetEnabled(shown);
    else part->gameObject()->SetActive(shown);
}

namespace {

// Looks at the field first, then at the owner's own object, then at the named child, and keeps
// what it finds in the field. Code that later reads the field directly relies on an earlier call
// here; the result can still be null.
engine::Image* ImageOf(engine::Component* owner, engine::Ref<engine::Image>& field, const char* child) {
    if (!field) field = owner->GetComponent<engine::Image>();
    if (!field) field = UiChildWith<engine::Image>(owner->gameObject(), child);
    return field.get();
}

}  // namespace

// ---- exchange indicator --------------------------------------------------------------------------

void BulletChangeShowScript::Fields(engine::FieldVisitor& v) {
    v("val0", val0);
    v("val1", val1);
    v("render", render);
    v("icon0", icon0);
    v("icon05", icon05);
    v("icon1", icon1);
    v("useRender", useRender);
    v("getAnim", getAnim);
}

void BulletChangeShowScript::setPicture(const std::string& sprite) {
    if (!render) render = UiChildWith<engine::Image>(gameObject(), "Render");
    render->sprite = sprite;
}

// With the default thresholds 1 and 2, a value of 0 shows icon0, 1 shows icon05, and 2 or more
// shows icon1. check1 implies check0, which AddValue and UseValue count on.
void BulletChangeShowScript::Init(int value) {
    if (!useRender) useRender = UiChildWith<engine::Image>(gameObject(), "UseRender");
    if (!getAnim) getAnim = UiChildWith<engine::Animator>(gameObject(), "GetAnim");
    ShowPart(this, useRender.get(), false);
    getAnim->SetEnabled(false);
    ShowPart(this, getAnim.get(), false);
    check1 = value >= val1;
    check0 = check1 || value == val0;
    setPicture(check1 ? icon1 : check0 ? icon05 : icon0);
}

// The value is the new total, not the amount gained. A jump from 0 to 2 passes through the half
// state and falls on to the full one, so the gain animation starts once; a total that crosses no
// threshold changes nothing.
void BulletChangeShowScript::AddValue(int value) {
    if (!check0) {
        if (value < val0) return;
        check0 = true;
        setPicture(icon05);
        if (value < val1) {
            playGain();
            return;
        }
    } else if (check1 || value < val1) {
        return;
    }
    check1 = true;
    setPicture(icon1);
    playGain();
}

// Takes the total that is left. Falling from 2 to 0 clears both flags in one call but starts a
// single fade, of the full picture.
void BulletChangeShowScript::UseValue(int value) {
    if (!check0 && !check1) return;
    // Copied before setPicture overwrites it, since the overlay has to fade out the picture from
    // before the drop.
    const std::string kept = render ? render->sprite : "";
    bool dropped = false;
    if (check1 && value < val1) {
        check1 = false;
        setPicture(icon05);
        dropped = true;
    }
    if (check0 && value < val0) {
        check0 = false;
        setPicture(icon0);
        dropped = true;
    }
    if (!dropped || !useRender) return;
    engine::Image* use = useRender.get();
    // An earlier fade still running would pull the alpha down against the new one and hide the
    // overlay too soon.
    engine::Tween::CancelTarget(use);
    ShowPart(this, use, true);
    use->sprite = kept;
    use->color.a = 1;
    engine::Tween::Alpha(use, 0, kUseSeconds).OnComplete([this] { ShowPart(this, useRender.get(), false); });
}

bool BulletChangeShowScript::Gaining() const { return getAnim && getAnim->isActiveAndEnabled(); }

void BulletChangeShowScript::playGain() {
    if (!getAnim) return;
    getAnim->SetEnabled(true);
    ShowPart(this, getAnim.get(), true);
    // A later gain keeps the animation on for its own full length.
    ++gainRun_;
    engine::StartRoutine(this, gainOff());
}

// The run number is taken before the wait. With gains at 0 s and 0.5 s, the first routine wakes at
// 0.9 s, finds a newer run and leaves; the second switches the animation off at 1.4 s.
engine::Routine BulletChangeShowScript::gainOff() {
    const int run = gainRun_;
    co_await engine::Seconds(kGainSeconds);
    if (run != gainRun_ || !getAnim) co_return;
    getAnim->SetEnabled(false);
    ShowPart(this, getAnim.get(), false);
}

// ---- float-ups -----------------------------------------------------------------------------------

void FloatUpEffect::Fields(engine::FieldVisitor& v) { v("render", render); }

// The rect has to be settled before the position is read, or the offset would be added to a place
// that is not yet the template's.
engine::Vector3 FloatUpEffect::jittered(engine::Random& random) const {
    SettleRect(this);
    engine::Vector3 p = transform()->localPosition();
    p.x += random.Range(-10.f, 10.f);
    p.y += random.Range(-5.f, 5.f);
    return p;
}

// Callers choose destroyAfter equal to delay plus seconds, so the object goes just as the picture
// reaches zero alpha.
void FloatUpEffect::fadeAndGo(float delay, float seconds, float destroyAfter) {
    if (engine::Image* image = ImageOf(this, render, "Render")) engine::Tween::Alpha(image, 0, seconds).SetDelay(delay);
    engine::Destroy(gameObject(), destroyAfter);
}

void AddDeleteEffectScript::Init(engine::Random& random) {
    // Read before the position is reset below. A template height of 20 with an offset of -3 gives
    // an aim of 22; the x offset is drawn but not used.
    aimY = jittered(random).y + 5;
    // The controller puts the icon at the button's centre; the rise starts from there.
    transform()->setLocalPosition({0, 0, 0});
    engine::Tween::MoveLocalY(this, aimY, 1);
    fadeAndGo(0.5f, 0.5f, 1);
}

void AddExchangeEffectScript::Init(engine::Random& random) {
    const engine::Vector3 p = jittered(random);
    transform()->setLocalPosition(p);
    engine::Tween::MoveLocalY(this, p.y + 5, 1);
    fadeAndGo(0.5f, 0.5f, 1);
}

void AddSmithEffectScript::Init(engine::Random& random) {
    const engine::Vector3 p = jittered(random);
    transform()->setLocalPosition(p);
    const float rise = random.Range(5.f, 7.f);
    // The fade fills the second half of the rise: at 1.2 s it starts at 0.6 s and ends, with the
    // object, at 1.2 s.
    riseSeconds = random.Range(1.f, 1.5f);
    engine::Tween::MoveLocalY(this, p.y + rise, riseSeconds);
    fadeAndGo(riseSeconds / 2, riseSeconds / 2, riseSeconds);
}

// ---- flying orbs ---------------------------------------------------------------------------------

void FlyOrbEffect::Init(BattleManager* battle, engine::Vector3 target, engine::Vector3 source,
                        std::function<void()> finish) {
    battle_ = battle;
    Finish = std::move(finish);
    transform()->setPosition(source);
    engine::Random& random = HudRandom(battle);
    const float delay = random.Range(0.f, 0.15f);
    // Shifting the bend by up to 1.5 on x and y gives orbs with the same two ends different
    // curves.
    engine::Vector3 bend = TransformHelper::Middle(source, target, 0.2f);
    bend.x += random.Range(-1.5f, 1.5f);
    bend.y += random.Range(-1.5f, 1.5f);
    // Lies between 1 and 1.15 s. It marks the landing, not the finish, which land runs about 0.2 s
    // later: a delay of 0.1 s means landing at 1.1 s and finishing near 1.3 s.
    ArriveAfter = delay + kFlightSeconds;
    engine::Tween::MovePath(this, {source, source, bend, target, target}, kFlightSeconds)
        .SetEase(engine::Ease::InQuart)
        .SetDelay(delay)
        .OnComplete([this] { engine::StartRoutine(this, land()); });
}

// The fade waits 0.1 s and lasts 0.1 s, so it ends as the wait below does. The object lives one
// more second after that, so it still exists while the finish runs.
engine::Routine FlyOrbEffect::land() {
    onArrive();
    engine::Tween::AlphaTree(gameObject(), 0, 0.1f).SetDelay(0.1f);
    co_await engine::Seconds(0.2);
    engine::Destroy(gameObject(), 1);
    // Moved out first, so the callback runs once and the orb no longer holds it.
    if (auto finish = std::move(Finish)) finish();
}

void DeleteEffectScript::Fields(engine::FieldVisitor& v) { v("light", light); }

// Sets the light to 2 and lets it die within 0.1 s, which is when the orb's own fade begins.
void DeleteEffectScript::onArrive() {
    if (!light) return;
    light->intensity = 2;
    engine::Tween::Intensity(light.get(), 0, 0.1f);
}

// ---- skill frame animations ----------------------------------------------------------------------

void ButtonSkillEffect::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("sprites", sprites);
}

// Only the picture is hidden; on the widget's own object that disables the image alone, so Run can
// still start a routine there.
void ButtonSkillEffect::Awake() {
    running = false;
    ShowPart(this, ImageOf(this, render, "Render"), false);
}

void ButtonSkillEffect::Run() {
    if (sprites.empty() || running) return;
    // Set before the routine starts, so a second Run is refused until play clears it after the
    // last frame.
    running = true;
    engine::StartRoutine(this, play());
}

engine::Routine ButtonSkillEffect::play() {
    engine::Image* image = ImageOf(this, render, "Render");
    ShowPart(this, image, true);
    // A copy, because Init may replace the sprites while the routine is waiting between frames.
    const std::vector<std::string> frames = sprites;
    for (const std::string& frame : frames) {
        if (render) render->sprite = frame;
        co_await engine::Seconds(kFrameSeconds);
    }
    ShowPart(this, render.get(), false);
    running = false;
}

void OneShotSkillEffect::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("sprites", sprites);
}

// The frames and the callback are stored before the routine starts, since play reads both from the
// members. ImageOf is called here just to fill render.
void OneShotSkillEffect::Init(const std::vector<std::string>& skinFrames, std::function<void()> finish) {
    FinishAction = std::move(finish);
    showSprites = skinFrames.empty() ? sprites : skinFrames;
    ImageOf(this, render, "Render");
    engine::StartRoutine(this, play());
}

// With no frames from either source the loop is skipped, yet the finish still runs and the object
// still goes. The callback comes before the destroy.
engine::Routine OneShotSkillEffect::play() {
    for (const std::string& frame : showSprites) {
        if (render) render->sprite = frame;
        co_await engine::Seconds(ButtonSkillEffect::kFrameSeconds);
    }
    if (auto finish = std::move(FinishAction)) finish();
    engine::Destroy(gameObject());
}

// The concrete effects are registered here; the shared bases such as FloatUpEffect and
// FlyOrbEffect are not.
ENGINE_REGISTER_COMPONENT(BulletChangeShowScript);
ENGINE_REGISTER_COMPONENT(AddDeleteEffectScript);
ENGINE_REGISTER_COMPONENT(AddExchangeEffectScript);
ENGINE_REGISTER_COMPONENT(AddSmithEffectScript);
ENGINE_REGISTER_COMPONENT(DeleteEffectScript);
ENGINE_REGISTER_COMPONENT(ExchangeFlyEffectScript);
ENGINE_REGISTER_COMPONENT(ShotSkillEffectScript);
ENGINE_REGISTER_COMPONENT(BlacksmithSkillEffectScript);
ENGINE_REGISTER_COMPONENT(DeleteSkillEffectScript);
ENGINE_REGISTER_COMPONENT(ExchangeSkillEffectScript);
