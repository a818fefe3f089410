// The Rare bullets that act when their countdown reaches zero, not through their hit: they grow,
// strengthen their column, shield the player, call pets, add exchange energy or strike enemies;
// the black magic stone grows by healing them.
#include "Item/Bullet/Rare/RareCountdownBullets.h"

#include <algorithm>

#include "Common/GameNumbers.h"
#include "Data/Local.h"
#include "Effect/LightBulletEffects.h"
#include "Item/Bullet/BulletActs.h"
#include "Item/Bullet/Normal/NormalHitBullets.h"
#include "Life/Pet/AreaPets.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

// The table is a local static, built on the first call and shared by reference after that, so it
// exists whenever the base class asks for it, whatever the start-up order of the program.
const ContentTable<ContentShape>& RareCountdownBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"ArrowHolder", {}},
        {"BlackMagicStone", {}},
        {"CleanWind", {}},
        {"Dart", {}},
        {"FireBlade", {}},
        {"Harp", {}},
        {"Rock", {}},
        {"RockShield", {}},
        {"Sling", {}},
    };
    return rows;
}

void RareCountdownBullet::onInitData(int& damage, int& hp, int& countdown) {
    // The base call comes first because it gets the same countdown reference; in the other order,
    // whatever it writes there would replace P1.
    RowBullet::onInitData(damage, hp, countdown);
    countdown = ParamTag1();
}

// Null outside a battle, so each caller tests the result before using it.
PlayerBase* RareCountdownBullet::Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }

void BlackMagicStoneBulletScript::Fields(engine::FieldVisitor& v) {
    RareCountdownBullet::Fields(v);
    v("num", num);
    v("dmgExtra", dmgExtra);
}

std::string BlackMagicStoneBulletScript::GetInfo(bool) {
    // The values go in as the live countdown, then the number of heals, then the growth; the
    // localized text has to use them in that order. Unlike its siblings, the stone takes the last
    // two from its fields and not from its row.
    return FillInfo(Local::GetItemLocal(itemKey, true),
                    {std::to_string(CountDown), std::to_string(num), std::to_string(dmgExtra)});
}

float BlackMagicStoneBulletScript::OnRunCountDown(const std::vector<BulletBase*>&) {
    // Growth comes first and does not depend on enemies: the stone still gains power when the list
    // is empty, and the heals below read CurrentDamage only after the gain. With the default
    // fields one run adds 1 power and makes up to 2 heals.
    AddPower(dmgExtra);
    if (Template) Template->AddPower(dmgExtra);
    if (!BATTLE_MANAGER || BATTLE_MANAGER->EnemyList().empty()) return 0.1f;
    // Every pass draws again without remembering earlier draws, so one enemy can be healed twice.
    // A null draw loses only that pass.
    for (int i = 0; i < num; ++i)
        if (EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr)) enemy->Heal(CurrentDamage, true);
    return 0.1f;
}

void BlackMagicStoneBulletScript::onInitData(int& damage, int& hp, int& countdown) {
    RareCountdownBullet::onInitData(damage, hp, countdown);
    // This has to follow the family's call, which has just stored P1 here. The stone acts on a
    // countdown of 1 whatever its row says.
    countdown = 1;
}

float DartBulletScript::OnRunCountDown(const std::vector<BulletBase*>&) {
    // The template and this copy each get the gain through their own call; the second is for the
    // copy that is already in play.
    AddTemplatePower(ParamTag2());
    AddPower(ParamTag2());
    return 0.1f;
}

float FireBladeBulletScript::OnRunCountDown(const std::vector<BulletBase*>&) {
    PlayerBase* player = Player();
    if (!player) return 0.1f;
    // The count is finished before any power is given, since every bullet of the column gets the
    // same product. With 3 fire bullets and P2 of 2, each gains 6. This blade counts too if it is
    // a fire bullet in the magazine.
    int count = 0;
    for (const auto& b : player->Magazine)
        if (b && b->ElementType == ElementTypeEnum::Fire) ++count;
    if (count <= 0) return 0.1f;
    const int power = count * ParamTag2();
    for (const auto& b : player->Magazine) {
        // The element does not matter here: all bullets of the blade's column gain, including the
        // blade itself. Empty slots are skipped.
        if (!b || b->GetMagazineCol() != GetMagazineCol()) continue;
        b->AddPower(power);
        b->AddTemplatePower(power);
    }
    return 0.1f;
}

void HarpBulletScript::Fields(engine::FieldVisitor& v) {
    RareCountdownBullet::Fields(v);
    v.Required("effectPrefab", effectPrefab);
}

float HarpBulletScript::OnRunCountDown(const std::vector<BulletBase*>&) {
    if (!BATTLE_MANAGER) return 0.1f;
    // The enemy list can still hold dead enemies, so the draw is made among the living only. With
    // none left the method returns before it uses up any random numbers.
    std::vector<EnemyBase*> living;
    for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
        if (e && !e->IsDead) living.push_back(e);
    if (living.empty()) return 0.1f;
    // The target decides the outcome of the fight, so the shuffle draws from the Game stream and
    // not from the one kept for looks.
    BATTLE_MANAGER->Streams.Game.Shuffle(living);
    EnemyBase* target = living.front();
    int harps = 0;
    // Harps are counted in the pool, not in the magazine, by equal item key, and those waiting for
    // removal are left out. With P2 of 10, P3 of 4 and 3 harps the light damage is 22.
    for (const auto& b : BATTLE_MANAGER->BulletPool())
        if (b && !b->WaitRemoveAtTemplate() && b->itemKey == itemKey) ++harps;
    auto* harp = SpawnEffect(effectPrefab, target);
    // Place and damage have to be set before Run starts the effect.
    harp->transform()->setPosition(target->GroundPos());
    harp->lightDmg = ParamTag2() + harps * ParamTag3();
    harp->Run(0);
    return 0.5f;
}

