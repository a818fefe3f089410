// The Legendary bullets that act through battle events while their template is in the pool, and
// the double fire ring, which the burn counts in the pool.
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Item/Bullet/RowBullet.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& LegendaryEventBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"DoubleFireRing", {}},
        {"InfinityBlade", {}},
        {"MonkGloves", {}},
    };
    return rows;
}

namespace {
// What the three share: their row and no hit effect of their own.
class EventBullet : public RowBullet<LegendaryEventBulletRows> {
public:
    float ActiveEffect(ILife*) override { return 0; }
};

// Every critical attack, whoever deals it, hits P1 % harder for each blade in the pool.
class InfinityBladeBulletScript : public EventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &InfinityBladeBulletScript::beforeAttack); }

    void beforeAttack(ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && attack->IsCirt) attack->CirtDamageRate += static_cast<float>(ParamTag1()) / 100.f;
    }
};

// An enemy striking the player from the far half of the lane first gives it shield of P1 % of its
// hit points, which takes this very strike.
class MonkGlovesBulletScript : public EventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnBeforeAttack, &MonkGlovesBulletScript::beforeAttack); }

    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        auto* player = dynamic_cast<PlayerBase*>(target);
        auto* enemy = attack ? dynamic_cast<EnemyBase*>(attack->LifeSource.get()) : nullptr;
        if (!player || !enemy || enemy->CurrentGrid.GridIndex < Global::Param_MapGridNum / 2) return;
        player->AddShield(GameNumbers::PercentOf(player->HP, ParamTag1()));
    }
};

// Each one in the pool makes every burn cast hit P1 more times.
class DoubleFireRingBulletScript : public EventBullet {};
}  // namespace

ENGINE_REGISTER_COMPONENT(DoubleFireRingBulletScript);
ENGINE_REGISTER_COMPONENT(InfinityBladeBulletScript);
ENGINE_REGISTER_COMPONENT(MonkGlovesBulletScript);
