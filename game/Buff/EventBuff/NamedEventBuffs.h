#pragma once
// The event buffs that exist by name before their own area gives them effects, with the numbers
// they act by: the bullet offer knows the division and the holy hall by class; the crystal
// storage and the clipper act through EventBuffBase's hooks. A real class replaces its line here.
#include "Model/Buff/EventBuffBase.h"

// With enough delete charges the player's buffs at a wave's end each lose only Rate percent of
// their stack; with fewer they all go.
class CrystalStorageEventBuffScript : public EventBuffBase {
public:
    int Condition = 10;
    int Rate = 50;
    void Fields(engine::FieldVisitor& v) override;
    bool TakeOverPlayerBuffClear(PlayerBase* player) override;
};
class GorgeousClipperEventBuffScript : public EventBuffBase {
public:
    bool RefusesSmallBlacksmithCall() const override { return true; }
};
// While one is active the bullet offer never merges; while a holy hall is, one copy held is enough.
class DivisionEventBuffScript : public EventBuffBase { public: int num = 6; void Fields(engine::FieldVisitor& v) override; };
class HolyHallEventBuffScript : public EventBuffBase {};
// The time gate's bullets on their way and the enemies an event books: the run records and the
// Echo set-up leave them out of a run's event buffs, as they belong to that run alone.
class TimeGateEventScript : public EventBuffBase {};
class InvasionEventBuffScript : public EventBuffBase {};
