// The older bullet set. No offer deals these classes: they act only where an object template of
// the catalogue carries one. They keep their numbers in fields of their own, and most act on a hit;
// the ball bullets enchant the slot before theirs when they are loaded.
#include <algorithm>
#include <string>

#include "Buff/StatusBuffs.h"
#include "Effect/DarkBulletEffects.h"
#include "Effect/FireBulletEffects.h"
#include "Effect/IceBulletEffects.h"
#include "Effect/LightBulletEffects.h"
#include "Effect/OlderBulletEffects.h"
#include "Effect/ThunderBulletEffects.h"
#include "Effect/WindBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Life/Pet/HuntingPets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Data/Local.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
using BulletActs::DealOwn;

// What the set shares: its damage from the class, 1 hit point, no countdown, and a text filled
// with plain numbers.
template <int Damage>
class RetiredBullet : public BulletBase {
protected:
    // Damage is the template argument, so a RetiredBullet<8> starts with 8. It is separate from
    // fields such as dmg or fireDmg, which reach a target only where a class passes them to
    // Strike.
    void onInitData(int& damage, int& hp, int& countdown) override {
        damage = Damage;
        hp = 1;
        countdown = -1;
    }
    // Values fill the localized text in the order given, so the order in a GetInfo must match the
    // places in that item's text.
    std::string Info(const std::vector<std::string>& values) { return FillInfo(Local::GetItemLocal(itemKey, true), values); }
    static std::string N(int v) { return std::to_string(v); }
    // A non-null result also proves that BATTLE_MANAGER is set. Callers rely on this: once they
    // have checked the player, they use the manager without a second test.
    PlayerBase* Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }
    // An attack of its own of the element and damage, with no push.
    void Strike(ILife* target, ElementTypeEnum element, int damage) {
        // With no target the strike is dropped silently, so callers such as Pyroblast can pass on
        // their target unchecked.
        if (!target) return;
        auto attack = GetAttackModel(target, false);
        // These three assignments replace whatever GetAttackModel filled in, and they must come
        // before DealOwn, which deals the model as it then stands. The damage is the caller's
        // number, not the bullet's CurrentDamage, unless the caller passes that.
        attack->AttackType = element;
        attack->HitBack = HitBackEnum::None;
        attack->Damage = damage;
        DealOwn(this, target, attack);
    }
    // Adds the buff in separate calls of one stack each, so 5 times means five AddBuff calls and
    // not one call with 5. A count of zero or less adds nothing, as does a missing battle or
    // target.
    void Stack(ILife* target, BuffBase* buff, int times) {
        if (!BATTLE_MANAGER || !target) return;
        for (int i = 0; i < times; ++i) BATTLE_MANAGER->AddBuff(target, buff, 1);
    }
    // Spawns n copies of an effect with no target and hands each Run its own random value between
    // 0 and spread. The result is the largest value any Run returned, not their sum, because the
    // shards overlap; with n at zero or less it is 0.
    template <class E>
    float Shards(const engine::Ref<E>& prefab, int n, float spread) {
        float longest = 0;
        for (int i = 0; i < n; ++i) {
            auto* e = SpawnEffect(prefab, nullptr);
            // Each shard takes one draw from the battle's game stream, so changing the number of
            // shards also shifts every later draw from that stream.
            longest = std::max(longest, e->Run(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, spread)));
        }
        return longest;
    }
};

// ---- effect bullets ---------------------------------------------------------------------------

class HellFireBulletScript : public RetiredBullet<4> {
public:
    int dmg = 5, buffNum = 2;  // shown only: the effect has its own numbers
    engine::Ref<HellFireEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("dmg", dmg);
        v("buffNum", buffNum);
        // ActiveEffect spawns from this prefab without testing it, so a template that carries the
        // bullet has to supply it.
        v.Required("effectPrefab", effectPrefab);
    }
    // buffNum is passed twice because the text has a place for it both before and after the
    // damage.
    std::string GetInfo(bool) override { return Info({N(buffNum), N(dmg), N(buffNum)}); }
    // The touched enemy goes to the effect as its target, and the value Run returns is passed on
    // unchanged.
    float ActiveEffect(ILife* target) override { return SpawnEffect(effectPrefab, target)->Run(0); }
};

