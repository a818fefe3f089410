// The bosses of the boss waves, each with its own attack pattern: blasts, shared-record flurries,
// shields, heals, burns, critical strikes and meteors.
#include <algorithm>

#include "Common/GameNumbers.h"
#include "Core/GameObjectAudioHelper.h"
#include "Effect/EnemyAttackEffects.h"
#include "Life/Enemy/RowEnemy.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
// Gives nine bosses their attacks on top of one small base. An attack sets the attack state, waits
// out its wind-up, checks that the battle still exists, then hits through the battle manager or
// launches an effect, and ends the turn through finish. Some call finish themselves with a fixed
// delay; others hand it to the hit's callback by way of FinishAfter, so the turn lasts as long as
// the hit's effect. Blow supplies the attack record, and a boss changes its hits by overriding
// what Blow calls.
const ContentTable<EnemyKind> kBossEnemies = {
    {"CrawlWizard", {LifeLevelEnum::SS}},     {"FrozenMonster", {LifeLevelEnum::SS}}, {"GiantStone", {LifeLevelEnum::SS}},
    {"HolyCrystal", {LifeLevelEnum::SS}},     {"Meltan", {LifeLevelEnum::SS}},        {"SilverCommander", {LifeLevelEnum::SS}},
    {"StromProphet", {LifeLevelEnum::SS}},    {"ThunderDefender", {LifeLevelEnum::SS}}, {"WitchKing", {LifeLevelEnum::SS}},
};

// trunc(stat x rate x 0.01), the product in integers.
int RateOf(int stat, int rate) {
    // The product is taken in long long so that a large stat cannot overflow int. For example, 123
    // at rate 20 gives 2460, then 24.6, and returns 24.
    return GameNumbers::ToInt(static_cast<float>(static_cast<long long>(stat) * rate) * 0.01f);
}
void PlayClip(engine::Component* owner, engine::AudioClip* clip) {
    if (clip) GameObjectAudioHelper::PlayClipOneShot(owner, clip, 1.f);
}
}  // namespace

class BossEnemy : public RowEnemy<> {
protected:
    const ContentTable<EnemyKind>& Kinds() const override { return kBossEnemies; }
    // Its attack record, of its element.
    AttackModelPtr Blow() {
        // Goes through the virtual GetAttackModel, so a subclass that overrides it, as
        // ThunderDefenderScript does, changes its blows without touching its attack.
        AttackModelPtr model = GetAttackModel();
        model->AttackType = attackType;
        return model;
    }
    // Ends the turn after the hit's effect, never sooner than least.
    static FinishAttack FinishAfter(std::function<void(float)> finish, float least) {
        // The callback keeps its own copies of finish and least, since it may run after the attack
        // routine has returned. With least 0.64, an effect of 0.3 gives 0.64 and one of 1.2 gives
        // 1.2; a null result counts as 0.
        return [finish, least](AttackResultModelPtr result) {
            if (finish) finish(std::max(result ? result->EffectFinishDelay : 0.f, least));
        };
    }
};

class CrawlWizardScript : public BossEnemy {
public:
    engine::Ref<CrawlWizardExploScript> exploPrefab;
    void Fields(engine::FieldVisitor& v) override {
        BossEnemy::Fields(v);
        v("exploPrefab", exploPrefab);
    }

protected:
    // finish is taken by value in the attack routines: a coroutine copies it into its frame, where
    // it survives the waits. A reference could outlive the caller's object.
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.66);
        if (!BATTLE_MANAGER) co_return;
        auto* blast = FromTemplateOrBare<CrawlWizardExploScript>(exploPrefab ? exploPrefab->gameObject() : nullptr, "CrawlWizardExplo");
        // The target's place is read after the wind-up, so the blast lands where the target stands
        // now. Without a target it lands at x 0.
        const float x = AttackTarget ? AttackTarget->transform()->position().x : 0.f;
        blast->SetData({x, 0, 0}, Damage, Damage);
        blast->Init(BATTLE_MANAGER.get(), static_cast<BulletBase*>(nullptr), nullptr);
        blast->Run(0);
        // The blast plays for 0.8 seconds before the turn ends; nothing reports back from it here.
        co_await engine::Seconds(0.8);
        if (finish) finish(0);
    }
};

