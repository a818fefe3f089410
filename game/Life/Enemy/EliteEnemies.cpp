// The elites: stronger enemies of the elite slots with auras that change other enemies' attacks
// or pushes, volleys of shots, and bursts that shield or heal their neighbours; and their deep twins.
#include <algorithm>

#include "Common/GameNumbers.h"
#include "Common/TransformHelper.h"
#include "Effect/EnemyAttackEffects.h"
#include "Life/Enemy/RowEnemy.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace {
// Implements the elites in three groups over one base. Aura elites subscribe to battle events and
// alter the attack record or push range passed by reference, most of them only for enemies whose
// keys their collider has put in idList. Shooters launch effects through Shoot and wait for the
// time Run returns before ending the turn. Burst elites register an area and give something to the
// enemies it reports. Deep twins mostly inherit all this and change a number or override one step.
const ContentTable<EnemyKind> kEliteEnemies = {
    {"CityDefenseman", {LifeLevelEnum::S}}, {"CrystalScholar", {LifeLevelEnum::S}}, {"FireMaster", {LifeLevelEnum::S}},
    {"HeavyFirepower", {LifeLevelEnum::S}}, {"HeavyShield", {LifeLevelEnum::S}},    {"LightlessMage", {LifeLevelEnum::S}},
    {"Marksman", {LifeLevelEnum::S}},       {"Priest", {LifeLevelEnum::S}},
    // their deep twins, of the common level
    {"DeepCityDefenseman", {}}, {"DeepCrystalScholar", {}}, {"DeepFireMaster", {}}, {"DeepHeavyFirepower", {}},
    {"DeepHeavyShield", {}},    {"DeepLightlessMage", {}},  {"DeepMarksman", {}},   {"DeepPriest", {}},
};

// trunc(stat x percent / 100), the division in float.
int PercentOf(int stat, int percent) {
    // The product is taken in long long against overflow. A stat of 155 at 10 percent gives 1550,
    // then 15.5, and returns 15; a stat of 9 at 10 percent returns 0.
    return GameNumbers::ToInt(static_cast<float>(static_cast<long long>(stat) * percent) / 100.f);
}
}  // namespace

class EliteEnemy : public RowEnemy<> {
protected:
    const ContentTable<EnemyKind>& Kinds() const override { return kEliteEnemies; }
    // The muzzle point is optional in the template; without it shots start at the enemy's own
    // position.
    static engine::Vector3 From(const engine::Ref<engine::GameObject>& point, const EnemyBase* self) {
        return point ? point->transform()->position() : self->transform()->position();
    }
    // Prepares a shot but does not start it: the caller calls Run and uses the seconds it returns.
    // It uses BATTLE_MANAGER unchecked, so callers must have tested it since their last wait. E
    // needs SetParam(int, Vector3).
    template <class E>
    E* Shoot(const engine::Ref<E>& prefab, int damage, engine::Vector3 from) {
        E* shot = SpawnEnemyEffect(prefab, BATTLE_MANAGER.get(), this, BATTLE_MANAGER->CurrentPlayer());
        shot->SetParam(damage, from);
        return shot;
    }
    static void Finish(const std::function<void(float)>& finish, float delay) {
        if (finish) finish(delay);
    }
};

// An elite with an aura object: it keeps the instance keys of the enemies inside, and the aura is
// off while the player operates.
class AuraElite : public EliteEnemy {
public:
    engine::Ref<HeavyShielCollEffectdScript> buffcoll;
    // Holds keys and not pointers, so an entry cannot dangle when an enemy is destroyed.
    // WatchAura's callback adds and removes them, and each key appears at most once.
    std::vector<std::string> idList;