// Hands the hit over to its effect. Changing dmg alters the text but not what the wave does.
class ShadowWaveBulletScript : public RetiredBullet<8> {
public:
    int dmg = 2;  // shown only
    engine::Ref<DeathWaveEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("dmg", dmg);
        v.Required("effectPrefab", effectPrefab);
    }
    std::string GetInfo(bool) override { return Info({N(dmg)}); }
    float ActiveEffect(ILife* target) override { return SpawnEffect(effectPrefab, target)->Run(0); }
};

// Built like the wave above: the effect does the work, and the bullet adds only its base damage of
// 1 and its text.
class HolyLightBulletScript : public RetiredBullet<1> {
public:
    int lightDmg = 1;  // shown only
    engine::Ref<HolyLightEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("lightDmg", lightDmg);
        v.Required("effectPrefab", effectPrefab);
    }
    std::string GetInfo(bool) override { return Info({N(lightDmg)}); }
    float ActiveEffect(ILife* target) override { return SpawnEffect(effectPrefab, target)->Run(0); }
};

// effectNum shards, one more per Twin enchant the template carries (whatever its stack) times extraRate.
class BlizzardBulletScript : public RetiredBullet<8> {
public:
    // Unlike the shown-only numbers above, both fields steer the act as well as the text.
    int effectNum = 6, extraRate = 1;
    engine::Ref<BlizzardEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("effectNum", effectNum);
        v("extraRate", extraRate);
        v.Required("effectPrefab", effectPrefab);
    }
    std::string GetInfo(bool) override { return Info({N(effectNum), N(extraRate)}); }
    float ActiveEffect(ILife*) override {
        int twins = 0;
        // Each matching entry adds 1, since the comparison yields 0 or 1. The cast gives null for
        // an empty entry or another enchant, so neither counts.
        for (const auto& e : RunStateHolder()->Enchants) twins += dynamic_cast<TwinEnchantScript*>(e.get()) != nullptr;
        // With the default fields and two Twin entries this is 6 + 2 * 1 = 8 shards, each with a
        // random value up to 0.3.
        return Shards(effectPrefab, effectNum + twins * extraRate, 0.3f);
    }
};

// The same effect as the blizzard's with a fixed number of shards: no enchant adds to the 3.
class IceConeScript : public RetiredBullet<2> {
public:
    int effectNum = 3;
    engine::Ref<BlizzardEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("effectNum", effectNum);
        v.Required("effectPrefab", effectPrefab);
    }
    std::string GetInfo(bool) override { return Info({N(effectNum)}); }
    float ActiveEffect(ILife*) override { return Shards(effectPrefab, effectNum, 0.3f); }
};

// num shadow bolts, each at a random enemy that can act.
template <int Damage, int Num>
class ShadowBoltsBullet : public RetiredBullet<Damage> {
public:
    // Num is only the starting value. The act and the text read the field, so a value set through
    // Fields counts in both.
    int num = Num;
    engine::Ref<ShadowBulletEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet<Damage>::Fields(v);
        v("num", num);
        v.Required("effectPrefab", effectPrefab);
    }
    // The base class depends on the Damage parameter, so inherited names need this-> here; without
    // it the compiler would not look for them in the base.
    std::string GetInfo(bool) override { return this->Info({std::to_string(num)}); }
    float ActiveEffect(ILife*) override {
        if (!this->BATTLE_MANAGER) return 0;
        float longest = 0;
        for (int i = 0; i < num; ++i) {
            // The pick is made anew for every bolt and ignores the enemy that was touched, so
            // several bolts can land on the same one.
            auto picked = this->BATTLE_MANAGER->GetRandomCanOperateEnemy(1);
            // A bolt that finds no enemy is skipped and the loop goes on. If none finds one, the
            // result stays 0.
            if (picked.empty() || !picked.front()) continue;
            longest = std::max(longest, this->SpawnEffect(effectPrefab, picked.front())->Run(0));
        }
        return longest;
    }
};

// The two kinds differ only in base damage and bolt count: 1 damage with 2 bolts, and 2 damage
// with 5.
class ShadowBulletScript : public ShadowBoltsBullet<1, 2> {};
class ShadowRainBulletScript : public ShadowBoltsBullet<2, 5> {};

