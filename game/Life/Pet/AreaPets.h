#pragma once
// The pets that act on the lane around their seat: four strike an area round themselves every
// round, two wait a round and burst once, and two work through contact (an aura and a trap).
#include <functional>
#include <string>
#include <vector>

#include "Model/Effect/RangeEnum.h"
#include "Model/Life/PetBase.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine
class EnemyBase;
class BuffBase;

// What they share: a fade of their sprite, their sounds and strikes with the pet as the source.
class AreaPet : public PetBase {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Animator> anim;
    void Fields(engine::FieldVisitor& v) override;
    bool OnCheckRemove() override { return true; }

protected:
    void fade(bool in, float seconds);
    void animOn(engine::Animator* a, bool on);
    void play(engine::AudioClip* clip, float volume = 1);
    void strike(ILife* life, ElementTypeEnum element, int damage);
    // A hit area at x on the ground whose enemies (and the portal, unless enemiesOnly) get hit.
    void area(float x, RangeEnum range, std::function<void(ILife*)> hit, bool enemiesOnly = false);
    std::string info(std::vector<std::string> args);
};

class ArmorDwarfScript : public AreaPet {
public:
    int dmg = 10;
    int realDmg = 10;
    engine::Ref<engine::Animator> effectAnim, showAnim, hideAnim;
    engine::AudioClip* bornClip = nullptr;
    engine::AudioClip* attackClip = nullptr;
    engine::Ref<BuffBase> burnBuff;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::AtEnemy; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step step) override;
    // The damage of the next strike: dmg, and the dark iron relic's share of the burns in play.
    int StrikeDamage();

private:
    engine::Routine strikeRun(float x);
};

// The chain (physical) and the ice bow (ice): a small strike at their x, not again within 0.75 s.
class ShooterPet : public AreaPet {
public:
    int dmg = 2;
    bool activing = false;
    engine::AudioClip* bornClip = nullptr;
    engine::AudioClip* attackClip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::AtEnemy; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step step) override;
    void OnForceAction() override { shot(); }
    float shot();

protected:
    virtual ElementTypeEnum Element() const = 0;

private:
    engine::Routine cool();
};

class ChainScript : public ShooterPet {
protected:
    ElementTypeEnum Element() const override { return ElementTypeEnum::Physical; }
};

class IceBowScript : public ShooterPet {
protected:
    ElementTypeEnum Element() const override { return ElementTypeEnum::Ice; }
};

class StoneAudioScript : public AreaPet {
public:
    int dmg = 3;
    engine::Ref<engine::GameObject> effectPrefab;
    engine::AudioClip* attackClip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::AtEnemy; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override { return {}; }
    float OnAction(Step) override {
        strikeNow();
        return 0.5f;
    }
    void OnForceAction() override { strikeNow(); }
    void strikeNow();
};

class HangingRockScript : public AreaPet {
public:
    int dmg = 6;
    bool isExt = false;  // the larger rock of the fortitude smith relic
    engine::Ref<engine::SpriteRenderer> bigRender;
    engine::Ref<engine::Animator> bigAnim;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::AtEnemy; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step step) override;

private:
    engine::Routine fall(float wait);
};

class ZhenBingScript : public AreaPet {
public:
    int dmg = 4;
    int CurrentGrid = 0;
    engine::Ref<engine::Animator> explo;
    engine::AudioClip* clip = nullptr;
    std::vector<std::string> showSprites;
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::ZhenBing; }
    void SetGrid(int grid) override;
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step step) override;
    void OnForceAction() override;

private:
    engine::Routine blast(float wait);
    engine::Routine forcedBlast();
    engine::Routine showFrames();
    void burst();
};

class FrozenCoreScript : public AreaPet {
public:
    int dmg = 20;
    std::vector<engine::Ref<ILife>> targets;  // the lives inside its aura
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::AtEnemy; }
    int getStackMax(BattleServices* battleManager) override;
    float Show() override;
    float OnRemove() override;
    void OnInit() override {}
    std::string GetInfo() override;
    float OnAction(Step) override { return 0; }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void beforeDamage(AttackModelPtr& attack, AttackModifyModelPtr& modify);
    void leave(ILife* life);
};

class StoneThornScript : public AreaPet {
public:
    int minDmg = 5, maxDmg = 30;  // shown in its text only
    int level = 1;
    std::vector<std::string> targetList;  // instance keys of the enemies inside
    engine::Ref<engine::BoxCollider2D> coll;
    std::vector<std::string> showSprites;  // one a level
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return PetSeat::MidLane; }
    float Show() override;
    float OnRemove() override;
    void OnInit() override;
    std::string GetInfo() override;
    float OnAction(Step) override { return 0; }
    float Overflow(BattleServices* battleManager) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // Shows the size of its level (clamped to its frames).
    void ShowLevel();
    static int PushDamage(int range, int hpMax);

private:
    void hitBack(EnemyBase* enemy, int range);
};
