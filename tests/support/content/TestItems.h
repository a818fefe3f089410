#pragma once
// Test relics, a usable item, a carpet and pets: the smallest content of each item base, which
// write what their hooks see into the battle trace.
#include <string>
#include <vector>

#include "Model/Item/CarpetBase.h"
#include "Model/Item/NumberRemainsBase.h"
#include "Model/Item/OrderRemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/SpellBookPetBase.h"

// A number relic whose per-turn effect takes RunDelay seconds.
class TestNumberRelic : public NumberRemainsBase {
public:
    float RunDelay = 0;
    std::string GetInfo(bool) override;
    void OnNumberInit() override {}
    float OnRunActive() override { return RunDelay; }
};

class TestOrderRelic : public OrderRemainsBase {
public:
    std::string GetName() override;
    std::string GetInfo(bool) override;
    void OnOrderInit() override {}
};

// Counts its clicks.
class TestUsableItem : public UsableItemBase {
public:
    int Clicks = 0;
    std::string GetInfo(bool) override;
    void OnInit() override {}
    void OnClick() override { ++Clicks; }
};

class TestCarpet : public CarpetBase {
public:
    void OnInit() override {}
    void OnRemove() override {}
};

// Counts its turns and forced actions.
class TestPet : public PetBase {
public:
    int Forced = 0;
    float Show() override { return 0; }
    bool OnCheckRemove() override { return true; }
    float OnRemove() override { return 0.2f; }
    void OnInit() override {}
    std::string GetInfo() override { return {}; }
    float OnAction(Step) override { return 0.3f; }
    void OnForceAction() override { ++Forced; }
};

// Casts at the targets it is given, in order, and records each spell.
class TestSpellBook : public SpellBookPetBase {
public:
    int ChargeMax = 5;
    int CastNum = 1;
    std::vector<EnemyBase*> Targets;  // GetTarget takes the next; none once they run out
    std::vector<int> Spells;          // the cast index of every spell that landed
    void Fields(engine::FieldVisitor& v) override;
    std::string GetInfo() override { return {}; }
    void ActiveSpell(EnemyBase*, int activeIndex) override { Spells.push_back(activeIndex); }
    int getChargeMaxTimes() override { return ChargeMax; }
    void OnSpellBookInit() override {}
    EnemyBase* GetTarget() override;
    int GetCastNum() override { return CastNum; }

private:
    size_t next_ = 0;
};
