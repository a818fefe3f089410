// Relics of an older generation: tuned by fields, named and described by the item texts, some
// acting at the player's status step, some spending their activation in one handler, and the
// only relics whose activation is an element pattern in a magazine row. A template of a relic
// folder that names one of these classes brings it into play.
#include <algorithm>
#include <string>
#include <vector>

#include "Buff/StatusBuffs.h"
#include "Common/FromTemplate.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Effect/RelicEffects.h"
#include "Enchant/Enchants.h"
#include "Model/Battle/BattleServices.h"
#include "Model/ContentTable.h"
#include "Model/Effect/EffectBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/NumberRemainsBase.h"
#include "Model/Item/OrderRemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace {

std::string Num(int n) { return std::to_string(n); }

// What every old relic shares over its base (number or order): its name and text from the item
// table, filled with its fields, the gate of its handlers and its own attacks.
template <class Base>
class OldRelic : public Base {
public:
    std::string GetName() override { return Local::GetItemLocal(this->itemKey, false); }
    std::string GetInfo(bool) override { return FillInfo(Local::GetItemLocal(this->itemKey, true), InfoArgs()); }

protected:
    virtual std::vector<std::string> InfoArgs() { return {}; }
    bool Acting() const { return this->Actived && !this->Broken && !this->WaitDestroy; }
    // A whole number drawn from 0 to 99 that does not exceed rate.
    bool Percent(int rate) { return this->BATTLE_MANAGER->Streams.Game.Range(0, 100) <= rate; }
    PlayerBase* Player() const { return this->BATTLE_MANAGER->CurrentPlayer(); }

    // A new attack of its own on the target; the triggering bullet's enchants act on it, the bullet
    // is not its source.
    void OwnAttack(ILife* target, const AttackModelPtr& trigger, ElementTypeEnum element, int dmg) {
        if (!target || !this->BATTLE_MANAGER) return;
        auto attack = std::make_shared<AttackModel>();
        attack->AttackType = element;
        attack->AttackSource = this->gameObject();
        attack->Damage = dmg;
        attack->RemainsSource = this;
        if (trigger && trigger->BulletSource) trigger->BulletSource->EnchantOnHit(attack, target, nullptr, false);
        this->BATTLE_MANAGER->HitLife(target, attack, nullptr);
    }
    // An effect of the template for the bullet (or none) and the target, not yet run; none without a template.
    EffectBase* Effect(const engine::Ref<EffectBase>& prefab, BulletBase* bullet, ILife* target) {
        if (!prefab || !this->BATTLE_MANAGER) return nullptr;
        EffectBase* effect = engine::Instantiate(prefab.get());
        effect->Init(this->BATTLE_MANAGER.get(), bullet, target);
        return effect;
    }
    float RandomDelay(float max) { return this->BATTLE_MANAGER->Streams.Game.Range(0.f, max); }
};

using OldNumberRelic = OldRelic<NumberRemainsBase>;
using OldOrderRelic = OldRelic<OrderRemainsBase>;

// Blizzards' ice hits 2 harder; the text shows `dmg`.
class AncientStingScript : public OldNumberRelic {
public:
    int dmg = 1;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("dmg", dmg);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &AncientStingScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(dmg)}; }

private:
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || attack->AttackType != ElementTypeEnum::Ice) return;
        if (IsOfClass(attack->EffectSource.get(), CodeName("BlizzardEffectScript"))) attack->Damage += 2;
    }
};

// The first ice attack after a check calls num blizzards and spends the relic until the next check.
class BlackSnowflakeScript : public OldOrderRelic {
public:
    int num = 6;
    engine::Ref<EffectBase> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OldOrderRelic::Fields(v);
        v("num", num);
        v("effectPrefab", effectPrefab);
    }
    void OnOrderInit() override { Listen(&BattleEvents::OnBeforeAttack, &BlackSnowflakeScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(num)}; }

