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

// Counts its turns and forced actions; its times, its overflow and a pet it summons in its turn
// are set on its template.
class TestPet : public PetBase {
public:
    int Forced = 0;
    float ShowTime = 0;
    float ActionTime = 0.3f;
    float RemoveTime = 0.2f;
    bool Leaves = true;  // at the wave's end
    float OverflowTime = 0;
    int Overflows = 0;
    engine::Ref<PetBase> summonOnAction;
    std::string Skin;  // the first frame of the skin it was given
    int seat = static_cast<int>(PetSeat::AsCreated);  // a PetSeat
    int Grid = -1;                                    // the cell SetGrid gave it
    void Fields(engine::FieldVisitor& v) override;
    PetSeat Seat() const override { return static_cast<PetSeat>(seat); }
    void SetGrid(int grid) override { Grid = grid; }
    void SetSkin(const PetSkinModel* skin) override;
    float Show() override { return ShowTime; }
    bool OnCheckRemove() override { return Leaves; }
    float OnRemove() override { return RemoveTime; }
    void OnInit() override {}
    std::string GetInfo() override { return {}; }
    float OnAction(Step) override;
    void OnForceAction() override { ++Forced; }
    float Overflow(BattleServices*) override {
        ++Overflows;
        return OverflowTime;
    }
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
