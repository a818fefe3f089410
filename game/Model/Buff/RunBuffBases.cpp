// The slot, level and unlimited-level buff bases.
#include <cmath>
#include <sstream>

#include "Common/ContentPictures.h"
#include "Common/GameNumbers.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace {
// Draws the instance key from the battle's own game stream, or from the global one when there is
// no battle, so a null battle is accepted.
std::string NewKey(BattleServices* battle) {
    return (battle ? battle->Streams.Game : engine::Random::Game()).NewGuid();
}
}  // namespace

// ---- slot buffs ------------------------------------------------------------------------------------

void SlotBuffBase::Init(BattleServices* battleManager, int index) {
    BATTLE_MANAGER = battleManager;
    SlotBuffInstanceKey = NewKey(battleManager);
    // Key and index are in place before OnInit, so an override can read both.
    SlotIndex = index;
    // The magazine slot views come with the battle HUD; until then the mark stays where it was made.
    OnInit();
}

std::string SlotBuffBase::GetName() { return Local::GetBuffLocal(buffKey, false); }

void SlotBuffBase::LoadData(int tag1, int tag2, int tag3) {
    BuffTag1 = tag1;
    BuffTag2 = tag2;
    BuffTag3 = tag3;
}

void SlotBuffBase::Fields(engine::FieldVisitor& v) {
    v("buffKey", buffKey);
    v("render", render);
}

// ---- level buffs -----------------------------------------------------------------------------------

void LevelData::Fields(engine::FieldVisitor& v) {
    v("Level", Level);
    v("Icon", Icon);
    v("IconCN", IconCN);
}

// Level and Action are stored before OnInit so that overrides can use them. The icon then grows
// from scale 0.2 to full size, starting only after OnInit has returned.
void LevelBuffBase::Init(BattleServices* battleManager, int level, ActionCallback action) {
    BATTLE_MANAGER = battleManager;
    BuffInstanceKey = NewKey(battleManager);
    Level = level;
    Action = std::move(action);
    OnInit();
    gameObject()->transform()->setLocalScale({0.2f, 0.2f, 0.2f});
    engine::Tween::Scale(gameObject(), {1, 1, 1}, 0.2f);
}

std::string LevelBuffBase::GetSprite(int level) {
    for (const auto& d : levelDatas) {
        // A row of the right level whose icons are both empty does not end the search; a later row
        // of the same level may still supply one. The Chinese icon wins only in the Chinese
        // version and only if set, so otherwise that row's Icon is used.
        if (d.Level != level) continue;
        if (GameManager::Instance().ChineseVersion() && !d.IconCN.empty()) return d.IconCN;
        if (!d.Icon.empty()) return d.Icon;
    }
    // No row gave a picture: the sprite already on render is passed on, or an empty string without
    // a render, together with the key.
    return PictureOr(render ? render->sprite : std::string(), PictureFamily::Buff, buffKey);
}

// Each level of a level buff has texts of its own, under the key followed by the level.
std::string LevelBuffBase::GetName(int level) {
    // With Level at 2, a call with -1 looks up the key followed by 2, and a call with 3 the key
    // followed by 3.
    return Local::GetBuffLocal(buffKey + std::to_string(level == -1 ? Level : level), false);
}

std::string LevelBuffBase::GetInfo(int level) {
    return Local::GetBuffLocal(buffKey + std::to_string(level == -1 ? Level : level), true);
}

void LevelBuffBase::LoadData(const std::string& tag1, const std::string& tag2, const std::string& tag3) {
    BuffTag1 = tag1;
    BuffTag2 = tag2;
    BuffTag3 = tag3;
}

void LevelBuffBase::OnPointerEnter(engine::PointerEventData&) {
    // Action is empty until Init stores one, and calling an empty std::function throws.
    if (Action) Action(ActionTypeEnum::PointEnter, this);
}
void LevelBuffBase::OnPointerExit(engine::PointerEventData&) {
    if (Action) Action(ActionTypeEnum::PointExit, this);
}

