/*
 * Checks how the item catalogue gathers relics and usable items from five folders and finds them
 * by key. A test writes its templates first and then calls Load, which has the manager build the
 * catalogue from the folders as they are at that moment. Look-ups go through the lists in a fixed
 * order, so a key that occurs twice gives the earlier list's item.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Model/Item/ItemDataModel.h"
#include "support/EngineTest.h"
#include "support/content/TestItems.h"

// A small content root: relic and item templates spread over the five folders, one key twice.
class ItemDataModelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The catalogue hangs on the shared manager, so it is dropped before and after each test.
        GameManager::ResetForTests();
    }
    void TearDown() override {
        GameManager::ResetForTests();
        EngineTest::TearDown();
    }
    // The path decides the list a relic ends up in; the key is written separately, so two files
    // can carry the same one.
    void Relic(const std::string& path, const std::string& key, ItemQualityEnum quality) {
        WriteContent("Resources/" + path + ".json",
                     R"({"components": [{"type": "TestNumberRelic", "fields": {"itemKey": ")" + key +
                         R"(", "itemQuality": ")" + EnumName(quality) + "\"}}]}");
    }
    void Usable(const std::string& path, const std::string& key) {
        WriteContent("Resources/" + path + ".json",
                     R"({"components": [{"type": "TestUsableItem", "fields": {"itemKey": ")" + key + R"("}}]})");
    }
    // Call this after the templates are written. The reference stays good until the manager
    // reloads or drops its item data.
    const ItemDataModel& Load() {
        GameManager::Instance().LoadItem();
        return *GameManager::Instance().ItemData;
    }
};

TEST_F(ItemDataModelTest, KeysResolveThroughTheListsInTheirOrder) {
    Relic("Item/Remains/Fire/Ember", "Ember", ItemQualityEnum::Normal);  // a subfolder counts
    Relic("Item/PlayerRemains/Mage/Tome", "Tome", ItemQualityEnum::Rare);
    Relic("LevelItem/Remains/Ember", "Ember", ItemQualityEnum::Legendary);
    Relic("LevelItem/Remains/Crown", "Crown", ItemQualityEnum::Epic);
    Usable("Item/UsableItem/Potion", "Potion");
    Usable("LevelItem/UsableItem/Key", "Key");
    // This file lies in a relic folder but holds a usable item, so the relic list still has one
    // entry.
    WriteContent("Resources/Item/Remains/NotARelic.json", R"({"components": [{"type": "TestUsableItem"}]})");

    const auto& data = Load();
    EXPECT_EQ(data.RemainsList().size(), 1u);
    EXPECT_EQ(data.PlayerRemainsList().size(), 1u);
    // The second Ember stays in its list; the repeated key matters only for look-ups. Its
    // Legendary quality, against the Normal one, shows which copy was returned.
    EXPECT_EQ(data.LevelRemainsList().size(), 2u);
    EXPECT_EQ(data.UsableItemList().size(), 1u);
    EXPECT_EQ(data.LevelUsableItemList().size(), 1u);

    ASSERT_NE(data.GetRemainsPrefab("Ember"), nullptr);
    EXPECT_EQ(data.GetRemainsPrefab("Ember")->itemQuality, ItemQualityEnum::Normal) << "the common folder wins";
    EXPECT_EQ(data.GetRemainsPrefab("Tome")->itemKey, "Tome");
    EXPECT_EQ(data.GetRemainsPrefab("Crown")->itemKey, "Crown");
    EXPECT_EQ(data.GetRemainsPrefab("Potion"), nullptr) << "a usable item is no relic";
    EXPECT_EQ(data.GetRemainsPrefab("ember"), nullptr) << "keys compare exactly";
    EXPECT_EQ(data.GetUsableItemPrefab("Key")->itemKey, "Key");
    EXPECT_EQ(data.GetUsableItemPrefab("Ember"), nullptr);
}

TEST_F(ItemDataModelTest, EmptyFoldersGiveEmptyListsAndTheOthersStillAnswer) {
    // One file fills one of the five lists, and the folders of the others do not even exist.
    Usable("Item/UsableItem/Potion", "Potion");
    const auto& data = Load();
    EXPECT_TRUE(data.RemainsList().empty());
    EXPECT_TRUE(data.LevelUsableItemList().empty());
    ASSERT_NE(data.GetUsableItemPrefab("Potion"), nullptr);
    EXPECT_EQ(data.GetRemainsPrefab("Potion"), nullptr);
}
