// The dragon warrior's own Normal and Rare bullets: swords and stones that set a lane effect going
// on the touched enemy, oils and nibs that grow with their countdown, a rope that pulls the farthest
// enemies close, the feather that answers every light attack with a dark one and the ZhenBing call.
#include <algorithm>
#include <cmath>

#include "Common/Enums.h"
#include "Data/Local.h"
#include "Effect/FireBulletEffects.h"
#include "Effect/IceBulletEffects.h"
#include "Effect/LightBulletEffects.h"
#include "Effect/ThunderBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/RowBullet.h"
#include "Life/Pet/AreaPets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "Core/GameObjectAudioHelper.h"

namespace {
const ContentTable<ContentShape>& DragonWarriorBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"BurningIce", {}}, {"HighSwordOil", {}}, {"PureWhiteStone", {}}, {"Rope", {}},
        {"UncleanFeather", {}}, {"ZhenBing", {}}, {"Dragonet", {}}, {"FireSword", {}},
        {"IceSword", {}}, {"LightSword", {}}, {"Nib", {}}, {"ThunderBlade", {}},
    };
    return rows;
}

class DragonWarriorBullet : public RowBullet<DragonWarriorBulletRows> {
protected:
    PlayerBase* Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }
};

// Acts when its countdown of P1 rounds in the magazine runs out; its hit is the plain attack.
class DragonWarriorCountdownBullet : public DragonWarriorBullet {
public:
    float ActiveEffect(ILife*) override { return 0; }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override {
        DragonWarriorBullet::onInitData(damage, hp, countdown);
        countdown = ParamTag1();
    }
};

// One effect on the touched enemy, whose time is the hit's.
template <class E>
class EffectHitBullet : public DragonWarriorBullet {
public:
    engine::Ref<E> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        DragonWarriorBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
};

// Burn and frozen stacks on the lives around the touched enemy.
class BurningIceBulletScript : public EffectHitBullet<BurningIceEffectScript> {
public:
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setStack(ParamTag1());
        return e->Run(0);
    }
};

// Strips every buff of the touched life; a blast of P1 follows when anything was stripped.
class PureWhiteStoneBulletScript : public EffectHitBullet<PureWhiteStoneEffectScript> {
public:
    float ActiveEffect(ILife* target) override {
        if (!target || target->Buffs.empty()) return 0.1f;
        const int stacks = target->RemoveAllBuff();
        if (stacks == 0 || ParamTag1() <= 0) return 0.1f;
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDmgRate(ParamTag1());
        e->Run(0);
        return 1.5f;
    }
};

class FireSwordBulletScript : public EffectHitBullet<FireSwordEffectScript> {
public:
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDmg(ParamTag1(), ParamTag2());
        return e->Run(0);
    }
};

class IceSwordBulletScript : public EffectHitBullet<IceSwordEffectScript> {
public:
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        e->SetDmg(ParamTag1(), ParamTag2());
        return e->Run(0);
    }
};

// With the repeat tag its hit runs P1 + 1 times.
class LightSwordBulletScript : public EffectHitBullet<LightSwordEffectScript> {
public:
    float ActiveEffect(ILife* target) override {
        auto* e = SpawnEffect(effectPrefab, target);
        const float delay = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game.Range(0.f, 0.5f) : 0.f;
        return e->Run(delay);
    }
    int OnGetRepeatTimes() override { return ParamTag1() + 1; }
};

// P1 plus every enchant stack of its pool template.
class ThunderBladeBulletScript : public EffectHitBullet<ThunderBladeEffectScript> {
public:
    float ActiveEffect(ILife* target) override {
        int damage = ParamTag1();
        if (BulletBase* holder = RunStateHolder())
            for (const auto& enchant : holder->Enchants)
                if (enchant) damage += enchant->StackNum;
        auto* e = SpawnEffect(effectPrefab, target);
        e->setDmg(damage);
        return e->Run(0);
    }
};

// Every light attack, whoever makes it and on whomever (the player too), is answered at once by a
// dark one of P1 against the same life.
class UncleanFeatherBulletScript : public DragonWarriorBullet {
public:
    float ActiveEffect(ILife*) override { return 0; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &UncleanFeatherBulletScript::beforeAttack); }
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && attack->AttackType == ElementTypeEnum::Light)
            BulletActs::FollowUp(this, target, attack, ParamTag1(), ElementTypeEnum::Dark);
    }
};