class KnifeStormBulletScript : public RetiredBullet<4> {
public:
    engine::Ref<KnifeStormEffectScript> hitPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v.Required("hitPrefab", hitPrefab);
    }
    // The text and SetDmg both draw on the first two parameters, so the numbers shown follow the
    // ones used.
    std::string GetInfo(bool) override { return Info({ParamTag1Str(), ParamTag2Str()}); }
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(hitPrefab, target);
        // The damage has to be set before Run starts the effect.
        e->SetDmg(ParamTag1(), ParamTag2());
        return e->Run(0);
    }

protected:
    // This set gives the effect 1 and 9, the one below gives it 2 and 18. The third parameter is
    // not read by this class.
    void OnParamInit(int& p1, int& p2, int& p3) override { p1 = 1, p2 = 9, p3 = 0; }
    void OnUParamInit(int& u1, int& u2, int& u3) override { u1 = 2, u2 = 18, u3 = 0; }
};

class DeathStarBulletScript : public RetiredBullet<8> {
public:
    engine::Ref<DeathStarScript> petPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v.Required("petPrefab", petPrefab);
    }
    std::string GetInfo(bool) override { return Info({}); }
    // Needs no target: it adds a pet to the battle and returns what AddPet reports, or 0 outside a
    // battle.
    float ActiveEffect(ILife*) override { return BATTLE_MANAGER ? BATTLE_MANAGER->AddPet(petPrefab.get(), 0) : 0; }
};

// ---- attacks and buffs of their own -----------------------------------------------------------

// One more for every five operable frozen buffs the target carries.
class IceBreakerBulletScript : public RetiredBullet<8> {
public:
    int dmgRate = 1, dmgExtra = 20;  // shown only
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("dmgRate", dmgRate);
        v("dmgExtra", dmgExtra);
    }
    std::string GetInfo(bool) override { return Info({N(dmgRate), N(dmgExtra)}); }
    float ActiveEffect(ILife* target) override {
        if (!target) return 0;
        int frozen = 0;
        // Counts buff entries, not their stacks. The cast comes first, so an empty entry ends the
        // test before CanOperate is called on it.
        for (const auto& b : target->Buffs) frozen += dynamic_cast<FrozenBuffScript*>(b.get()) && b->CanOperate();
        // The cast to int drops the fraction: with CurrentDamage at 8, 4 frozen buffs add 0.8 and
        // so nothing, while 12 add 2.4 and make it 10. The base is the bullet's current damage, so
        // power it has gained counts too.
        Strike(target, ElementTypeEnum::Physical, CurrentDamage + static_cast<int>(static_cast<float>(frozen) * 0.2f));
        return 0;
    }
};

// buffNum burn stacks one at a time, then fireDmg as a physical strike.
class PyroblastBulletScript : public RetiredBullet<8> {
public:
    int fireDmg = 25, buffNum = 5;
    engine::Ref<BurnBuffScript> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("fireDmg", fireDmg);
        v("buffNum", buffNum);
        v.Required("buffPrefab", buffPrefab);
    }
    std::string GetInfo(bool) override { return Info({N(fireDmg), N(buffNum)}); }
    float ActiveEffect(ILife* target) override {
        // The burn goes on before the strike, so the damage is dealt to a target that has already
        // been given its stacks. Both calls do nothing without a target.
        Stack(target, buffPrefab.get(), buffNum);
        Strike(target, ElementTypeEnum::Physical, fireDmg);
        return 0;
    }
};

// buffNum stacks of its buff one at a time.
template <class B, int Num>
class StackingBullet : public RetiredBullet<1> {
public:
    // Num sets the default only; the field decides how many stacks are added and shown.
    int buffNum = Num;
    engine::Ref<B> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("buffNum", buffNum);
        v.Required("buffPrefab", buffPrefab);
    }
    std::string GetInfo(bool) override { return Info({N(buffNum)}); }
    float ActiveEffect(ILife* target) override {
        Stack(target, buffPrefab.get(), buffNum);
        return 0;
    }
};

// These two differ only in the buff and its default count, 2 weak or 3 frozen. Both take the base
// damage of 1 from StackingBullet and make no strike of their own.
class DimensionCorruptScript : public StackingBullet<WeakBuffScript, 2> {};
class FrostFingerScript : public StackingBullet<FrozenBuffScript, 3> {};

