// The four spell books: each charges on the bullet hits of its round and, when full, throws a ball
// at an enemy whose arrival releases its spell.
#include <algorithm>

#include "Common/CodeNames.h"
#include "Effect/PetEffects.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/BattleServices.h"
#include "Model/ContentTable.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/SpellBookPetBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
// P1 the hits a cast needs, P2 the spell's damage, P3 the stacks (or hits) it gives.
const ContentTable<ContentNumbers>& SpellBookRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"SpellBookDark", {.Param = {6, 2, 1}}},
        {"SpellBookLight", {.Param = {5, 1, 3}}},
        {"SpellBookThunder", {.Param = {7, 0, 0}}},
        {"SpellBookWind", {.Param = {4, 0, 2}}},
    };
    return rows;
}

// The ParamTag1 of an active relic of the class, or 0 without one.
template <class Seal>
int SealParam(BattleServices* battle) {
    RemainsBase* seal = MarkedSeal<Seal>(battle);
    return seal ? seal->ParamTag1 : 0;
}

// What the four share: their row, their spell's template and the ball that carries it.
template <class Effect>
class SpellBook : public SpellBookPetBase {
public:
    engine::Ref<Effect> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        SpellBookPetBase::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    std::string GetInfo() override { return {}; }
    void ReadRows() const override { Row(); }
    void OnSpellBookInit() override {}
    EnemyBase* GetTarget() override { return BATTLE_MANAGER ? BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr) : nullptr; }

    // The ball flies from the book to the target; without a ball template the spell lands at once.
    void Throw(EnemyBase* target, int activeIndex) override {
        auto* ball = ballPrefab ? ballPrefab->GetComponent<SpellBookBallScript>() : nullptr;
        if (!ball || !BATTLE_MANAGER) return ActiveSpell(target, activeIndex);
        auto* flying = engine::Instantiate(ball);
        engine::Ref<SpellBook> self(this);
        engine::Ref<EnemyBase> aim(target);
        flying->Init(transform(), target->transform(), ballColor, [self, aim](int index) {
            if (self && aim) self->ActiveSpell(aim.get(), index);
        }, activeIndex, BATTLE_MANAGER->Streams.Game);
    }

protected:
    const ContentNumbers& Row() const { return SpellBookRows().Of(itemKey); }
    Effect* Spell(EnemyBase* target) { return SpawnEffect(effectPrefab, target); }
    // First cast: one more ball per the multicast relic's number.
    int FirstCastBonus() {
        return activeTimes == 1 ? 1 + SealParam<MulticastSealScript>(BATTLE_MANAGER.get()) : 1;
    }
    // The thunder and wind books power up every loaded bullet with the power ceremony relic.
    void PowerCeremony() {
        RemainsBase* seal = MarkedSeal<PowerCeremonySealScript>(BATTLE_MANAGER.get());
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!seal || !player || player->Magazine.empty()) return;
        for (const auto& bullet : player->Magazine) {
            if (!bullet || bullet->WaitRemoveAtInstance()) continue;
            bullet->AddPower(seal->ParamTag1);
            bullet->AddTemplatePower(seal->ParamTag1);
        }
    }
};

class SpellBookDarkScript : public SpellBook<SpellBookDarkEffectScript> {
public:
    int getChargeMaxTimes() override { return Row().P(1) - SealParam<InstantSealScript>(BATTLE_MANAGER.get()); }
    void ActiveSpell(EnemyBase* target, int) override {
        auto* spell = Spell(target);
        spell->setDmg(Row().P(2), MarkedSeal<DarkStudySealScript>(BATTLE_MANAGER.get()) ? 3 : Row().P(3));
        spell->Run(0);
    }
};

class SpellBookLightScript : public SpellBook<SpellBookLightEffectScript> {
public:
    int getChargeMaxTimes() override { return Row().P(1) - SealParam<InstantSealScript>(BATTLE_MANAGER.get()); }
    int GetCastNum() override { return FirstCastBonus(); }
    void ActiveSpell(EnemyBase* target, int) override {
        auto* spell = Spell(target);
        spell->setDmg(Row().P(2), Row().P(3));
        spell->Run(0);
    }
};

class SpellBookThunderScript : public SpellBook<SpellBookThunderEffectScript> {
public:
    int getChargeMaxTimes() override { return Row().P(1); }
    int GetCastNum() override { return FirstCastBonus(); }
    void OnSpellBookInit() override { PowerCeremony(); }
    void ActiveSpell(EnemyBase* target, int activeIndex) override {
        auto* spell = Spell(target);
        spell->thunderDmg = Damage(activeIndex);
        spell->Run(0);
    }
    // Half the pool's damage; the siege breaker adds the shield to a book's first cast.
    int Damage(int activeIndex) {
        if (!BATTLE_MANAGER) return 1;
        int sum = 0;
        for (const auto& bullet : BATTLE_MANAGER->BulletPool())
            if (bullet) sum += bullet->CurrentDamage;
        int damage = std::max(1, static_cast<int>(static_cast<float>(sum) * 0.5f));
        PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        if (activeIndex == 1 && player && MarkedSeal<SiegeBreakerSealScript>(BATTLE_MANAGER.get())) damage += player->Shield;
        return damage;
    }
};

class SpellBookWindScript : public SpellBook<SpellBookWindEffectScript> {
public:
    int getChargeMaxTimes() override { return Row().P(1); }
    void OnSpellBookInit() override { PowerCeremony(); }
    // The nearest enemy that can act; the first in the list on a tie.
    EnemyBase* GetTarget() override {
        EnemyBase* nearest = nullptr;
        if (!BATTLE_MANAGER) return nullptr;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && e->CanOperate() && (!nearest || e->CurrentGrid.GridIndex < nearest->CurrentGrid.GridIndex)) nearest = e;
        return nearest;
    }
    void ActiveSpell(EnemyBase* target, int) override {
        auto* spell = Spell(target);
        spell->setDmg(HitBackStack(), Row().P(3), MarkedSeal<WindStudySealScript>(BATTLE_MANAGER.get()) ? 4 : 2);
        spell->Run(0);
    }
    // One more for every 50 of the book marks' numbers in the pool.
    int HitBackStack() {
        int sum = 0;
        if (BATTLE_MANAGER)
            for (const auto& bullet : BATTLE_MANAGER->BulletPool())
                if (bullet && !bullet->WaitRemoveAtTemplate() && IsOfClass(bullet.get(), CodeName("BookMarkBulletScript")))
                    sum += bullet->ParamTag1();
        return 1 + sum / 50;
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(SpellBookDarkScript);
ENGINE_REGISTER_COMPONENT(SpellBookLightScript);
ENGINE_REGISTER_COMPONENT(SpellBookThunderScript);
ENGINE_REGISTER_COMPONENT(SpellBookWindScript);