private:
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || attack->AttackType != ElementTypeEnum::Ice) return;
        Actived = false;
        for (int i = 0; i < num; ++i)
            if (EffectBase* blizzard = Effect(effectPrefab, attack->BulletSource.get(), nullptr)) blizzard->Run(RandomDelay(0.3f));
    }
};

// Every death sends num shadow bullets at random enemies.
class BloodStaffScript : public OldNumberRelic {
public:
    int num = 6;
    engine::Ref<EffectBase> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("num", num);
        v("effectPrefab", effectPrefab);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnEnemyDead, &BloodStaffScript::enemyDead); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(num)}; }

private:
    void enemyDead(EnemyBase*) {
        if (!Acting()) return;
        for (int i = 0; i < num; ++i) {
            const auto picked = BATTLE_MANAGER->GetRandomCanOperateEnemy(1);
            if (picked.empty() || !picked[0]) return;
            if (EffectBase* shadow = Effect(effectPrefab, nullptr, picked[0])) shadow->Run(RandomDelay(0.3f));
        }
    }
};

// A bullet attack another relic made of fire answers with ice, of ice with fire.
class BurnIceScript : public OldOrderRelic {
public:
    int dmg = 3;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        OldOrderRelic::Fields(v);
        v("dmg", dmg);
        v("clip", clip);
    }
    void OnOrderInit() override { Listen(&BattleEvents::OnBeforeBulletAttack, &BurnIceScript::beforeBulletAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(dmg), Num(dmg)}; }

private:
    void beforeBulletAttack(BulletBase*, ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !attack->RemainsSource || attack->RemainsSource->itemKey == itemKey) return;
        if (attack->AttackType == ElementTypeEnum::Fire) OwnAttack(target, attack, ElementTypeEnum::Ice, dmg);
        else if (attack->AttackType == ElementTypeEnum::Ice) OwnAttack(target, attack, ElementTypeEnum::Fire, dmg);
        else return;
        if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip, 1.0f);
    }
};

// The death star's hits weaken their target by buffNum stacks.
class CrushingHoleScript : public OldNumberRelic {
public:
    int buffNum = 2;
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("buffNum", buffNum);
        v("buffPrefab", buffPrefab);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &CrushingHoleScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(buffNum)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !target || !IsOfClass(attack->PetSource.get(), CodeName("DeathStarScript"))) return;
        for (int i = 0; i < buffNum; ++i) BATTLE_MANAGER->AddBuff(target, BuffOr(buffPrefab, CodeName("Weak")), 1);
    }
};

// Every status step each magazine bullet's template gains 2 stacks of the enchant; the text shows `extra`.
class DwarfFurnaceScript : public OldNumberRelic {
public:
    int extra = 2;
    engine::Ref<EnchantBase> enchantPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("extra", extra);
        v("enchantPrefab", enchantPrefab);
    }
    void OnNumberInit() override {}
    float OnRunActive() override {
        for (const auto& bullet : CurrentMagazine())
            if (bullet && bullet->Template) bullet->AddTemplateEnchant(enchantPrefab.get(), 2);
        return 0.5f;
    }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(extra)}; }
};

// A fire bullet's attack may, rate in 100, set off num deflagrations on its target; the bullet waits.
class FireBettleScript : public OldNumberRelic {
public:
    int num = 1;
    int rate = 50;
    engine::Ref<DeflagrationScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("num", num);
        v("rate", rate);
        v("effectPrefab", effectPrefab);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeBulletAttack, &FireBettleScript::beforeBulletAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(rate), Num(num)}; }

private:
    void beforeBulletAttack(BulletBase* bullet, ILife* target, AttackModifyModelPtr& modify, AttackModelPtr& attack) {
        if (!Acting() || !attack || attack->AttackType != ElementTypeEnum::Fire || !Percent(rate)) return;
        float longest = 0;
        for (int i = 0; i < num; ++i) {
            auto* blast = FromTemplateOrBare<DeflagrationScript>(effectPrefab ? effectPrefab->gameObject() : nullptr, "Effect");
            blast->Init(BATTLE_MANAGER.get(), bullet, target);
            longest = std::max(longest, blast->Run(0));
        }
        if (modify) modify->ModifyDelay = std::max(modify->ModifyDelay, longest);
    }
};

