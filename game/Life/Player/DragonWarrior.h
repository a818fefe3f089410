#pragma once
// The one melee character: its fire step is a combo of up to three stages, each jumping before the
// nearest enemy and striking with a group of magazine bullets (3, then 3, then up to 6) at the
// enemies within the stage's reach, before it jumps back. It loses hit points only to enemies.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Model/Life/PlayerBase.h"

class BuffBase;
class RemainsBase;

class DragonWarriorScript : public PlayerBase {
public:
    std::vector<std::string> firstAttack, secondAttack, thirdAttack, jumpBack, jumpDown;
    std::vector<std::string> active_firstAttack, active_secondAttack, active_thirdAttack, active_jumpBack, active_jumpDown;
    std::vector<engine::AudioClip*> attackClips;  // the strike of stage 1, 2, 3
    int ActionRange1 = 14, ActionRange2 = 14, ActionRange3 = 19;
    int CurrentAttackGridIndex = 0;  // the current stage's cell; 0 outside the combo
    int FireIndex = 0;               // the next slot bullets are taken from
    engine::Vector3 originPos;
    bool bulletFired = false;  // the first stage struck
    engine::Ref<RemainsBase> thunderClapSeal;
    engine::Ref<BuffBase> elecBuff;

    void Fields(engine::FieldVisitor& v) override;
    std::string GetName() override;
    std::string GetInfo() override;
    void OnInit() override;
    float Show(float delay) override;
    void initSkin() override;
    void OnSetSkin(const PlayerSkinModel& playerSkin) override;
    void ChangeLifeStatus(LifeActionEnum action) override;
    int CheckAbsorbDamage(const AttackModel& attackModel) override;
    void Fire(std::function<void()> finishAttack) override;

    // The next num bullets from startIndex on; FireIndex ends behind the last one taken.
    std::vector<BulletBase*> findBullet(int startIndex, int num);
    EnemyBase* findNearestEnemy() const;
    // Fires the group at the enemies within range of gridIndex, round-robin; false with none.
    bool attack(int gridIndex, int range, const std::vector<BulletBase*>& bullets, int meleeStep);
    size_t FiredCount() const { return fired_.size(); }

private:
    engine::Routine combo(engine::Ref<EnemyBase> enemy, std::vector<engine::Ref<BulletBase>> group);
    engine::Routine finishAllAttack();
    void finishBullet(std::uint64_t id);
    void reportEnd();
    std::vector<std::uint64_t> fired_;
};
