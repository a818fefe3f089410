/*
 * Sets the character up and keeps its hit points, shield, buffs, pets and loaded bullets. Init
 * stores the battle that many later calls ask; without one, healing and shield gains use the plain
 * amount and pointer events do nothing. Damage passes the cap, the critical rate, the shield and
 * then the hit points. Once the character is dead or at zero hit points, healing, shield gains and
 * changes of the maximum are ignored. The firing sequence reads the gun and the magazine slots
 * that are filled here.
 */
#include "Model/Life/PlayerBase.h"

#include <algorithm>

#include "Common/FromTemplate.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Model/SaveModels.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Effect/LifeFeedbackEffects.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetsManagerScript.h"
#include "Model/Life/StatusViews.h"
#include "Model/Weapon/GunBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace {
// Upper bound of HPMax in both methods that change it; the lower bound there is 1.
constexpr int kMaxHpMax = 9999999;
}

void PlayerBase::Fields(engine::FieldVisitor& v) {
    v("playerEnum", playerEnum);
    v.Required("LifeKey", LifeKey);
    v("HPMax", HPMax);
    v("HP", HP);
    v("usableElementTypes", usableElementTypes);
    v("icon", icon);
    v("bigIcon", bigIcon);
    v("originHp", originHp);
    v("originBullets", originBullets);
    v("originBulletsNum", originBulletsNum);
    v("gunPrefab", gunPrefab);
    v("animSpeed", animSpeed);
    v("borderWith", borderWith);
    v("idleSprites", idleSprites);
    v("walkSprites", walkSprites);
    v("readyFireSprites", readyFireSprites);
    v("fireSprites", fireSprites);
    v("finishFireSprites", finishFireSprites);
    v("skillSprites", skillSprites);
    v("reloadSprites", reloadSprites);
    v("deleteSprites", deleteSprites);
    v("reloadClip", reloadClip);
    v("footClips", footClips);
}

// ---- set-up ------------------------------------------------------------------------------------------

void PlayerBase::Init(BattleServices* battleManager) {
    gameObject()->layer = engine::Layers::NameToLayer("Life");
    BATTLE_MANAGER = battleManager;
    // The key comes from the battle's Game stream, not from the Cosmetic one that sounds and panel
    // positions use; without a battle it is empty.
    LifeInstanceKey = battleManager ? battleManager->Streams.Game.NewGuid() : std::string();
    transform()->setLocalScale({1, 1, 1});
    gameObject()->tag = Global::Tag_Player;
    if (!Render) Render = GetComponent<engine::SpriteRenderer>();
    // Select puts this material name back when the pointer leaves, so it has to be read while the
    // sprite still wears its normal material, not the outline.
    if (Render) DefualtMaterial = Render->material.name;
    SetDefaultPos();
    if (!Status) Status = PlayerStatusScript::Create(this);
    if (Status) Status->Show();
    OnInit();
    // Copies the editor-set frames into the active lists. A skin has to be set after this, or its
    // frames are overwritten again.
    initSkin();
}

// A new run starts at full health: the maximum and the current value both take the record's
// default.
void PlayerBase::InitData(const PlayingRecordModel& record) { HPMax = HP = record.DefaultHp; }

// Takes the saved values as they are, without clamping HP to HPMax or asking the battle to modify
// them.
void PlayerBase::LoadData(const PlayingRecordModel& record) {
    const auto& s = record.PlayerStatus;
    HPMax = s.HpMax;
    HP = s.Hp;
    Shield = s.Shield;
    LifeTag1 = s.LifeTag1;
    LifeTag2 = s.LifeTag2;
    LifeTag3 = s.LifeTag3;
}

void PlayerBase::SetDefaultPos() { transform()->setPosition({0, 0, 0}); }

void PlayerBase::MoveToX(float targetPosX, float moveTime) {
    ChangeLifeStatus(LifeActionEnum::Walk);
    if (moveTime <= 0) return;
    // The tween can outlast the character, so its callback holds a Ref and tests it before
    // touching the state.
    engine::Ref<PlayerBase> self(this);
    engine::Tween::MoveX(gameObject(), targetPosX, moveTime).OnComplete([self] {
        if (self) self->ChangeLifeStatus(LifeActionEnum::Idle);
    });
}