// Its hits share one record, so what handlers change carries into the next.
class FrozenMonsterScript : public BossEnemy {
public:
    int attackNum = 3;
    int buffNum = 4;
    engine::Ref<BuffBase> heavyPrefab;
    engine::Ref<BuffBase> hardPrefab;
    engine::AudioClip* clip = nullptr;
    // Seconds handed to finish. It is a member, so a long effect in one attack also lengthens the
    // later ones.
    float delay = 0.67f;  // only grows
    void Fields(engine::FieldVisitor& v) override {
        BossEnemy::Fields(v);
        v("attackNum", attackNum);
        v("buffNum", buffNum);
        v("heavyPrefab", heavyPrefab);
        v("hardPrefab", hardPrefab);
        v("clip", clip);
        v("delay", delay);
    }

protected:
    void OnInit() override {
        if (!BATTLE_MANAGER) return;
        // With buffNum 4, each of the two buffs is added four times, one stack per call.
        for (int i = 0; i < buffNum; ++i) {
            BATTLE_MANAGER->AddBuff(this, heavyPrefab.get(), 1);
            BATTLE_MANAGER->AddBuff(this, hardPrefab.get(), 1);
        }
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        PlayClip(this, clip);
        co_await engine::Seconds(0.33);
        if (!BATTLE_MANAGER) co_return;
        // Taken once, before the loop. Moving it inside would give each hit its own record and
        // stop changes from carrying over.
        AttackModelPtr model = Blow();
        // The callback holds a Ref and tests it, so a result that arrives after the boss is gone
        // is dropped.
        engine::Ref<FrozenMonsterScript> self(this);
        for (int i = 0; i < attackNum; ++i)
            BATTLE_MANAGER->HitLife(AttackTarget.get(), model, [self](AttackResultModelPtr result) {
                if (self && result) self->delay = std::max(self->delay, result->EffectFinishDelay);
            });
        // delay is read once, here. A result reported later than this line counts only from the
        // next attack.
        if (finish) finish(delay);
    }
};

class GiantStoneScript : public BossEnemy {
public:
    int shieldRate = 20;
    int dmgReduce = 4;
    engine::AudioClip* hitClip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        BossEnemy::Fields(v);
        v("shieldRate", shieldRate);
        v("dmgReduce", dmgReduce);
        v("hitClip", hitClip);
    }
    // The cut comes first, so a handler of its local event may still add to the hit.
    void BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel) override {
        // A hit of 10 goes on as 6. Nothing is clamped here, so a hit of 3 goes on as -1.
        if (attackModel) attackModel->Damage -= dmgReduce;
        BossEnemy::BeforeHit(model, attackModel);
    }

protected:
    bool OnCheckAction(Step step) override {
        // The shield is added before the base decides, whatever the step and whatever it answers.
        // At rate 20, a maximum of 300 gives 60.
        AddShield(RateOf(HPMax, shieldRate));
        return BossEnemy::OnCheckAction(step);
    }
    AttackModelPtr Half() {
        AttackModelPtr model = Blow();
        // Integer halving drops the odd point: a Damage of 7 gives 3 per strike, 6 in all. The
        // floor of 1 matters at a Damage of 1, where the half is 0.
        model->Damage = std::max(1, Damage / 2);
        return model;
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        PlayClip(this, hitClip);
        co_await engine::Seconds(0.4);
        if (!BATTLE_MANAGER) co_return;
        // The first strike passes no callback; only the second may end the turn, or finish would
        // be called twice.
        BATTLE_MANAGER->HitLife(AttackTarget.get(), Half(), nullptr);
        co_await engine::Seconds(0.64);
        if (!BATTLE_MANAGER) co_return;
        BATTLE_MANAGER->HitLife(AttackTarget.get(), Half(), FinishAfter(finish, 0.64f));
    }
};

