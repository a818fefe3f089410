/*
 * Opens time gates in a running battle, drives them by pointer, keys and direct calls, and checks
 * the labels, the crystals and the event buffs that result. Init hands a gate a callback that
 * raises finished_, so a test waits on that counter to learn that its gate is done. InfoList[i],
 * waves[i] and the labels numbered i + 1 describe the same card, and the checks lean on that
 * pairing. Opening and re-drawing set isOperating for a while, so input is sent after it has
 * dropped. A taken card appears as one more entry at the back of EventBuffs(), while a skipped
 * gate leaves the list as it was.
 */
#include <gtest/gtest.h>

#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/TimeGateScripts.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/ContentTable.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "PointerClick.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

// The shipped time gates at the start of a run of the test player, played with the pointer.
class TimeGateTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().LoadBullet();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        // Twenty waves leave room for the latest arrival tested here, 11 + 1 = 12, so the limit at
        // the last wave stays out of play unless a test lowers this count.
        battle().battleWaveManager->StubWaveCount = 20;
        // Every quality has bullets to offer: the whole catalogue, not one character's share of it.
        GameManager::Instance().BulletData->InitBattleData(PlayerEnum::Everyone);
        // Set after the battle has started, so it replaces whatever scale the start left behind.
        engine::Time::SetTimeScale(1);
    }
    template <class T = MobileTimeGateScript>
    T* Open(const char* name = "MobileTimeGate") {
        // T has to fit the component on the named template. "TimeGate" is loaded both as
        // TimeGateScript and through MobileTimeGateScript, depending on which members a test
        // needs.
        auto* gate = engine::Instantiate(LoadTemplate<T>(std::string("Battle/Component/") + name));
        gate->Init(&battle(), [this] { ++finished_; });
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void. After a timeout the gate is therefore still returned, with the failure recorded.
        EXPECT_TRUE(app().RunUntil([gate] { return !gate->isOperating; }, 2));
        app().RunFrames(30);  // the cards have faded in
        return gate;
    }
    // A gate that dealt at least `cards` cards: the catalogue may lack a quality a draw asks for,
    // and such a draw deals nothing, so gates are opened (and skipped) until one does.
    template <class T = MobileTimeGateScript>
    T* OpenWith(size_t cards, const char* name = "MobileTimeGate") {
        // The limit turns a catalogue that can't deal enough cards into a failed test instead of
        // an endless loop.
        for (int tries = 0; tries < 40; ++tries) {
            T* gate = Open<T>(name);
            if (gate->InfoList.size() >= cards) {
                // Gates skipped on the way have raised the counter too. Starting again from 0 lets
                // the caller wait for exactly 1.
                finished_ = 0;
                return gate;
            }
            gate->skipData();
            app().RunFrames(20);
        }
        // Records the failure without leaving the test, so callers check the returned pointer
        // before they use it.
        ADD_FAILURE() << "no gate dealt " << cards << " cards";
        return nullptr;
    }
    // Looks at the whole chain of parents, so a label under an inactive parent counts as hidden. A
    // null label counts as hidden as well.
    static bool Shown(engine::Text* t) { return t && t->gameObject()->activeInHierarchy(); }
    // Holds the key for one frame and releases it for another, so two calls in a row with the same
    // key are two separate presses.
    void Press(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(1);
    }
    // Finish callbacks since the start of the test or since OpenWith last reset it. Open leaves it
    // alone, so a second gate opened that way counts on to 2.
    int finished_ = 0;
};

