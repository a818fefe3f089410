// The common ranged and support enemies: they stop at a distance and shoot the player, or heal
// their fellows. Each class is its attack; walking and taking damage are the base's.
#include <algorithm>

#include "Common/GameNumbers.h"
#include "Effect/EnemyAttackEffects.h"
#include "Life/Enemy/RowEnemy.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/MoveRateModel.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
// Runs the attack turns of the distance fighters and healers. Each turn is a coroutine, Attack,
// that starts the attack action, waits for the moment of the shot or heal, acts, and reports the
// end of the turn through the finish callback. Damage travels one of two ways: the spawned effect
// is given the number before it runs, or the coroutine waits out the flight and calls HitLife
// itself. A battle can end during a wait, so attacks that fire after a wind-up test BATTLE_MANAGER
// again and leave without calling finish when it is gone. The deep twins inherit a plain class and
// change its numbers, one hook or the whole turn.
const ContentTable<EnemyKind> kRangedSupportEnemies = {
    {"BowMan", {}},       {"CannonMushroom", {LifeLevelEnum::D}}, {"Doctor", {}},      {"FireGunner", {}},
    {"FireWarlock", {}},  {"FlagBearer", {}},                     {"Gunner", {}},      {"HiddenSniper", {}},
    {"Ninja", {}},        {"Sniper", {}},                         {"SpearThrower", {}},
    // their deep twins
    {"DeepBowMan", {}},   {"DeepDoctor", {}},                     {"DeepFireWarlock", {}}, {"DeepFlagBearer", {}},
    {"DeepGunner", {}},   {"DeepNinja", {}},                      {"DeepSniper", {}},  {"DeepSpearThrower", {}},
};

// trunc(percent / 100 x stat), the division in float.
int PercentOf(int percent, int stat) {
    // Casting before the division matters: in int, 20 / 100 would be 0 and so would every result
    // below 100 percent. With percent 20 and stat 37 the product is 7.4, which gives 7.
    return GameNumbers::ToInt(static_cast<float>(percent) / 100.f * static_cast<float>(stat));
}
}  // namespace

class RangedSupportEnemy : public RowEnemy<> {
protected:
    const ContentTable<EnemyKind>& Kinds() const override { return kRangedSupportEnemies; }
    // The point a shot starts from: the fire point, or the enemy itself without one.
    static engine::Vector3 From(const engine::Ref<engine::GameObject>& point, const EnemyBase* self) {
        // The position is read at the moment of the call, so a shot made after the wind-up starts
        // from where the point is by then.
        return point ? point->transform()->position() : self->transform()->position();
    }
    template <class E>
    E* Shoot(const engine::Ref<E>& prefab) {
        // Aims at the current player, while the attacks that call HitLife themselves use
        // AttackTarget. BATTLE_MANAGER is dereferenced here, so callers must have tested it since
        // their last wait. The effect comes back not yet run: set its damage and start point
        // first, then call Run.
        return SpawnEnemyEffect(prefab, BATTLE_MANAGER.get(), this, BATTLE_MANAGER->CurrentPlayer());
    }
    // Static, so hit callbacks can call it without touching an enemy that may be gone by then.
    // Calling an empty std::function throws, hence the test.
    static void Finish(const std::function<void(float)>& finish, float delay) {
        if (finish) finish(delay);
    }
};

class BowManScript : public RangedSupportEnemy {
public:
    int rate = 20;  // chance in percent of one more arrow
    engine::Ref<BowManAttackEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        // An override replaces the base version, so without this call the visitor would miss the
        // fields the base declares. The deep twins add no fields and inherit this method as it is.
        RangedSupportEnemy::Fields(v);
        v("rate", rate);
        v("effectPrefab", effectPrefab);
    }

protected:
    // Fires one arrow and returns the time Run reports for it. The damage has to be on the arrow
    // before Run starts it.
    float Arrow() {
        auto* arrow = Shoot(effectPrefab);
        arrow->iceDmg = Damage;
        return arrow->Run(0);
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        while (true) {
            ChangeLifeStatus(LifeActionEnum::Attack);
            co_await engine::Seconds(0.5);
            if (!BATTLE_MANAGER) co_return;
            const float t = Arrow();
            // Rolled anew after each arrow, so there is no fixed upper limit: at 20 percent, one
            // turn in five has a second arrow and one in twenty-five a third. An extra arrow goes
            // back to the top of the loop and repeats the action and its wind-up. Only the last
            // arrow's flight is waited for.
            if (Chance(rate)) {
                co_await engine::Seconds(0.16);
                continue;
            }
            co_await engine::Seconds(t);
            Finish(finish, 0.1f);
            co_return;
        }
    }
};