void LevelBuffBase::Fields(engine::FieldVisitor& v) {
    v("buffKey", buffKey);
    v("render", render);
    v("levelDatas", levelDatas);
    v("showInBattle", showInBattle);
    v("sceneModel", sceneModel);
}

// ---- unlimited-level buffs ---------------------------------------------------------------------------

void UnlimitLevelBuffBase::Init(BattleServices* battleManager, ActionCallback action) {
    BATTLE_MANAGER = battleManager;
    BuffInstanceKey = NewKey(battleManager);
    Level = 1;
    Action = std::move(action);
    // The numbers of level 1 are set before OnInit, so an override can already read them there.
    OnSetLevel(1);
    OnInit();
    // The buff starts at scale 0 and stays unseen until Show sets it to 1.
    gameObject()->transform()->setLocalScale({0, 0, 0});
}

// Unlike Init, this makes no instance key, stores no Action and skips OnInit. Hovering a buff
// prepared only this way therefore calls nothing.
void UnlimitLevelBuffBase::InfoInit(BattleServices* battleManager) {
    BATTLE_MANAGER = battleManager;
    Level = 1;
    OnSetLevel(1);
}

void UnlimitLevelBuffBase::LoadData(int level) {
    // Jumps straight to the level with one OnSetLevel call, so an override must work out its
    // numbers from the level alone and not count on one call per step.
    Level = level;
    OnSetLevel(level);
}

void UnlimitLevelBuffBase::Upgrade() {
    Level += 1;
    OnSetLevel(Level);
}

void UnlimitLevelBuffBase::Show() { gameObject()->transform()->setLocalScale({1, 1, 1}); }

std::string UnlimitLevelBuffBase::GetName() { return Local::GetBuffLocal(buffKey, false); }

int UnlimitLevelBuffBase::Calculate(int currentLevel, int split, int changeLevel) {
    // The change level itself still counts as linear. With split 10 and changeLevel 5, level 5
    // gives 50; the formula below would give 60 there, as its power of 0 is 1.
    if (changeLevel >= currentLevel) return currentLevel * split;
    const float base = 1.8f;
    float growth = static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(currentLevel - changeLevel)));
    float scaled = static_cast<float>(split) * growth;
    // Only the grown part is converted; the linear part is added as an integer. At level 7 with
    // split 10 and changeLevel 5, growth is 3.24, so about 32.4 is converted and 50 added.
    return GameNumbers::ToInt(scaled) + split * changeLevel;
}

namespace {
std::string PlainNumber(float x) {
    std::ostringstream out;
    // Default stream output drops trailing zeros: 2.0 prints as 2 and 1.5 as 1.5, where
    // std::to_string would give six decimals.
    out << x;
    return out.str();
}
}  // namespace

std::string UnlimitLevelBuffBase::getUpgradeColorInfo(int origin, int upgraded) {
    return std::to_string(origin) + "-><color=red>" + std::to_string(upgraded) + "</color>";
}

// The second argument is the increase, not the new total as in the int overload: 1.5 and 0.5 show
// 1.5 turning into 2.
std::string UnlimitLevelBuffBase::getUpgradeColorInfo(float origin, float split) {
    return PlainNumber(origin) + "-><color=red>" + PlainNumber(origin + split) + "</color>";
}

void UnlimitLevelBuffBase::OnPointerEnter(engine::PointerEventData&) {
    if (Action) Action(ActionTypeEnum::PointEnter, this);
}
void UnlimitLevelBuffBase::OnPointerExit(engine::PointerEventData&) {
    if (Action) Action(ActionTypeEnum::PointExit, this);
}

void UnlimitLevelBuffBase::Fields(engine::FieldVisitor& v) {
    v("buffKey", buffKey);
    v("render", render);
    v("bigIcon", bigIcon);
}
