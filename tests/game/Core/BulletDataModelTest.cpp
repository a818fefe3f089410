/*
 * Checks how the bullet catalogue sorts templates into lists by folder and how a run draws from
 * them. The fixture writes a small tree of JSON templates first, because each test's catalogue
 * fills its origin and character lists when it is constructed. InitBattleData then builds the run
 * pools from those lists, and the draws work on these pools. Look-ups by key also reach lists
 * outside the run. The draws are random, so the fixture seeds the game random and the tests check
 * which keys may come out, not their order.
 */
#include <gtest/gtest.h>

#include <set>

#include "Core/GameManager.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "engine/services/Random.h"
#include "support/EngineTest.h"
#include "support/content/TestWeapons.h"

namespace {
// The catalogue over a small folder tree of its own.
class BulletDataModelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        KeepTestWeaponsLinked();
        engine::Random::Game().Seed(3);
        // Five bullets land in the Normal folder, one for each mix of element, gem flag and pool
        // flag that the tests tell apart. FireGem is the one that is both a gem and out of the
        // pool.
        Bullet("Item/Bullet/Normal/FireA", "Fire");
        Bullet("Item/Bullet/Normal/IceA", "Ice");
        Bullet("Item/Bullet/Normal/FireHidden", "Fire", R"(, "disablePool": true)");
        Bullet("Item/Bullet/Normal/FireGem", "Fire", R"(, "gemBullet": true, "disablePool": true)");
        Bullet("Item/Bullet/Normal/IceGem", "Ice", R"(, "gemBullet": true)");
        Bullet("Item/Bullet/Rare/FireRare", "Fire");
        Bullet("Item/Bullet/Legendary/IceLegend", "Ice");
        Bullet("Item/PlayerBullet/Mage/Normal/MageIce", "Ice");
        Bullet("Item/PlayerBullet/Judge/Epic/JudgeOwn", "Dark");
        Bullet("Item/PlayerBullet/Judge/Normal/FireA", "Fire");  // a key a run pool has too
        WriteContent("Resources/Life/Player/Mage.json",
                     R"({ "components": [{"type": "TestPlayer", "fields": {"LifeKey": "Mage", "usableElementTypes": ["Fire"]}}] })");
    }
    // The item key is the part of the path after the last slash, so "Item/Bullet/Rare/FireRare"
    // gets the key "FireRare". The text in more is pasted behind the element's value as it stands,
    // so it has to begin with a comma.
    void Bullet(const std::string& path, const std::string& element, const std::string& more = "") {
        const std::string key = path.substr(path.rfind('/') + 1);
        WriteContent("Resources/" + path + ".json",
                     R"({ "components": [{"type": "TestWeaponBullet", "fields": {"itemKey": ")" + key +
                         R"(", "ElementType": ")" + element + "\"" + more + "}}] }");
    }
    // A set drops order and duplicates, so a test that cares how many bullets came back has to
    // check the list's size too.
    static std::set<std::string> Keys(const BulletDataModel::List& list) {
        std::set<std::string> out;
        for (auto* b : list) out.insert(b->itemKey);
        return out;
    }
};

TEST_F(BulletDataModelTest, ListsComeFromTheFoldersAndRunPoolsFilterByTheCharactersElements) {
    BulletDataModel data;
    EXPECT_EQ(data.OriginNormalBullet.size(), 5u);
    EXPECT_EQ(Keys(data.OriginRareBullet), (std::set<std::string>{"FireRare"}));
    EXPECT_TRUE(data.OriginEpicBullet.empty());
    EXPECT_EQ(Keys(data.MageNormalBullet), (std::set<std::string>{"MageIce"}));
    EXPECT_EQ(Keys(data.JudgeEpicBullet), (std::set<std::string>{"JudgeOwn"}));
    // The run pools stay null until InitBattleData, while the origin and character lists are
    // filled already.
    EXPECT_EQ(data.NormalBullet, nullptr);
    EXPECT_EQ(data.OriginNormalBullet[0]->UpgradeLevel, 0);  // prepared for cards

    // The Mage template allows Fire alone, so IceA and IceGem drop out. IceLegend goes the same
    // way and leaves a Legendary pool that exists but is empty.
    data.InitBattleData(PlayerEnum::Mage);
    ASSERT_NE(data.NormalBullet, nullptr);
    // Fire from the origin list; the character's own bullets whatever their element.
    EXPECT_EQ(Keys(*data.NormalBullet), (std::set<std::string>{"FireA", "FireHidden", "FireGem", "MageIce"}));
    EXPECT_TRUE(data.LegendaryBullet->empty());

    // A second call replaces the pools of the first. Everyone applies no element filter and adds
    // no character's bullets, so MageIce is gone again.
    data.InitBattleData(PlayerEnum::Everyone);
    EXPECT_EQ(Keys(*data.NormalBullet), Keys(data.OriginNormalBullet));
    EXPECT_EQ(Keys(*data.LegendaryBullet), (std::set<std::string>{"IceLegend"}));
}

