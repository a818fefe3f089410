/*
 * Checks the view that stands for a bullet in the magazine: its place, icon, tint, countdown and
 * arrow, its answer to the pointer, and how it leaves. Some tests start a battle, load a pool and
 * reload, which gives the magazine's bullets their views; others create a bare view and call Init
 * on it directly. Animations are checked part way and again at their end by running a set number
 * of frames. The last test works on shipped content and compares the magazine's quality ring with
 * the bag's.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/BulletShowScript.h"
#include "Common/GameRandom.h"
#include "Model/Item/BulletBase.h"
#include "engine/render/Placeholder.h"
#include "engine/resources/Resources.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {
class BulletShowTest : public BattleTest {
public:
    // Public because the lambdas in the trigger table call it through a BulletShowTest reference;
    // C++ does not let a derived test body reach a protected member that way.
    void DeleteSlot(int index) { battle().DeleteBullet(index, true); }

protected:
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    BattlePlayerManager& pm() { return *battle().battlePlayerManager; }
    // An icon animator that enters a state of each trigger's name, as the slot template's does.
    static void GiveTriggerStates(BulletShowScript* view) {
        engine::Animator* anim = view->bulletRenderAnim.get();
        // Emptying the lists first leaves exactly Idle plus one state and one transition for each
        // trigger, whatever the template brought along. The names must match the triggers the view
        // sets, or IsInState could not tell which one played.
        anim->states.clear();
        anim->transitions.clear();
        anim->parameters.clear();
        anim->states.push_back({"Idle", {}, 12.5f, 1, true, 1, {}});
        for (const char* t : {"Fire", "Refresh", "Delete"}) {
            anim->parameters.push_back({t, "Trigger", 0});
            anim->states.push_back({t, {}, 12.5f, 1, false, 1, {}});
            anim->transitions.push_back({"*", t, false, 1, false, {{t, "Trigger", 0}}});
        }
    }
};

TEST_F(BulletShowTest, AReloadShowsOneViewPerSlotAtItsAnchorAndTheNextReloadReplacesThem) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    LoadPool(std::vector<std::string>(12, "TestPierceBullet"));
    // The second pass shows that a reload replaces the old views: if the first twelve stayed,
    // BulletShows would hold 24.
    for (int reload = 0; reload < 2; ++reload) {
        pm().Reload();
        auto views = hud().BulletShows();
        ASSERT_EQ(views.size(), 12u) << "reload " << reload;
        for (int i = 0; i < 12; ++i) {
            BulletBase* bullet = player().Magazine[static_cast<size_t>(i)].get();
            ASSERT_TRUE(bullet && bullet->BulletShow);
            EXPECT_EQ(BulletShowScript::Of(bullet)->Index, i);
            EXPECT_EQ(BulletShowScript::Of(bullet)->bulletRender->sprite, bullet->Template->Icon());
            EXPECT_EQ(bullet->BulletShow->transform()->position(), hud().GetMagazineSlot(i)->transform()->position());
        }
        // The two rows of six.
        EXPECT_LT(hud().GetMagazineSlot(6)->transform()->position().y, hud().GetMagazineSlot(5)->transform()->position().y);
    }
    // Slots count from 0 to 11, so 12 is the first index past the end, and both lookups answer it
    // with null.
    EXPECT_EQ(hud().GetBulletShow(player().Magazine[0]->Template.get(), 12), nullptr);
    EXPECT_EQ(hud().GetMagazineSlot(12), nullptr);
    // A hidden view carries a reserved index instead of a slot number, and its zero scale keeps it
    // invisible while the object exists.
    auto* hidden = hud().GetHiddenBulletShow(player().Magazine[0]->Template.get())->GetComponent<BulletShowScript>();
    EXPECT_EQ(hidden->Index, BulletShowScript::kHiddenIndex);
    EXPECT_EQ(hidden->transform()->localScale(), (engine::Vector3{0, 0, 0}));
}

TEST_F(BulletShowTest, FiringUnloadingAndDeletingPlayTheirTriggerAndTheViewLeaves) {
    struct Case {
        const char* trigger;
        void (*act)(BulletShowTest&, BulletBase*);
    };
    const Case cases[] = {
        {"Fire", [](BulletShowTest&, BulletBase* b) { b->FireBullet({0, 0, 0}, {1, 0}, nullptr); }},
        {"Refresh", [](BulletShowTest&, BulletBase* b) { b->Unload(); }},
        {"Delete", [](BulletShowTest& t, BulletBase* b) { t.DeleteSlot(b->MagazineIndex); }},
    };
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    LoadPool({"TestBullet", "TestIceBullet"});
    for (const Case& c : cases) {
        pm().Reload();
        BulletBase* bullet = player().Magazine[0].get();
        // A Ref and not a raw pointer, because the view is destroyed while the test still watches
        // it. The Ref then turns false, which the end of the loop waits for.
        engine::Ref<BulletShowScript> view(BulletShowScript::Of(bullet));
        ASSERT_TRUE(view);
        GiveTriggerStates(view.get());
        int entered = 0, exited = 0;
        view->PointAction = [&](bool enter) { ++(enter ? entered : exited); };
        // The animator is off while the bullet sits in its slot, so the state found later must
        // come from the action.
        EXPECT_FALSE(view->bulletRenderAnim->enabled());
        c.act(*this, bullet);
        // Fifteen frames are enough to enter the trigger's state but not to finish leaving: the
        // view must still exist, marked as waiting for its destruction.
        app().RunFrames(15);
        ASSERT_TRUE(view) << c.trigger;
        EXPECT_TRUE(view->waitDestroy) << c.trigger;
        EXPECT_TRUE(view->bulletRenderAnim->IsInState(c.trigger)) << c.trigger;
        // A leaving slot shows no card, but leaving it still reports the exit.
        engine::PointerEventData e;
        view->OnPointerEnter(e);
        view->OnPointerExit(e);
        EXPECT_EQ(entered, 0) << c.trigger;
        EXPECT_EQ(exited, 1) << c.trigger;
        app().RunUntil([&] { return !view; }, 4);
        EXPECT_FALSE(view) << c.trigger << " view outlived its leaving animation";
    }
}

TEST_F(BulletShowTest, TheFiredTintIsTheBulletsElementLight) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    LoadPool({"TestIceBullet"});
    pm().Reload();
    BulletBase* bullet = player().Magazine[0].get();
    BulletShowScript* view = BulletShowScript::Of(bullet);
    // The tint is read straight after the shot with no frame run between, so firing must set it at
    // once, on the image and in its material.
    bullet->FireBullet({0, 0, 0}, {1, 0}, nullptr);
    EXPECT_EQ(view->bulletRender->color, Global::GetBulletLightColor(ElementTypeEnum::Ice));
    EXPECT_EQ(view->bulletRender->material.GetColor("_ColorRGBA_Color_1"), Global::GetBulletLightColor(ElementTypeEnum::Ice));
}

TEST_F(BulletShowTest, TheCountdownTextFollowsTheBullet) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    LoadPool({"TestCountdownBullet"});
    pm().Reload();
    BulletBase* bullet = player().Magazine[0].get();
    BulletShowScript* view = BulletShowScript::Of(bullet);
    EXPECT_EQ(view->countdownTxt->text, "2");
    EXPECT_FALSE(view->countdownShow->gameObject()->activeSelf());  // acts only in two steps
    // Starts true so that the first call has to write false; a call that left the argument alone
    // would fail.
    bool zero = true;
    // From 2 the first step leaves 1 and reports no zero. The second reaches 0 and reports it, and
    // the text already shows the restarted 2.
    bullet->RunCountDown(zero, 0);
    EXPECT_FALSE(zero);
    EXPECT_EQ(view->countdownTxt->text, "1");
    bullet->RunCountDown(zero, 0);
    EXPECT_TRUE(zero);
    EXPECT_EQ(view->countdownTxt->text, "2");  // came round and started again
    bullet->ForceSetCountdown(5);
    EXPECT_EQ(view->countdownTxt->text, "5");
}

TEST_F(BulletShowTest, TheArrowShowsOnlyAtCountdownOneWithTheTargetsPicture) {
    struct Case {
        int countdown;
        BulletRelativeEnum target;
        bool number;
        const char* arrow;  // "" = none
        bool mirrored;
    };
    // An arrow needs a countdown of 1 and a target with a picture: All has none even at 1, and
    // SingleLeft has none at 3. Right-hand targets show their picture mirrored by a negative x
    // scale. A countdown of -1 hides the number as well.
    const Case cases[] = {
        {1, BulletRelativeEnum::SingleLeft, true, "slot_arrow_single", false},
        {1, BulletRelativeEnum::SingleRight, true, "slot_arrow_single", true},
        {1, BulletRelativeEnum::MultiRight, true, "slot_arrow_multi", true},
        {1, BulletRelativeEnum::Around, true, "slot_arrow_around", false},
        {1, BulletRelativeEnum::All, true, "", false},
        {3, BulletRelativeEnum::SingleLeft, true, "", false},
        {-1, BulletRelativeEnum::SingleLeft, false, "", false},
    };
    StartBattle();
    for (const Case& c : cases) {
        auto* view = BulletShowScript::Create(nullptr, nullptr);
        view->Init("icon", 0, c.countdown, c.target, 0);
        const std::string label = std::to_string(c.countdown) + "/" + std::to_string(static_cast<int>(c.target));
        EXPECT_EQ(view->countdownTxt->gameObject()->activeSelf(), c.number) << label;
        if (c.number) {
            EXPECT_EQ(view->countdownTxt->text, std::to_string(c.countdown)) << label;
        }
        const bool arrow = *c.arrow != 0;
        EXPECT_EQ(view->countdownShow->gameObject()->activeSelf(), arrow) << label;
        if (arrow) {
            EXPECT_EQ(view->countdownShow->sprite, c.arrow) << label;
            EXPECT_EQ(view->countdownShow->transform()->localScale().x < 0, c.mirrored) << label;
        }
        engine::DestroyImmediate(view->gameObject());
    }
}

TEST_F(BulletShowTest, OnlyAPickableSlotTakesAClick) {
    StartBattle();
    auto* view = BulletShowScript::Create(nullptr, nullptr);
    view->Init("icon", 3, -1, BulletRelativeEnum::None, 1);
    EXPECT_TRUE(view->star->gameObject()->activeSelf());
    EXPECT_FALSE(view->noTrip->gameObject()->activeSelf());
    engine::PointerEventData e;
    int picked = -1;
    view->OnPointerClick(e);
    view->SetClickAction([&](BulletShowScript* v) { picked = v->Index; });
    EXPECT_EQ(view->choose->color.a, 1.f);
    view->OnPointerClick(e);
    EXPECT_EQ(picked, 3);
    // Back to a value no slot has, so a click that still reached the old action would show as 3.
    picked = -1;
    view->SetClickAction(nullptr);
    EXPECT_EQ(view->choose->color.a, 0.f);
    view->OnPointerClick(e);
    EXPECT_EQ(picked, -1);
}

class ShippedSlotTest : public ShippedBattleTest {};

// Gems of every quality share one icon; the ring of the magazine's and the bag's slots tells them
// apart, and a normal bullet has none. In the magazine the ring fades in with the icon and out as
// the bullet leaves.
TEST_F(ShippedSlotTest, TheSlotsRingTellsTheBulletsQuality) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    struct Case {
        const char* bullet;
        bool ring;
    };
    const Case cases[] = {{"Item/Bullet/Normal/RubyNormal", false},
                          {"Item/Bullet/Rare/RubyRare", true},
                          {"Item/Bullet/Epic/RubyEpic", true},
                          {"Item/Bullet/Legendary/RubyLegendary", true}};
    // A set drops repeats, so three entries at the end mean that the Rare, Epic and Legendary
    // rings all differ.
    std::set<std::string> rings;
    for (const Case& c : cases) {
        auto* bullet = engine::Resources::Load<BulletBase>(c.bullet);
        ASSERT_TRUE(bullet) << c.bullet;
        auto* view = BattleUIManager::Of(battle())->GetBulletShow(bullet, 0)->GetComponent<BulletShowScript>();
        ASSERT_TRUE(view->qualityFrame) << "the slot template has its ring";
        EXPECT_EQ(view->qualityFrame->gameObject()->activeSelf(), c.ring) << c.bullet;
        if (c.ring) {
            rings.insert(view->qualityFrame->sprite);
            EXPECT_FALSE(engine::SpriteArtPath(view->qualityFrame->sprite).empty()) << c.bullet;
            EXPECT_EQ(view->qualityFrame->color.a, 0) << "it fades in with the icon";
            view->Show(false, GameRandom::Cosmetic());
            // Twenty frames cover the whole fade, here in and below out, so the alpha can be
            // compared with its exact end values.
            app().RunFrames(20);
            EXPECT_EQ(view->qualityFrame->color.a, 1);
            view->Unload();
            app().RunFrames(20);
            EXPECT_EQ(view->qualityFrame->color.a, 0);
        }
        engine::DestroyImmediate(view->gameObject());

        auto* bag = engine::Instantiate(engine::Resources::Load<engine::GameObject>("Battle/UI/BulletBagSlot"))
                        ->GetComponent<BulletBagSlotScript>();
        ASSERT_TRUE(bag && bag->qualityFrame);
        bag->Init(bullet, nullptr);
        EXPECT_EQ(bag->qualityFrame->gameObject()->activeSelf(), c.ring) << c.bullet;
        if (c.ring) {
            // The magazine's view of the same bullet put its ring in the set earlier in this pass,
            // so the bag must use a picture already there.
            EXPECT_TRUE(rings.count(bag->qualityFrame->sprite)) << "the bag's ring is the magazine's";
        }
        engine::DestroyImmediate(bag->gameObject());
    }
    EXPECT_EQ(rings.size(), 3u) << "one ring a quality";
}

}  // namespace
