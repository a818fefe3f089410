// The bullet example: two bullets of one family. The table gives their numbers (a Param.dat or
// Coordinate.dat row for the key would replace them); each class is its hit's rule.
#include "Item/Bullet/RowBullet.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "support/content/ExampleFamilies.h"

const ContentTable<ContentNumbers>& TestBulletRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"TestSnowBrick", {.Param = {2, 0, 0}, .Upgraded = {3, 0, 0}, .Damage = 4, .Info = {InfoValue::P1}}},
        {"TestFrostShard", {.Param = {5, 0, 0}, .Upgraded = {8, 0, 0}, .Damage = 1, .Info = {InfoValue::P1}}},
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