    void Fields(engine::FieldVisitor& v) override {
        EliteEnemy::Fields(v);
        v("buffcoll", buffcoll);
    }
    void NotifyStartPlayerOperate(bool isStart) override {
        // Without the IsDead test, the end of the player's operation would switch a dead elite's
        // aura back on.
        if (buffcoll && !IsDead) buffcoll->gameObject()->SetActive(!isStart);
    }
    float SetDead() override {
        if (buffcoll) {
            buffcoll->SetEnabled(false);
            buffcoll->gameObject()->SetActive(false);
        }
        // Ends the event subscriptions made in OnInit, so a dead elite no longer changes attacks
        // or pushes.
        DropListeners();
        return EliteEnemy::SetDead();
    }

protected:
    bool InAura(const ILife* life) const {
        // A null life is never inside, so handlers may pass a missing target or source straight
        // in.
        return life && std::find(idList.begin(), idList.end(), life->LifeInstanceKey) != idList.end();
    }
    void WatchAura() {
        // Without an aura object idList stays empty, and handlers that ask InAura change nothing.
        if (!buffcoll) return;
        // The collider's callback can outlive the elite, so it captures a Ref and tests it instead
        // of using this.
        engine::Ref<AuraElite> self(this);
        buffcoll->Init([self](engine::Collider2D* other, bool entered) {
            ILife* life = other ? other->GetComponent<ILife>() : nullptr;
            if (!self || !life || life->RelationType != LifeRelationEnum::Enemy) return;
            auto& ids = self->idList;
            auto at = std::find(ids.begin(), ids.end(), life->LifeInstanceKey);
            // The search comes first, so a second enter for the same enemy adds no duplicate, and
            // a leave without an enter removes nothing.
            if (entered && at == ids.end()) ids.push_back(life->LifeInstanceKey);
            if (!entered && at != ids.end()) ids.erase(at);
        });
    }
};

// Every enemy is pushed one cell less while it lives.
class CityDefensemanScript : public AuraElite {
protected:
    void OnInit() override {
        WatchAura();
        Listen(&BattleEvents::OnEnemyHitBackModifyEvent, &CityDefensemanScript::modifyHitback);
    }

private:
    // range is the event's own value, so the cuts of several living defenders add up: with two of
    // them a push of 3 becomes 1. The aura is not asked.
    void modifyHitback(EnemyBase*, int& range) { range -= 1; }
};

class DeepCityDefensemanScript : public CityDefensemanScript {};

// Attacks on the enemies in its aura deal reduce less.
class HeavyShieldScript : public AuraElite {
public:
    int reduce = 1;
    void Fields(engine::FieldVisitor& v) override {
        AuraElite::Fields(v);
        v("reduce", reduce);
    }

protected:
    void OnInit() override {
        WatchAura();
        Listen(&BattleEvents::OnBeforeAttack, &HeavyShieldScript::beforeAttack);
    }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        // Subtracts from the shared record, so two shields covering one target take off 2 at the
        // default reduce.
        if (attack && InAura(target)) attack->Damage -= reduce;
    }
};

// No hit on an enemy in its aura takes more than a fifth of that enemy's maximum.
class DeepHeavyShieldScript : public HeavyShieldScript {
public:
    engine::Ref<engine::SpriteRenderer> shield;
    void Fields(engine::FieldVisitor& v) override {
        HeavyShieldScript::Fields(v);
        v("shield", shield);
    }
    float Show(float delay) override {
        if (shield) engine::Tween::Alpha(shield.get(), 1, 0.2f).From(0.f).SetDelay(0.1f);
        return HeavyShieldScript::Show(delay);
    }

protected:
    // Replaces the parent's OnInit without calling it, so the flat cut of HeavyShieldScript is
    // never subscribed and reduce has no effect here. WatchAura therefore has to be called again.
    void OnInit() override {
        // Starts invisible; Show fades it in over 0.2 seconds after a delay of 0.1.
        if (shield) shield->SetAlpha(0);
        WatchAura();
        Listen(&BattleEvents::OnHighBeforeAttack, &DeepHeavyShieldScript::capHit);
    }

private:
    void capHit(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!target || !attack || attack->Damage <= 0 || !InAura(target)) return;
        const float cap = 0.2f * static_cast<float>(target->HPMax);
        // With a maximum of 52 the cap is 10.4: a hit of 30 becomes 10, and one of 10 passes
        // unchanged. The floor of 1 matters for a maximum below 5, where the cap cuts to 0.
        if (static_cast<float>(attack->Damage) > cap) attack->Damage = std::max(1, GameNumbers::ToInt(cap));
    }
};

