/*
 * Draws the blacksmith button's charge and moves the energy orbs that feed it. The charge is read
 * from the battle and measured against three thresholds, which choose the pictures, the gauge
 * filling, the tint, the cost text and the effect played by BlacksmithBarEffectScript.
 * BlacksmithScript must be given its Init before RefreshShow or Upgrade, as that builds the parts
 * and picks the bars. Orbs fly to a target and hand their energy to the battle; one that is not
 * accepted drops to the ground, where it counts down until it is picked up or expires.
 */
#include "Battle/UI/BlacksmithScript.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/CounterEffects.h"
#include "Common/FromTemplate.h"
#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};

void Shown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

void Shown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

// The bar fills by its vertical scale, 0 being empty and 1 full. The amount is not limited here,
// so callers keep it within that range.
void Fill(engine::Image* bar, float amount) {
    if (bar) bar->transform()->setLocalScale({1, amount, 0});
}

void Tint(engine::Image* bar, engine::Color c) {
    if (bar) bar->color = c;
}

// Falls back entry by entry: a list holding just 20 gives 20, 30 and 60. The index must stay
// within 0..2, the extent of the defaults.
int Threshold(const std::vector<int>& t, size_t i) {
    static const int defaults[] = {10, 30, 60};
    return i < t.size() ? t[i] : defaults[i];
}

}  // namespace

// Tested from the top, so the highest threshold reached decides, and reaching it exactly is
// enough. With 10, 30 and 60, an energy of 9 gives 0, 10 gives 1, 30 gives 2 and 60 gives 3.
int BlacksmithChargeLevel(int energy, const std::vector<int>& thresholds) {
    if (energy >= Threshold(thresholds, 2)) return 3;
    if (energy >= Threshold(thresholds, 1)) return 2;
    if (energy >= Threshold(thresholds, 0)) return 1;
    return 0;
}

// ---- threshold effects ---------------------------------------------------------------------------

void BlacksmithBarEffectScript::Fields(engine::FieldVisitor& v) {
    v("lv1Up", lv1Up);
    v("lv2Up", lv2Up);
    v("lv3Up", lv3Up);
    v("lv1Run", lv1Run);
    v("lv2Run", lv2Run);
    v("lv3Run", lv3Run);
}

// May contain nulls for parts the template leaves empty; on and Playing both check for them.
std::vector<engine::Animator*> BlacksmithBarEffectScript::all() const {
    return {lv1Up.get(), lv2Up.get(), lv3Up.get(), lv1Run.get(), lv2Run.get(), lv3Run.get()};
}

void BlacksmithBarEffectScript::on(engine::Animator* anim, bool shown) {
    if (!anim) return;
    anim->SetEnabled(shown);
    ShowPart(this, anim, shown);
}

engine::Animator* BlacksmithBarEffectScript::Playing() const {
    for (engine::Animator* anim : all())
        if (anim && anim->isActiveAndEnabled()) return anim;
    return nullptr;
}

// Records the starting level without playing anything, so a button that begins charged stays quiet
// until its level changes.
void BlacksmithBarEffectScript::Init(int level) {
    lv = level;
    for (engine::Animator* anim : all()) on(anim, false);
}

void BlacksmithBarEffectScript::ChangeLevel(int level) {
    if (level == lv) return;
    lv = level;
    // Numbers the changes so that a waiting routine can tell whether it is outdated. Going 0, 1,
    // 2, 1 within the wait, the first routine wakes to find lv at 1 again, so comparing levels
    // would let it through; its number 1 against the current 3 stops it.
    ++change_;
    for (engine::Animator* anim : all()) on(anim, false);
    // Level 0 has no effect of its own. The count was raised above all the same, so a rise still
    // pending does not light its running effect afterwards.
    if (level < 1 || level > 3) return;
    engine::Animator* ups[] = {lv1Up.get(), lv2Up.get(), lv3Up.get()};
    on(ups[level - 1], true);
    const int change = change_;
    engine::StartRoutine(this, [this, change]() -> engine::Routine {
        co_await engine::Seconds(kUpSeconds);
        // A later change has its own sequence.
        if (change != change_) co_return;
        // The rising effect gives way to the running one of the same level, which then stays until
        // the next change.
        for (engine::Animator* anim : all()) on(anim, false);
        engine::Animator* runs[] = {lv1Run.get(), lv2Run.get(), lv3Run.get()};
        if (lv >= 1 && lv <= 3) on(runs[lv - 1], true);
    });
}

