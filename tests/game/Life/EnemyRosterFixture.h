#pragma once
// The shipped battle with a player that has a body, so the enemies' shots and areas find it, and
// plenty of hit points; nothing is fired, so only the enemies act on the figures.
#include <string>

#include "engine/physics/Collider2D.h"
#include "support/BattleFixture.h"

class EnemyRosterTest : public ShippedBattleTest {
protected:
    TracingBattleManager& Start(int playerHp = 10000) {
        auto& bm = StartBattle({.playerHp = playerHp, .bullets = NoPool()});
        // The shipped characters' body: a box standing on the ground.
        auto* body = player().gameObject()->AddComponent<engine::BoxCollider2D>();
        body->isTrigger = true;
        body->size = {0.5f, 1.2f};
        body->offset = {0, 0.6f};
        return bm;
    }
    EnemyBase* Place(const std::string& key, int cell, int basicHp = 100, int basicDamage = 10) {
        return PlaceEnemy(key.rfind("Deep", 0) == 0 ? "Life/Enemy/DeepEnemy/" + key : "Life/Enemy/" + key, cell, basicHp,
                          basicDamage);
    }
    void PlayOneRound() {
        ASSERT_TRUE(RunToOperate());
        ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    }
    // The player's loss over one round, with the shots still in flight at its end.
    int LossOverRound() {
        const int before = player().HP;
        PlayOneRound();
        app().RunFrames(60);
        return before - player().HP;
    }
    // The ended battle's character stays on the lane: its body goes, so later shots find the new one.
    void EndBattle() {
        if (auto* body = player().GetComponent<engine::Collider2D>()) body->SetEnabled(false);
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
    AttackModelPtr Blow(int damage) {
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = damage;
        return attack;
    }
    // Hits of the pipeline on the player while the counter lives.
    struct HitCounter {
        int hits = 0;
        int total = 0;
    };
    void CountPlayerHits(HitCounter& counter) {
        PlayerBase* me = &player();
        battle().OnAfterAttack.AddDetached([&counter, me](ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
            if (target != me || !attack) return;
            ++counter.hits;
            counter.total += attack->Damage;
        });
    }
};
