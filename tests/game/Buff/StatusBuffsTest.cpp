#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Buff/StatusBuffs.h"
#include "Item/Remains/PairSeals.h"
#include "Model/Buff/NamedEventBuffs.h"
#include "Model/Life/MoveRateModel.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {

enum class On { Player, Enemy };

class StatusBuffsTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle();
        enemy = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 40, 100, 10);
        ASSERT_NE(enemy, nullptr);
    }

    engine::Ref<BuffBase> Give(ILife* life, const std::string& key, int stack) {
        BuffBase* prefab = LoadTemplate<BuffBase>("Buff/" + key);
        EXPECT_NE(prefab, nullptr) << "no template Buff/" << key;
        return battle().AddBuff(life, prefab, stack);
    }
    // The hit points a plain physical hit of dmg takes off the life.
    int HitFor(ILife* life, int dmg) {
        const int before = life->HP;
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = dmg;
        attack->AttackType = ElementTypeEnum::Physical;
        battle().HitLife(life, attack, nullptr);
        return before - life->HP;
    }
    // One status step of the life's buffs, waited out as the battle waits it; the enemy's loss.
    int StatusStep(ILife* life, Step step) {
        const int before = enemy->HP;
        const float wait = life->RunBuffs(step);
        app().RunFrames(static_cast<int>(wait * 60) + 6);
        return before - enemy->HP;
    }
    template <class T>
    T* Relic(const char* key, int p1 = 0, int p2 = 0) {
        auto* prefab = engine::CreateGameObject(key)->AddComponent<T>();
        prefab->itemKey = key;
        auto* relic = dynamic_cast<T*>(battle().AddRemains(prefab));
        relic->Actived = true;
        relic->ParamTag1 = p1;
        relic->ParamTag2 = p2;
        return relic;
    }
    // Objects at the root of the scene drawing the sprite.
    int Showing(const std::string& sprite) {
        int n = 0;
        for (engine::GameObject* go : engine::App::Instance().scenes().GetActiveScene()->GetRootGameObjects())
            if (auto* r = go->GetComponent<engine::SpriteRenderer>(); r && r->sprite == sprite && !go->IsDestroyPending()) ++n;
        return n;
    }

    TestWalker* enemy = nullptr;
};

// The story of every buff: given to its life, hooked to what it acts on, acting, and inert once removed.
TEST_F(StatusBuffsTest, EveryBuffIsGivenHooksActsAndStopsWhenRemoved) {
    using Probe = std::function<int(ILife*)>;
    const Probe hit10 = [this](ILife* life) { return HitFor(life, 10); };
    const Probe enemyStep = [this](ILife* life) { return StatusStep(life, Step::EnemyStatusRun); };
    const Probe ownAttack = [this](ILife*) { return enemy->GetAttackModel()->Damage; };
    struct Story {
        const char* key;
        On on;
        int stack;
        size_t hooks;
        Probe act;
        int acting, removed;  // what the probe reads while the buff acts and once it is gone
    };
    const Story stories[] = {
        {"Burn", On::Enemy, 3, 0, enemyStep, 3, 0},
        {"Elec", On::Enemy, 2, 0, enemyStep, 6, 0},
        {"DemonBlade", On::Player, 7, 0, [this](ILife* life) { return StatusStep(life, Step::PlayerStatusRun); }, 7, 0},
        {"Cut", On::Enemy, 4, 1, [this](ILife*) {
             const int before = enemy->HP;
             enemy->OnMoveStep.Raise(enemy);
             return before - enemy->HP;
         }, 4, 0},
        {"Frozen", On::Enemy, 25, 1, [this](ILife*) {
             auto model = std::make_shared<MoveRateModel>();
             model->OriginMoveRate = model->CurrentMoveRate = 1;
             enemy->OnLocalMoveRateChange.Raise(enemy, model);
             return static_cast<int>(model->CurrentMoveRate * 100 + 0.5f);
         }, 20, 100},
        {"Heavy", On::Enemy, 1, 1, [this](ILife*) {
             int range = 2;
             enemy->OnLocalHitBack.Raise(enemy, range);
             return range;
         }, 1, 2},
        {"Fury", On::Enemy, 5, 1, ownAttack, 11, 10},
        {"ChaosCharge", On::Enemy, 3, 1, ownAttack, 20, 10},
        {"HighEnergy", On::Enemy, 3, 1, ownAttack, 13, 10},
        {"HighEnergy", On::Player, 3, 1, [this](ILife*) { return HitFor(enemy, 10); }, 13, 10},
        {"Hard", On::Enemy, 50, 1, hit10, 9, 10},
        {"Weak", On::Player, 3, 1, hit10, 11, 10},
        {"Protect", On::Enemy, 3, 1, hit10, 7, 10},
        {"Stable", On::Player, 5, 0, [this](ILife*) {
             player().Shield = 30;
             player().ClearShield(false);
             return player().Shield;
         }, 15, 0},
    };
    for (const Story& s : stories) {
        SCOPED_TRACE(std::string(s.key) + (s.on == On::Player ? " on the player" : " on an enemy"));
        enemy->HP = enemy->HPMax;
        player().HP = player().HPMax;
        ILife* life = s.on == On::Player ? static_cast<ILife*>(&player()) : enemy;
        engine::Ref<BuffBase> buff = Give(life, s.key, s.stack);
        ASSERT_TRUE(buff);
        EXPECT_EQ(buff->Target.get(), life);
        EXPECT_EQ(buff->Stack, s.stack);
        EXPECT_EQ(buff->ListenerCount(), s.hooks);
        EXPECT_EQ(s.act(life), s.acting);
        if (buff) life->RemoveBuff(buff.get());
        if (buff) {
            EXPECT_TRUE(buff->WaitDestory);
            EXPECT_EQ(buff->ListenerCount(), 0u);
        }
        enemy->HP = enemy->HPMax;
        player().HP = player().HPMax;
        EXPECT_EQ(s.act(life), s.removed);
        app().RunFrames(12);
        EXPECT_FALSE(buff) << "the object goes after its delay";
        EXPECT_TRUE(life->Buffs.empty());
    }
}
}  // namespace
