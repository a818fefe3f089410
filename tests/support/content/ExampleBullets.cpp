// The bullet example: two bullets of one family. The table holds their keys; their numbers are
// their balance rows (tests/content/CoreData); each class is its hit's rule.
#include "Item/Bullet/RowBullet.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "support/content/ExampleFamilies.h"

const ContentTable<ContentShape>& TestBulletRows() {
    static const ContentTable<ContentShape> rows = {
        {"TestSnowBrick", {.Info = {InfoValue::P1}}},
        {"TestFrostShard", {.Info = {InfoValue::P1}}},
    };
    return rows;
}

namespace {
using TestBullet = RowBullet<TestBulletRows>;

// Its hit slows the enemy by P1 stacks of the buff its template names.
class TestSnowBrickBulletScript : public TestBullet {
public:
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override {
        TestBullet::Fields(v);
        v("buffPrefab", buffPrefab);
    }
    float ActiveEffect(ILife* target) override {
        if (target && BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(target, buffPrefab.get(), ParamTag1());
        return 0;
    }
};

// Its hit spawns a frost burst of P1 ice damage round the enemy; the bullet waits for it.
class TestFrostShardBulletScript : public TestBullet {
public:
    engine::Ref<TestFrostBurstEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override {
        TestBullet::Fields(v);
        v("prefab", prefab);
    }
    float ActiveEffect(ILife* target) override {
        auto* burst = SpawnEffect(prefab, target);
        burst->dmg = ParamTag1();
        return burst->Run(0);
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(TestSnowBrickBulletScript);
ENGINE_REGISTER_COMPONENT(TestFrostShardBulletScript);