// Attacks of the enemies in its aura deal more, growing with the waves.
class HeavyFirepowerScript : public AuraElite {
public:
    int dmgIncrease = 1;
    int waveRate = 7;
    int extra = 1;
    engine::Ref<HeavyFirepowerBulletEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos;
    void Fields(engine::FieldVisitor& v) override {
        AuraElite::Fields(v);
        v("dmgIncrease", dmgIncrease);
        v("waveRate", waveRate);
        v("extra", extra);
        v("effectPrefab", effectPrefab);
        v("firePos", firePos);
    }

protected:
    void OnInit() override {
        WatchAura();
        Listen(&BattleEvents::OnBeforeAttack, &HeavyFirepowerScript::beforeAttack);
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.45);
        if (!BATTLE_MANAGER) co_return;
        // Waits out the time the shot reports for itself, so the turn does not end while it is
        // under way.
        co_await engine::Seconds(Shoot(effectPrefab, Damage, From(firePos, this))->Run(0));
        Finish(finish, 0.1f);
    }

private:
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        // Tests the attacker, where HeavyShieldScript tests the target.
        if (!attack || !InAura(attack->LifeSource.get()) || !BATTLE_MANAGER) return;
        // CurrentWave counts from 0, hence the + 1, and integer division makes steps: waves 1 to 6
        // give 0, waves 7 to 13 give 1. A waveRate of 0 turns the growth off instead of dividing
        // by zero.
        const int waves = waveRate != 0 ? (BATTLE_MANAGER->CurrentWave() + 1) / waveRate : 0;
        // With the defaults, wave 14 adds 1 + 2 x 1 = 3.
        attack->Damage += dmgIncrease + waves * extra;
    }
};

class DeepHeavyFirepowerScript : public HeavyFirepowerScript {
public:
    // Assigns the inherited member. Declaring a new one of the same name would hide it, and
    // beforeAttack would still read the old value.
    DeepHeavyFirepowerScript() { dmgIncrease = 2; }
};

class MarksmanScript : public EliteEnemy {
public:
    int rate = 25;    // a draw of 0 to 100 at most this doubles the shot
    int extra = 100;  // the double shot's bonus in percent
    engine::Ref<MarksmanEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos;
    void Fields(engine::FieldVisitor& v) override {
        EliteEnemy::Fields(v);
        v("rate", rate);
        v("extra", extra);
        v("effectPrefab", effectPrefab);
        v("firePos", firePos);
    }

protected:
    // The hook for the deep twin, called once per attack after the battle check, so an override
    // may use BATTLE_MANAGER directly.
    virtual int ShotDamage() {
        if (!Chance(rate)) return Damage;
        // extra comes on top of the full hundred: 100 doubles the damage, and 50 would turn 7 into
        // 10.5, cut to 10.
        return GameNumbers::ToInt(static_cast<float>(extra + 100) / 100.f * static_cast<float>(Damage));
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.72);
        if (!BATTLE_MANAGER) co_return;
        co_await engine::Seconds(Shoot(effectPrefab, ShotDamage(), From(firePos, this))->Run(0));
        Finish(finish, 0.1f);
    }
};

// Shoots for 5 % of what the player has left, hit points and shield.
class DeepMarksmanScript : public MarksmanScript {
protected:
    int ShotDamage() override {
        PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
        // Read when the shot is fired, not when it lands. 60 hit points and 30 shield give 4.5,
        // cut to 4; without a player it is 0.
        return player ? GameNumbers::ToInt(0.05f * static_cast<float>(player->HP + player->Shield)) : 0;
    }
};

class FireMasterScript : public EliteEnemy {
public:
    int rate = 70;        // hit-point threshold in percent
    int attackTimes = 3;  // extra shots above it
    engine::Ref<FireMasterEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos;
    void Fields(engine::FieldVisitor& v) override {
        EliteEnemy::Fields(v);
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
        // Taken once before the first shot, so damage during the volley does not shorten it. With
        // a maximum of 100, 70 health still counts as healthy and gives four shots; 69 gives one.
        const bool healthy = static_cast<float>(rate) / 100.f * static_cast<float>(HPMax) <= static_cast<float>(HP);
        const int shots = healthy ? attackTimes + 1 : 1;
        float last = 0;
        for (int i = 0; i < shots; ++i) {
            last = Shoot(effectPrefab, Damage, TransformHelper::Shift(From(firePos, this), 0.25f, 0.25f))->Run(0);
            co_await engine::Seconds(0.1);
            if (!BATTLE_MANAGER) co_return;
        }
        // Only the last shot's time is waited for; the earlier ones started at least 0.1 seconds
        // before it.
        co_await engine::Seconds(last);
        Finish(finish, 0.1f);
    }
};