// One frozen stack first, then a strike of windDmg. Despite the field's name the strike is
// physical, so rules tied to the wind element do not see it as wind.
class FrostBoltScript : public RetiredBullet<1> {
public:
    int windDmg = 3, buffNum = 1;
    engine::Ref<FrozenBuffScript> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("windDmg", windDmg);
        v("buffNum", buffNum);
        v.Required("buffPrefab", buffPrefab);
    }
    std::string GetInfo(bool) override { return Info({N(windDmg), N(buffNum)}); }
    float ActiveEffect(ILife* target) override {
        Stack(target, buffPrefab.get(), buffNum);
        Strike(target, ElementTypeEnum::Physical, windDmg);
        return 0;
    }
};

class FireImpactScript : public RetiredBullet<1> {
public:
    int fireDmg = 3, powerRate = 1, powerDmg = 1;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("fireDmg", fireDmg);
        v("powerRate", powerRate);
        v("powerDmg", powerDmg);
    }
    std::string GetInfo(bool) override { return Info({N(fireDmg), N(powerRate), N(powerDmg)}); }
    float ActiveEffect(ILife* target) override {
        // With the defaults this is 3 + 1 * 1 = 4 fire damage. The sum uses only these fields and
        // does not look at the bullet's power or at any buff.
        Strike(target, ElementTypeEnum::Fire, fireDmg + powerDmg * powerRate);
        return 0;
    }
};

// Heals the player, then takes off removeNum of its harmful buffs, each the first in a fresh shuffle.
class HealBulletScript : public RetiredBullet<1> {
public:
    int heal = 2, removeNum = 1;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("heal", heal);
        v("removeNum", removeNum);
    }
    std::string GetInfo(bool) override { return Info({N(heal), N(removeNum)}); }
    float ActiveEffect(ILife*) override {
        PlayerBase* player = Player();
        // The touched enemy plays no part, so the bullet still heals when there is no target.
        if (!player) return 0;
        player->Heal(heal, true);
        // The loop also ends once no buffs are left, so a removeNum larger than the number of
        // buffs does no harm.
        for (int i = 0; i < removeNum && !player->Buffs.empty(); ++i) {
            // The list is rebuilt on every pass because RemoveBuff changes the player's buffs and
            // could leave old pointers dangling. The shuffle works on this copy and leaves the
            // player's own order alone.
            std::vector<BuffBase*> order;
            for (const auto& b : player->Buffs) order.push_back(b.get());
            BATTLE_MANAGER->Streams.Game.Shuffle(order);
            for (BuffBase* b : order)
                if (b && b->CanRemove() && b->IsDebuff()) {
                    player->RemoveBuff(b);
                    // Leaves after one removal, before another pointer from this pass is used. If
                    // nothing in the list qualifies, the pass removes nothing but has still used
                    // the game stream for its shuffle.
                    break;
                }
        }
        return 0;
    }
};

// hitShield plus the stack of the template's first stable enchant, only while it carries one.
class FrozenShieldScript : public RetiredBullet<2> {
public:
    int hitShield = 3, stableRate = 1;  // stableRate is shown only
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("hitShield", hitShield);
        v("stableRate", stableRate);
    }
    std::string GetInfo(bool) override { return Info({N(hitShield), N(stableRate)}); }
    float ActiveEffect(ILife*) override {
        PlayerBase* player = Player();
        if (!player) return 0.1f;
        for (const auto& e : RunStateHolder()->Enchants)
            if (dynamic_cast<StableEnchantScript*>(e.get())) {
                // A stable enchant with a stack of 2 gives 3 + 2 = 5 shield. The break keeps a
                // second stable entry from granting the shield again.
                player->AddShield(hitShield + e->StackNum);
                break;
            }
        // The same 0.1 comes back whether or not a shield was given.
        return 0.1f;
    }
};

class HolyTransferBulletScript : public RetiredBullet<2> {
public:
    int dmg = 2, dropNum = 1;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("dmg", dmg);
        v("dropNum", dropNum);
    }
    std::string GetInfo(bool) override { return Info({N(dmg), N(dropNum)}); }
    float ActiveEffect(ILife* target) override {
        Strike(target, ElementTypeEnum::Light, dmg);
        // The charges do not depend on the strike: they come even when there is no target, as long
        // as a battle exists. The bullet's own object is passed along with them.
        if (BATTLE_MANAGER) BATTLE_MANAGER->AddDeleteTimes(dropNum, gameObject());
        return 0;
    }
};