// ---- the button ----------------------------------------------------------------------------------

void BlacksmithScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("clip", clip);
    v("disableSprite", disableSprite);
    v("noneIdleSprite", noneIdleSprite);
    v("normalIdle", normalIdle);
    v("normalEnter", normalEnter);
    v("normalPress", normalPress);
    v("rareIdle", rareIdle);
    v("rareEnter", rareEnter);
    v("rarePress", rarePress);
    v("epicIdle", epicIdle);
    v("epicEnter", epicEnter);
    v("epicPress", epicPress);
    v("progressLv1", progressLv1);
    v("lv1Bar1", lv1Bar1);
    v("progressLv2", progressLv2);
    v("lv2Bar1", lv2Bar1);
    v("lv2Bar2", lv2Bar2);
    v("progressLv3", progressLv3);
    v("lv3Bar1", lv3Bar1);
    v("lv3Bar2", lv3Bar2);
    v("lv3Bar3", lv3Bar3);
    v("barEffect", barEffect);
    v("showNum", showNum);
    v("numText", numText);
    v("shortKey", shortKey);
    v("lv2Color", lv2Color);
    v("lv3Color", lv3Color);
    v("instanceKey", instanceKey);
}

// A button without its template still shows its picture, gauges, hover text and key hint.
void BlacksmithScript::build() {
    // Fills in just what is still empty, so template parts are kept and a second Init makes no
    // duplicates. The order matters: a gauge object must exist before the bars placed in it, and
    // showNum before numText.
    engine::GameObject* root = gameObject();
    if (!root->GetComponent<engine::RectTransform>()) root->AddComponent<engine::RectTransform>();
    if (!render) render = root->GetComponent<engine::Image>();
    if (!render) render = root->AddComponent<engine::Image>();
    auto gauge = [root](engine::Ref<engine::GameObject>& progress, const char* name,
                        std::initializer_list<engine::Ref<engine::Image>*> bars) {
        if (!progress) progress = UiChild(root, name);
        int i = 0;
        for (auto* bar : bars)
            if (!*bar) *bar = UiChildWith<engine::Image>(progress.get(), ("Bar" + std::to_string(++i)).c_str());
    };
    gauge(progressLv1, "ProgressLv1", {&lv1Bar1});
    gauge(progressLv2, "ProgressLv2", {&lv2Bar1, &lv2Bar2});
    gauge(progressLv3, "ProgressLv3", {&lv3Bar1, &lv3Bar2, &lv3Bar3});
    if (!barEffect) barEffect = UiChildWith<BlacksmithBarEffectScript>(root, "BarEffect");
    if (!showNum) showNum = UiChild(root, "ShowNum");
    if (!numText) numText = UiChildWith<engine::Text>(showNum.get(), "NumText");
    if (!shortKey) shortKey = UiChildWith<engine::Image>(root, "ShortKey");
    if (!btn) btn = root->GetComponent<engine::Button>();
    if (!btn) btn = root->AddComponent<engine::Button>();
}

int BlacksmithScript::energy() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentBlacksmith() : 0; }

// Falls back as a whole: a list with fewer than three entries is ignored in favour of 10, 30 and
// 60. Callers may therefore index 0 to 2 without checking. The defaults are static because a
// reference to them is returned.
const std::vector<int>& BlacksmithScript::thresholds() const {
    static const std::vector<int> defaults{10, 30, 60};
    return BATTLE_MANAGER && BATTLE_MANAGER->BlacksmithProgressMax().size() >= 3 ? BATTLE_MANAGER->BlacksmithProgressMax()
                                                                                 : defaults;
}