class DeepFireMasterScript : public FireMasterScript {
public:
    DeepFireMasterScript() { rate = 50; }
};

// One more shot every turn it attacks.
class LightlessMageScript : public EliteEnemy {
public:
    engine::Ref<LightlessMageEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> firePos;
    void Fields(engine::FieldVisitor& v) override {
        EliteEnemy::Fields(v);
        v("effectPrefab", effectPrefab);
        v("firePos", firePos);
    }

protected:
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        co_await engine::Seconds(0.4);
        if (!BATTLE_MANAGER) co_return;
        // LifeTag1 counts finished volleys: at 0 one shot is fired, at 1 two, at 2 three. The
        // floor of 1 covers a negative tag.
        const int shots = std::max(LifeTag1 + 1, 1);
        float last = 0;
        for (int i = 0; i < shots; ++i) {
            last = Shoot(effectPrefab, Damage, TransformHelper::Shift(From(firePos, this), 0.5f, 0.5f))->Run(0);
            // Spreads the volley over frames, one shot in each.
            co_await engine::EndOfFrame();
            if (!BATTLE_MANAGER) co_return;
        }
        // Counted only after the whole volley, so one broken off by the end of the battle does not
        // count.
        LifeTag1 += 1;
        co_await engine::Seconds(last);
        Finish(finish, 0.1f);
    }
};

class DeepLightlessMageScript : public LightlessMageScript {};

// A burst at its feet that gives every enemy in it something by its own maximum.
class BurstElite : public EliteEnemy {
public:
    int rate = 10;
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        EliteEnemy::Fields(v);
        v("rate", rate);
        v("effectPrefab", effectPrefab);
    }

protected:
    // Seconds between the burst's look and its effect; each subclass gives its own.
    virtual float Windup() const = 0;
    // Called once for each enemy the area reports, with the amount already worked out from that
    // enemy's maximum.
    virtual void Give(EnemyBase* enemy, int amount) = 0;
    engine::Routine Attack(std::function<void(float)> finish) override {
        ChangeLifeStatus(LifeActionEnum::Attack);
        // Read before the wind-up and used for both the look and the area, so they stay together
        // even if the elite is moved in between.
        const float x = transform()->position().x;
        ShowVisual(effectPrefab, {x, 0, 0}, 2.f);
        co_await engine::Seconds(Windup());
        if (!BATTLE_MANAGER) co_return;
        engine::Ref<BurstElite> self(this);
        // Copied so that the area keeps the rate it was created with.
        const int percent = rate;
        RegisterColl(
            [self, percent](ILife* life) {
                // The area reports any kind of life; the cast lets only enemies through, and a
                // null life fails it too.
                auto* enemy = dynamic_cast<EnemyBase*>(life);
                if (self && enemy) self->Give(enemy, PercentOf(enemy->HPMax, percent));
            },
            {x, 0}, RangeEnum::Middle);
        // Ends the turn without waiting for the area's reports.
        Finish(finish, 0.1f);
    }
};

class CrystalScholarScript : public BurstElite {
protected:
    float Windup() const override { return 0.32f; }
    void Give(EnemyBase* enemy, int amount) override { enemy->AddShield(amount); }
};

class PriestScript : public BurstElite {
public:
    // Set in the constructor body because rate belongs to BurstElite and cannot be initialised
    // from this class's initialiser list.
    PriestScript() { rate = 5; }

protected:
    float Windup() const override { return 0.4f; }
    void Give(EnemyBase* enemy, int amount) override { enemy->Heal(amount, true); }
};

class DeepPriestScript : public PriestScript {
public:
    DeepPriestScript() { rate = 10; }
};

