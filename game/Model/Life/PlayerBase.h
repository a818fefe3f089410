#pragma once
// The player character: the one life on the player's side. It holds hit points and a shield, caps
// damage from sources other than enemies, carries buffs, holds the gun and the magazine of bullet
// instances and fires them; its sprite flips through the frames of its current action.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Core/SkinModel.h"
#include "Model/Life/ILife.h"
#include "engine/ui/PointerHandler.h"

class BulletBase;
class PlayerStatusScript;
class GunBase;
class PetBase;
class PetsManagerScript;
class MainBackManager;
struct PlayingRecordModel;
namespace engine {
class AudioClip;
class Random;
class Routine;
}  // namespace engine

class PlayerBase : public ILife, public engine::PointerHandler {
public:
    PlayerBase() {
        LifeType = LifeTypeEnum::Human;
        RelationType = LifeRelationEnum::Player;
        Level = LifeLevelEnum::C;
        LifeWidth = LifeWidthEnum::S1;
    }

    // ---- editor-set values ---------------------------------------------------------------------
    PlayerEnum playerEnum = PlayerEnum::Mage;
    std::vector<ElementTypeEnum> usableElementTypes;
    std::string icon, bigIcon;  // the character's pictures in the menus
    int originHp = 60;
    std::vector<std::string> originBullets;  // bullet keys a new run starts with
    int originBulletsNum = 3;
    engine::Ref<GunBase> gunPrefab;
    float animSpeed = 0.08f;
    float borderWith = 0.3f;  // the outline's thickness while the pointer is over the character
    std::vector<std::string> idleSprites, walkSprites, readyFireSprites, fireSprites, finishFireSprites, skillSprites,
        reloadSprites, deleteSprites;
    engine::AudioClip* reloadClip = nullptr;
    std::vector<engine::AudioClip*> footClips;  // one, at random, as each walk cycle begins

    // ---- run state -----------------------------------------------------------------------------
    std::vector<std::string> active_idleSprites, active_walkSprites, active_readyFireSprites, active_fireSprites,
        active_finishFireSprites, active_skillSprites, active_reloadSprites, active_deleteSprites;
    std::vector<PetSkinModel> PetSkinModels;
    engine::Ref<GunBase> CurrentGun;
    // The loaded bullet instances by slot; an entry is empty after its slot was emptied.
    std::vector<engine::Ref<BulletBase>> Magazine;
    bool AllBulletFired = false;
    engine::Ref<engine::GameObject> PlayerInfo;  // the information panel while selected
    engine::Ref<PetsManagerScript> PetsManager;   // the pets' roster, made with the first pet
    engine::Ref<PlayerStatusScript> Status;      // the buff row over the character
    std::function<void()> finishAttackAction;

    void Fields(engine::FieldVisitor& v) override;

    // ---- selection -----------------------------------------------------------------------------
    void Select(bool isSelect);
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;

    // ---- set-up --------------------------------------------------------------------------------
    void Init(BattleServices* battleManager);
    void InitData(const PlayingRecordModel& record);
    void LoadData(const PlayingRecordModel& record);
    void EquipGun(GunBase* weapon);
    virtual void OnInit() {}
    virtual void InitPlayerAttr() {}
    // Restores the character's own attributes; the resume passes an empty text or the record.
    virtual void LoadPlayerAttr(const std::string& /*attr*/) {}
    virtual void LoadPlayerAttr(const PlayingRecordModel& /*record*/) {}
    virtual std::string GetPlayerAttrStr() { return ""; }
    virtual void SetDefaultPos();
    // Walks to x over moveTime, then idles.
    void MoveToX(float targetPosX, float moveTime) override;
    // A character's skill button: the battle tells its handlers.
    void CustomAction(int actionIndex);