// Always two arrows, without waiting for them to land.
class DeepBowManScript : public BowManScript {
protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        // The count is fixed, so the inherited rate plays no part here. Two rounds of 0.5 and 0.16
        // seconds bring the turn to its end after about 1.32 seconds.
        for (int i = 0; i < 2; ++i) {
            ChangeLifeStatus(LifeActionEnum::Attack);
            co_await engine::Seconds(0.5);
            if (!BATTLE_MANAGER) co_return;
            Arrow();
            co_await engine::Seconds(0.16);
        }
        Finish(finish, 0.1f);
    }
};

class CannonMushroomScript : public RangedSupportEnemy {
public:
    engine::Ref<CannonMushroomBulletScript> bulletPrefab;
    engine::Ref<engine::GameObject> firePos;
    engine::Ref<BuffBase> buffPrefab;  // the fury it gives itself after firing
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("bulletPrefab", bulletPrefab);
        v("firePos", firePos);
        v("buffPrefab", buffPrefab);
    }

protected:
    float Shell() {
        // Without a prefab the helper gets nullptr and has only the name to build from.
        auto* shell = FromTemplateOrBare<CannonMushroomBulletScript>(bulletPrefab ? bulletPrefab->gameObject() : nullptr,
                                                                    "CannonMushroomBullet");
        return shell->Init(From(firePos, this), AttackTarget.get(), BATTLE_MANAGER->Streams.Cosmetic);
    }
    // Called once for each of the two blows, so both carry the same settings without sharing a
    // local model across the wait between them.
    AttackModelPtr Blow() {
        AttackModelPtr model = GetAttackModel();
        model->PlayDefaultWound = false;
        model->AttackType = attackType;
        return model;
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(1.24);
        if (!BATTLE_MANAGER) co_return;
        Shell();
        co_await engine::Seconds(0.08);
        if (!BATTLE_MANAGER) co_return;
        // Only the second shell's flight is waited for. The shells leave at 1.24 and 1.32 seconds;
        // with a flight of 0.5 the blows fall at 1.82 and 1.90, keeping the 0.08 gap between the
        // shells.
        const float t = Shell();
        co_await engine::Seconds(t);
        if (!BATTLE_MANAGER) co_return;
        // No callback on the first blow: the fury and the end of the turn hang on the second one
        // alone, so each happens once per attack.
        BATTLE_MANAGER->HitLife(AttackTarget.get(), Blow(), nullptr);
        co_await engine::Seconds(0.08);
        if (!BATTLE_MANAGER) co_return;
        // The callback holds a Ref, not a bare this, because the enemy may be gone when the hit is
        // resolved. In that case the buff is skipped, but Finish stands outside the test and still
        // ends the turn.
        engine::Ref<CannonMushroomScript> self(this);
        BATTLE_MANAGER->HitLife(AttackTarget.get(), Blow(), [self, finish](AttackResultModelPtr) {
            if (self && self->BATTLE_MANAGER) self->BATTLE_MANAGER->AddBuff(self.get(), self->buffPrefab.get(), 1);
            Finish(finish, 0.3f);
        });
    }
};

class DoctorScript : public RangedSupportEnemy {
public:
    int rate = 12;  // heal in percent of the target's current hit points
    engine::Ref<DoctorEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> startPos;
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("rate", rate);
        v("effectPrefab", effectPrefab);
        v("startPos", startPos);
    }

