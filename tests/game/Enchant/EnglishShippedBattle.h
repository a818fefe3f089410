#pragma once
// A shipped battle waiting at its first PlayerOperate, its texts read in English.
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "support/BattleFixture.h"

class EnglishShippedBattleTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
    }
};
