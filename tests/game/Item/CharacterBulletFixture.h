#pragma once
// What the family tests of the characters' own bullets share: a battle on the shipped content, the
// countdown run as the countdown step runs it, the pool and enchants looked at, marker relics held,
// and the check that a shipped bullet has its numbers, its text and is offered to its character only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/Model/BalanceModels.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "support/BattleFixture.h"

class CharacterBulletTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // Counts the instance's template down to zero and runs its action as the countdown step does;
    // the seconds it takes. The deletions it asks for land at the frame's end.
    float CountDownToAction(BulletBase* instance) {
        float seconds = 0;
        for (bool zero = false; !zero;) seconds = instance->RunCountDown(zero, 0);
        return seconds;
    }
    // Rounds of countdown until the action ran, the action included.
    int RoundsToAction(BulletBase* instance) {
        int rounds = 1;
        for (bool zero = false; (instance->RunCountDown(zero, 0), !zero);) ++rounds;
        return rounds;
    }
    bool InPool(BulletBase* poolTemplate) {
        for (const auto& b : battle().BulletPool())
            if (b.get() == poolTemplate) return true;
        return false;
    }
    int PoolCount(const std::string& itemKey) {
        int n = 0;
        for (const auto& b : battle().BulletPool())
            if (b && b->itemKey == itemKey && !b->WaitRemoveAtTemplate()) ++n;
        return n;
    }
    int StackOf(BulletBase* bullet, const std::string& enchantKey) {
        for (const auto& e : bullet->RunStateHolder()->Enchants)
            if (e && e->enchantKey == enchantKey) return e->StackNum;
        return 0;
    }
    template <class T>
    T* AddRelic(bool actived) {
        auto* seal = engine::CreateGameObject("Relic")->AddComponent<T>();
        seal->Actived = actived;
        battle().battleExtraManager->RemainsList.emplace_back(seal);
        return seal;
    }
    void Settle(double seconds) { app().RunFrames(static_cast<int>(seconds * 60) + 1); }

    // A shipped bullet's numbers at level 0 and upgraded.
    struct Numbers {
        const char* key;
        int p1, p2, p3;
        int u1, u2, u3;  // as the upgraded bullet reads them
        int damage, countdown, upCountdown;
        const char* info;  // at level 0
    };
    void CheckNumbers(const std::string& folder, ItemQualityEnum quality, const Numbers& row) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(folder + row.key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, quality);
        EXPECT_EQ(prefab->itemKey, row.key);
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->ParamTag3(), row.p3);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, row.countdown);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        EXPECT_EQ(bullet->GetName(), Local::GetItemLocal(row.key, false));
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag1(), row.u1);
        EXPECT_EQ(bullet->ParamTag2(), row.u2);
        EXPECT_EQ(bullet->ParamTag3(), row.u3);
        EXPECT_EQ(bullet->CountDown, row.upCountdown);
        // An upgraded value the text shows stands out.
        const std::string text = Local::GetItemLocal(row.key, true);
        const int plain[] = {row.p1, row.p2, row.p3}, up[] = {row.u1, row.u2, row.u3};
        for (int i = 0; i < 3; ++i)
            if (plain[i] != up[i] && text.find("{" + std::to_string(i) + "}") != std::string::npos) {
                EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(up[i]))) << "P" << i + 1;
            }
        engine::Destroy(bullet->gameObject());
    }
    // The keys are in the run pool of their quality for the owner and for no other character.
    void CheckOfferedOnlyTo(PlayerEnum owner, ItemQualityEnum quality, const std::vector<std::string>& keys) {
        BulletDataModel* catalogue = GameManager::Instance().BulletData.get();
        ASSERT_NE(catalogue, nullptr);
        for (PlayerEnum p : {PlayerEnum::LittleMagician, PlayerEnum::Judge, PlayerEnum::Mage, PlayerEnum::DragonWarrior,
                             PlayerEnum::Succubus}) {
            catalogue->InitBattleData(p);
            BulletDataModel::List* pools[] = {catalogue->NormalBullet, catalogue->RareBullet, catalogue->EpicBullet,
                                              catalogue->LegendaryBullet};
            const BulletDataModel::List& pool = *pools[static_cast<int>(quality) - static_cast<int>(ItemQualityEnum::Normal)];
            for (const auto& key : keys) {
                const bool offered = std::any_of(pool.begin(), pool.end(), [&](BulletBase* b) { return b && b->itemKey == key; });
                EXPECT_EQ(offered, p == owner) << key << " for " << EnumName(p);
            }
        }
    }
    // The magazine from the keys, the pool templates of the slots marked true upgraded first (their
    // countdown restarted from the upgraded value).
    std::vector<BulletBase*> MagazineUpgraded(const std::vector<std::string>& keys, const std::vector<bool>& upgraded) {
        std::vector<std::string> poolKeys;
        for (const auto& k : keys)
            if (!k.empty()) poolKeys.push_back(k);
        auto pool = LoadPool(poolKeys);
        for (size_t i = 0, p = 0; i < keys.size(); ++i) {
            if (keys[i].empty()) continue;
            if (i < upgraded.size() && upgraded[i]) {
                pool[p]->SetTemplateUpgradeLevel(1);
                pool[p]->RefreshCountdown();
            }
            ++p;
        }
        return LoadMagazine(keys);
    }
    static std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }
};


// Balance rows for a key whose template waits for another family: a template made in code reads
// its numbers as a shipped one would.
inline void AddBulletRows(const std::string& key, std::array<int, 3> params, std::array<int, 3> upgraded, int damage) {
    auto& gm = GameManager::Instance();
    gm.ItemParams.BulletParams.push_back({ItemTypeEnum::Bullet, key, params[0], params[1], params[2]});
    gm.ItemParams.UpgradeBulletParams.push_back({ItemTypeEnum::Bullet, key, upgraded[0], upgraded[1], upgraded[2]});
    gm.Coordinates.BulletList.push_back(
        {CoordinateTargetTypeEnum::Bullet, key, CoordinateTypeEnum::None, ElementTypeEnum::None, std::to_string(damage * 10000)});
}