void BlacksmithScript::Init(BattleManager* battle, std::function<void()> click) {
    // Must come first, since btn and barEffect are used below without a null check.
    build();
    Shown(shortKey.get(), false);
    Shown(showNum.get(), false);
    BATTLE_MANAGER = battle;
    ClickAction = std::move(click);
    // A repeated Init would otherwise leave the earlier listener in place and run ClickAction
    // twice for one click.
    btn->onClick.Clear();
    btn->onClick.Add([this] {
        if (ClickAction) ClickAction();
    }, this);
    // Picks bar1 to bar3 before RefreshShow fills them. The effect is then told its level
    // directly, because RefreshShow(true) leaves it alone and opening the button should not look
    // like a rise in charge.
    SetLevelShow();
    barEffect->Init(BlacksmithChargeLevel(energy(), thresholds()));
    RefreshShow(true);
}

// Shows one of the three gauges and points bar1 to bar3 at its bars, so the filling code need not
// know the level. A level 1 gauge has a single bar; RefreshShow treats an empty bar2 or bar3 as
// absent.
void BlacksmithScript::SetLevelShow() {
    const int level = BATTLE_MANAGER ? BATTLE_MANAGER->BlacksmithLevel() : 1;
    Shown(progressLv1.get(), level < 2);
    Shown(progressLv2.get(), level == 2);
    Shown(progressLv3.get(), level >= 3);
    if (level < 2) {
        bar1 = lv1Bar1;
    } else if (level == 2) {
        bar1 = lv2Bar1;
        bar2 = lv2Bar2;
    } else {
        bar1 = lv3Bar1;
        bar2 = lv3Bar2;
        bar3 = lv3Bar3;
    }
}

void BlacksmithScript::RefreshShow(bool isInit) {
    const int e = energy();
    const auto& t = thresholds();
    const int t0 = t[0], t1 = t[1], t2 = t[2];
    // The pictures are chosen even while the button is disabled, so they are up to date when it is
    // enabled again. An energy equal to a threshold already belongs to the higher set.
    if (e < t0) idleSprite = enterSprite = pressSprite = noneIdleSprite;
    else if (e < t1) idleSprite = normalIdle, enterSprite = normalEnter, pressSprite = normalPress;
    else if (e < t2) idleSprite = rareIdle, enterSprite = rareEnter, pressSprite = rarePress;
    else idleSprite = epicIdle, enterSprite = epicEnter, pressSprite = epicPress;

    // Covers the bars of all three gauges, so a colour from a higher charge does not remain after
    // the energy drops.
    for (engine::Image* bar : {lv1Bar1.get(), lv2Bar1.get(), lv2Bar2.get(), lv3Bar1.get(), lv3Bar2.get(), lv3Bar3.get()})
        Tint(bar, kWhite);
    // Converts before dividing, as integer division would give 0 for any part-filled bar. A zero
    // span, from two equal thresholds, yields an empty bar instead of a division by zero.
    const auto ratio = [](int a, int b) { return b == 0 ? 0.f : static_cast<float>(a) / static_cast<float>(b); };
    // A bar covers the span between two thresholds. With 10, 30 and 60 on a level 3 gauge, an
    // energy of 20 fills the first bar and half of the second, (20 - 10) / 20; 45 fills two and
    // half of the third, (45 - 30) / 30. At exactly 10 the other branch runs, and 10 / 10 fills
    // the first bar as well.
    if (e > t0) {
        Fill(bar1.get(), 1);
        if (bar2) {
            if (e > t1) {
                Fill(bar2.get(), 1);
                if (bar3) Fill(bar3.get(), e > t2 ? 1.f : ratio(e - t1, t2 - t1));
            } else {
                Fill(bar2.get(), ratio(e - t0, t1 - t0));
                Fill(bar3.get(), 0);
            }
        }
    } else {
        Fill(bar1.get(), ratio(e, t0));
        Fill(bar2.get(), 0);
        Fill(bar3.get(), 0);
    }
    // The tint follows the charge, not the blacksmith's level: from the second threshold on, the
    // bars in use share one colour, which changes once more at the third.
    if (e >= t1) {
        const engine::Color c = e >= t2 ? lv3Color : lv2Color;
        for (engine::Image* bar : {bar1.get(), bar2.get(), bar3.get()}) Tint(bar, c);
    }
    if (!isInit && barEffect) barEffect->ChangeLevel(BlacksmithChargeLevel(e, t));
    // A disabled button keeps its disabled picture through energy changes.
    if (!disable) hoverOrIdle();
}

