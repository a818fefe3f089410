// The Normal bullets that act through battle events while their template is in the pool, in the
// magazine or not: each copy in the pool acts once per event. Their hit is the plain one.
#include "Item/Bullet/Normal/NormalEventBullets.h"

#include "Common/GameNumbers.h"
#include "Core/GameObjectAudioHelper.h"
#include "Effect/BulletEffects.h"
#include "Effect/LightBulletEffects.h"
#include "Enchant/Enchants.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Remains/MarkerSeals.h"
#include "Life/Pet/AreaPets.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

const ContentTable<ContentShape>& NormalEventBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"ArrowTarget", {}},
        {"Dandelion", {}},
        {"IcePierceBall", {}},
        {"LightBell", {}},
        {"LightFire", {}},
        {"LightNote", {}},
        {"Magnet", {}},
        {"StoneShield", {}},
        {"Tentacle", {}},
    };
    return rows;
}

PlayerBase* NormalEventBullet::Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }

void LightFireBulletScript::Fields(engine::FieldVisitor& v) {
    NormalEventBullet::Fields(v);
    v.Required("prefab", prefab);
}

void LightFireBulletScript::OnTemplateInit() { Listen(&BattleEvents::OnFireBullet, &LightFireBulletScript::roundStart); }

// Its time is not waited for: the fight goes on.
void LightFireBulletScript::roundStart() {
    const auto drawn = BATTLE_MANAGER->GetRandomCanOperateEnemy(1);
    if (drawn.empty() || !drawn.front()) return;
    auto* fire = SpawnEffect(prefab, drawn.front());
    fire->lightDmg = ParamTag1();
    fire->Run(0);
}

namespace {
class EventBullet : public NormalEventBullet {
protected:
    // The magazine bullet at a deleted slot; none for a slot outside the magazine or an empty one.
    BulletBase* DeletedAt(int index) const {
        PlayerBase* player = Player();
        if (!player || index < 0 || index >= static_cast<int>(player->Magazine.size())) return nullptr;
        return player->Magazine[static_cast<size_t>(index)].get();
    }
};

// By a chance of P1 + 1 in 101, a hit of an ice-bow pet calls P3 arrows of P2 damage, each on the
// enemy with the most hit points or a random one.
class ArrowTargetBulletScript : public EventBullet {
public:
    engine::Ref<engine::GameObject> prefab;
    void Fields(engine::FieldVisitor& v) override {
        EventBullet::Fields(v);
        v("prefab", prefab);
    }
    int OnGetRepeatTimes() override { return ParamTag3(); }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &ArrowTargetBulletScript::beforeAttack); }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!attack || !dynamic_cast<IceBowScript*>(attack->PetSource.get()) || !Chance(ParamTag1())) return;
        for (int i = 0; i < GetRepeatTimes(); ++i) {
            const auto enemies = BATTLE_MANAGER->EnemyList();
            if (enemies.empty()) break;
            EnemyBase* target = nullptr;
            if (BATTLE_MANAGER->Streams.Game.Range(0, 101) <= 50) {
                for (EnemyBase* e : enemies)
                    if (e && !e->IsDead && (!target || e->HP > target->HP)) target = e;
            } else {
                target = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
            }
            if (target) engine::StartRoutine(this, cast(engine::Ref<ILife>(target), BATTLE_MANAGER->Streams.Game.Range(0.f, 0.5f)));
        }
    }
    // The arrow has no pet source, so it never calls more arrows.
    engine::Routine cast(engine::Ref<ILife> target, float delay) {
        co_await engine::Seconds(delay);
        if (!target || !BATTLE_MANAGER) co_return;
        engine::Vector3 at = target->GroundPos();
        at.x += BATTLE_MANAGER->Streams.Cosmetic.Range(-0.25f, 0.25f);
        ShowVisual(prefab, at, 2.f);
        co_await engine::Seconds(0.24f);
        if (!target || !BATTLE_MANAGER) co_return;
        auto hit = GetAttackModel(target.get(), false);
        hit->Damage = ParamTag2();
        hit->NotBulletHit = true;
        engine::Log::Info("arrowtarget hit");
        BulletActs::DealOwn(this, target.get(), hit);
    }
};

// Every push of a hit goes one cell further.
class DandelionBulletScript : public EventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnEnemyHitBackModifyEvent, &DandelionBulletScript::hitBack); }
    void hitBack(EnemyBase*, int& range) { range += 1; }
};

// A deleted magazine bullet leaves P1 Pierce to the bullet of the other row in its column.
class IcePierceBallBulletScript : public EventBullet {
public:
    engine::Ref<PierceEnchantScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        EventBullet::Fields(v);
        v.Required("prefab", prefab);
    }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnDeleteBullet, &IcePierceBallBulletScript::deleteBullet); }
    void deleteBullet(int index, bool) {
        BulletBase* deleted = DeletedAt(index);
        if (!deleted) return;
        for (const auto& held : Player()->Magazine) {
            BulletBase* b = held.get();
            if (!b || b->WaitRemoveAtInstance() || b->GetMagazineCol() != deleted->GetMagazineCol() ||
                b->ItemInstanceKey == deleted->ItemInstanceKey)
                continue;
            b->AddTemplateEnchant(prefab.get(), ParamTag1());
            return;
        }
    }
};