// Its left neighbour fires faster and grows for good; the oil is spent by it.
class HighSwordOilBulletScript : public DragonWarriorCountdownBullet {
public:
    engine::Ref<FasterFireEnchantScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        DragonWarriorCountdownBullet::Fields(v);
        v.Required("prefab", prefab);
    }
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::SingleLeft; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        if (!targets.empty() && targets.front()) {
            BulletBase* left = targets.front();
            if (BulletBase* holder = left->RunStateHolder()) holder->AddTemplateEnchant(prefab.get(), ParamTag2());
            left->AddPower(ParamTag3());
            left->AddTemplatePower(ParamTag3());
        }
        BulletActs::DeleteItself(this);
        return 0.1f;
    }
};

// Catches the farthest enemy (P3 + 1 of them with a booster on its template), strikes it with P2
// and pulls it toward the player.
class RopeBulletScript : public DragonWarriorCountdownBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        DragonWarriorCountdownBullet::Fields(v);
        v("effectPrefab", effectPrefab);
        v("clip", clip);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (!BATTLE_MANAGER) return 0.1f;
        int catches = 1;
        if (BulletBase* holder = RunStateHolder())
            for (const auto& enchant : holder->Enchants)
                if (dynamic_cast<BoosterEnchantScript*>(enchant.get())) catches = ParamTag3() + 1;
        std::vector<EnemyBase*> caught;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && e->CanOperate()) caught.push_back(e);
        std::stable_sort(caught.begin(), caught.end(),
                         [](EnemyBase* a, EnemyBase* b) { return a->CurrentGrid.GridIndex > b->CurrentGrid.GridIndex; });
        if (caught.size() > static_cast<size_t>(std::max(0, catches))) caught.resize(static_cast<size_t>(std::max(0, catches)));
        if (caught.empty()) return 0.1f;
        if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip);
        for (EnemyBase* enemy : caught) {
            ShowVisual(effectPrefab, enemy->CenterPos(), 2.f);
            auto attack = GetAttackModel(enemy, false);
            attack->Damage = ParamTag2();
            attack->HitBack = HitBackEnum::None;
            BulletActs::DealOwn(this, enemy, attack);
            enemy->Pull(0.1f, 3);
        }
        return 0.1f;
    }
};

// Calls a ZhenBing to an enemy's cell and makes every ZhenBing strike harder for the rest of the run.
class ZhenBingBulletScript : public DragonWarriorCountdownBullet {
public:
    engine::Ref<ZhenBingScript> pet;
    void Fields(engine::FieldVisitor& v) override {
        DragonWarriorCountdownBullet::Fields(v);
        v.Required("pet", pet);
    }
    std::string GetInfo(bool) override {
        PlayerBase* player = Player();
        return FillInfo(Local::GetItemLocal(itemKey, true),
                        {ParamTag1Str(), ParamTag2Str(), player ? std::to_string(player->LifeTag1) : "x"});
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (!BATTLE_MANAGER) return 0.5f;
        BATTLE_MANAGER->AddPet(pet.get(), 0);
        if (PlayerBase* player = Player()) player->LifeTag1 += ParamTag2();
        return 0.5f;
    }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &ZhenBingBulletScript::beforeAttack); }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        PlayerBase* player = Player();
        if (attack && player && dynamic_cast<ZhenBingScript*>(attack->PetSource.get())) attack->Damage += player->LifeTag1;
    }
};

// A little dragon breathes on a random enemy: P2 % of what its magazine row deals.
class DragonetBulletScript : public DragonWarriorCountdownBullet {
public:
    engine::Ref<DragonetEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        DragonWarriorCountdownBullet::Fields(v);
        v.Required("effectPrefab", effectPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (!BATTLE_MANAGER) return 0;
        EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
        PlayerBase* player = Player();
        if (!enemy || !player) return 0;
        long long sum = 0;
        for (const auto& b : player->Magazine)
            if (b && !b->WaitRemoveAtInstance() && b->GetMagazineRow() == GetMagazineRow()) sum += b->CurrentDamage;
        auto* e = SpawnEffect(effectPrefab, enemy);
        e->setDmg(static_cast<int>(std::max<long long>(1, sum * ParamTag2() / 100)));
        e->Run(0);
        return 2.f;
    }
};

