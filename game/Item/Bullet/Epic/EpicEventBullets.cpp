#include "Item/Bullet/Epic/EpicEventBullets.h"

#include "Model/Battle/BattleServices.h"
#include "Common/GameNumbers.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Registry.h"

const ContentTable<ContentShape>& EpicEventBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"CycloneWand", {}},
        {"KnifeStone", {}},
        {"LightMace", {}},
        {"DemonGem", {}},
        {"FlameRingScroll", {}},
        {"FrozenWand", {}},
    };
    return rows;
}

template <class T>
int PoolParamTag1Sum(BattleServices* battle) {
    int sum = 0;
    if (!battle) return sum;
    for (const auto& held : battle->BulletPool())
        if (auto* b = dynamic_cast<T*>(held.get()); b && !b->WaitRemoveAtTemplate()) sum += b->ParamTag1();
    return sum;
}
template int PoolParamTag1Sum<FlameRingScrollBulletScript>(BattleServices*);
template int PoolParamTag1Sum<FrozenWandBulletScript>(BattleServices*);

namespace {
using GameNumbers::PercentOf;

// A deleted magazine bullet passes a share of its damage to the bullet of the other row in its column.
class CycloneWandBulletScript : public EpicEventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnDeleteBulletSuccess, &CycloneWandBulletScript::deleteBullet); }

    void deleteBullet(BulletBase* deleted, bool) {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!deleted || !player) return;
        for (const auto& held : player->Magazine) {
            BulletBase* b = held.get();
            if (!b || b->WaitRemoveAtInstance() || b->GetMagazineCol() != deleted->GetMagazineCol() ||
                b->ItemInstanceKey == deleted->ItemInstanceKey)
                continue;
            const int power = PercentOf(deleted->CurrentDamage, ParamTag1());
            b->AddPower(power);
            b->AddTemplatePower(power);
            return;
        }
    }
};

// The player's shield gains grow and the attacks on the player shrink.
class KnifeStoneBulletScript : public EpicEventBullet {
    void OnTemplateInit() override {
        Listen(&BattleEvents::OnLifeShieldChange, &KnifeStoneBulletScript::shieldChange);
        Listen(&BattleEvents::OnBeforeAttack, &KnifeStoneBulletScript::beforeAttack);
    }

    void shieldChange(ILife* target, int, int& change) {
        if (dynamic_cast<PlayerBase*>(target)) change += ParamTag1();
    }
    // Not clamped here: the player's own damage rules count a negative damage as none.
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && dynamic_cast<PlayerBase*>(target)) attack->Damage -= ParamTag2();
    }
};

// When the fight starts a share of the player's hit points becomes power for every pool bullet.
class LightMaceBulletScript : public EpicEventBullet {
    void OnTemplateInit() override { Listen(&BattleEvents::OnFireBullet, &LightMaceBulletScript::firebullet); }

    void firebullet() {
        PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
        if (!player || BATTLE_MANAGER->BulletPool().empty()) return;
        const int power = PercentOf(player->HP, ParamTag1());
        // A copy: a handler of the power change may change the pool.
        const auto pool = BATTLE_MANAGER->BulletPool();
        for (const auto& held : pool) {
            if (!held) continue;
            held->AddPower(power);
            held->AddTemplatePower(power);
        }
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(CycloneWandBulletScript);
ENGINE_REGISTER_COMPONENT(KnifeStoneBulletScript);
ENGINE_REGISTER_COMPONENT(LightMaceBulletScript);
ENGINE_REGISTER_COMPONENT(DemonGemBulletScript);
ENGINE_REGISTER_COMPONENT(FlameRingScrollBulletScript);
ENGINE_REGISTER_COMPONENT(FrozenWandBulletScript);