// The player heals P1 at the end of every wave.
class LightBellBulletScript : public EventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnWaveFinish, &LightBellBulletScript::waveFinish); }
    void waveFinish() {
        if (PlayerBase* player = Player()) player->Heal(ParamTag1(), true);
    }
};

// Every light-fire and meteor-debris hit deals P1 more, twice that with an active choir relic.
class LightNoteBulletScript : public EventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &LightNoteBulletScript::beforeAttack); }
    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (!attack) return;
        EffectBase* source = attack->EffectSource.get();
        if (!dynamic_cast<LightFireEffectScript*>(source) && !dynamic_cast<MeteDebrisEffectScript*>(source)) return;
        attack->Damage += MarkedSeal<ChoirSealScript>(BATTLE_MANAGER.get()) ? ParamTag1() * 2 : ParamTag1();
    }
};

// Standing in this round's magazine, it keeps the power of every bullet deleted next to it.
class MagnetBulletScript : public EventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnDeleteBullet, &MagnetBulletScript::deleteBullet); }
    void deleteBullet(int index, bool) {
        BulletBase* deleted = DeletedAt(index);
        if (!deleted) return;
        BulletBase* instance = nullptr;
        for (const auto& held : Player()->Magazine)
            if (held && held->Template && held->Template->ItemInstanceKey == ItemInstanceKey) {
                instance = held.get();
                break;
            }
        if (!instance || std::abs(deleted->GetMagazineRow() - instance->GetMagazineRow()) > 1 ||
            std::abs(deleted->GetMagazineCol() - instance->GetMagazineCol()) > 1)
            return;
        const int power = deleted->CurrentDamage;
        AddTemplatePower(power);
        instance->AddPower(power);
    }
};

// P1 shield for the player, P2 + 1 times at every round start.
class StoneShieldBulletScript : public EventBullet {
public:
    int OnGetRepeatTimes() override { return ParamTag2() + 1; }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnRoundStart, &StoneShieldBulletScript::roundStart); }
    void roundStart() {
        for (int i = 0; i < GetRepeatTimes(); ++i)
            if (PlayerBase* player = Player()) player->AddShield(ParamTag1());
    }
};

// When the fight starts a tentacle takes P1 % of the highest enemy's most hit points as dark
// damage, and more tentacles come with an active dead-sea-scrolls relic.
class TentacleBulletScript : public EventBullet {
public:
    engine::Ref<engine::GameObject> prefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override {
        EventBullet::Fields(v);
        v("prefab", prefab);
        v("clip", clip);
    }

private:
    void OnTemplateInit() override { Listen(&BattleEvents::OnFireBullet, &TentacleBulletScript::fireBullet); }
    void fireBullet() {
        if (ILife* target = BATTLE_MANAGER->GetHighestHpEnemy()) engine::StartRoutine(this, attack(engine::Ref<ILife>(target)));
        auto* scrolls = MarkedSeal<DeadSeaScrollsSealScript>(BATTLE_MANAGER.get());
        for (int i = 0; scrolls && i < scrolls->ParamTag1; ++i)
            if (EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr))
                engine::StartRoutine(this, attack(engine::Ref<ILife>(enemy)));
    }
    engine::Routine attack(engine::Ref<ILife> enemy) {
        if (!enemy) co_return;
        ShowVisual(prefab, enemy->GroundPos(), 3.f);
        co_await engine::Seconds(1);
        if (!enemy || !BATTLE_MANAGER) co_return;
        GameObjectAudioHelper::PlayClipOneShot(this, clip, true);
        auto hit = GetAttackModel(enemy.get(), false);
        hit->AttackType = ElementTypeEnum::Dark;
        hit->Damage = GameNumbers::PercentOf(enemy->HPMax, ParamTag1());
        hit->HitBack = HitBackEnum::None;
        BulletActs::DealOwn(this, enemy.get(), hit);
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(ArrowTargetBulletScript);
ENGINE_REGISTER_COMPONENT(DandelionBulletScript);
ENGINE_REGISTER_COMPONENT(IcePierceBallBulletScript);
ENGINE_REGISTER_COMPONENT(LightBellBulletScript);
ENGINE_REGISTER_COMPONENT(LightFireBulletScript);
ENGINE_REGISTER_COMPONENT(LightNoteBulletScript);
ENGINE_REGISTER_COMPONENT(MagnetBulletScript);
ENGINE_REGISTER_COMPONENT(StoneShieldBulletScript);
ENGINE_REGISTER_COMPONENT(TentacleBulletScript);