void BlacksmithScript::Upgrade() {
    // The new gauge must be chosen first, or the refresh would fill the bars of the one just
    // hidden.
    SetLevelShow();
    RefreshShow(false);
}

void BlacksmithScript::Disable(bool flag) {
    disable = flag;
    if (btn) btn->interactable = !flag;
    if (flag) showPicture(disableSprite);
    else hoverOrIdle();
}

// Gives the energy and the highest threshold it has reached, or the first one in red when it has
// reached none. With 10, 30 and 60, an energy of 5 reads 5-10 with the 10 in red, 20 reads 20-10,
// 45 reads 45-30 and 75 reads 75-60.
std::string BlacksmithScript::CostText() const {
    const int e = energy();
    const auto& t = thresholds();
    std::string cost;
    if (e < t[0]) cost = "<color=red>" + std::to_string(t[0]) + "</color>";
    else if (e < t[1]) cost = std::to_string(t[0]);
    else if (e < t[2]) cost = std::to_string(t[1]);
    else cost = std::to_string(t[2]);
    return std::to_string(e) + "-" + cost;
}

void BlacksmithScript::showPicture(const std::string& sprite) {
    if (render) render->sprite = sprite;
}

void BlacksmithScript::closeHover() {
    Shown(showNum.get(), false);
    if (MainBackManager* back = MainBackHelper::GetMainBack(this)) back->HideAllInfo();
}

void BlacksmithScript::OnPointerEnter(engine::PointerEventData&) {
    // Noted before the disabled check, so the flag follows the pointer even while the button is
    // disabled.
    isEnter = true;
    if (disable) return;
    Shown(shortKey.get(), true);
    showPicture(enterSprite);
    Shown(showNum.get(), true);
    MainBackManager* back = MainBackHelper::GetMainBack(this);
    const auto tooltip = [&](Local::KeywordText keyword) {
        if (back) back->ModifyKeyword(instanceKey, "[" + Local::GetKeywordLocal(keyword, false) + "]", true, nullptr, false);
    };
    tooltip(Local::KeywordText::FurnacePower);
    if (numText) numText->text = CostText();
    // The second keyword joins the first from the middle threshold on, at 30 with the default
    // values.
    if (energy() >= thresholds()[1]) tooltip(Local::KeywordText::UpgradeBlacksmithSkill);
}

void BlacksmithScript::OnPointerExit(engine::PointerEventData&) {
    // Done ahead of the disabled check, so a button disabled under the pointer still loses its key
    // hint.
    Shown(shortKey.get(), false);
    isEnter = false;
    if (disable) return;
    showPicture(idleSprite);
    closeHover();
}

void BlacksmithScript::OnPointerDown(engine::PointerEventData&) {
    Shown(shortKey.get(), false);
    if (disable) return;
    showPicture(pressSprite);
    GameObjectAudioHelper::PlayClipOneShot(this, clip);
}

void BlacksmithScript::OnPointerUp(engine::PointerEventData&) {
    Shown(shortKey.get(), false);
    if (disable) return;
    hoverOrIdle();
    // The number and infos go after a press even though the pointer may still rest on the button.
    closeHover();
}

// ---- energy orbs ---------------------------------------------------------------------------------

void BlacksmithEnergyScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("trail", trail);
    v("cd", cd);
}

void BlacksmithEnergyScript::Awake() {
    // Off until the flight's OnStart, so being placed at the source draws no streak from where the
    // orb was created.
    if (trail) trail->SetEnabled(false);
}