protected:
    // The living enemy with the most hit points, the first in the list among equals.
    EnemyBase* Patient() const {
        // Since the heal is a share of current hit points, the enemy with the most of them gets
        // the largest heal. Nothing here excludes the doctor itself. With no enemy able to operate
        // the result is null.
        EnemyBase* best = nullptr;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && e->CanOperate() && (!best || e->HP > best->HP)) best = e;
        return best;
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        // Chosen once, before the flask flies, and held as a Ref so that its disappearance in
        // flight can be noticed.
        engine::Ref<EnemyBase> target = Patient();
        ChangeLifeStatus(LifeActionEnum::Attack);
        auto* flask = SpawnEnemyEffect(effectPrefab, BATTLE_MANAGER.get(), this, target.get());
        flask->SetStartPos(From(startPos, this));
        co_await engine::Seconds(flask->Run(0));
        // The share is taken from the hit points at landing, not at the throw: 130 at 12 percent
        // is 15.6, so 15. If the target is gone the heal is dropped and the turn still ends.
        if (target) target->Heal(GameNumbers::ToInt(static_cast<float>(target->HP * rate) / 100.f), true);
        Finish(finish, 0.1f);
    }
};

class DeepDoctorScript : public DoctorScript {
public:
    // Runs after the parent's initialiser, so 30 replaces 12, and the inherited Attack reads it
    // when the flask lands.
    DeepDoctorScript() { rate = 30; }
};

class FireGunnerScript : public RangedSupportEnemy {
public:
    engine::Ref<FireGunnerBulletScript> bulletPrefab;
    engine::Ref<engine::GameObject> firePos;
    engine::Ref<BuffBase> buffPrefab;  // the burn put on the target
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("bulletPrefab", bulletPrefab);
        v("firePos", firePos);
        v("buffPrefab", buffPrefab);
    }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.65);
        if (!BATTLE_MANAGER) co_return;
        auto* shot = FromTemplateOrBare<FireGunnerBulletScript>(bulletPrefab ? bulletPrefab->gameObject() : nullptr, "FireGunnerBullet");
        // The bullet is given no damage; Init returns the time to wait, and the hit is dealt below
        // once that has passed.
        co_await engine::Seconds(shot->Init(From(firePos, this), AttackTarget.get()));
        if (!BATTLE_MANAGER) co_return;
        AttackModelPtr model = GetAttackModel();
        model->PlayDefaultWound = false;
        model->AttackType = attackType;
        engine::Ref<FireGunnerScript> self(this);
        // A copy of AttackTarget, so the burn goes to the life that was hit even if the enemy
        // picks another target before the callback runs.
        engine::Ref<ILife> target = AttackTarget;
        BATTLE_MANAGER->HitLife(target.get(), model, [self, target, finish](AttackResultModelPtr) {
            // The burn needs the gunner, its battle and the target all still present; the turn
            // ends either way.
            if (self && self->BATTLE_MANAGER && target) self->BATTLE_MANAGER->AddBuff(target.get(), self->buffPrefab.get(), 1);
            Finish(finish, 0.3f);
        });
    }
};

class FireWarlockScript : public RangedSupportEnemy {
public:
    int rate = 90;         // health percentage for the triple hit
    int attackTimes = 2;   // hits of the triple hit minus 1
    engine::Ref<FireWarlockAttackEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos;
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("rate", rate);
        v("attackTimes", attackTimes);
        v("effectPrefab", effectPrefab);
        v("firePos", firePos);
    }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.4);
        if (!BATTLE_MANAGER) co_return;
        // Judged after the wind-up, so damage taken during those 0.4 seconds counts. The limit
        // itself is included: with a maximum of 200 and rate 90, 180 hit points still earn the
        // multiple hit and 179 do not.
        const bool healthy = static_cast<float>(rate) / 100.f * static_cast<float>(HPMax) <= static_cast<float>(HP);
        auto* shot = Shoot(effectPrefab);
        // The last argument is the number of hits: 3 with the default attackTimes of 2, otherwise
        // 1.
        shot->SetParam(Damage, From(firePos, this), healthy ? attackTimes + 1 : 1);
        co_await engine::Seconds(shot->Run(0));
        Finish(finish, 0.1f);
    }
};

class DeepFireWarlockScript : public FireWarlockScript {
public:
    // Easier to trigger and longer than the parent's: from 80 percent health it makes 3 + 1 = 4
    // hits.
    DeepFireWarlockScript() {
        rate = 80;
        attackTimes = 3;
    }
};

