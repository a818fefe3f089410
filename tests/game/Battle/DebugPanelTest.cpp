/*
 * Drives the battle's debug panel, by button clicks or by calling AddBullets directly, and
 * compares the report it gives with what really reached the battle. The fixture starts a battle,
 * then builds the panel by hand from bare input fields and buttons before calling Init. A click
 * reads the comma-separated entries of its field and writes the report back over them, so the same
 * text is both input and output.
 */
#include <gtest/gtest.h>

#include "Battle/Manager/DebugManagerScript.h"
#include "Core/GameManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "support/BattleFixture.h"

namespace {
class DebugPanelTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        auto& gm = GameManager::Instance();
        gm.LoadItem();
        gm.BulletData = std::make_shared<BulletDataModel>();
        gm.BulletData->OriginNormalBullet.push_back(LoadTemplate<BulletBase>("Item/TestBullet"));
        StartBattle();
        // A fatal failure here ends SetUp before panel_ is set, and gtest then skips the test
        // body, so no test meets a null panel.
        ASSERT_TRUE(RunToOperate());
        panel_ = engine::CreateGameObject("Debug")->AddComponent<DebugManagerScript>();
        panel_->tbBullet = engine::CreateGameObject("Bullets")->AddComponent<engine::InputField>();
        panel_->btnBullet = engine::CreateGameObject("AddBullets")->AddComponent<engine::Button>();
        panel_->tbSeal = engine::CreateGameObject("Seals")->AddComponent<engine::InputField>();
        panel_->btnSeal = engine::CreateGameObject("AddSeals")->AddComponent<engine::Button>();
        panel_->btnClose = engine::CreateGameObject("Close")->AddComponent<engine::Button>();
        // The widgets are assigned before Init; after it the tests just raise onClick. The close
        // action captures the fixture and counts its runs in closed_.
        panel_->Init(&battle(), [this] { ++closed_; });
    }
    DebugManagerScript& panel() { return *panel_; }
    size_t poolSize() { return battle().BulletPool().size(); }

    DebugManagerScript* panel_ = nullptr;
    int closed_ = 0;
};

TEST_F(DebugPanelTest, RelicKeysAreAddedAndReportedOneByOne) {
    const size_t before = battle().RemainsList().size();
    panel().tbSeal->setText("TestFireSeal,NoSuchSeal");
    panel().btnSeal->onClick.Raise();
    // The report reads "add TestFireSeal succeeded", "add NoSuchSeal failed": an unknown key gets
    // its own failure and does not undo the other.
    EXPECT_EQ(panel().tbSeal->text(), "[添加TestFireSeal成功][添加NoSuchSeal失败]");
    ASSERT_EQ(battle().RemainsList().size(), before + 1);
    EXPECT_EQ(battle().RemainsList().back()->ItemKey(), "TestFireSeal");
}

TEST_F(DebugPanelTest, EachBulletEntryIsAddedSkippedOrReportedAsItsFormAllows) {
    // An entry has the form bullet:flag#enchants, with the enchants split by | and each written
    // key:stack. Only flag 1 upgrades the bullet.
    struct Case {
        const char* entry;
        const char* report;  // empty: skipped without a word
        bool added, upgraded;
        int enchantStack;  // of TestEnchant, 0 for none
    };
    // In the third row TestEnchant:3 gives a stack of 3, while the unknown key and the enchant
    // without a stack are dropped and the entry still succeeds. A stack that is not a number, as
    // in "lots", reports an error and adds no bullet.
    const Case cases[] = {
        {"TestBullet:1#", "[添加TestBullet:1#成功]", true, true, 0},
        {"TestBullet:0#TestEnchant:0", "[添加TestBullet:0#TestEnchant:0成功]", true, false, 0},
        {"TestBullet:2#TestEnchant:3|NoSuchEnchant:2|TestEnchant", "[添加TestBullet:2#TestEnchant:3|NoSuchEnchant:2|TestEnchant成功]",
         true, false, 3},
        // The flag is read once the bullet is in: reported by what was done.
        {"TestBullet:x#", "[添加TestBullet:x#成功]", true, false, 0},
        {"TestBullet:1#TestEnchant:lots", "[添加TestBullet:1#TestEnchant:lots出错]", false, false, 0},
        {"TestBullet:1", "", false, false, 0},
        {"TestBullet#", "", false, false, 0},
        {"TestBullet:1#a#b", "", false, false, 0},
        {"NoSuchBullet:1#", "", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Bullets from earlier rows stay in the pool, so the count is taken afresh for each row.
        const size_t before = poolSize();
        EXPECT_EQ(panel().AddBullets(c.entry), c.report);
        ASSERT_EQ(poolSize(), before + (c.added ? 1 : 0));
        if (!c.added) continue;
        BulletBase* made = battle().BulletPool().back().get();
        EXPECT_EQ(made->UpgradeLevel == 1, c.upgraded);
        // Zero covers both an entry that lists no enchant and one that lists TestEnchant:0.
        if (c.enchantStack == 0) {
            EXPECT_TRUE(made->Enchants.empty());
        } else {
            ASSERT_EQ(made->Enchants.size(), 1u);
            EXPECT_EQ(made->Enchants[0]->enchantKey, "TestEnchant");
            EXPECT_EQ(made->Enchants[0]->StackNum, c.enchantStack);
        }
    }
}

TEST_F(DebugPanelTest, TheBulletFieldTakesTheReportOfAllItsEntriesAndAnEmptyFieldDoesNothing) {
    panel().btnBullet->onClick.Raise();
    EXPECT_EQ(panel().tbBullet->text(), "");
    const size_t before = poolSize();
    // The first entry fails without stopping the second, and the third has no colon or # and
    // leaves no report: two reports, one new bullet.
    panel().tbBullet->setText("TestBullet:1#TestEnchant:bad,TestBullet:0#,TestBullet");
    panel().btnBullet->onClick.Raise();
    EXPECT_EQ(panel().tbBullet->text(), "[添加TestBullet:1#TestEnchant:bad出错][添加TestBullet:0#成功]");
    EXPECT_EQ(poolSize(), before + 1);
}

TEST_F(DebugPanelTest, TheCloseButtonRunsTheCloseActionAndRemovesThePanel) {
    // The Ref is taken before the click because it turns false once the panel is destroyed, while
    // panel_ would be left dangling.
    engine::Ref<DebugManagerScript> ref(panel_);
    panel().btnClose->onClick.Raise();
    app().RunFrames(1);
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(ref);
}
}  // namespace
