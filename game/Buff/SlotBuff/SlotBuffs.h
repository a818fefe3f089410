#pragma once
// The slot marks: those the characters bring to a new run and those random battle events place.
#include <string>
#include <utility>

#include "Model/Buff/SlotBuffBase.h"
#include "Model/ContentTable.h"

namespace engine {
class Routine;
}

const ContentTable<ContentNumbers>& SlotBuffNumbers();

// A mark whose row's P1, when set, is added to the hit points of the bullet in its slot at every fight.
class CharacterSlotBuff : public SlotBuffBase {
public:
    const ContentNumbers& Row() const;
    void ReadRows() const override { Row(); }
    std::string GetInfo() override;
    void OnInit() override;

private:
    void fightStarts();
};

class SlotArmorBreakerScript : public CharacterSlotBuff {};

// Marks a slot the judge never fires; the judge's fire count does the rest.
class SlotForbiddenScript : public CharacterSlotBuff {};

class SlotJudgeScript : public CharacterSlotBuff {
public:
    static constexpr float RefundDelay = 0.75f;
    void OnInit() override;

private:
    void beforeExchange(int one, int other);
    engine::Routine refund();
    std::pair<int, int> refundedRound_{-1, -2};
};

// The judge's exchange refund alone, once a round.
class SlotFlyingScript : public SlotJudgeScript {};
