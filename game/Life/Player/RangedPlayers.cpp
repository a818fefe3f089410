#include "Life/Player/RangedPlayers.h"

#include <algorithm>

#include "Common/AnimationHelper.h"
#include "Common/SystemHelper.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"

std::string RangedPlayer::GetName() { return Local::GetLifeLocal(LifeKey, false); }
std::string RangedPlayer::GetInfo() { return Local::GetLifeLocal(LifeKey, true); }

void RangedPlayer::OnInit() {
    if (LifeKey.empty()) LifeKey = EnumName(playerEnum);
    AnimationHelper::Hide(Render.get());
}

// The gun stays as it is; only the character fades in.
float RangedPlayer::Show(float) {
    ChangeLifeStatus(LifeActionEnum::Idle);
    AnimationHelper::Show(Render.get(), 0.1f, 0, 1);
    return 0.1f;
}

// ---- little magician -------------------------------------------------------------------------------

void Player1Script::Fields(engine::FieldVisitor& v) {
    PlayerBase::Fields(v);
    v("slotPrefab", slotPrefab);
}

void Player1Script::InitPlayerAttr() {
    if (BATTLE_MANAGER && slotPrefab) BATTLE_MANAGER->AddSlotBuff(slotPrefab.get(), 0);
}
ENGINE_REGISTER_COMPONENT(Player1Script);

// ---- judge -----------------------------------------------------------------------------------------

void JudgeScript::Fields(engine::FieldVisitor& v) {
    PlayerBase::Fields(v);
    v("slotPrefab", slotPrefab);
    v("slotForbiddenPrefab", slotForbiddenPrefab);
}

// Slot 5 is the judge's own; the second row is marked, as only the first row fires.
void JudgeScript::InitPlayerAttr() {
    if (!BATTLE_MANAGER) return;
    if (slotPrefab) BATTLE_MANAGER->AddSlotBuff(slotPrefab.get(), 5);
    if (slotForbiddenPrefab)
        for (int i = 6; i < Global::Param_MagazineLenth; ++i) BATTLE_MANAGER->AddSlotBuff(slotForbiddenPrefab.get(), i);
}
ENGINE_REGISTER_COMPONENT(JudgeScript);

// ---- mage ------------------------------------------------------------------------------------------

void MageScript::OnInit() {
    RangedPlayer::OnInit();
    Listen(&BattleEvents::OnBeforeAttack, &MageScript::beforeAttack);
}

std::vector<BulletBase*> MageScript::GetExtraFireBulletInstance() {
    std::vector<BulletBase*> out;
    if (!BATTLE_MANAGER || BATTLE_MANAGER->BulletPool().empty()) return out;
    std::vector<std::string> loaded;
    for (const auto& bullet : Magazine)
        if (bullet && bullet->Template) loaded.push_back(bullet->Template->ItemInstanceKey);
    const size_t limit = static_cast<size_t>(std::max(1, BATTLE_MANAGER->CurrentWave() + 1));
    for (const auto& poolTemplate : SystemHelper::RandomOrder(BATTLE_MANAGER->BulletPool())) {
        if (out.size() >= limit) break;
        if (!poolTemplate) continue;
        if (!Chance(SkipAbove)) continue;
        if (std::find(loaded.begin(), loaded.end(), poolTemplate->ItemInstanceKey) != loaded.end()) continue;
        if (BulletBase* hidden = poolTemplate->HideReloadBullet()) out.push_back(hidden);
    }
    return out;
}

void MageScript::beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
    if (!attack || !attack->BulletSource || !attack->BulletSource->HideReload) return;
    if (!dynamic_cast<EnemyBase*>(target) || !BATTLE_MANAGER) return;
    attack->Damage -= DamageLossStep * (BATTLE_MANAGER->CurrentWave() / 6);
}
ENGINE_REGISTER_COMPONENT(MageScript);

ENGINE_REGISTER_COMPONENT(SuccubusScript);