    // ---- hit points, shield and buffs ------------------------------------------------------------
    AttackResultModelPtr DirectDamage(AttackModelPtr attackModel) override;
    // The part of a non-enemy attack above one eighth of the current hit points.
    virtual int CheckAbsorbDamage(const AttackModel& attackModel);
    // The wound when the attack shows one, and always the flash; 0.5 s.
    virtual float HitEffect(const AttackModelPtr& attackModel, bool isCrit);
    virtual void ShowHitEffect(const AttackModel& attackModel, bool isCrit);
    void Heal(int num, bool playDefaultEffect = true);
    void AddShield(int num);
    // End of a round clears the shield, or a stable buff keeps stack / 10 of it; forced (the end
    // of a wave), it always goes.
    virtual void ClearShield(bool forceClear);
    void ChangeHpMax(int change) override;
    void ChangeHpMaxWithoutHeal(int change);
    void AddBuff(BuffBase* buff, int stack) override;
    // The number of buffs taken off.
    int RemoveAllBuff() override;
    // End of a wave: every buff goes, or an enabled crystal storage only trims them.
    virtual void ClearBuff();
    bool CheckBuff(const std::string& buffKey) const { return FindBuff(buffKey) != nullptr; }
    BuffBase* FindBuff(const std::string& buffKey) const;
    int CheckBuffStack(const std::string& buffKey) const;
    bool CanOperate() override { return !IsDead; }
    // Drawn anew at every call, so numbers and panels over the character do not stack exactly.
    float GetTopY() override;
    float GetCenterY() override;
    // The death show of a lost run: a last flash, then the character gives way to its death effect.
    void ShowDead();
    virtual void PlayGetExchangeClip();
    void PlayGetDeleteClip();
    // One pick-up sound at most every 0.05 s, however many energy orbs arrive.
    void PlayPickSmithEnergyClip();
    bool playPickEnergyClip = true;

    // A random magazine slot that none of the slot buffs holds (by their SlotIndex), or -1.
    template <class SlotBuffs>
    static int GetEmptySlotIndex(const SlotBuffs& slotBuffs) {
        std::vector<int> free;
        for (int i = 0; i < Global::Param_MagazineLenth; ++i) {
            bool taken = false;
            for (const auto& b : slotBuffs) taken = taken || (b && b->SlotIndex == i);
            if (!taken) free.push_back(i);
        }
        auto order = SystemHelper::RandomOrder(free);
        return order.empty() ? -1 : order.front();
    }

    // ---- pets ------------------------------------------------------------------------------------
    // The seconds the pet's arrival (or its kind's overflow) takes.
    float AddPet(PetBase* pet, int gridIndex);
    float CheckPetRemove();
    float PetAction();

    // ---- magazine and firing ---------------------------------------------------------------------
    virtual void ReloadMagazine(const std::vector<BulletBase*>& bullets);
    void LoadSingleBullet(BulletBase* bullet, int index);
    void UnloadMagazine();
    void DeleteMagazineBullet(int index);
    virtual void Fire(std::function<void()> finishAttack);
    virtual float FireDelay() { return 0.5f; }
    virtual int FireCount() { return 12; }
    virtual std::vector<BulletBase*> GetExtraFireBulletInstance() { return {}; }
    // A fired bullet's end-of-life report.
    void finishBullet(BulletBase* sender);
    // Bullets fired and not reported yet.
    size_t FiredCount() const { return firedIds_.size(); }

    // ---- animation and skins ---------------------------------------------------------------------
    void ChangeLifeStatus(LifeActionEnum action) override;
    virtual void initSkin();
    virtual void SetSkin(const SkinModel* skin);
    virtual void OnSetSkin(const PlayerSkinModel& /*playerSkin*/) {}
    // The frame shown now ("" before any).
    std::string CurrentFrame() const;

protected:
    virtual engine::Routine FireBullet();

private:
    void fireOne(BulletBase* bullet);
    void finishBulletId(std::uint64_t id);
    void showFrame(const std::string& frame);
    engine::Routine loopWhile(const std::vector<std::string>* frames, LifeActionEnum action);
    engine::Routine fireLoop();
    engine::Routine playOnce(const std::vector<std::string>* frames, bool thenIdle);
    engine::Routine deadShow();
    engine::Routine reopenPickClip();
    void playBackClip(engine::AudioClip* (MainBackManager::*clip)() const);
    engine::Random& cosmetic();

    std::vector<std::uint64_t> firedIds_;
    std::string frame_;
};