void PlayerBase::CustomAction(int actionIndex) {
    if (BATTLE_MANAGER) BATTLE_MANAGER->CustomAction(playerEnum, actionIndex);
}

// A null weapon leaves the character without a gun; shots then go through the bullet's own
// FireBullet with a default delay between them.
void PlayerBase::EquipGun(GunBase* weapon) {
    CurrentGun = weapon;
    if (!weapon) return;
    // The gun is parented without keeping its world placement, then scale and position are set
    // relative to the character, so it follows the character's moves.
    weapon->transform()->SetParent(transform(), false);
    weapon->transform()->setLocalScale({1, 1, 1});
    weapon->transform()->setLocalPosition({weapon->localPos.x, weapon->localPos.y, 0});
}

// ---- damage ------------------------------------------------------------------------------------------

int PlayerBase::CheckAbsorbDamage(const AttackModel& attackModel) {
    // Attacks by an enemy are never capped; a missing source counts as a non-enemy one.
    if (dynamic_cast<EnemyBase*>(attackModel.LifeSource.get())) return 0;
    // Integer division: at 60 HP the cap is 7, so a hit of 20 has 13 absorbed and 7 left. Below 8
    // HP the cap is 0 and the whole hit is absorbed. The shield does not raise the cap.
    const int cap = HP / 8;
    return attackModel.Damage > cap ? attackModel.Damage - cap : 0;
}

// Order matters: the cap comes before the critical rate, so a critical hit can exceed an eighth of
// the hit points. With 60 HP, a non-enemy hit of 20 is cut to 7, and a rate of 2 then makes it 14.
AttackResultModelPtr PlayerBase::DirectDamage(AttackModelPtr attackModel) {
    auto result = std::make_shared<AttackResultModel>();
    if (!attackModel) return result;
    const int absorb = CheckAbsorbDamage(*attackModel);
    if (absorb > 0) {
        result->HasAbsorb = true;
        result->AbsorbDamage = absorb;
        // This changes the caller's shared model, so the hit effect and anyone reading the model
        // afterwards see the reduced damage.
        attackModel->Damage -= absorb;
    }
    int damage = attackModel->Damage;
    if (attackModel->IsCirt) {
        result->IsCrit = true;
        damage = GameNumbers::ToInt(attackModel->CirtDamageRate * static_cast<float>(attackModel->Damage));
    }
    // A negative amount would otherwise raise the hit points or the shield further down.
    damage = std::max(damage, 0);
    int shieldTaken = 0;
    if (Shield > 0) {
        shieldTaken = std::min(Shield, damage);
        Shield -= shieldTaken;
        damage -= shieldTaken;
    }
    // Limited to what is left, so HP never drops below zero here and the total leaves out the
    // excess: an enemy's 20 against 5 shield and 10 HP reports 15.
    const int hpTaken = std::min(HP, damage);
    HP -= hpTaken;
    result->TotalDamage = shieldTaken + hpTaken;
    result->AttackType = attackModel->AttackType;
    HitEffect(attackModel, result->IsCrit);
    if (HP <= 0) result->IsDead = IsDead = true;
    return result;
}

float PlayerBase::HitEffect(const AttackModelPtr& attackModel, bool isCrit) {
    if (attackModel && attackModel->PlayDefaultWound) ShowHitEffect(*attackModel, isCrit);
    engine::StartRoutine(this, HitFlash());
    return 0.5f;
}

void PlayerBase::ShowHitEffect(const AttackModel& attackModel, bool isCrit) {
    MainBackManager* back = MainBackHelper::FindMainBack();
    HitEffectScript::Show(transform()->position().x, attackModel, isCrit, back ? back->GetPlayerHitClip() : nullptr);
}

// The battle may change the amount, but never into a loss, and the result stops at HPMax. At 55 of
// 60 HP an unmodified heal of 10 gives 60; the battle is notified of the 5 really gained, while
// the effect receives the requested 10.
void PlayerBase::Heal(int num, bool playDefaultEffect) {
    if (HP <= 0 || IsDead) return;
    int gain = BATTLE_MANAGER ? BATTLE_MANAGER->LifeHpModify(this, HP, num) : num;
    gain = std::max(gain, 0);
    const int before = HP;
    HP = std::min(HPMax, std::max(0, HP + gain));
    if (playDefaultEffect) HealEffectScript::Create()->Init(BATTLE_MANAGER.get(), this, num);
    if (BATTLE_MANAGER) BATTLE_MANAGER->LifeHealNotify(this, HP - before);
}