// The four offer books: now and then a bullet of the book's element takes the book's slot of the offer.
template <ElementTypeEnum Element, bool LastSlot>
class OfferBook : public OldNumberRelic {
public:
    void OnNumberInit() override { this->Listen(&BattleEvents::OnChangeBulletSelectPool, &OfferBook::changePool); }

private:
    void changePool(BulletList& offer) {
        if (!this->Acting() || offer.empty() || !(this->BATTLE_MANAGER->Streams.Game.Value() < 0.25f)) return;
        BulletBase*& slot = LastSlot ? offer.back() : offer.front();
        if (!slot || slot->ElementType == Element) return;
        const BulletList candidates = this->BATTLE_MANAGER->GetBulletPrefab(Element, slot->itemQuality, static_cast<int>(offer.size()));
        if (candidates.empty()) return;
        BulletBase* pick = candidates.front();
        for (BulletBase* c : candidates)
            if (std::find(offer.begin(), offer.end(), c) == offer.end()) {
                pick = c;
                break;
            }
        engine::Log::Info("old:" + slot->itemKey);
        engine::Log::Info("new:" + (pick ? pick->itemKey : std::string()));
        slot = pick;
    }
};

class FireBookScript : public OfferBook<ElementTypeEnum::Fire, false> {};
class IceBookScript : public OfferBook<ElementTypeEnum::Ice, false> {};
class LightBookScript : public OfferBook<ElementTypeEnum::Light, true> {};
class ShadowBookScript : public OfferBook<ElementTypeEnum::Dark, true> {};

// The first fire attack after a check raises the player's maximum hit points by the burning foes,
// and spends the relic until the next check; the text shows `hpMax`.
class FireGiantHeartScript : public OldNumberRelic {
public:
    int hpMax = 1;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("hpMax", hpMax);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &FireGiantHeartScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(hpMax)}; }

private:
    static bool Burning(ILife* life) {
        for (const auto& b : life->Buffs)
            if (dynamic_cast<BurnBuffScript*>(b.get()) && b->CanOperate()) return true;
        return false;
    }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || attack->AttackType != ElementTypeEnum::Fire) return;
        Actived = false;
        int count = 0;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && e->CanOperate() && Burning(e)) ++count;
        if (PortalBase* portal = BATTLE_MANAGER->CurrentPortal(); portal && portal->CanOperate() && Burning(portal)) ++count;
        if (count > 0 && Player()) Player()->ChangeHpMax(count);
    }
};

// Attacks on a life hit dmg harder for every operable frozen buff it carries.
class FrozenDragonScaleScript : public OldNumberRelic {
public:
    int dmg = 1;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("dmg", dmg);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &FrozenDragonScaleScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(dmg)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !target) return;
        int frozen = 0;
        for (const auto& b : target->Buffs)
            if (dynamic_cast<FrozenBuffScript*>(b.get()) && b->CanOperate()) ++frozen;
        attack->Damage += frozen * dmg;
    }
};

// Every status step heals half of 2 plus the luck stacks in the magazine.
class HealStoneScript : public OldNumberRelic {
public:
    int pre = 2;
    int heal = 1;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("pre", pre);
        v("heal", heal);
    }
    void OnNumberInit() override {}
    float OnRunActive() override {
        int sum = 2;
        for (const auto& bullet : CurrentMagazine()) {
            if (!bullet || !bullet->Template) continue;
            for (const auto& e : bullet->Template->Enchants)
                if (dynamic_cast<LuckEnchantScript*>(e.get())) {
                    sum += e->StackNum;
                    break;
                }
        }
        if (Player()) Player()->Heal(sum / 2, true);
        return 0.1f;
    }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(pre), Num(heal)}; }
};

