#pragma once
// The shipped relic families' fixture: a started shipped battle at PlayerOperate, relics held from
// their shipped templates and set acting, and the small records their rules read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "Core/GameManager.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Common/Global.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "support/BattleFixture.h"

// Writes a whole number into a component's field by name, as a template would.
inline bool SetIntField(engine::Component* c, std::string_view name, int value) {
    struct Writer : engine::FieldVisitor {
        std::string_view name;
        int value;
        bool done = false;
        void Visit(const char* n, engine::FieldIO& io) override {
            if (name == n) done = io.Write(engine::FieldValue(static_cast<int64_t>(value)));
        }
    } writer;
    writer.name = name;
    writer.value = value;
    c->Fields(writer);
    return writer.done;
}

// Points a component's reference field at an object by name, as a template would.
inline bool SetRefField(engine::Component* c, std::string_view name, engine::Object* target) {
    struct Writer : engine::FieldVisitor {
        std::string_view name;
        engine::Object* target;
        bool done = false;
        void Visit(const char* n, engine::FieldIO& io) override {
            engine::FieldObject o;
            o.object = target;
            if (name == n) done = io.Write(engine::FieldValue(std::move(o)));
        }
    } writer;
    writer.name = name;
    writer.target = target;
    c->Fields(writer);
    return writer.done && target;
}

// A class of another family that is not built yet: T stands in under its name until the real one
// registers, so a rule that tells that class apart can be shown. Objects of it are made by name.
template <class T>
void StandInUnlessBuilt(const char* name) {
    if (engine::ComponentRegistry::Has(name)) return;
    engine::ComponentRegistry::Register(
        name, typeid(T), []() -> std::unique_ptr<engine::Component> { return std::make_unique<T>(); },
        [](const engine::Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, sizeof(T));
}

class SealFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
    // A relic of the shipped template held and acting, as after a check that found its groups.
    RemainsBase* Hold(const std::string& key, bool acting = true) {
        RemainsBase* prefab = GameManager::Instance().ItemData->GetRemainsPrefab(key);
        EXPECT_TRUE(prefab) << "no shipped relic " << key;
        if (!prefab) return nullptr;
        RemainsBase* relic = battle().AddRemains(prefab);
        if (relic) relic->Actived = acting;
        return relic;
    }
    BuffBase* Buff(const std::string& key) { return battle().GetBuffPrefab(key); }
    int Stacks(ILife* life, const std::string& key) {
        int n = 0;
        for (const auto& b : life->Buffs)
            if (b && !b->WaitDestory && b->buffKey == key) n += b->Stack;
        return n;
    }
    static AttackModelPtr Attack(ElementTypeEnum element, int dmg) {
        auto attack = std::make_shared<AttackModel>();
        attack->AttackType = element;
        attack->Damage = dmg;
        return attack;
    }
    // An attack of an enemy: one that stands dead at the far end, so no rule picks it.
    AttackModelPtr EnemyAttack(ElementTypeEnum element, int dmg) {
        if (!attacker_) {
            attacker_ = SpawnEnemy(1, Global::Param_MapGridNum - 1);
            attacker_->IsDead = true;
        }
        AttackModelPtr attack = Attack(element, dmg);
        attack->LifeSource = attacker_.get();
        return attack;
    }
    // The hit points the life loses to the attack through the whole pipeline.
    int Lost(ILife* life, AttackModelPtr attack) {
        const int before = life->HP;
        battle().HitLife(life, std::move(attack), nullptr);
        return before - life->HP;
    }
    // Runs frames for the seconds.
    void Wait(double seconds) { app().RunFrames(static_cast<int>(seconds * 60) + 1); }

private:
    engine::Ref<EnemyBase> attacker_;
};