void PlayerBase::AddShield(int num) {
    if (HP <= 0 || IsDead) return;
    const int gain = BATTLE_MANAGER ? BATTLE_MANAGER->LifeShieldModify(this, Shield, num) : num;
    // Unlike a heal, the modified amount may be negative here; it then lowers the shield, down to
    // zero at most. The shield has no upper limit in this method.
    Shield = std::max(0, Shield + gain);
}

// The first held buff that keeps shields and can operate decides the rest. At 20 shield, 5 stacks
// leave 10 and 15 stacks make 30. A forced clear skips the search and takes everything.
void PlayerBase::ClearShield(bool forceClear) {
    if (Shield <= 0) return;
    BuffBase* stable = nullptr;
    if (!forceClear)
        for (const auto& b : Buffs)
            if (b && b->KeepsShield() && b->CanOperate()) {
                stable = b.get();
                break;
            }
    if (stable) {
        // Each stack keeps a tenth of the shield; ten or more keep it whole or grow it, unbroken.
        Shield = GameNumbers::ToInt(static_cast<float>(stable->Stack) / 10.f * static_cast<float>(Shield));
        if (stable->Stack >= 10) return;
    } else {
        Shield = 0;
    }
    // Reached whenever some shield was lost, also when a buff kept a part of it. The effect object
    // is removed after 2 seconds; without a prefab a bare object stands in.
    engine::GameObject* prefab = Global::Pre_ShieldBreakEffect();
    const engine::Vector3 at{transform()->position().x, 0, 0};
    engine::Destroy(prefab ? engine::Instantiate(prefab, at) : engine::CreateGameObject("ShieldBreakEffect"), 2.f);
}

void PlayerBase::ChangeHpMax(int change) {
    if (HP <= 0 || IsDead) return;
    HPMax = std::clamp(HPMax + change, 1, kMaxHpMax);
    // The current value moves with the maximum but cannot kill: at 20 of 60 HP a change of -30
    // gives 1 of 30, and a change of +10 gives 30 of 70.
    HP = std::max(1, std::min(HPMax, HP + change));
}

void PlayerBase::ChangeHpMaxWithoutHeal(int change) {
    if (HP <= 0 || IsDead) return;
    HPMax = std::clamp(HPMax + change, 1, kMaxHpMax);
    // Only the excess is cut: at 20 of 60 HP a change of -30 leaves 20 of 30, and a rise leaves HP
    // untouched.
    if (HP > HPMax) HP = HPMax;
}

// A buff of a key the player lists adds its stacks there, even to one already leaving (unlike an
// enemy, which then takes a buff of its own).
void PlayerBase::AddBuff(BuffBase* buff, int stack) {
    if (!buff) return;
    for (const auto& held : Buffs) {
        if (!held || held.get() == buff || held->buffKey != buff->buffKey) continue;
        held->AddStack(stack);
        // The held buff has taken the stacks, so the incoming object is no longer needed; callers
        // must not go on using the pointer they passed in.
        engine::Destroy(buff->gameObject());
        return;
    }
    // Attached as new: the buff hooks what it acts on for the player.
    buff->AttachToLife(this, stack);
    if (Status) Status->AddBuff(buff);
    Buffs.emplace_back(buff);
}

int PlayerBase::RemoveAllBuff() { return RemoveAllBuffCountingBuffs(); }

// At a wave end the buffs go, unless an event buff takes their clearing over (the crystal storage).
void PlayerBase::ClearBuff() {
    if (BATTLE_MANAGER)
        for (const auto& e : BATTLE_MANAGER->EventBuffs())
            if (e && e->TakeOverPlayerBuffClear(this)) return;
    RemoveAllBuff();
}

BuffBase* PlayerBase::FindBuff(const std::string& buffKey) const {
    // Buffs waiting for their removal do not count here, although AddBuff still stacks onto them.
    // A buff on its way out therefore reads as absent, with a stack of 0.
    for (const auto& b : Buffs)
        if (b && !b->WaitDestory && b->buffKey == buffKey) return b.get();
    return nullptr;
}

int PlayerBase::CheckBuffStack(const std::string& buffKey) const {
    BuffBase* b = FindBuff(buffKey);
    return b ? b->Stack : 0;
}

// ---- pets --------------------------------------------------------------------------------------------