// Light on a life burns it, num stacks one by one.
class HolyFireScript : public OldNumberRelic {
public:
    int num = 1;
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("num", num);
        v("buffPrefab", buffPrefab);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &HolyFireScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(num)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !target || attack->AttackType != ElementTypeEnum::Light) return;
        for (int i = 0; i < num; ++i) BATTLE_MANAGER->AddBuff(target, BuffOr(buffPrefab, CodeName("Burn")), 1);
    }
};

// A fire bullet's attack is followed by a fire attack of dmg.
class HotBreechScript : public OldNumberRelic {
public:
    int dmg = 2;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("dmg", dmg);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeBulletAttack, &HotBreechScript::beforeBulletAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(dmg)}; }

private:
    void beforeBulletAttack(BulletBase*, ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && attack && attack->AttackType == ElementTypeEnum::Fire) OwnAttack(target, attack, ElementTypeEnum::Fire, dmg);
    }
};

// A light bullet's attack is followed by a light attack of dmg.
class SilverCoatingScript : public OldNumberRelic {
public:
    int dmg = 2;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("dmg", dmg);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeBulletAttack, &SilverCoatingScript::beforeBulletAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(dmg)}; }

private:
    void beforeBulletAttack(BulletBase*, ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && attack && attack->AttackType == ElementTypeEnum::Light) OwnAttack(target, attack, ElementTypeEnum::Light, dmg);
    }
};

// A dark attack is followed by a fire attack of fireDmg.
class HotShadowScript : public OldOrderRelic {
public:
    int fireDmg = 3;
    void Fields(engine::FieldVisitor& v) override {
        OldOrderRelic::Fields(v);
        v("fireDmg", fireDmg);
    }
    void OnOrderInit() override { Listen(&BattleEvents::OnBeforeAttack, &HotShadowScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(fireDmg)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && attack && attack->AttackType == ElementTypeEnum::Dark) OwnAttack(target, attack, ElementTypeEnum::Fire, fireDmg);
    }
};

// A dark attack is followed by an ice attack of iceDmg.
class LowTeampShadowScript : public OldOrderRelic {
public:
    int iceDmg = 3;
    void Fields(engine::FieldVisitor& v) override {
        OldOrderRelic::Fields(v);
        v("iceDmg", iceDmg);
    }
    void OnOrderInit() override { Listen(&BattleEvents::OnBeforeAttack, &LowTeampShadowScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(iceDmg)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (Acting() && attack && attack->AttackType == ElementTypeEnum::Dark) OwnAttack(target, attack, ElementTypeEnum::Ice, iceDmg);
    }
};

// An ice bullet's attack calls num blizzards; the bullet waits for the longest.
class IceButterflyScript : public OldNumberRelic {
public:
    int num = 1;
    engine::Ref<EffectBase> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("num", num);
        v("effectPrefab", effectPrefab);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeBulletAttack, &IceButterflyScript::beforeBulletAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(num)}; }

private:
    void beforeBulletAttack(BulletBase* bullet, ILife*, AttackModifyModelPtr& modify, AttackModelPtr& attack) {
        if (!Acting() || !attack || attack->AttackType != ElementTypeEnum::Ice) return;
        float longest = 0;
        for (int i = 0; i < num; ++i)
            if (EffectBase* blizzard = Effect(effectPrefab, bullet, nullptr)) longest = std::max(longest, blizzard->Run(0));
        if (modify) modify->ModifyDelay = std::max(modify->ModifyDelay, longest);
    }
};

