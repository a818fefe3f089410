#pragma once
// What the effect family tests share: a shipped battle ready for the player's turn, every attack
// after it recorded, effects made from their shipped templates and run on test enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Model/Effect/EffectBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

class EffectFamilyTest : public ShippedBattleTest {
protected:
    struct Hit {
        ILife* life;
        ElementTypeEnum element;
        int damage;
        TagKeyEnum tag;
        HitBackEnum hitBack;
        EffectBase* effect;
        BulletBase* bullet;
    };

    TracingBattleManager& Ready() {
        auto& bm = StartBattle();
        EXPECT_TRUE(RunToOperate());
        hits.clear();
        bm.OnAfterAttack.AddDetached([this](ILife* target, AttackModelPtr a, AttackResultModelPtr r) {
            hits.push_back({target, a->AttackType, r->TotalDamage, a->TagKey, a->HitBack, a->EffectSource.get(),
                            a->BulletSource.get()});
        });
        return bm;
    }
    // Game seconds at the battle's time scale.
    void Wait(double seconds) {
        app().RunFrames(static_cast<int>(std::lround(seconds / (app().FixedDelta() * engine::Time::timeScale()))));
    }
    template <class E>
    E* Spawn(const std::string& key, ILife* target, BulletBase* bullet = nullptr) {
        auto* prefab = LoadTemplate<E>("Effect/Bullet/" + key);
        EXPECT_NE(prefab, nullptr) << key;
        E* effect = engine::Instantiate(prefab);
        effect->Init(&battle(), bullet, target);
        return effect;
    }
    TestEnemy* EnemyAt(TestEnemy* target, float dx, int hp = 100) {
        auto* e = SpawnEnemy(hp, target->CurrentGrid.GridIndex);
        e->transform()->setPosition(target->transform()->position() + engine::Vector3{dx, 0, 0});
        return e;
    }
    // The test player has no body of its own; areas that reach any life reach it with one.
    void GivePlayerABody() {
        auto* box = player().gameObject()->AddComponent<engine::BoxCollider2D>();
        box->size = {0.3f, 2.f};
    }
    // An enemy standing where the player stands, for effects aimed at it to reach the player.
    TestEnemy* EnemyOnPlayer(int hp = 100) {
        GivePlayerABody();
        auto* e = SpawnEnemy(hp, 0);
        e->transform()->setPosition(player().transform()->position());
        return e;
    }
    int HitsOn(const ILife* life) const {
        int n = 0;
        for (const auto& h : hits) n += h.life == life;
        return n;
    }
    int BuffOn(ILife* life, const std::string& key) const {
        for (const auto& b : life->Buffs)
            if (b && b->buffKey == key) return b->Stack;
        return 0;
    }
    std::vector<Hit> hits;
};