namespace {
using CountdownBullet = RareCountdownBullet;

// Every shadow bolt of the magazine passes through P2 more enemies this round.
class ArrowHolderBulletScript : public CountdownBullet {
public:
    // OnRunCountDown works only on the list it is handed, so this choice decides which bullets it
    // can reach.
    BulletRelativeEnum GetCountdownTarget() override { return BulletRelativeEnum::All; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override {
        // The cast gives null for other bullets and for null entries alike, so both are passed
        // over; types derived from the shadow bolt match.
        for (BulletBase* b : targets)
            if (dynamic_cast<ShadowBoltBulletScript*>(b)) b->InstanceHpChange(ParamTag2());
        return 0.1f;
    }
};

// 2 x P2 exchange energy, then it leaves for good.
class CleanWindBulletScript : public CountdownBullet {
public:
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        // The energy is paid before the bullet removes itself, while its row is still at hand.
        // With P2 of 3 this adds 6. Without a battle only the removal happens.
        if (BATTLE_MANAGER) BATTLE_MANAGER->AddBulletExchange(ParamTag2() * 2);
        BulletActs::DeleteItself(this);
        return 0.1f;
    }
};

// P2 hanging rocks over the enemies, and P3 stable stacks that keep part of the shield.
class RockBulletScript : public CountdownBullet {
public:
    engine::Ref<HangingRockScript> petPrefab;
    engine::Ref<BuffBase> buff;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v.Required("petPrefab", petPrefab);
        v("buff", buff);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (!BATTLE_MANAGER) return 0.5f;
        // The rocks' own arrivals are not waited for.
        for (int i = 0; i < ParamTag2(); ++i) BATTLE_MANAGER->AddPet(petPrefab.get(), 0);
        // An unset buff field falls back to the buff named here. Without a player the rocks have
        // still been added and only the stacks are left out.
        if (PlayerBase* player = Player()) BATTLE_MANAGER->AddBuff(player, BuffOr(buff, CodeName("Stable")), ParamTag3());
        return 0.5f;
    }
};

// P2 power for good, then as much shield for the player as its new damage.
class RockShieldScript : public CountdownBullet {
public:
    engine::Ref<engine::GameObject> prefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v("prefab", prefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        PlayerBase* player = Player();
        // Only the player's x is used; height and depth stay 0.
        if (player) ShowVisual(prefab, {player->transform()->position().x, 0, 0}, 2.f);
        // The power is added with or without a player, and before the shield, which reads
        // CurrentDamage after the gain. If 2 power lifts the damage from 5 to 7, the shield is 7.
        AddTemplatePower(ParamTag2());
        AddPower(ParamTag2());
        if (player) player->AddShield(CurrentDamage);
        return 0.1f;
    }
};

// The P2 enemies with the most hit points each take P3 % of their own maximum as dark damage.
class SlingBulletScript : public CountdownBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    void Fields(engine::FieldVisitor& v) override {
        CountdownBullet::Fields(v);
        v("effectPrefab", effectPrefab);
    }
    float OnRunCountDown(const std::vector<BulletBase*>&) override {
        if (!BATTLE_MANAGER) return 0.1f;
        std::vector<EnemyBase*> targets;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && !e->IsDead) targets.push_back(e);
        if (targets.empty()) return 0.1f;
        // Ordered by current hit points, highest first; the stable sort keeps enemies with equal
        // values in list order, so ties always fall the same way.
        std::stable_sort(targets.begin(), targets.end(), [](EnemyBase* a, EnemyBase* b) { return a->HP > b->HP; });
        // A negative P2 is raised to 0 before the cast, as it would otherwise become a huge size
        // and let everyone through. With P2 of 2 and hit points of 30, 80 and 50, the enemies with
        // 80 and 50 stay.
        if (targets.size() > static_cast<size_t>(std::max(0, ParamTag2()))) targets.resize(static_cast<size_t>(std::max(0, ParamTag2())));
        for (EnemyBase* target : targets) {
            ShowVisual(effectPrefab, target->GroundPos(), 2.f);
            auto attack = GetAttackModel(target, false);
            attack->AttackType = ElementTypeEnum::Dark;
            // The share is of the maximum, although the choice went by current hit points: with P3
            // of 10, an enemy at 80 of 200 takes 20.
            attack->Damage = GameNumbers::PercentOf(target->HPMax, ParamTag3());
            attack->HitBack = HitBackEnum::None;
            BulletActs::DealOwn(this, target, attack);
        }
        return 1.f;
    }
};
}  // namespace

// The classes in the unnamed namespace cannot be named from other sources, so their registration
// has to stay in this one.
ENGINE_REGISTER_COMPONENT(ArrowHolderBulletScript);
ENGINE_REGISTER_COMPONENT(BlackMagicStoneBulletScript);
ENGINE_REGISTER_COMPONENT(CleanWindBulletScript);
ENGINE_REGISTER_COMPONENT(DartBulletScript);
ENGINE_REGISTER_COMPONENT(FireBladeBulletScript);
ENGINE_REGISTER_COMPONENT(HarpBulletScript);
ENGINE_REGISTER_COMPONENT(RockBulletScript);
ENGINE_REGISTER_COMPONENT(RockShieldScript);
ENGINE_REGISTER_COMPONENT(SlingBulletScript);