// Light that reaches the player heals it, twice from wave `wave` on.
class LensScript : public OldOrderRelic {
public:
    int heal = 3;
    int wave = 12;
    void Fields(engine::FieldVisitor& v) override {
        OldOrderRelic::Fields(v);
        v("heal", heal);
        v("wave", wave);
    }
    void OnOrderInit() override { Listen(&BattleEvents::OnBeforeAttack, &LensScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(heal), Num(wave)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        PlayerBase* player = Player();
        if (!Acting() || !attack || !player || target != player || attack->AttackType != ElementTypeEnum::Light) return;
        player->Heal(heal, true);
        if (BATTLE_MANAGER->CurrentWave() >= wave) player->Heal(heal, true);
    }
};

// A deflagration's hit doubles up one of its target's buffs at random.
class LingFireScript : public OldOrderRelic {
public:
    int num = 1;
    int buffExtra = 1;
    void Fields(engine::FieldVisitor& v) override {
        OldOrderRelic::Fields(v);
        v("num", num);
        v("buffExtra", buffExtra);
    }
    void OnOrderInit() override { Listen(&BattleEvents::OnBeforeAttack, &LingFireScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(num), Num(buffExtra)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !target || target->Buffs.empty() || !dynamic_cast<DeflagrationScript*>(attack->EffectSource.get()))
            return;
        for (int i = 0; i < num; ++i) {
            std::vector<BuffBase*> operable;
            for (const auto& b : target->Buffs)
                if (b && b->CanOperate()) operable.push_back(b.get());
            if (operable.empty()) return;
            BuffBase* pick = operable[static_cast<size_t>(BATTLE_MANAGER->Streams.Game.Range(0, static_cast<int>(operable.size())))];
            for (int j = 0; j < buffExtra; ++j) BATTLE_MANAGER->AddBuff(target, pick, 1);
        }
    }
};

// Every status step gives num delete charges.
class MagnifierScript : public OldOrderRelic {
public:
    int num = 1;
    void Fields(engine::FieldVisitor& v) override {
        OldOrderRelic::Fields(v);
        v("num", num);
    }
    void OnOrderInit() override {}
    float OnRunActive() override {
        BATTLE_MANAGER->AddDeleteTimes(num);
        return 0.5f;
    }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(num)}; }
};

// Light on a life may, rate in 100, take maxHpReduce off its maximum hit points.
class ShadowGapScript : public OldNumberRelic {
public:
    int rate = 15;
    int maxHpReduce = 4;
    void Fields(engine::FieldVisitor& v) override {
        OldNumberRelic::Fields(v);
        v("rate", rate);
        v("maxHpReduce", maxHpReduce);
    }
    void OnNumberInit() override { Listen(&BattleEvents::OnBeforeAttack, &ShadowGapScript::beforeAttack); }

protected:
    std::vector<std::string> InfoArgs() override { return {Num(rate) + "%", Num(maxHpReduce)}; }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!Acting() || !attack || !target || attack->AttackType != ElementTypeEnum::Light || !Percent(rate)) return;
        target->ChangeHpMax(-maxHpReduce);
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(AncientStingScript);
ENGINE_REGISTER_COMPONENT(BlackSnowflakeScript);
ENGINE_REGISTER_COMPONENT(BloodStaffScript);
ENGINE_REGISTER_COMPONENT(BurnIceScript);
ENGINE_REGISTER_COMPONENT(CrushingHoleScript);
ENGINE_REGISTER_COMPONENT(DwarfFurnaceScript);
ENGINE_REGISTER_COMPONENT(FireBettleScript);
ENGINE_REGISTER_COMPONENT(FireBookScript);
ENGINE_REGISTER_COMPONENT(FireGiantHeartScript);
ENGINE_REGISTER_COMPONENT(FrozenDragonScaleScript);
ENGINE_REGISTER_COMPONENT(HealStoneScript);
ENGINE_REGISTER_COMPONENT(HolyFireScript);
ENGINE_REGISTER_COMPONENT(HotBreechScript);
ENGINE_REGISTER_COMPONENT(HotShadowScript);
ENGINE_REGISTER_COMPONENT(IceBookScript);
ENGINE_REGISTER_COMPONENT(IceButterflyScript);
ENGINE_REGISTER_COMPONENT(LensScript);
ENGINE_REGISTER_COMPONENT(LightBookScript);
ENGINE_REGISTER_COMPONENT(LingFireScript);
ENGINE_REGISTER_COMPONENT(LowTeampShadowScript);
ENGINE_REGISTER_COMPONENT(MagnifierScript);
ENGINE_REGISTER_COMPONENT(ShadowBookScript);
ENGINE_REGISTER_COMPONENT(ShadowGapScript);
ENGINE_REGISTER_COMPONENT(SilverCoatingScript);