TEST_F(TimeGateTest, EachCardArrivesAtTheWaveOfItsQuality) {
    struct Case {
        const char* gate;
        ItemQualityEnum quality;
        // Waves count from 0 here, while the labels count from 1: with base 1 a card gets wave 1
        // or 2 and its short label reads a2 or a3.
        int base;
    };
    // The mobile gate starts at 1 and adds 2 per quality step, the desktop gate starts at 2 and
    // adds 3.
    const Case cases[] = {
        {"MobileTimeGate", ItemQualityEnum::Normal, 1}, {"MobileTimeGate", ItemQualityEnum::Rare, 3},
        {"MobileTimeGate", ItemQualityEnum::Epic, 5},   {"MobileTimeGate", ItemQualityEnum::Legendary, 7},
        {"TimeGate", ItemQualityEnum::Normal, 2},       {"TimeGate", ItemQualityEnum::Rare, 5},
        {"TimeGate", ItemQualityEnum::Epic, 8},         {"TimeGate", ItemQualityEnum::Legendary, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gate) + " " + EnumName(c.quality));
        // ArrivalBase is asked of the template itself, so this part needs no opened gate and no
        // luck with the draw.
        auto* prefab = LoadTemplate<MobileTimeGateScript>(std::string("Battle/Component/") + c.gate);
        ASSERT_TRUE(prefab);
        EXPECT_EQ(prefab->ArrivalBase(c.quality), c.base);
    }
    // Dealt cards: each at its base or the one after, the short label one more, the full one in words.
    for (const char* name : {"MobileTimeGate", "TimeGate"}) {
        SCOPED_TRACE(name);
        MobileTimeGateScript* gate = OpenWith(3, name);
        ASSERT_TRUE(gate);
        // Listed in card order, so that index i picks the label belonging to InfoList[i] and
        // waves[i].
        const std::array<engine::Text*, 3> shorts = {gate->simpleWave1.get(), gate->simpleWave2.get(), gate->simpleWave3.get()};
        const std::array<engine::Text*, 3> fulls = {gate->fullWave1.get(), gate->fullWave2.get(), gate->fullWave3.get()};
        // OpenWith promises at least three cards; the arrays above hold exactly three labels, so
        // the count is pinned before the loop.
        ASSERT_EQ(gate->InfoList.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const int base = gate->ArrivalBase(gate->InfoList[i]->Bullet->itemQuality);
            EXPECT_TRUE(gate->waves[i] == base || gate->waves[i] == base + 1) << gate->waves[i];
            EXPECT_EQ(shorts[i]->text, "a" + std::to_string(gate->waves[i] + 1));
            EXPECT_EQ(fulls[i]->text, FillInfo(Local::GetUILocal("GetAtWave"), {std::to_string(gate->waves[i] + 1)}));
            // Nothing is selected or hovered yet, and in that state a card shows its short label.
            EXPECT_TRUE(Shown(shorts[i]));
            EXPECT_FALSE(Shown(fulls[i]));
        }
        gate->skipData();
    }
}

// With 3 waves the last index is 2. The desktop gate puts even a Normal card at 2 or 3 and a Rare
// one at 5 or 6, so nearly all deals have to be pulled back to pass.
TEST_F(TimeGateTest, ABulletThatWouldComeAfterTheLastWaveComesAtTheLastWave) {
    battle().battleWaveManager->StubWaveCount = 3;
    // Qualities and arrival waves vary between deals, so several are looked at.
    for (int deal = 0; deal < 5; ++deal) {
        MobileTimeGateScript* gate = OpenWith(1, "TimeGate");
        ASSERT_TRUE(gate);
        for (int w : gate->waves) EXPECT_LE(w, 2);
        gate->skipData();
    }
}

TEST_F(TimeGateTest, SelectingShowsTheCardsFullLabelAndConfirmingGrantsItsBullet) {
    MobileTimeGateScript* gate = OpenWith(3);
    ASSERT_TRUE(gate);
    ClickMiddleOf(gate->InfoList[1].get());
    EXPECT_TRUE(gate->InfoList[1]->Selected);
    EXPECT_TRUE(Shown(gate->fullWave2.get()));
    EXPECT_FALSE(Shown(gate->simpleWave2.get()));
    for (engine::Text* t : {gate->fullWave1.get(), gate->fullWave3.get()}) EXPECT_FALSE(Shown(t));
    // Confirm and skip trade places: a selection brings up the confirm button and hides skip, and
    // taking the selection back hides confirm again.
    EXPECT_TRUE(gate->btnConfirm->gameObject()->activeSelf());
    EXPECT_FALSE(gate->btnSkip->gameObject()->activeSelf());
    ClickMiddleOf(gate->InfoList[1].get());  // again: taken back
    EXPECT_FALSE(gate->InfoList[1]->Selected);
    for (engine::Text* t : {gate->simpleWave1.get(), gate->simpleWave2.get(), gate->simpleWave3.get()}) EXPECT_TRUE(Shown(t));
    EXPECT_FALSE(gate->btnConfirm->gameObject()->activeSelf());

    ClickMiddleOf(gate->InfoList[2].get());
    // Key, wave and buff count are noted before the confirm click, to be compared with the buff it
    // adds.
    const std::string key = gate->InfoList[2]->Bullet->itemKey;
    const int wave = gate->waves[2];
    const size_t buffs = battle().EventBuffs().size();
    app().RunFrames(20);
    ClickMiddleOf(gate->btnConfirm.get());
    ASSERT_EQ(battle().EventBuffs().size(), buffs + 1);
    // The buff list holds base pointers. The cast also proves that the new entry is a time gate
    // buff and not some other event buff.
    auto* granted = dynamic_cast<TimeGateEventScript*>(battle().EventBuffs().back().get());
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->BuffTag1, key);
    EXPECT_EQ(granted->TargetWave, wave);
    EXPECT_EQ(granted->TargetRound, 0);
    ClickMiddleOf(gate->btnSkip.get());  // nothing more once confirmed
    EXPECT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 2));
    // Runs on well past the first callback, so that a second one, or a second buff from the late
    // skip click, would show in the two checks below.
    app().RunFrames(120);
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(battle().EventBuffs().size(), buffs + 1);
}

