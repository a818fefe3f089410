#pragma once
// The four characters that fire their magazine from where they stand. The base fires; each adds
// its own start of a run or its own extra shots.
#include <string>
#include <vector>

#include "Model/Buff/SlotBuffBase.h"
#include "Model/Life/PlayerBase.h"

class RangedPlayer : public PlayerBase {
public:
    std::string GetName() override;
    std::string GetInfo() override;
    // Starts hidden: the battle's start sequence fades the character in.
    void OnInit() override;
    float Show(float delay) override;
};

class Player1Script : public RangedPlayer {
public:
    engine::Ref<SlotBuffBase> slotPrefab;
    void Fields(engine::FieldVisitor& v) override;
    void InitPlayerAttr() override;
};

class JudgeScript : public RangedPlayer {
public:
    engine::Ref<SlotBuffBase> slotPrefab;
    engine::Ref<SlotBuffBase> slotForbiddenPrefab;
    void Fields(engine::FieldVisitor& v) override;
    void InitPlayerAttr() override;
    float FireDelay() override { return 1.0f; }
    int FireCount() override { return 6; }
};

class MageScript : public RangedPlayer {
public:
    // Pool bullets that are not loaded this round and join the volley unseen, more in later waves.
    static constexpr int SkipAbove = 70;       // a roll of 0..100 above this skips a template
    static constexpr int DamageLossStep = 8;   // lost per six waves by the unseen bullets
    void OnInit() override;
    std::vector<BulletBase*> GetExtraFireBulletInstance() override;

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr& modify, AttackModelPtr& attack);
};

// Her spell books come with the pet roster; until then she fires as the base does.
class SuccubusScript : public RangedPlayer {};