// A light strike for every buff of the player that can act.
class PietyBulletScript : public RetiredBullet<2> {
public:
    int dmg = 1;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("dmg", dmg);
    }
    std::string GetInfo(bool) override { return Info({N(dmg)}); }
    float ActiveEffect(ILife* target) override {
        PlayerBase* player = Player();
        if (!player) return 0;
        // The count is taken before the first strike, so buffs gained or lost through the strikes
        // do not change how many follow.
        int count = 0;
        for (const auto& b : player->Buffs) count += b && b->CanOperate();
        // Four operable buffs give four strikes of 1, not one strike of 4, so whatever reacts to
        // an attack reacts to each. Entries are counted, not stacks.
        for (int i = 0; i < count; ++i) Strike(target, ElementTypeEnum::Light, dmg);
        return 0;
    }
};

class ProtectBulletScript : public RetiredBullet<2> {
public:
    int buffNum = 1, shieldNum = 5;  // buffNum is shown only
    engine::Ref<ProtectBuffScript> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("buffNum", buffNum);
        v("shieldNum", shieldNum);
        v.Required("buffPrefab", buffPrefab);
    }
    std::string GetInfo(bool) override { return Info({N(buffNum), N(shieldNum)}); }
    float ActiveEffect(ILife*) override {
        PlayerBase* player = Player();
        if (!player) return 0;
        // One stack is added whatever buffNum says, so raising that field would change the text
        // alone. Buff and shield both go to the player; the touched enemy is ignored.
        BATTLE_MANAGER->AddBuff(player, buffPrefab.get(), 1);
        player->AddShield(shieldNum);
        return 0;
    }
};

// Every removable buff of an operable target goes, each followed by a dark strike.
class ShadowExploBulletScript : public RetiredBullet<2> {
public:
    int dmg = 4;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("dmg", dmg);
    }
    std::string GetInfo(bool) override { return Info({N(dmg)}); }
    float ActiveEffect(ILife* target) override {
        if (!target || !target->CanOperate() || target->Buffs.empty()) return 0;
        // The removable buffs are gathered first because RemoveBuff changes target->Buffs, and
        // removing while walking that list would break the loop.
        std::vector<engine::Ref<BuffBase>> removable;
        for (const auto& b : target->Buffs)
            if (b && b->CanRemove()) removable.emplace_back(b.get());
        for (const auto& b : removable) {
            // An entry may have gone by the time its turn comes, so it is tested again. Its strike
            // follows either way: three buffs gathered mean three dark strikes of 4.
            if (b) target->RemoveBuff(b.get());
            Strike(target, ElementTypeEnum::Dark, dmg);
        }
        return 0;
    }
};

// A delete charge from the target on a roll of 1 to 99 at most rate.
class StoveFireBulletScript : public RetiredBullet<2> {
public:
    int fireDmg = 1, rate = 25, num = 1;  // fireDmg and num are shown only
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet::Fields(v);
        v("fireDmg", fireDmg);
        v("rate", rate);
        v("num", num);
    }
    std::string GetInfo(bool) override { return Info({N(fireDmg), N(rate) + "%", N(num)}); }
    float ActiveEffect(ILife* target) override {
        if (!BATTLE_MANAGER) return 0;
        // At the default rate, 25 of the 99 possible rolls succeed. A failed roll returns 0, a
        // success 0.1.
        if (BATTLE_MANAGER->Streams.Game.Range(1, 100) > rate) return 0;
        // One charge is given whatever num says. Without a target the charge still comes, only
        // with no object to come from.
        BATTLE_MANAGER->AddDeleteTimes(1, target ? target->gameObject() : nullptr);
        return 0.1f;
    }
};

// ---- ball bullets: the slot before theirs gains num stacks of their enchant when they load --------