class FlagBearerScript : public RangedSupportEnemy {
public:
    int rate = 3;  // heal in percent of each healed enemy's maximum
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("rate", rate);
        v("effectPrefab", effectPrefab);
    }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        // Taken before the wait and used for both the visual and the heal, so the healed area
        // stays where the flag effect was shown even if the bearer is moved meanwhile.
        const float x = transform()->position().x;
        ShowVisual(effectPrefab, {x, 0, 0}, 3.f);
        co_await engine::Seconds(0.4);
        if (!BATTLE_MANAGER) co_return;
        // Copied to a local so the lambda below captures a plain number and does not depend on the
        // bearer.
        const int percent = rate;
        RegisterColl(
            [percent](ILife* life) {
                // The area can hand over other kinds of life, so the cast keeps the heal to
                // enemies. Each is healed by its own maximum: 250 at 3 percent is 7.5, so 7, and a
                // maximum of 33 or less gives 0.
                if (auto* enemy = dynamic_cast<EnemyBase*>(life))
                    enemy->Heal(GameNumbers::ToInt(static_cast<float>(enemy->HPMax * percent) / 100.f), true);
            },
            {x, 0}, RangeEnum::Middle);
        Finish(finish, 0.1f);
    }
};

class DeepFlagBearerScript : public FlagBearerScript {
public:
    DeepFlagBearerScript() { rate = 5; }
};

class GunnerScript : public RangedSupportEnemy {
public:
    int rate = 10;   // chance in percent of a strong shot
    int extra = 50;  // extra damage in percent of a strong shot
    engine::Ref<GunnerAttackEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("rate", rate);
        v("extra", extra);
        v("effectPrefab", effectPrefab);
    }

protected:
    // Virtual so that a twin can change when a shot is strong while keeping the rest of the turn.
    virtual bool Strong() { return Chance(rate); }
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.64);
        if (!BATTLE_MANAGER) co_return;
        int damage = Damage;
        // The extra is added to the full 100 percent, and the result replaces the normal damage:
        // with extra 50 and Damage 15, 1.5 x 15 = 22.5, so 22.
        if (Strong()) damage = GameNumbers::ToInt(static_cast<float>(extra + 100) / 100.f * static_cast<float>(Damage));
        auto* shot = Shoot(effectPrefab);
        shot->thunderDmg = damage;
        co_await engine::Seconds(shot->Run(0));
        Finish(finish, 0.1f);
    }
};

// Every shot is strong.
class DeepGunnerScript : public GunnerScript {
protected:
    // The chance is no longer rolled, so rate has no effect here, while extra still sets the size
    // of the bonus.
    bool Strong() override { return true; }
};

class HiddenSniperScript : public RangedSupportEnemy {
public:
    engine::Ref<SniperEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos;
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("effectPrefab", effectPrefab);
        v("firePos", firePos);
    }

protected:
    // Ends its turn as it fires, before the shot lands.
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.64);
        if (!BATTLE_MANAGER) co_return;
        auto* shot = Shoot(effectPrefab);
        shot->SetParam(Damage, From(firePos, this));
        // The flight time Run returns is dropped on purpose of the early end; the damage was
        // already handed over, so nothing more is needed from this coroutine.
        shot->Run(0);
        Finish(finish, 0.1f);
    }
};

class NinjaScript : public RangedSupportEnemy {
public:
    engine::Ref<NinjaEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos1;
    engine::Ref<engine::GameObject> firePos2;
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("effectPrefab", effectPrefab);
        v("firePos1", firePos1);
        v("firePos2", firePos2);
    }
    // Slowing on its own move-rate event is undone; speed-ups stay.
    MoveRateModel InnerMoveModify(MoveRateModel model) override {
        // With an origin rate of 1.0, a current rate of 0.6 is put back to 1.0, while 1.4 is left
        // alone.
        if (model.OriginMoveRate > model.CurrentMoveRate) model.CurrentMoveRate = model.OriginMoveRate;
        return model;
    }

protected:
    // Throws one blade without waiting for it; the pause between blades and the end of the turn
    // are timed by Attack.
    void Blade(const engine::Ref<engine::GameObject>& from) {
        auto* blade = Shoot(effectPrefab);
        blade->SetParam(Damage, From(from, this));
        blade->Run(0);
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.4);
        if (!BATTLE_MANAGER) co_return;
        Blade(firePos1);
        co_await engine::Seconds(0.32);
        if (!BATTLE_MANAGER) co_return;
        Blade(firePos2);
        // Neither blade's flight is waited for; finish gets a longer delay than the other attacks
        // here pass.
        Finish(finish, 0.5f);
    }
};