void BlacksmithEnergyScript::Init(BattleManager* battle, engine::Vector3 source, engine::GameObject* target,
                                  engine::GameObject* holder) {
    BATTLE_MANAGER = battle;
    // The parent is set before the world position, so the orb starts at the source whatever the
    // holder's own placement.
    if (holder) transform()->SetParent(holder->transform());
    transform()->setPosition(source);
    engine::Random& random = HudRandom(battle);
    const float seconds = random.Range(0.75f, 1.5f);
    const engine::Vector3 to = target ? target->transform()->position() : source;
    const float d = (to - source).Magnitude();
    // The flight bends through a point between the two ends, raised by 1 and shifted on both axes
    // by up to a tenth of the distance: over 8 units, at most 0.8 either way. Without a target the
    // distance is 0, so the shift vanishes and the orb comes back to its source.
    engine::Vector3 bend = TransformHelper::Middle(source, to, 0.2f);
    bend.y += 1;
    bend.x += random.Range(-d * 0.1f, d * 0.1f);
    bend.y += random.Range(-d * 0.1f, d * 0.1f);
    engine::Tween::MovePath(this, {source, source, bend, to, to}, seconds)
        .SetEase(engine::Ease::InQuart)
        .OnStart([this] {
            if (trail) trail->SetEnabled(true);
        })
        .OnComplete([this, to] { arrive(to); });
}

void BlacksmithEnergyScript::arrive(engine::Vector3 target) {
    if (picked_) return;
    // A true result means the battle took the energy, and the orb is done. Otherwise, or without a
    // battle, it stays in play and drops within 1.5 units to either side of the target: for a
    // target at x 4, between 2.5 and 5.5.
    if (BATTLE_MANAGER && BATTLE_MANAGER->AddBlacksmithEnergy()) {
        engine::Destroy(gameObject());
        return;
    }
    const float x = target.x + HudRandom(BATTLE_MANAGER.get()).Range(-1.5f, 1.5f);
    const engine::Vector3 landing{x, kGroundY, 0};
    const engine::Vector3 bend{TransformHelper::Middle(landing, target, 0.2f).x, target.y, 0};
    // Set as the fall begins, not when it ends 0.25 s later.
    OnGround = true;
    engine::Tween::MovePath(this, {target, target, bend, landing, landing}, 0.25f);
}

void BlacksmithEnergyScript::Countdown() {
    // Compares the value before the decrement. Starting from cd 3, the first call changes nothing
    // visible, the second fades the orb to 0.4 as a warning and the third removes it. A cd that
    // starts at 0 or below matches neither branch, so such an orb does not expire here.
    const int was = cd--;
    if (was == 1) {
        // Leaves the holder at once, so the orb no longer counts among its children whenever the
        // destruction itself takes effect.
        transform()->SetParent(nullptr);
        engine::Destroy(gameObject());
    } else if (was == 2 && render) {
        render->color = {1, 1, 1, 0.4f};
    }
}

float BlacksmithEnergyScript::Pickup(engine::GameObject* target) {
    engine::Random& random = HudRandom(BATTLE_MANAGER.get());
    const float seconds = random.Range(0.15f, 0.5f);
    const float delay = random.Range(0.f, 0.3f);
    // An orb still on its way is taken over by the pickup, so it brings its energy once.
    picked_ = true;
    // Stops the flight or the fall, whose tween would otherwise keep moving the orb against the
    // pickup and could still call arrive.
    engine::Tween::CancelTarget(this);
    const engine::Vector3 to = target ? target->transform()->position() : transform()->position();
    // Unlike arrive, this ends the orb whatever AddBlacksmithEnergy returns, so a picked-up orb
    // does not fall back. Without a target it stays where it is for the same time and still
    // delivers.
    engine::Tween::Move(this, to, seconds).SetDelay(delay).OnComplete([this] {
        if (BATTLE_MANAGER) BATTLE_MANAGER->AddBlacksmithEnergy();
        engine::Destroy(gameObject());
    });
    // The whole time until the energy is delivered, between 0.15 and 0.8 s, so a caller can wait
    // for it: a move of 0.4 s after a delay of 0.2 s returns 0.6.
    return seconds + delay;
}

ENGINE_REGISTER_COMPONENT(BlacksmithBarEffectScript);
ENGINE_REGISTER_COMPONENT(BlacksmithScript);
ENGINE_REGISTER_COMPONENT(BlacksmithEnergyScript);
