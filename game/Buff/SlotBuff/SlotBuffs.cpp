// The characters' slot marks: extra hit points for the bullet in the slot when the fight starts,
// the judge's exchange refund, and the judge's forbidden second row.
#include "Buff/SlotBuff/SlotBuffs.h"

#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

// P1: hit points the slot's bullet gains; P2: exchange energy handed back.
const ContentTable<ContentNumbers>& SlotBuffNumbers() {
    static const ContentTable<ContentNumbers> table{
        {"SlotArmorBreaker", {.Param = {3, 0, 0}, .Info = {InfoValue::P1}}},
        {"SlotJudge", {.Param = {7, 2, 0}, .Info = {InfoValue::P1, InfoValue::P2}}},
        {"SlotForbidden", {}},
    };
    return table;
}

const ContentNumbers& CharacterSlotBuff::Row() const { return SlotBuffNumbers().Of(buffKey); }

std::string CharacterSlotBuff::GetInfo() { return FillInfo(Local::GetBuffLocal(buffKey, true), Row().InfoValues()); }

void CharacterSlotBuff::OnInit() {
    if (Row().P(1) > 0) Listen(&BattleEvents::OnFireBullet, &CharacterSlotBuff::fightStarts);
}

void CharacterSlotBuff::fightStarts() {
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    if (!player || SlotIndex < 0 || SlotIndex >= static_cast<int>(player->Magazine.size())) return;
    if (BulletBase* bullet = player->Magazine[static_cast<size_t>(SlotIndex)].get()) bullet->InstanceHpChange(Row().P(1));
}

ENGINE_REGISTER_COMPONENT(SlotArmorBreakerScript);
ENGINE_REGISTER_COMPONENT(SlotForbiddenScript);

void SlotJudgeScript::OnInit() {
    CharacterSlotBuff::OnInit();
    Listen(&BattleEvents::OnBeforeExchangeMagazineBullet, &SlotJudgeScript::beforeExchange);
}

// Once a round: the round is known by its wave and its index in the wave.
void SlotJudgeScript::beforeExchange(int one, int other) {
    if (!BATTLE_MANAGER || (one != SlotIndex && other != SlotIndex)) return;
    const std::pair<int, int> round{BATTLE_MANAGER->CurrentWave(), BATTLE_MANAGER->CurrentRound()};
    if (refundedRound_ == round) return;
    refundedRound_ = round;
    engine::StartRoutine(this, refund());
}

engine::Routine SlotJudgeScript::refund() {
    co_await engine::Seconds(RefundDelay);
    if (BATTLE_MANAGER) BATTLE_MANAGER->AddBulletExchange(Row().P(2));
}
ENGINE_REGISTER_COMPONENT(SlotJudgeScript);
