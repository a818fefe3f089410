/*
 * Holds the working parts of the small battle records: step names, positions within a lane cell,
 * attack copies and the field lists of the authored sets. The cell methods work on one axis,
 * turning a world x into a bounded shift and a shift back into a point at the cell's centre
 * height. The field lists nest, since a character set holds item sets of its own.
 */
#include "Model/Battle/BattleRecords.h"

#include <algorithm>

#include "Model/Buff/BuffBase.h"
#include "Model/Effect/EffectBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/PetBase.h"
#include "engine/core/Registry.h"
#include "engine/services/Random.h"

const char* StepName(Step step) {
    switch (step) {
        case Step::RoundStart: return "RoundStart";
        case Step::SelectBullet: return "SelectBullet";
        case Step::EnemyReady: return "EnemyReady";
        case Step::Reload: return "Reload";
        case Step::SealCheck: return "SealCheck";
        case Step::PlayerOperate: return "PlayerOperate";
        case Step::PlayerStatusRun: return "PlayerStatusRun";
        case Step::PlayerRun: return "PlayerRun";
        case Step::PlayerRunFinish: return "PlayerRunFinish";
        case Step::EnemyStatusRun: return "EnemyStatusRun";
        case Step::EnemyRun: return "EnemyRun";
        case Step::CombatFinish: return "CombatFinish";
        case Step::RoundFinish: return "RoundFinish";
        case Step::WaveStart: return "WaveStart";
        case Step::WaveFinish: return "WaveFinish";
        case Step::WaveEvent: return "WaveEvent";
        case Step::BattleReady: return "BattleReady";
        case Step::StepCheck: return "StepCheck";
        case Step::Result: return "Result";
    }
    // Reached only by a value that matches no enumerator, such as an integer cast to Step.
    return "?";
}

// Draws from the shared game stream, so each call advances it and shifts later draws.
engine::Vector2 MapGridModel::GetPlacablePos() const {
    float r = engine::Random::Game().Range(-GridRadius, GridRadius);
    return {GridCenterPos.x + r, GridCenterPos.y};
}

// The shift is held within the radius, which must not be negative for std::clamp. With centre 4
// and radius 1.5, x = 7 gives 3, cut to 1.5.
float MapGridModel::GetXShift(float xpos) const {
    return std::clamp(xpos - GridCenterPos.x, -GridRadius, GridRadius);
}

// Applies the shift unclamped. A shift of 1.5 from GetXShift lands at 9.5 in a cell centred on 8,
// keeping the same offset across cells.
engine::Vector2 MapGridModel::GetMoveablePos(float xShift) const {
    return {GridCenterPos.x + xShift, GridCenterPos.y};
}

AttackModelPtr AttackModel::Copy() const {
    auto copy = std::make_shared<AttackModel>(*this);
    // Only the flag is reset; a copied effect, buff, relic or pet source still makes
    // CheckNotBulletHit true.
    copy->NotBulletHit = false;
    return copy;
}

bool AttackModel::CheckNotBulletHit() const {
    return NotBulletHit || EffectSource || BuffSource || RemainsSource || PetSource;
}

void SceneData::Fields(engine::FieldVisitor& v) {
    v("Scene", Scene);
    v("HugeUnit", HugeUnit);
    v("MaskColor", MaskColor);
    v("PortalColor", PortalColor);
    v("HideMainScene", HideMainScene);
}
ENGINE_REGISTER_COMPONENT(SceneData);

void SinglePlayerItemSet::Fields(engine::FieldVisitor& v) {
    v("Lv", Lv);
    v("Remains", Remains);
    v("UsableItem", UsableItem);
    v("IsRandomRemains", IsRandomRemains);
    v("IsRandomItem", IsRandomItem);
}

void SinglePlayerSet::Fields(engine::FieldVisitor& v) {
    v("Player", Player);
    v("DefaultHp", DefaultHp);
    v("BulletSets", BulletSets);
    v("ItemSets", ItemSets);
}

void PlayerSetData::Fields(engine::FieldVisitor& v) {
    v("playerExpMax", playerExpMax);
    v("Players", Players);
}
ENGINE_REGISTER_COMPONENT(PlayerSetData);

void LearnSubData::Fields(engine::FieldVisitor& v) {
    v("SubID", SubID);
    v("Show", Show);
    v("Info", Info);
    v("InfoRelatePos", InfoRelatePos);
    v("Rect", Rect);
    v("RectRelatePos", RectRelatePos);
    v("ArrowDir", ArrowDir);
}