// No turn of its own: one hit in four sends a crystal back that strikes for a tenth of the player's shield.
class DeepCrystalScholarScript : public EliteEnemy {
public:
    engine::Ref<engine::GameObject> firePos;
    engine::Ref<engine::GameObject> bulletPrefab;
    engine::Ref<engine::GameObject> hitPrefab;
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        EliteEnemy::Fields(v);
        v("firePos", firePos);
        v("bulletPrefab", bulletPrefab);
        v("hitPrefab", hitPrefab);
        v("effectPrefab", effectPrefab);
    }
    AttackResultModelPtr OnDirectDamage(AttackModelPtr attackModel) override {
        // The draw is made for every direct hit in battle, even when the tests below then refuse
        // the counter, so the Game stream advances the same way in both cases.
        const bool counter = BATTLE_MANAGER && BATTLE_MANAGER->Streams.Game.Range(0, 100) <= 24;
        // IsDead and HP are read before the base handles the hit, so they describe the state
        // before it. The counter runs as its own routine and does not hold up the damage.
        if (counter && !IsDead && HP > 0) engine::StartRoutine(this, Counter());
        return EliteEnemy::OnDirectDamage(std::move(attackModel));
    }

protected:
    void OnInit() override {
        // The bullet template is hidden here, which is why Counter has to activate its copy.
        if (bulletPrefab) bulletPrefab->SetActive(false);
        if (hitPrefab) hitPrefab->SetActive(false);
    }
    engine::Routine Attack(std::function<void(float)> finish) override {
        // It does nothing with its turn but must still end it, or the turn would wait for a finish
        // that never comes.
        co_await engine::NextFrame();
        Finish(finish, 0.1f);
    }

private:
    engine::Routine Counter() {
        co_await engine::Seconds(0.2);
        if (!BATTLE_MANAGER) co_return;
        // Held as a Ref because the player is used again after the flight, when it may be gone.
        engine::Ref<PlayerBase> player = BATTLE_MANAGER->CurrentPlayer();
        if (!player) co_return;
        // Fixed before the flight: bullet and effect go to this point even if the player moves.
        const engine::Vector3 centre = BodyCentre(player.get());
        engine::Ref<engine::GameObject> bullet;
        if (bulletPrefab) {
            engine::Transform* parent = firePos ? firePos->transform() : transform();
            bullet = engine::Instantiate(bulletPrefab.get(), parent);
            bullet->transform()->setLocalPosition(firePos ? firePos->transform()->localPosition() : engine::Vector3{});
            TransformHelper::Aim(bullet->transform(), centre);
            // Shown only once it is placed and aimed, so it is never seen in the wrong pose.
            bullet->SetActive(true);
            engine::Tween::Move(bullet.get(), centre, 0.5f);
        }
        // Matches the 0.5 seconds of the move above; change both together, or the bullet vanishes
        // early or hangs at its goal.
        co_await engine::Seconds(0.5);
        if (bullet) engine::Destroy(bullet.get());
        ShowVisual(effectPrefab, centre, 2.f);
        if (!BATTLE_MANAGER || !player) co_return;
        // Uses the shield the player has at impact, not at launch: 45 gives 4.5, cut to 4.
        BATTLE_MANAGER->HitLife(this, player.get(), GameNumbers::ToInt(0.1f * static_cast<float>(player->Shield)), ElementTypeEnum::Ice, true);
    }
};

// The shared bases are not registered; BurstElite could not be created anyway, as Windup and Give
// are pure virtual.
ENGINE_REGISTER_COMPONENT(CityDefensemanScript);
ENGINE_REGISTER_COMPONENT(HeavyShieldScript);
ENGINE_REGISTER_COMPONENT(HeavyFirepowerScript);
ENGINE_REGISTER_COMPONENT(MarksmanScript);
ENGINE_REGISTER_COMPONENT(FireMasterScript);
ENGINE_REGISTER_COMPONENT(LightlessMageScript);
ENGINE_REGISTER_COMPONENT(CrystalScholarScript);
ENGINE_REGISTER_COMPONENT(PriestScript);
ENGINE_REGISTER_COMPONENT(DeepCityDefensemanScript);
ENGINE_REGISTER_COMPONENT(DeepCrystalScholarScript);
ENGINE_REGISTER_COMPONENT(DeepFireMasterScript);
ENGINE_REGISTER_COMPONENT(DeepHeavyFirepowerScript);
ENGINE_REGISTER_COMPONENT(DeepHeavyShieldScript);
ENGINE_REGISTER_COMPONENT(DeepLightlessMageScript);
ENGINE_REGISTER_COMPONENT(DeepMarksmanScript);
ENGINE_REGISTER_COMPONENT(DeepPriestScript);
