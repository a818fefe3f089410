/*
 * Checks the flight the HUD shows when an element or enchant passes from one bullet slot to
 * another: its start, look, landing and end, and the calls that must show none. The fixture sets
 * up a canvas and two magazine bullets, each with its own slot view. Tests call
 * ShowEnchantTransfer and then search the scene for flights, since they use no return value from
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/EnchantTransferScript.h"
#include "Common/Global.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/BattleFixture.h"

namespace {

class EnchantTransferTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        canvas_ = engine::CreateGameObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        hud().uiCanvas = canvas_;
        magazine_ = LoadMagazine({"TestBullet", "TestIceBullet"});
        ASSERT_EQ(magazine_.size(), 2u);
        // Each bullet is linked to its view by hand; a flight needs that link at both ends.
        for (int i = 0; i < 2; ++i)
            magazine_[static_cast<size_t>(i)]->BulletShow =
                hud().GetBulletShow(magazine_[static_cast<size_t>(i)], i)->GetComponent<BulletShowScript>();
        ASSERT_TRUE(magazine_[0]->BulletShow && magazine_[1]->BulletShow);
    }
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    // These are raw pointers, valid only while the flights live, so a test that runs frames must
    // keep a flight in a Ref.
    static std::vector<EnchantTransferScript*> Flights() { return engine::FindObjectsOfType<EnchantTransferScript>(); }
    // Runs frames until engine time has moved on by the given seconds. Wait(0.2) aims for now +
    // 0.2 and passes 1.2 as the limit.
    void Wait(double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::timeAsDouble() >= until; }, seconds + 1);
    }
    engine::Vector3 ViewAt(int i) const { return magazine_[static_cast<size_t>(i)]->BulletShow->transform()->position(); }
    engine::GameObject* canvas_ = nullptr;
    std::vector<BulletBase*> magazine_;
};

TEST_F(EnchantTransferTest, AnElementFliesFromItsSlotToTheTargetSlotAndGoesWithoutTouchingTheBattle) {
    // A copy of the game's random stream, compared with the live one at the end.
    engine::Random gameBefore = battle().Streams.Game;
    hud().ShowEnchantTransfer(magazine_[0], magazine_[1], ElementTypeEnum::Fire);
    std::vector<EnchantTransferScript*> flights = Flights();
    ASSERT_EQ(flights.size(), 1u);
    engine::Ref<EnchantTransferScript> flight = flights[0];
    EXPECT_EQ(flight->transform()->parent(), canvas_->transform());
    EXPECT_EQ(flight->transform()->position(), ViewAt(0)) << "starts on the source slot";
    const engine::Color fire = Global::GetElementColor(ElementTypeEnum::Fire);
    EXPECT_EQ(flight->render->color.r, fire.r);
    EXPECT_EQ(flight->render->color.a, 0) << "fades in after its delay";

    const double started = engine::Time::timeAsDouble();
    // The wait also stops if the flight vanishes, so the two assertions after it tell an early
    // removal from a flight that never arrived.
    app().RunUntil([&] { return !flight || flight->Arrived; }, 2);
    ASSERT_TRUE(flight) << "still there on arrival";
    ASSERT_TRUE(flight->Arrived);
    // The bound is the longest delay plus the flight time, with 0.05 seconds of slack because time
    // moves in whole frames.
    EXPECT_LE(engine::Time::timeAsDouble() - started,
              EnchantTransferScript::kMaxDelay + EnchantTransferScript::kFlightSeconds + 0.05);
    const engine::Vector3 landed = flight->transform()->position();
    // The landing point may be off the slot by up to kJitter on each axis, so x and y are checked
    // separately rather than for equality.
    EXPECT_LE(std::abs(landed.x - ViewAt(1).x), EnchantTransferScript::kJitter);
    EXPECT_LE(std::abs(landed.y - ViewAt(1).y), EnchantTransferScript::kJitter);
    Wait(0.2);
    EXPECT_FALSE(flight) << "gone after it arrived";
    // Equal draws mean the flight took nothing from the game stream; the wide range makes a chance
    // match very unlikely. The check itself advances the live stream, so it comes last.
    EXPECT_EQ(gameBefore.Range(0, 1 << 30), battle().Streams.Game.Range(0, 1 << 30)) << "no game draw";
}

TEST_F(EnchantTransferTest, AnEnchantFliesWithItsIconAndAHudElementCanBeTheSource) {
    auto* enchant = LoadTemplate<EnchantBase>("Enchant/TestEnchant");
    ASSERT_NE(enchant, nullptr);
    enchant->Icon = "Enchant/TestEnchantIcon";
    hud().ShowEnchantTransfer(magazine_[1], magazine_[0], enchant);
    engine::GameObject* element = engine::CreateGameObject("DebrisIcon", canvas_->transform());
    // The source is a plain object with no bullet, placed at a known point. No frame runs before
    // the checks, so both flights are still at their starts.
    element->transform()->setPosition({640, 80, 0});
    hud().ShowEnchantTransfer(element, magazine_[1], ElementTypeEnum::Ice);
    std::vector<EnchantTransferScript*> flights = Flights();
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0]->render->sprite, "Enchant/TestEnchantIcon");
    EXPECT_EQ(flights[0]->transform()->position(), ViewAt(1));
    EXPECT_EQ(flights[1]->render->color.r, Global::GetElementColor(ElementTypeEnum::Ice).r);
    EXPECT_EQ(flights[1]->transform()->position(), element->transform()->position());
}

TEST_F(EnchantTransferTest, AFlightWithoutBothViewsOrWithAnElementNoEnchantCarriesIsSkipped) {
    std::vector<BulletBase*> pool = LoadPool({"TestBullet"});
    ASSERT_EQ(pool.size(), 1u);
    // Pool bullets have no slot view, which makes this one a missing source in the first call
    // below and a missing target in the second.
    ASSERT_FALSE(pool[0]->BulletShow);
    hud().ShowEnchantTransfer(pool[0], magazine_[1], ElementTypeEnum::Fire);
    hud().ShowEnchantTransfer(magazine_[0], pool[0], ElementTypeEnum::Fire);
    // The cast chooses the overload that takes a HUD object as source; the one further down
    // chooses the enchant overload.
    hud().ShowEnchantTransfer(static_cast<engine::GameObject*>(nullptr), magazine_[1], ElementTypeEnum::Fire);
    hud().ShowEnchantTransfer(magazine_[0], nullptr, ElementTypeEnum::Fire);
    hud().ShowEnchantTransfer(magazine_[0], magazine_[1], static_cast<EnchantBase*>(nullptr));
    // No frame runs between this and the next call, so a view must count as gone as soon as it is
    // destroyed.
    engine::Destroy(magazine_[1]->BulletShow->gameObject());
    hud().ShowEnchantTransfer(magazine_[0], magazine_[1], ElementTypeEnum::Fire);
    EXPECT_TRUE(Flights().empty());
    // Slot 0 serves as both ends because the view of slot 1 is now destroyed. With both views
    // present, only the None element can be the reason that nothing shows.
    hud().ShowEnchantTransfer(magazine_[0], magazine_[0], ElementTypeEnum::None);
    app().RunFrames(1);
    EXPECT_TRUE(Flights().empty()) << "an element without an enchant shows nothing";
}

}  // namespace
