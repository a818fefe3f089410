// The buff example: three buffs of one family, each a rule on its life.
#include "support/content/ExampleFamilies.h"

#include <algorithm>

#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/ILife.h"
#include "engine/core/Registry.h"

const ContentTable<ContentNumbers>& TestBuffRows() {
    static const ContentTable<ContentNumbers> rows = {
        {"TestGuard", {.Param = {3, 0, 0}, .Upgraded = {5, 0, 0}, .Info = {InfoValue::P1, InfoValue::Stack}}},
        {"TestThorn", {.Param = {2, 0, 0}, .Info = {InfoValue::P1}}},
        {"TestWarcry", {.Param = {3, 0, 0}, .Info = {InfoValue::P1}}},
    };
    return rows;
}

namespace {
// What every buff of the family shares: its row and its info text.
class TestFamilyBuff : public BuffBase {
public:
    std::string GetInfo() override { return FillInfo(BuffBase::GetInfo(), Row().InfoValues(false, Stack)); }
    void ReadRows() const override { Row(); }

protected:
    const ContentNumbers& Row() const { return TestBuffRows().Of(buffKey); }
};

// Each stack takes P1 off every attack on its life.
class TestGuardBuffScript : public TestFamilyBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnBeforeAttack, &TestGuardBuffScript::beforeAttack); }

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (target != Target.get() || !attack) return;
        attack->Damage = std::max(0, attack->Damage - Row().P(1) * Stack);
    }
};

// An enemy that hits its life is hit back for P1 per stack.
class TestThornBuffScript : public TestFamilyBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnAfterAttack, &TestThornBuffScript::afterAttack); }

private:
    void afterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
        if (target != Target.get() || !attack || !attack->LifeSource) return;
        auto back = std::make_shared<AttackModel>();
        back->Damage = Row().P(1) * Stack;
        back->BuffSource = this;
        BATTLE_MANAGER->HitLife(attack->LifeSource.get(), back, nullptr);
    }
};

// Gains a stack at every round start, up to P1.
class TestWarcryBuffScript : public TestFamilyBuff {
public:
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &TestWarcryBuffScript::roundStart); }

private:
    void roundStart() { Stack = std::min(Stack + 1, Row().P(1)); }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(TestGuardBuffScript);
ENGINE_REGISTER_COMPONENT(TestThornBuffScript);
ENGINE_REGISTER_COMPONENT(TestWarcryBuffScript);
