#pragma once
// The four characters that fire their magazine from where they stand. The base fires; each adds
// its own start of a run or its own extra shots.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Model/Buff/SlotBuffBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/SpellBookPetBase.h"

class FalconScript;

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
    engine::Ref<PetBase> falconPrefab;  // summoned 4 s into a new run
    engine::Ref<FalconScript> falcon;   // the summoned one, once looked up
    void Fields(engine::FieldVisitor& v) override;
    void InitPlayerAttr() override;
    float FireDelay() override { return 1.0f; }
    int FireCount() override { return 6; }
    // The character's live falcon; none while it has none.
    FalconScript* Falcon();

private:
    engine::Routine summonFalcon();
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

// Before every volley she summons a spell book for each of her first four loaded bullets of a
// book's element, and random books for the slots she could not fill.
class SuccubusScript : public RangedPlayer {
public:
    engine::Ref<SpellBookPetBase> darkBook, windBook, thunderBook, lightBook;
    void Fields(engine::FieldVisitor& v) override;
    void Fire(std::function<void()> finishAttack) override;
    SpellBookPetBase* GetRandomSpellBook();
    // Null without a roster or with an empty one.
    std::optional<std::vector<PetBase*>> GetSpellBookByElement(ElementTypeEnum element);
    std::optional<std::vector<PetBase*>> GetAllSpellBook();
    // The book summoned for a bullet of the element; none for the others.
    SpellBookPetBase* BookFor(ElementTypeEnum element) const;
};
