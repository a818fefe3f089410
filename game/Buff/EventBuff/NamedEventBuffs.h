#pragma once
// The event buffs other code names: the bullet offer knows the division and the holy hall by
// class, the crystal storage and the clipper act through EventBuffBase's hooks, and the cards that
// grant the insect shell, an invasion or a time gate hand them their data. The rest of the boons
// live in BoonEventBuffs.cpp, the omens' in OmenEventBuffs.cpp.
#include <string>
#include <vector>

#include "Model/Buff/EventBuffBase.h"

// With enough delete charges the player's buffs at a wave's end each lose only Rate percent of
// their stack; with fewer they all go.
class CrystalStorageEventBuffScript : public EventBuffBase {
public:
    int Condition = 10;
    int Rate = 50;
    void Fields(engine::FieldVisitor& v) override;
    bool TakeOverPlayerBuffClear(PlayerBase* player) override;
    std::vector<std::string> TextValues() override;
};

// Every drop of blacksmith energy grows by rate percent; the blacksmith refuses its smallest call.
class GorgeousClipperEventBuffScript : public EventBuffBase {
public:
    int rate = 35;
    void Fields(engine::FieldVisitor& v) override;
    void OnInit() override;
    bool RefusesSmallBlacksmithCall() const override { return true; }
    std::vector<std::string> TextValues() override;

private:
    void drop(ILife* source, int& dropNum);
};

// num delete charges at every wave's end; while one is active the bullet offer never merges.
class DivisionEventBuffScript : public EventBuffBase {
public:
    int num = 6;
    void Fields(engine::FieldVisitor& v) override;
    void OnInit() override;
    std::vector<std::string> TextValues() override;

private:
    void waveFinish();
};

// While one is active, one copy held is enough for the bullet offer's merge.
class HolyHallEventBuffScript : public EventBuffBase {};

// Its grant raises the maximum hit points by rate percent; the relic choice at the end of its
// target wave is skipped, once.
class InsectShellEventBuffScript : public EventBuffBase {
public:
    int rate = 60;
    void Fields(engine::FieldVisitor& v) override;
    void OnInit() override;
    // Called by the event that grants it, never on a restore: the saved maximum already holds it.
    void GrantHpMax();
    std::vector<std::string> TextValues() override;

private:
    void checkNeedSelectRemains(bool& needSelect);
};

// The time gate's bullets on their way and the enemies an event books: the run records and the
// Echo set-up leave them out of a run's event buffs, as they belong to that run alone.
// At round 0 of its target wave the bullet of BuffTag1 joins the pool, upgraded.
class TimeGateEventScript : public EventBuffBase {
public:
    void SetData(const std::string& bulletKey) { BuffTag1 = bulletKey; }
    bool CheckActive(Step step) override;
    float OnActive(Step step) override;
    std::vector<std::string> TextValues() override;
};

// At round 1 of its target wave BuffTag2 enemies of the key BuffTag1 come onto the field.
class InvasionEventBuffScript : public EventBuffBase {
public:
    void SetData(const std::string& enemyKey, int count);
    // The count saved, 1 when it is not a positive whole number.
    int Count() const;
    bool CheckActive(Step step) override;
    float OnActive(Step step) override;
    std::vector<std::string> TextValues() override;
};
