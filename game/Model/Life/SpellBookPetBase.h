#pragma once
// Spell books: pets that live for one round, count the round's bullet hits and cast a spell at
// enemies each time the count is full.
#include <string>
#include <vector>

#include "Model/Life/PetBase.h"
#include "engine/time/Routine.h"

namespace engine {
class SpriteRenderer;
class AudioClip;
}  // namespace engine
class BulletBase;
class EnemyBase;
class ILife;

class SpellBookPetBase : public PetBase {
public:
    engine::Ref<engine::SpriteRenderer> changeRender;  // the page turning
    engine::Ref<engine::SpriteRenderer> render;        // the book
    std::vector<std::string> changeSprites;
    std::vector<std::string> idleSprites;
    engine::Ref<engine::GameObject> ballPrefab;
    engine::Color ballColor;
    engine::AudioClip* clip1 = nullptr;  // the page turning starts
    engine::AudioClip* clip2 = nullptr;  // its frame 18
    int ChargeMaxTimes = 0;
    int CurrentChargeTimes = 0;
    int activeTimes = 0;
    bool IsStopped = false;  // its round is over: no counting, no place in the stack limit

    void Fields(engine::FieldVisitor& v) override;
    int ActiveTimes() const { return activeTimes; }

    // The page turning and the appearance; the seconds of the page turning.
    float Show(bool replaceOld);
    float Show() override { return 0; }
    // Leaves at once: the book's sprite hides and its idle loop ends with the current pass.
    void SetDestroy();
    // Counts one hit as a bullet hit does.
    void Charge(BulletBase* source);

    virtual void ActiveSpell(EnemyBase* target, int activeIndex) = 0;
    virtual int getChargeMaxTimes() = 0;
    virtual void OnSpellBookInit() = 0;
    virtual EnemyBase* GetTarget() = 0;
    virtual int GetCastNum() { return 1; }
    // Sends the spell of one cast to its target; by default it lands at once.
    virtual void Throw(EnemyBase* target, int activeIndex) { ActiveSpell(target, activeIndex); }

    PetSeat Seat() const override { return PetSeat::Book; }
    int getStackMax(BattleServices* battleManager) override;
    bool OnCheckRemove() override { return true; }
    float OnRemove() override { return 0.1f; }
    void OnInit() override;
    bool CheckAction(Step) override { return false; }
    float OnAction(Step) override { return 0.1f; }
    void OnForceAction() override;

private:
    void roundFinish();
    void bulletHit(BulletBase* bullet, ILife* target);
    void cast();
    engine::Routine PageTurn(bool replaceOld);
    engine::Routine BookAppear(bool replaceOld);
};
