/*
 * Checks what a bullet template keeps, what its magazine instances keep for themselves, and which
 * calls on an instance write through to the template. The fixture brings a battle to its first
 * operate step. A test then loads a template into the pool, reloads instances from it and compares
 * the two sides after each change. The reload joins them: it copies the template's state of that
 * moment into a new instance. Changes to the template's power and enchants therefore show in the
 * next reload, while the instance's own changes end with it.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"
#include "support/content/TestWeapons.h"

namespace {
class BulletBaseTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        // A fatal failure here keeps gtest from running the test body, so no test works on a
        // battle that never reached the operate step.
        ASSERT_TRUE(RunToOperate());
    }
    EnchantBase* Enchant() { return LoadTemplate<EnchantBase>("Enchant/TestEnchant"); }
    BulletBase* Reload(BulletBase* t, int slot = 0) {
        float delay = 0;
        return t->ReloadBullet({}, slot, delay, nullptr);
    }
};

// Plain parameters (2, 4, 3) and upgraded ones (5, 0, 0) from code.
class ParamBullet : public BulletBase {
public:
    void OnParamInit(int& p1, int& p2, int& p3) override { p1 = 2, p2 = 4, p3 = 3; }
    // The zeros matter: an upgraded parameter of 0 means there is none, and the plain value is
    // read instead.
    void OnUParamInit(int& u1, int& u2, int& u3) override { u1 = 5, u2 = 0, u3 = 0; }
    void onInitData(int& damage, int& hp, int& countdown) override {
        damage = 20;
        hp = 2;
        // Asks the parameter through its accessor, so the countdown follows the level only if
        // parameters are set before the base numbers.
        countdown = ParamTag1();
    }
};

TEST_F(BulletBaseTest, ParametersFallBackToThePlainValueAndShowUpgradesInColour) {
    auto* b = engine::CreateGameObject("P")->AddComponent<ParamBullet>();
    b->itemKey = "ParamBullet";
    struct Case {
        int level;
        int p1, p2;
        std::string s1, s2;
        int countdown;
    };
    // At level 1 the first parameter reads 5 in colour, but the second has an upgraded 0 and stays
    // a plain 4. Level -1 reads like level 0. CountDown comes from the first parameter, hence 2, 5
    // and 2.
    const Case cases[] = {
        {0, 2, 4, "2", "4", 2},
        {1, 5, 4, "<b><color=#2dfdcd>5</color></b>", "4", 5},
        {-1, 2, 4, "2", "4", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        b->InfoInit(c.level);
        EXPECT_EQ(b->ParamTag1(), c.p1);
        EXPECT_EQ(b->ParamTag2(), c.p2);
        EXPECT_EQ(b->ParamTag1Str(), c.s1);
        EXPECT_EQ(b->ParamTag2Str(), c.s2);
        EXPECT_EQ(b->CountDown, c.countdown);  // the base numbers see the parameters
    }
}

TEST_F(BulletBaseTest, BalanceRowsReplaceAllThreeParametersAndANegativeDamageOverrideIsIgnored) {
    auto& gm = GameManager::Instance();
    // A row of zeros, because a row that exists wins as a whole: 2, 4, 3 become 0, 0, 0 and there
    // is no fallback for single zeros.
    gm.ItemParams.BulletParams.push_back({ItemTypeEnum::Bullet, "ParamBullet", 0, 0, 0});
    CoordinateUnitModel damage;
    damage.CoordinateTarget = CoordinateTargetTypeEnum::Bullet;
    damage.TargetKey = "ParamBullet";
    // Coordinate values are in ten-thousandths, so "70000" is a damage of 7 in place of the 20
    // from code.
    damage.CoordinateValue = "70000";
    gm.Coordinates.BulletList.push_back(damage);
    auto* b = engine::CreateGameObject("P")->AddComponent<ParamBullet>();
    b->itemKey = "ParamBullet";
    b->TemplateInit(&battle());
    EXPECT_EQ(std::make_tuple(b->nParamTag1, b->nParamTag2, b->nParamTag3), std::make_tuple(0, 0, 0));
    EXPECT_EQ(b->uParamTag1, 5);  // no upgraded row: the code's
    EXPECT_EQ(b->OriginDamage, 7);
    EXPECT_EQ(b->CurrentDamage, 7);

    // This is -1 after scaling. The second TemplateInit starts again from the code's 20 and leaves
    // it, so the 7 set before does not linger.
    gm.Coordinates.BulletList.back().CoordinateValue = "-10000";
    b->TemplateInit(&battle());
    EXPECT_EQ(b->CurrentDamage, 20);
}

TEST_F(BulletBaseTest, AnInstanceStartsFromItsTemplateAndOnlyTemplateChangesOutliveTheReload) {
    auto* t = LoadPool({"TestPierceBullet"})[0];
    t->ReloadTimes = 4;
    t->LoadTag(1, 2, 3);
    // The bullet's own damage is 5, so the template now stands at 11, which the first instance
    // takes over.
    t->AddTemplatePower(6);
    BulletBase* first = Reload(t, 3);
    EXPECT_EQ(first->Template.get(), t);
    EXPECT_NE(first->ItemInstanceKey, t->ItemInstanceKey);
    EXPECT_EQ(first->ReloadTimes, 5);
    EXPECT_EQ(t->ReloadTimes, 5);
    EXPECT_EQ(first->CurrentDamage, 11);
    EXPECT_EQ(first->Hp, 2);
    EXPECT_EQ(first->ItemTag2, 2);
    EXPECT_EQ(first->MagazineIndex, 3);
    EXPECT_EQ(first->GetMagazineRow(), 0);

    // The instance goes from 11 to 0 and from 2 hit points to 1: power stops at 0, but hit points
    // stop at 1. The template keeps its 2 and gets only the 100, 11 + 100 = 111.
    first->AddPower(-50);  // this round only, clamped at 0
    first->InstanceHpChange(-10);
    first->AddTemplatePower(100);  // through the instance, onto the template
    EXPECT_EQ(first->CurrentDamage, 0);
    EXPECT_EQ(first->Hp, 1);
    EXPECT_EQ(t->CurrentDamage, 111);
    EXPECT_EQ(t->Hp, 2);

    BulletBase* hidden = t->HideReloadBullet();
    EXPECT_EQ(hidden->MagazineIndex, -99);
    EXPECT_TRUE(hidden->HideReload);
    EXPECT_EQ(t->ReloadTimes, 5);  // no reload

    // Slot 7 lies in a magazine with six to a row: 7 / 6 gives row 1 and the remainder gives
    // column 1, both counted from 0.
    BulletBase* second = Reload(t, 7);
    EXPECT_EQ(second->CurrentDamage, 111);
    EXPECT_EQ(second->Hp, 2);
    EXPECT_EQ(second->ReloadTimes, 6);
    EXPECT_EQ(second->GetMagazineRow(), 1);
    EXPECT_EQ(second->GetMagazineCol(), 1);

    // Power has an upper limit too, 999999, whatever is set.
    t->SetPower(5000000);
    EXPECT_EQ(t->CurrentDamage, 999999);
}

TEST_F(BulletBaseTest, EnchantsOfOneKindStackOnTheTemplateAndReachEveryInstance) {
    auto* t = LoadPool({"TestHitBullet"})[0];
    BulletBase* instance = Reload(t);
    // The first enchant of a kind is attached and returned. Its stack of 14 is cut to 10, and it
    // lands on the template, not in the instance's own list.
    EnchantBase* made = instance->AddTemplateEnchant(Enchant(), 14);  // through the instance
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->StackNum, 10);
    EXPECT_EQ(made->AttachTargetTemplate.get(), t);
    ASSERT_EQ(t->Enchants.size(), 1u);
    EXPECT_TRUE(instance->Enchants.empty());

    struct Step {
        int add;
        int stack;
    };
    // Further adds change the stack in place and answer nullptr. From 10, adding -12 stops at 1,
    // adding 4 gives 5, and adding 8 would give 13 but stops at 10.
    for (const Step& s : {Step{-12, 1}, Step{4, 5}, Step{8, 10}}) {
        EXPECT_EQ(t->AddTemplateEnchant(Enchant(), s.add), nullptr);
        EXPECT_EQ(t->Enchants.size(), 1u);
        EXPECT_EQ(made->StackNum, s.stack);
    }

    // Emptied so that the exact comparison below sees the coming reload alone.
    BattleTrace().clear();
    BulletBase* next = Reload(t, 4);
    EXPECT_EQ(BattleTrace(), (std::vector<std::string>{"Enchant:TestEnchant:reload slot 4"}));
    float time = 0;
    std::vector<EnchantBase*> none;
    auto attack = next->OnHitEnemy(SpawnEnemy(50), time, none);
    EXPECT_EQ(attack->Damage, 7 + 10);  // one per stack

    auto* copy = LoadPool({"TestPierceBullet"})[0];
    // The copy takes damage 7 over its own 5 and gets separate enchant objects, so later stacks on
    // one template do not move the other.
    copy->TemplateCopyFrom(t);
    ASSERT_EQ(copy->Enchants.size(), 1u);
    EXPECT_NE(copy->Enchants[0].get(), made);  // a new enchant of the same kind
    EXPECT_EQ(copy->Enchants[0]->StackNum, 10);
    EXPECT_EQ(copy->CurrentDamage, 7);
    EXPECT_EQ(copy->CountDown, -1);  // not copied
}

TEST_F(BulletBaseTest, AnEnchantsHitAreaReachesTheLivesAtItsPlace) {
    auto* t = LoadPool({"TestHitBullet"})[0];
    EnchantBase* e = t->AddTemplateEnchant(Enchant(), 1);
    auto* near = SpawnEnemy(50, 20);
    SpawnEnemy(50, 60);  // out of reach
    std::vector<ILife*> touched;
    const auto at = near->transform()->position();
    e->RegisterColl([&](ILife* life) { touched.push_back(life); }, {at.x, at.y}, RangeEnum::Small);
    app().RunFrames(5);
    // Exact equality also rules out a second report of the same life within the five frames.
    EXPECT_EQ(touched, (std::vector<ILife*>{near}));
}

TEST_F(BulletBaseTest, ReloadWeightAddsItsHandlersAndAnInstanceAsksItsTemplate) {
    auto* t = LoadPool({"TestPierceBullet"})[0];
    EXPECT_EQ(t->BulletTemplateWeight(), 0);
    // Handlers get the weight by reference and work on one running value: 0 + 5 - 2 = 3.
    t->OnGetReloadWeight.AddDetached([](int& w) { w += 5; });
    t->OnGetReloadWeight.AddDetached([](int& w) { w -= 2; });
    EXPECT_EQ(t->BulletTemplateWeight(), 3);
    EXPECT_EQ(Reload(t)->BulletTemplateWeight(), 3);
}

TEST_F(BulletBaseTest, DestroyingATemplateTellsItsHandlersAndTakesItsEnchants) {
    auto* t = LoadPool({"TestHitBullet"})[0];
    EnchantBase* e = t->AddTemplateEnchant(Enchant(), 1);
    // The refs are taken before the destruction because they can be asked whether the object still
    // exists, which the raw pointers cannot.
    engine::Ref<EnchantBase> enchant(e);
    engine::Ref<BulletBase> ref(t);
    std::vector<bool> told;
    t->OnDeleteTemplate.AddDetached([&](bool bySkill) { told.push_back(bySkill); });
    Reload(t)->DestroyTemplate(true);  // through an instance
    EXPECT_EQ(told, (std::vector<bool>{true}));
    app().RunFrames(1);
    EXPECT_TRUE(ref);  // goes 3 s later
    app().RunUntil([&] { return !ref && !enchant; }, 4);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(enchant);
}
}  // namespace