TEST_F(TimeGateTest, ConfirmWithoutASelectionDoesNothingAndSkipGrantsNothing) {
    // Plain Open is enough, since neither confirming without a selection nor skipping depends on
    // how many cards were dealt.
    MobileTimeGateScript* gate = Open();
    const size_t buffs = battle().EventBuffs().size();
    // Called directly because the confirm button isn't offered without a selection; the method has
    // to refuse on its own.
    gate->confirm();
    EXPECT_FALSE(gate->Closing());
    app().RunFrames(20);
    ClickMiddleOf(gate->btnSkip.get());
    EXPECT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 1));
    EXPECT_EQ(battle().EventBuffs().size(), buffs);
    // Once the run goes on, the pointer reaches the battle through what is left of the gate.
    const auto corners = gate->mask->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // The average of two opposite corners is the middle of the mask. The gate was instantiated
    // without a parent, so a hit on any part of it would have the gate's transform as its root.
    for (const auto& hit : engine::EventSystem::current().RaycastAll({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}))
        EXPECT_NE(hit.gameObject->transform()->root(), gate->transform()) << hit.gameObject->name << " still catches the pointer";
}

TEST_F(TimeGateTest, RedrawsCostCrystalsOnlyWithTheirTalent) {
    struct Case {
        const char* name;
        bool talent;
        int crystals;
        std::vector<int> left;  // after each re-draw that is paid
        bool interactableAfter;
    };
    // The first re-draw costs 50 and the second 100: 120 leaves 70, too little for the next, while
    // 300 goes to 250 and then 150. Without the talent even 500 crystals buy nothing.
    const Case cases[] = {{"talent 13 and 120 crystals", true, 120, {70}, false},
                          {"talent 13 and 300 crystals", true, 300, {250, 150}, true},
                          {"no talent", false, 500, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& gm = GameManager::Instance();
        // The game manager is shared by the cases, so the talent given to one must not reach the
        // next.
        gm.GameProcess.PlayerTalents.clear();
        if (c.talent) gm.GameProcess.PlayerTalents.push_back({13, true});
        gm.GameProcess.GameCrystal = c.crystals;
        MobileTimeGateScript* gate = Open();
        ASSERT_TRUE(gate);
        EXPECT_EQ(gate->lockRefresh->gameObject()->activeSelf(), !c.talent);
        for (int expected : c.left) {
            ClickMiddleOf(gate->btnRefresh.get());
            EXPECT_EQ(gm.GameCrystal(), expected);
            // A re-draw makes the gate operate again, so the next click waits for it to settle.
            EXPECT_TRUE(app().RunUntil([gate] { return !gate->isOperating; }, 2));
            app().RunFrames(30);
            // Cards and waves must be replaced together; a leftover wave would put the later ones
            // on the wrong cards.
            EXPECT_EQ(gate->InfoList.size(), gate->waves.size());
        }
        EXPECT_EQ(gate->btnRefresh->interactable, c.interactableAfter);
        if (!c.interactableAfter) {
            const int before = gm.GameCrystal();
            // Bypasses the button, whose interactable flag would stop a click, to show that
            // refreshData checks talent and price itself.
            gate->refreshData();  // the next price is out of reach, or there is no talent
            EXPECT_EQ(gm.GameCrystal(), before);
        }
        gate->skipData();
        app().RunFrames(30);
    }
}

TEST_F(TimeGateTest, TheDesktopGateTakesACardWithOneClickAndShowsTheFullLabelOnHover) {
    auto* gate = OpenWith<TimeGateScript>(1, "TimeGate");
    ASSERT_TRUE(gate);
    // Calls the hover handler directly, true for entering and false for leaving, so the pointer
    // needn't be moved.
    gate->enterBullet(gate->InfoList[0].get(), true);
    EXPECT_TRUE(Shown(gate->fullWave1.get()));
    EXPECT_FALSE(Shown(gate->simpleWave1.get()));
    gate->enterBullet(gate->InfoList[0].get(), false);
    EXPECT_TRUE(Shown(gate->simpleWave1.get()));
    EXPECT_EQ(gate->InfoList[0]->Bullet->UpgradeLevel, 1) << "shown as it will arrive";
    const std::string key = gate->InfoList[0]->Bullet->itemKey;
    // One click finishes this gate, with no confirm step as on the mobile one.
    ClickMiddleOf(gate->InfoList[0].get());
    ASSERT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 2));
    EXPECT_EQ(battle().EventBuffs().back()->BuffTag1, key);
}