float PlayerBase::AddPet(PetBase* pet, int gridIndex) {
    // The roster is made on first use. Until then the two other pet calls return 0, so there is
    // nothing to wait for.
    if (!PetsManager) {
        PetsManager = FromTemplateOrBare<PetsManagerScript>(Global::Pre_PetsManager(), "PetsManager", transform());
        PetsManager->transform()->setLocalScale({1, 1, 1});
        PetsManager->transform()->setLocalPosition({-0.4f, 0, 0});
    }
    return PetsManager->AddPet(pet, BATTLE_MANAGER.get(), this, PetSkinModels, gridIndex);
}

float PlayerBase::CheckPetRemove() { return PetsManager ? PetsManager->CheckPetRemove() : 0; }

float PlayerBase::PetAction() { return PetsManager ? PetsManager->PetAction(BATTLE_MANAGER.get()) : 0; }

// ---- magazine ----------------------------------------------------------------------------------------

void PlayerBase::ReloadMagazine(const std::vector<BulletBase*>& bullets) {
    ChangeLifeStatus(LifeActionEnum::Skill3);
    // Replaces the slot references only; bullets loaded before are not unloaded by this call.
    Magazine.assign(bullets.begin(), bullets.end());
}

void PlayerBase::LoadSingleBullet(BulletBase* bullet, int index) {
    // Only an existing slot can be filled; the magazine never grows here. A bullet that was in the
    // slot is replaced, not destroyed.
    if (index < 0 || index >= static_cast<int>(Magazine.size())) return;
    Magazine[static_cast<size_t>(index)] = bullet;
}

void PlayerBase::UnloadMagazine() {
    // Loops over a copy, so a bullet that changes the magazine while it unloads cannot break the
    // iteration.
    auto loaded = Magazine;
    for (auto& b : loaded)
        if (b) b->Unload();
    Magazine.clear();
}

void PlayerBase::DeleteMagazineBullet(int index) {
    if (index < 0 || index >= static_cast<int>(Magazine.size())) return;
    auto& slot = Magazine[static_cast<size_t>(index)];
    // The slot is emptied before the bullet is destroyed, so nothing run by DestroySelf finds it
    // still loaded. The slot itself stays, which keeps the indices of the later bullets.
    engine::Ref<BulletBase> gone = slot;
    slot.reset();
    if (gone) gone->DestroySelf();
}

void PlayerBase::Select(bool isSelect) {
    // The old panel goes first in both cases, so selecting twice in a row does not leave two
    // panels behind.
    if (auto* info = PlayerInfo ? PlayerInfo->GetComponent<PlayerInfoScript>() : nullptr) info->DestrySelf();
    else if (PlayerInfo) engine::Destroy(PlayerInfo.get());
    PlayerInfo.reset();
    if (isSelect) {
        if (Render && CurrentShader != LifeShaderEnum::Selected) {
            Render->material = engine::Material{};
            Render->material.name = "SpriteBorder";
        }
        CurrentShader = LifeShaderEnum::Selected;
        if (Render) {
            Render->material.SetColor("_OutlineColor", engine::Color::White());
            Render->material.SetFloat("_OutlineThickness", borderWith);
            // Lifts the character to sorting order 10000 while it is selected; deselecting puts
            // LayerSorting back.
            Render->sortingOrder = 10000;
        }
        if (engine::GameObject* prefab = Global::Pre_PlayerInfo())
            PlayerInfo = engine::Instantiate(prefab, engine::Vector3{transform()->position().x, GetTopY() + 2, 0});
        if (auto* info = PlayerInfo ? PlayerInfo->GetComponent<PlayerInfoScript>() : nullptr) info->Init(this);
        return;
    }
    if (CurrentShader != LifeShaderEnum::Default && Render) {
        Render->material = engine::Material{};
        Render->material.name = DefualtMaterial;
    }
    CurrentShader = LifeShaderEnum::Default;
    if (Render) Render->sortingOrder = LayerSorting;
}

void PlayerBase::OnPointerEnter(engine::PointerEventData&) {
    if (BATTLE_MANAGER) BATTLE_MANAGER->SelectPlayer(this);
}

void PlayerBase::OnPointerExit(engine::PointerEventData&) {
    if (BATTLE_MANAGER) BATTLE_MANAGER->UnSelectPlayer(this);
}