template <class E, int Damage, int Num, ElementTypeEnum Shown>
class BallBullet : public RetiredBullet<Damage> {
public:
    int num = Num;
    engine::Ref<E> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        RetiredBullet<Damage>::Fields(v);
        v("num", num);
        v.Required("enchantPrefab", enchantPrefab);
    }
    std::string GetInfo(bool) override { return this->Info({std::to_string(num)}); }
    // A hit has no extra act here; the work is done in OnReloadBulletInstance.
    float ActiveEffect(ILife*) override { return 0; }
    float OnReloadBulletInstance(const std::vector<BulletBase*>&) override {
        PlayerBase* player = this->Player();
        if (!player) return 0.1f;
        // Looks for the bullet whose MagazineIndex is one below this one's. For a bullet at index
        // 3, those at 0 and 1 are passed over, 2 is enchanted and 3 ends the search.
        for (const auto& held : player->Magazine) {
            BulletBase* b = held.get();
            if (!b) continue;
            // This early exit relies on the magazine being held in rising index order; a lower
            // index stored later would not be reached. A bullet at index 0 stops here at once, as
            // nothing lies before it.
            if (b->MagazineIndex >= this->MagazineIndex) break;
            if (b->MagazineIndex != this->MagazineIndex - 1) continue;
            for (int i = 0; i < num; ++i) {
                // The enchant is added one stack at a time, so each stack gets its own transfer
                // display. It goes through AddTemplateEnchant on the neighbour, not on this
                // bullet.
                b->AddTemplateEnchant(enchantPrefab.get(), 1);
                this->BATTLE_MANAGER->ShowEnchantTransfer(this->gameObject(), b, Shown);
            }
        }
        // Returned even when the slot before was empty and nothing was enchanted; only a missing
        // player gives the shorter 0.1.
        return 1;
    }
};

// The arguments are the enchant, the base damage, the default number of stacks and the element
// passed to the transfer display. That last one has no bearing on the enchant or the damage.
class FlameBallBulletScript : public BallBullet<BoosterEnchantScript, 2, 2, ElementTypeEnum::Fire> {};
class FrostBallBulletScript : public BallBullet<PierceEnchantScript, 2, 2, ElementTypeEnum::Fire> {};
class LightBallBulletScript : public BallBullet<LuckEnchantScript, 1, 1, ElementTypeEnum::Dark> {};
class ShadowBallBulletScript : public BallBullet<TwinEnchantScript, 1, 2, ElementTypeEnum::Dark> {};
}  // namespace

// Each concrete class above has its line here, while the shared templates such as StackingBullet
// and BallBullet have none. A new bullet class needs its own line to be registered as a component.
ENGINE_REGISTER_COMPONENT(HellFireBulletScript);
ENGINE_REGISTER_COMPONENT(BlizzardBulletScript);
ENGINE_REGISTER_COMPONENT(DeathStarBulletScript);
ENGINE_REGISTER_COMPONENT(IceBreakerBulletScript);
ENGINE_REGISTER_COMPONENT(PyroblastBulletScript);
ENGINE_REGISTER_COMPONENT(ShadowWaveBulletScript);
ENGINE_REGISTER_COMPONENT(DimensionCorruptScript);
ENGINE_REGISTER_COMPONENT(FireImpactScript);
ENGINE_REGISTER_COMPONENT(FlameBallBulletScript);
ENGINE_REGISTER_COMPONENT(FrostBallBulletScript);
ENGINE_REGISTER_COMPONENT(FrostBoltScript);
ENGINE_REGISTER_COMPONENT(FrostFingerScript);
ENGINE_REGISTER_COMPONENT(HealBulletScript);
ENGINE_REGISTER_COMPONENT(HolyLightBulletScript);
ENGINE_REGISTER_COMPONENT(LightBallBulletScript);
ENGINE_REGISTER_COMPONENT(ShadowBallBulletScript);
ENGINE_REGISTER_COMPONENT(ShadowBulletScript);
ENGINE_REGISTER_COMPONENT(FrozenShieldScript);
ENGINE_REGISTER_COMPONENT(HolyTransferBulletScript);
ENGINE_REGISTER_COMPONENT(IceConeScript);
ENGINE_REGISTER_COMPONENT(KnifeStormBulletScript);
ENGINE_REGISTER_COMPONENT(PietyBulletScript);
ENGINE_REGISTER_COMPONENT(ProtectBulletScript);
ENGINE_REGISTER_COMPONENT(ShadowExploBulletScript);
ENGINE_REGISTER_COMPONENT(ShadowRainBulletScript);
ENGINE_REGISTER_COMPONENT(StoveFireBulletScript);