// The desktop gate by keys: a number takes the card of its place (nothing while the bag is open),
// D re-draws for crystals, S skips once.
TEST_F(TimeGateTest, TheDesktopGateAnswersItsKeys) {
    auto& gm = GameManager::Instance();
    gm.GameProcess.PlayerTalents.push_back({13, true});
    // Enough for one re-draw at 50, which leaves the 10 checked below.
    gm.GameProcess.GameCrystal = 60;
    auto* gate = OpenWith<TimeGateScript>(2, "TimeGate");
    ASSERT_TRUE(gate);
    EXPECT_FALSE(gate->changeAnim) << "the desktop gate plays no change animation";
    // An engine reference tests false once its object is destroyed, so the old card can still be
    // asked about after the re-draw.
    const engine::Ref<MobileBulletInfoScript> dealt = gate->InfoList[0];
    Press(engine::KeyCode::D);
    EXPECT_EQ(gm.GameCrystal(), 10);
    ASSERT_TRUE(app().RunUntil([gate] { return !gate->isOperating; }, 2));
    app().RunFrames(30);
    // The old card may be destroyed or merely moved out of the container; either counts as
    // replaced.
    EXPECT_FALSE(dealt && dealt->transform()->parent() == gate->bulletContainer->transform()) << "D dealt new cards";
    // A re-draw may deal fewer cards than the one before, and the keys below aim at the second
    // card.
    ASSERT_GE(gate->InfoList.size(), 2u);

    Press(engine::KeyCode::B);
    app().RunFrames(30);
    auto* bag = engine::FindObjectOfType<BulletBagScript>();
    ASSERT_TRUE(bag) << "B opens the bullet bag";
    Press(engine::KeyCode::Alpha2);
    app().RunFrames(10);
    EXPECT_EQ(finished_, 0) << "no key takes a card under the bag";
    ClickMiddleOf(bag->btnClose.get());
    // The gate has to stop operating after the bag closes before it takes the next key.
    ASSERT_TRUE(app().RunUntil([gate] { return !gate->isOperating; }, 3));

    const std::string key = gate->InfoList[1]->Bullet->itemKey;
    const int wave = gate->waves[1];
    // Keypad digits work like the number row, and they count from 1: 2 takes InfoList[1].
    Press(engine::KeyCode::Keypad2);
    ASSERT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 2));
    EXPECT_EQ(battle().EventBuffs().back()->BuffTag1, key);
    EXPECT_EQ(battle().EventBuffs().back()->TargetWave, wave);

    // Held by reference because the gate may be gone by the last check, which accepts either a
    // destroyed or a closing gate.
    engine::Ref<TimeGateScript> second(Open<TimeGateScript>("TimeGate"));
    const size_t buffs = battle().EventBuffs().size();
    // The second S must not finish the gate twice, and the 1 that follows must not take a card
    // from a gate already skipped.
    Press(engine::KeyCode::S);
    Press(engine::KeyCode::S);
    Press(engine::KeyCode::Alpha1);
    ASSERT_TRUE(app().RunUntil([&] { return finished_ == 2; }, 2));
    app().RunFrames(30);
    EXPECT_EQ(finished_, 2);
    EXPECT_EQ(battle().EventBuffs().size(), buffs);
    EXPECT_TRUE(!second || second->Closing());
}

TEST_F(TimeGateTest, ADrawThatFindsNoBulletShowsNoCardForIt) {
    // Replaced after SetUp has filled the real catalogue and before the gate draws. OpenWith would
    // be no use here, as no try could ever deal a card.
    GameManager::Instance().BulletData = std::make_shared<BulletDataModel>();  // a catalogue with nothing in it
    MobileTimeGateScript* gate = Open();
    EXPECT_TRUE(gate->InfoList.empty());
    EXPECT_TRUE(gate->waves.empty());
    for (engine::Text* t : {gate->simpleWave1.get(), gate->simpleWave2.get(), gate->simpleWave3.get()}) EXPECT_FALSE(Shown(t));
    // A gate without cards must still let the player out, or the run could not go on.
    ClickMiddleOf(gate->btnSkip.get());
    EXPECT_TRUE(app().RunUntil([&] { return finished_ == 1; }, 1));
}

}  // namespace