// Same behaviour as its parent; the separate type lets it be registered under its own name.
class DeepNinjaScript : public NinjaScript {};

class SniperScript : public RangedSupportEnemy {
public:
    int rate = 20;  // self-damage in percent of its hit points per shot
    engine::Ref<SniperEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos;
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("rate", rate);
        v("effectPrefab", effectPrefab);
        v("firePos", firePos);
    }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.64);
        if (!BATTLE_MANAGER) co_return;
        auto* shot = Shoot(effectPrefab);
        shot->SetParam(Damage, From(firePos, this));
        // The recoil follows at once, before the flight is waited out, and is taken from current
        // hit points: 50 at 20 percent gives 10. The cap of HP - 1 matters for high rates: at 100
        // percent, 50 would become 49. At 1 hit point the recoil is skipped.
        const float t = shot->Run(0);
        // The recoil never kills it.
        if (HP > 1) BATTLE_MANAGER->HitLife(this, this, std::min(PercentOf(rate, HP), HP - 1), ElementTypeEnum::Dark, false);
        co_await engine::Seconds(t);
        Finish(finish, 0.1f);
    }
};

class DeepSniperScript : public SniperScript {
public:
    // Here the lower number is the stronger twin: the recoil costs it half as much.
    DeepSniperScript() { rate = 10; }
};

class SpearThrowerScript : public RangedSupportEnemy {
public:
    int rate = 15;  // self-heal in percent of its maximum
    engine::Ref<SpearEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos;
    void Fields(engine::FieldVisitor& v) override {
        RangedSupportEnemy::Fields(v);
        v("rate", rate);
        v("effectPrefab", effectPrefab);
        v("firePos", firePos);
    }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.4);
        if (!BATTLE_MANAGER) co_return;
        auto* spear = Shoot(effectPrefab);
        spear->SetParam(Damage, From(firePos, this));
        const float t = spear->Run(0);
        PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        // Checked right after the throw, before the flight is waited out, and only an unshielded
        // player triggers it. A maximum of 130 at 15 percent is 19.5, so it heals 19.
        if (player && player->Shield <= 0) Heal(PercentOf(rate, HPMax), true);
        co_await engine::Seconds(t);
        Finish(finish, 0.1f);
    }
};

class DeepSpearThrowerScript : public SpearThrowerScript {
public:
    DeepSpearThrowerScript() { rate = 30; }
};

// Each class registered here has a row in the table at the top, under its name without "Script". A
// new enemy needs both entries; the shared base has neither.
ENGINE_REGISTER_COMPONENT(BowManScript);
ENGINE_REGISTER_COMPONENT(CannonMushroomScript);
ENGINE_REGISTER_COMPONENT(DoctorScript);
ENGINE_REGISTER_COMPONENT(FireGunnerScript);
ENGINE_REGISTER_COMPONENT(FireWarlockScript);
ENGINE_REGISTER_COMPONENT(FlagBearerScript);
ENGINE_REGISTER_COMPONENT(GunnerScript);
ENGINE_REGISTER_COMPONENT(HiddenSniperScript);
ENGINE_REGISTER_COMPONENT(NinjaScript);
ENGINE_REGISTER_COMPONENT(SniperScript);
ENGINE_REGISTER_COMPONENT(SpearThrowerScript);
ENGINE_REGISTER_COMPONENT(DeepBowManScript);
ENGINE_REGISTER_COMPONENT(DeepDoctorScript);
ENGINE_REGISTER_COMPONENT(DeepFireWarlockScript);
ENGINE_REGISTER_COMPONENT(DeepFlagBearerScript);
ENGINE_REGISTER_COMPONENT(DeepGunnerScript);
ENGINE_REGISTER_COMPONENT(DeepNinjaScript);
ENGINE_REGISTER_COMPONENT(DeepSniperScript);
ENGINE_REGISTER_COMPONENT(DeepSpearThrowerScript);