// Never strikes: heals the player and every living enemy.
class HolyCrystalScript : public BossEnemy {
public:
    int healRate = 20;
    engine::Ref<engine::GameObject> effectPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        BossEnemy::Fields(v);
        v("healRate", healRate);
        v("effectPrefab", effectPrefab);
        v("clip", clip);
    }
    float GetTopY() override { return 2; }
    float GetCenterY() override { return 0; }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        PlayClip(this, clip);
        co_await engine::Seconds(0.16);
        if (!BATTLE_MANAGER) co_return;
        // Each heal runs as its own routine, so their short random waits overlap instead of adding
        // up.
        if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer()) engine::StartRoutine(this, HealOne(engine::Ref<ILife>(player)));
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && !e->IsDead) engine::StartRoutine(this, HealOne(engine::Ref<ILife>(e)));
        // One second covers the longest wait in HealOne, 0.2 seconds.
        if (finish) finish(1);
    }

private:
    // The Ref is a by-value parameter, so the coroutine keeps it and can tell after the wait
    // whether the life still exists.
    engine::Routine HealOne(engine::Ref<ILife> life) {
        ShowVisual(effectPrefab, life->CenterPos(), 2.f);
        co_await engine::Seconds(BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game.Range(0.f, 0.2f) : 0.f);
        if (!life) co_return;
        // Taken from the healed life's own maximum, not the crystal's: 150 at rate 20 gives 30.
        const int amount = RateOf(life->HPMax, healRate);
        // The two Heal methods take different arguments, so the life is cast to its actual kind
        // first.
        if (auto* player = dynamic_cast<PlayerBase*>(life.get())) player->Heal(amount);
        else if (auto* enemy = dynamic_cast<EnemyBase*>(life.get())) enemy->Heal(amount, true);
    }
};

class MeltanScript : public BossEnemy {
public:
    int stack = 5;
    engine::Ref<MeltanEffectScript> effectPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        BossEnemy::Fields(v);
        v("stack", stack);
        v("effectPrefab", effectPrefab);
        v("clip", clip);
    }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        PlayClip(this, clip);
        co_await engine::Seconds(1.2);
        if (!BATTLE_MANAGER) co_return;
        // The burn is aimed at the current player, while the blow below goes to AttackTarget.
        auto* burn = SpawnEnemyEffect(effectPrefab, BATTLE_MANAGER.get(), this, BATTLE_MANAGER->CurrentPlayer());
        // The stack count is set before Run starts the effect.
        burn->burnStack = stack;
        burn->Run(0);
        BATTLE_MANAGER->HitLife(AttackTarget.get(), Blow(), FinishAfter(finish, 0.8f));
    }
};

// Three strikes while the player has half its health or more, one below.
class SilverCommanderScript : public BossEnemy {
protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        // Decided before the wind-up, so a change of health during it does not alter the count.
        // The half is compared in float and not cut: with a maximum of 75, 38 health gives three
        // strikes and 37 gives one. Without a player it is one.
        const int hits = player && static_cast<float>(player->HPMax) * 0.5f <= static_cast<float>(player->HP) ? 3 : 1;
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.33);
        if (!BATTLE_MANAGER) co_return;
        // Blow is called for each strike, unlike the flurry of FrozenMonsterScript, which reuses
        // one record.
        for (int i = 0; i < hits; ++i) BATTLE_MANAGER->HitLife(AttackTarget.get(), Blow(), nullptr);
        if (finish) finish(1);
    }
};

