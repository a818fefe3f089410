/*
 * Sets up spawned effects and talents, and gives effects their hit areas and their hold on the
 * battle step. The Init overloads of EffectBase note who made the effect and then meet in begin,
 * which fills the battle, id and target before calling OnInit; EnemyEffectBase keeps the same
 * order and then schedules its own removal. RequestWait and FinishWait are a pair tied together by
 * InstanceID, and both do nothing without a battle.
 */
#include "Model/Effect/EffectBase.h"

#include <cstdlib>
#include <cstdio>

#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Effect/CommonCollEffectScript.h"
#include "Model/Effect/TalentBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"

void EffectCommon::NewInstanceID() {
    // Game time rather than the wall clock keeps a seeded run's names the same.
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", static_cast<double>(engine::Time::time()));
    // At game time 12.5 the name is the GUID followed by 12.500. A new id between RequestWait and
    // FinishWait would leave the opened wait unmatched.
    InstanceID = BattleServices::GameStreamOf(BATTLE_MANAGER.get()).NewGuid() + time;
}

void EffectCommon::RequestWait() {
    if (BATTLE_MANAGER) BATTLE_MANAGER->InsertSubStep(InstanceID);
}

void EffectCommon::FinishWait() {
    if (BATTLE_MANAGER) BATTLE_MANAGER->FinishSubStep(InstanceID);
}

void EffectCommon::RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                                RangeEnum range) {
    CommonCollEffectScript::Register(std::move(triggerAction), pos, range);
}

void EffectBase::begin(BattleServices* battleManager, ILife* target) {
    BATTLE_MANAGER = battleManager;
    NewInstanceID();
    Target = target;
    // Comes last, because OnInit may read the battle, id, target and source set before it.
    OnInit();
}

void EffectBase::Init(BattleServices* battleManager, BulletBase* bullet, ILife* target) {
    BulletSource = bullet;
    begin(battleManager, target);
}

void EffectBase::Init(RemainsBase* remians, BattleServices* battleManager, ILife* target) {
    RemainsSource = remians;
    begin(battleManager, target);
}

void EffectBase::Init(PetBase* pet, BattleServices* battleManager, ILife* target) {
    PetSource = pet;
    begin(battleManager, target);
}

void EffectBase::Init(BattleContent* source, ILife* target) {
    // Without a source OnInit still runs, with no battle and the three source refs untouched.
    if (!source) return begin(nullptr, target);
    // The source's real type picks one ref at most; other content only lends its battle.
    if (auto* bullet = dynamic_cast<BulletBase*>(source)) BulletSource = bullet;
    else if (auto* relic = dynamic_cast<RemainsBase*>(source)) RemainsSource = relic;
    else if (auto* pet = dynamic_cast<PetBase*>(source)) PetSource = pet;
    begin(source->BATTLE_MANAGER.get(), target);
}

void EffectBase::RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos, float radius) {
    if (auto* area = CommonCollEffectScript::Create(transform()))
        area->Init(std::move(triggerAction), {pos.x, pos.y, 0}, radius, 0.2f);
}

std::vector<EnemyBase*> EffectBase::RegisterColl(int gridIndex, RangeEnum range) {
    std::vector<EnemyBase*> out;
    if (!BATTLE_MANAGER) return out;
    const int reach = CommonCollEffectScript::GridRadiusOf(range);
    for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
        if (e && !e->IsDead && std::abs(e->CurrentGrid.GridIndex - gridIndex) <= reach) out.push_back(e);
    return out;
}

void EnemyEffectBase::Init(BattleServices* battleManager, EnemyBase* source, ILife* target) {
    BATTLE_MANAGER = battleManager;
    NewInstanceID();
    Source = source;
    Target = target;
    OnInit();
    // Scheduled after OnInit and through the virtual, so an override can keep the object longer.
    DestroySelf();
}

void EnemyEffectBase::DestroySelf() { engine::Destroy(gameObject(), 2.5f); }

void TalentBase::Init(BattleServices* battleManager) {
    BATTLE_MANAGER = battleManager;
    TalentInstanceKey = BattleServices::GameStreamOf(battleManager).NewGuid();
    // Scaled to zero, the talent's object shows nothing on screen while its logic runs.
    transform()->setLocalScale({0, 0, 0});
    OnInit();
}

std::string TalentBase::GetName() { return Local::GetItemLocal(talentKey, false); }
std::string TalentBase::GetInfo(bool) { return Local::GetItemLocal(talentKey, true); }

void TalentBase::Fields(engine::FieldVisitor& v) {
    v("talentID", talentID);
    v("talentKey", talentKey);
    v("isBattleInstance", isBattleInstance);
    v("unlockConditionKey", unlockConditionKey);
    v("unlockPrice", unlockPrice);
    v("icon", icon);
    v("lockedIcon", lockedIcon);
}

ENGINE_REGISTER_COMPONENT(TalentBase);