// Darts at the enemy with the most hit points, each of the nib's damage after it grew by P3.
class NibBulletScript : public DragonWarriorCountdownBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::Ref<engine::GameObject> hitPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        DragonWarriorCountdownBullet::Fields(v);
        v("effectPrefab", effectPrefab);
        v("hitPrefab", hitPrefab);
        v("clip", clip);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (ParamTag2() <= 0) {
            grow();
            return 1.f;
        }
        bool launched = false;
        for (int i = 0; i < ParamTag2(); ++i)
            if (EnemyBase* target = strongest()) {
                launch(target);
                launched = true;
            }
        grow();
        if (launched && clip) GameObjectAudioHelper::PlayClipOneShot(this, clip);
        return 1.f;
    }

private:
    void grow() {
        AddPower(ParamTag3());
        AddTemplatePower(ParamTag3());
    }
    EnemyBase* strongest() const {
        EnemyBase* best = nullptr;
        if (!BATTLE_MANAGER) return nullptr;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && e->CanOperate() && (!best || e->HP > best->HP)) best = e;
        return best;
    }
    void launch(EnemyBase* target) {
        PlayerBase* player = Player();
        if (!player) return;
        // Where and when a dart flies is only a look; when it lands is the dart's own time.
        engine::Random& looks = BATTLE_MANAGER->Streams.Cosmetic;
        const float delay = BATTLE_MANAGER->Streams.Game.Range(0.f, 0.25f);
        engine::Vector3 from = player->CenterPos();
        from.y += 2.f + looks.Range(-0.5f, 0.5f);
        from.x += looks.Range(-0.2f, 0.2f);
        from.z = 0;
        const engine::Vector3 to = target->CenterPos();
        engine::Ref<BulletBase> self(this);
        engine::Ref<EnemyBase> aim(target);
        auto arrive = [self, aim, hit = hitPrefab] {
            BulletBase* nib = self.get();
            EnemyBase* enemy = aim.get();
            if (!nib || !enemy || enemy->IsDead) return;
            ShowVisual(hit, enemy->CenterPos(), 1.5f);
            auto attack = nib->GetAttackModel(enemy, false);
            attack->Damage = nib->CurrentDamage;
            attack->HitBack = HitBackEnum::None;
            attack->ExtraHitBack = 0;
            BulletActs::DealOwn(nib, enemy, attack);
        };
        if (!effectPrefab) {
            arrive();
            return;
        }
        engine::GameObject* dart = engine::Instantiate(effectPrefab.get(), from);
        const engine::Vector3 way = to - from;
        dart->transform()->setRotation(std::atan2(way.y, way.x) * 57.29578f);
        engine::Tween::AlphaTree(dart, 0.f, 0.f);
        engine::Tween::AlphaTree(dart, 1.f, 0.1f).SetDelay(delay);
        engine::Tween::Move(dart, to, 0.5f)
            .SetEase(engine::Ease::InCirc)
            .SetDelay(delay + 0.1f)
            .OnComplete([dart, arrive] {
                engine::Destroy(dart);
                arrive();
            });
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(BurningIceBulletScript);
ENGINE_REGISTER_COMPONENT(HighSwordOilBulletScript);
ENGINE_REGISTER_COMPONENT(PureWhiteStoneBulletScript);
ENGINE_REGISTER_COMPONENT(RopeBulletScript);
ENGINE_REGISTER_COMPONENT(UncleanFeatherBulletScript);
ENGINE_REGISTER_COMPONENT(ZhenBingBulletScript);
ENGINE_REGISTER_COMPONENT(DragonetBulletScript);
ENGINE_REGISTER_COMPONENT(FireSwordBulletScript);
ENGINE_REGISTER_COMPONENT(IceSwordBulletScript);
ENGINE_REGISTER_COMPONENT(LightSwordBulletScript);
ENGINE_REGISTER_COMPONENT(NibBulletScript);
ENGINE_REGISTER_COMPONENT(ThunderBladeBulletScript);