// Never strikes: three shields cast on random enemies, itself possibly each time.
class StromProphetScript : public BossEnemy {
public:
    int shieldRate = 10;
    engine::Ref<StromProphetEffectScript> effectPrefab;
    engine::AudioClip* attackClip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        BossEnemy::Fields(v);
        v("shieldRate", shieldRate);
        v("effectPrefab", effectPrefab);
        v("attackClip", attackClip);
    }
    float GetCenterY() override { return 0.7f; }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        PlayClip(this, attackClip);
        co_await engine::Seconds(0.48);
        for (int i = 0; i < 3; ++i) {
            // Checked on each pass, because the battle can end in any of the waits between casts.
            if (!BATTLE_MANAGER) co_return;
            // The target is drawn anew for each cast, so one enemy can get more than one shield.
            // If none is found, the cast is skipped but its pause is kept.
            if (EnemyBase* target = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr)) {
                auto* cast = SpawnEnemyEffect(effectPrefab, BATTLE_MANAGER.get(), this, target);
                cast->shieldRate = shieldRate;
                cast->Run(0);
            }
            co_await engine::Seconds(0.08);
        }
        if (finish) finish(2);
    }
};

// Every strike critical; pushes and pulls cut by hitBackReduce cells.
class ThunderDefenderScript : public BossEnemy {
public:
    int hitBackReduce = 2;
    void Fields(engine::FieldVisitor& v) override {
        BossEnemy::Fields(v);
        v("hitBackReduce", hitBackReduce);
    }
    // Overridden here and not in Attack, so that every record this boss asks for is critical,
    // including those from Blow.
    AttackModelPtr GetAttackModel() override {
        AttackModelPtr model = BossEnemy::GetAttackModel();
        model->IsCirt = true;
        model->CirtDamageRate = 2;
        return model;
    }
    // A push of 3 becomes 1, and one of 1 becomes 0, not negative. The base is still called with
    // 0.
    void HitBack(float time, int range) override { BossEnemy::HitBack(time, std::max(0, range - hitBackReduce)); }
    void PullBack(float time, int range) override { BossEnemy::PullBack(time, std::max(0, range - hitBackReduce)); }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.66);
        if (!BATTLE_MANAGER) co_return;
        BATTLE_MANAGER->HitLife(AttackTarget.get(), Blow(), FinishAfter(finish, 0.67f));
    }
};

// Three meteors while it has three quarters of its health or more, one below.
class WitchKingScript : public BossEnemy {
public:
    int healRate = 35;
    engine::Ref<WitchKingEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        BossEnemy::Fields(v);
        v("healRate", healRate);
        v("effectPrefab", effectPrefab);
    }
    float GetTopY() override { return 1.6f; }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.2);
        // Looks at its own health, after the wind-up: with a maximum of 200, 150 health gives
        // three meteors and 149 gives one.
        const int casts = static_cast<float>(HPMax) * 0.75f <= static_cast<float>(HP) ? 3 : 1;
        for (int i = 0; i < casts; ++i) {
            if (!BATTLE_MANAGER) co_return;
            auto* meteor = SpawnEnemyEffect(effectPrefab, BATTLE_MANAGER.get(), this, BATTLE_MANAGER->CurrentPlayer());
            // Damage is read for each meteor, so a change between two casts reaches the later one.
            // The parameters are set before Run.
            meteor->setParam(Damage, healRate);
            meteor->Run(0);
            // Also follows the last meteor, so finish(1) comes at least 0.2 seconds after it.
            co_await engine::Seconds(0.2);
        }
        if (finish) finish(1);
    }
};

// Only the bosses themselves are registered; BossEnemy is just their shared base.
ENGINE_REGISTER_COMPONENT(CrawlWizardScript);
ENGINE_REGISTER_COMPONENT(FrozenMonsterScript);
ENGINE_REGISTER_COMPONENT(GiantStoneScript);
ENGINE_REGISTER_COMPONENT(HolyCrystalScript);
ENGINE_REGISTER_COMPONENT(MeltanScript);
ENGINE_REGISTER_COMPONENT(SilverCommanderScript);
ENGINE_REGISTER_COMPONENT(StromProphetScript);
ENGINE_REGISTER_COMPONENT(ThunderDefenderScript);
ENGINE_REGISTER_COMPONENT(WitchKingScript);