TEST_F(BulletDataModelTest, DrawsKeepToTheirFilters) {
    BulletDataModel data;
    data.InitBattleData(PlayerEnum::Everyone);
    // Each draw is random, and a single one could meet the filter by luck.
    for (int i = 0; i < 20; ++i) {
        BulletBase* b = data.GetBullet(ItemQualityEnum::Normal);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(!b->gemBullet && !b->disablePool) << b->itemKey;
        BulletBase* gem = data.GetGemBullet(ItemQualityEnum::Normal);
        ASSERT_NE(gem, nullptr);
        EXPECT_TRUE(gem->gemBullet);  // a gem may be out of the offers
    }
    // Ten are asked for, but two of the five Normal bullets are neither gems nor out of the pool.
    // Element None means no element filter.
    EXPECT_EQ(Keys(data.GetBullet(ItemQualityEnum::Normal, 10, nullptr, false, ElementTypeEnum::None)),
              (std::set<std::string>{"FireA", "IceA"}));
    const std::vector<std::string> excludes{"FireA"};
    // With FireA excluded no Fire bullet is left, as FireHidden and FireGem are both out of the
    // pool.
    EXPECT_TRUE(data.GetBullet(ItemQualityEnum::Normal, 10, &excludes, false, ElementTypeEnum::Fire).empty());
    EXPECT_EQ(data.GetBullet(ItemQualityEnum::Normal, 1, nullptr, false, ElementTypeEnum::None).size(), 1u);
    // Asking this overload for gems still respects disablePool, so FireGem is missing here, though
    // GetGemBullets below counts it.
    EXPECT_EQ(Keys(data.GetBullet(ItemQualityEnum::Normal, 10, nullptr, true, ElementTypeEnum::None)),
              (std::set<std::string>{"IceGem"}));
    EXPECT_EQ(data.GetGemBullet(ItemQualityEnum::Normal, {ElementTypeEnum::Ice})->itemKey, "IceGem");
    EXPECT_EQ(data.GetGemBullet(ItemQualityEnum::Normal, {ElementTypeEnum::Dark}), nullptr);
    EXPECT_EQ(data.GetGemBullets(ItemQualityEnum::Normal).size(), 2u);
    EXPECT_EQ(data.GetBullet(ItemQualityEnum::Epic), nullptr);          // an empty pool
    EXPECT_EQ(data.GetBullet(ItemQualityEnum::None)->ItemType, ItemTypeEnum::Bullet);  // the Normal pool
}

TEST_F(BulletDataModelTest, LookUpsByKeySearchTheRunPoolsFirstThenEveryList) {
    BulletDataModel data;
    // Two bullets share the key FireA; holding the Judge's copy lets the test tell by pointer
    // which one a look-up returned.
    BulletBase* judgeCopy = data.JudgeNormalBullet[0];
    EXPECT_EQ(data.GetBullet(std::string("FireA")), data.OriginNormalBullet[0]);  // origin before characters
    data.InitBattleData(PlayerEnum::Mage);
    EXPECT_EQ(data.GetBullet(std::string("JudgeOwn")), data.JudgeEpicBullet[0]);  // another character's bullet
    EXPECT_NE(data.GetBullet(std::string("FireA")), judgeCopy);
    EXPECT_EQ(data.GetBullet(std::string("Nothing")), nullptr);
    EXPECT_EQ(data.GetBulletByName("no such name"), nullptr);

    // The manager outlives a test, so it is reset before LoadBullet and again at the end, which
    // keeps this catalogue out of later tests.
    GameManager::ResetForTests();
    auto& gm = GameManager::Instance();
    gm.LoadBullet();
    ASSERT_NE(gm.BulletData, nullptr);
    EXPECT_EQ(gm.BulletData->OriginNormalBullet.size(), 5u);
    GameManager::ResetForTests();
}
}  // namespace
