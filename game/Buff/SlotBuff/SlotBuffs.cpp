// The slot marks: extra hit points for the bullet in the slot when the fight starts, the judge's
// exchange refund, the judge's forbidden second row, and the marks random battle events place.
#include "Buff/SlotBuff/SlotBuffs.h"

#include <algorithm>
#include <vector>

#include "Common/GameNumbers.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

// P1: hit points the slot's bullet gains; P2: exchange energy handed back.
const ContentTable<ContentNumbers>& SlotBuffNumbers() {
    static const ContentTable<ContentNumbers> table{
        {"SlotArmorBreaker", {.Param = {3, 0, 0}, .Info = {InfoValue::P1}}},
        {"SlotJudge", {.Param = {7, 2, 0}, .Info = {InfoValue::P1, InfoValue::P2}}},
        {"SlotForbidden", {}},
        // the marks of the random battle events
        {"SlotFlying", {.Param = {0, 2, 0}, .Info = {InfoValue::P2}}},
        {"SlotExtinction", {.Param = {5, 0, 0}, .Info = {InfoValue::P1}}},
        {"SlotHeal", {.Param = {10, 0, 0}, .Info = {InfoValue::P1}}},
        {"SlotStone", {.Param = {25, 0, 0}, .Info = {InfoValue::P1}}},
        {"SlotShadow", {}},
        {"SlotResonance", {}},
        {"SlotTime", {}},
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
ENGINE_REGISTER_COMPONENT(SlotFlyingScript);

namespace {
// The bullets of the magazine, as the slots hold them.
std::vector<BulletBase*> MagazineOf(BattleServices* battle) {
    std::vector<BulletBase*> out;
    if (PlayerBase* player = battle ? battle->CurrentPlayer() : nullptr)
        for (const auto& b : player->Magazine) out.push_back(b.get());
    return out;
}
}  // namespace

// In the wave's last round every bullet on the slot gains P1 hit points as the fight starts.
class SlotExtinctionScript : public CharacterSlotBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnFireBullet, &SlotExtinctionScript::fightStarts); }

private:
    void fightStarts() {
        if (!BATTLE_MANAGER || BATTLE_MANAGER->CurrentWaveRoundCount() != BATTLE_MANAGER->CurrentRound() + 1) return;
        for (BulletBase* bullet : MagazineOf(BATTLE_MANAGER.get()))
            if (bullet && bullet->MagazineIndex == SlotIndex) bullet->InstanceHpChange(Row().P(1));
    }
};

// A hit of the slot's bullet heals the player P1 % of its damage, at least 1.
class SlotHealScript : public CharacterSlotBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBulletBeforeHit, &SlotHealScript::beforeHit); }

private:
    void beforeHit(BulletBase* bullet, ILife*) {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!player || !bullet || bullet->MagazineIndex != SlotIndex) return;
        const float heal = static_cast<float>(Row().P(1)) / 100.f * static_cast<float>(bullet->CurrentDamage);
        player->Heal(std::max(1, GameNumbers::ToInt(heal)));
    }
};

// A hit of the slot's bullet gives the player P1 % of its damage as shield, at least 1.
class SlotStoneScript : public CharacterSlotBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBulletBeforeHit, &SlotStoneScript::beforeHit); }

private:
    void beforeHit(BulletBase* bullet, ILife*) {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!player || !bullet || bullet->MagazineIndex != SlotIndex) return;
        player->AddShield(std::max(1, GameNumbers::PercentOf(bullet->CurrentDamage, Row().P(1))));
    }
};

// The first hit of the slot's bullet also strikes the farthest enemy that can act.
class SlotShadowScript : public CharacterSlotBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBulletBeforeHit, &SlotShadowScript::beforeHit); }

private:
    void beforeHit(BulletBase* bullet, ILife*) {
        if (!BATTLE_MANAGER || !bullet || bullet->MagazineIndex != SlotIndex || bullet->HitTimes != 0) return;
        std::vector<EnemyBase*> enemies = BATTLE_MANAGER->EnemyList();
        std::stable_sort(enemies.begin(), enemies.end(), [](EnemyBase* a, EnemyBase* b) {
            return a && b && a->CurrentGrid.GridIndex > b->CurrentGrid.GridIndex;
        });
        for (EnemyBase* enemy : enemies)
            if (enemy && enemy->CanOperate()) {
                bullet->ForcusActiveEffect(enemy);
                return;
            }
    }
};

// The slot's bullet hits with the enchants of the bullet in the other row of its column as well.
class SlotResonanceScript : public CharacterSlotBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBulletEnchantBeforeHit, &SlotResonanceScript::beforeHit); }

private:
    void beforeHit(BulletBase* bullet, ILife*, EnchantList& extra) {
        if (!bullet || bullet->MagazineIndex != SlotIndex) return;
        for (BulletBase* other : MagazineOf(BATTLE_MANAGER.get())) {
            if (!other || other == bullet || other->GetMagazineCol() != bullet->GetMagazineCol()) continue;
            if (BulletBase* tpl = other->Template.get())
                for (const auto& enchant : tpl->Enchants)
                    if (enchant) extra.push_back(enchant.get());
            return;
        }
    }
};

// The slot's bullet counts down one step more each round.
class SlotTimeScript : public CharacterSlotBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBulletCD, &SlotTimeScript::countdown); }

private:
    void countdown(BulletBase* instance, int& extra) {
        if (instance && instance->MagazineIndex == SlotIndex) extra += 1;
    }
};

ENGINE_REGISTER_COMPONENT(SlotExtinctionScript);
ENGINE_REGISTER_COMPONENT(SlotHealScript);
ENGINE_REGISTER_COMPONENT(SlotStoneScript);
ENGINE_REGISTER_COMPONENT(SlotShadowScript);
ENGINE_REGISTER_COMPONENT(SlotResonanceScript);
ENGINE_REGISTER_COMPONENT(SlotTimeScript);
