/*
 * Drives the slot dialogs of the mobile and desktop editions with simulated clicks and key presses
 * on a real HUD canvas, and checks the answers they give and the lock they hold on the battle. The
 * fixture starts a battle, lays out the slots and loads four bullets; a test opens a dialog
 * through the HUD, lets it finish appearing, then clicks where the bullet views stand. Input takes
 * effect only as frames run, so the frame counts between the steps matter. Callbacks append to a
 * list rather than set a flag, which makes a double answer visible.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/DesktopSlotDialogs.h"
#include "Battle/UI/SlotPickDialogScripts.h"
#include "Core/GameManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {
// A battle at PlayerOperate on the shipped dialog templates of the mobile editions, its HUD on a
// screen canvas with the twelve slots in a row along the bottom, and a reloaded magazine of four bullets.
class SlotPickDialogTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        // The channel decides which edition's dialogs the HUD opens. The desktop fixture further
        // down changes it after this SetUp.
        GameManager::Instance().GameChannel = GameChannelEnum::Google;
        // The test loads its own magazine below, so the run starts without the starting pool.
        StartBattle({.bullets = NoPool(), .deleteTimes = 3});
        ASSERT_TRUE(RunToOperate());
        auto* canvasObj = engine::CreateGameObject("UICanvas");
        canvasObj->AddComponent<engine::RectTransform>();
        canvasObj->AddComponent<engine::Canvas>()->UpdateRect();
        hud().uiCanvas = canvasObj;
        // Slots stand 90 apart and start at x 100, so slot 3 is at 370 and slot 11 at 1090. The
        // spacing keeps a click on one slot from landing on its neighbour.
        for (int i = 0; i < 12; ++i) {
            auto* anchor = engine::CreateGameObject("Slot" + std::to_string(i), canvasObj->transform());
            anchor->AddComponent<engine::RectTransform>();
            anchor->transform()->setPosition({100.f + 90.f * static_cast<float>(i), 90, 0});
            hud().bulletPos.emplace_back(anchor);
        }
        // LoadPool fills the pool and Reload moves it into the magazine, so slots 0 to 3 hold
        // bullets and may be clicked. Tests compare bullets by pointer and need no particular
        // order.
        LoadPool({"TestBullet", "TestIceBullet", "TestPierceBullet", "TestHitBullet"});
        battle().battlePlayerManager->Reload();
        app().RunFrames(30);  // the views slide in
    }
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    // A borrowed pointer, null for an emptied slot. ClickSlot dereferences it, so it may only be
    // used on a slot that holds a bullet with a view.
    BulletBase* Slot(int i) { return hero().Magazine[static_cast<size_t>(i)].get(); }

    // One left click at a screen point, as the window delivers it.
    void ClickAt(engine::Vector3 at) {
        engine::UIInput in;
        in.pointer.position = {at.x, at.y};
        // Press and release are set in the same frame, which makes a complete click. The frame
        // that follows lets the event system deliver it, so its effects can be checked as soon as
        // this returns.
        in.pointer.down[0] = in.pointer.up[0] = true;
        engine::EventSystem::current().SetInput(in);
        app().RunFrames(1);
    }
    void ClickSlot(int i) { ClickAt(Slot(i)->BulletShow->transform()->position()); }
    void Click(const engine::Ref<engine::Button>& b) { ClickAt(b->transform()->position()); }

    // Finds the dialog by type under the HUD's canvas and takes the last one found, or null if
    // there is none. The null result lets tests check that a dialog was refused.
    template <class T>
    T* OpenDialog() {
        // Gives a dialog that was just created one frame before the search.
        app().RunFrames(1);
        auto dialogs = hud().uiCanvas->GetComponentsInChildren<T>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
};

// ---- one slot --------------------------------------------------------------------------------------------

TEST_F(SlotPickDialogTest, ClickedSlotsChooseAndConfirmAnswersTheLastOne) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        int answer;  // -1: confirm does nothing yet
    };
    const Case cases[] = {
        {"one slot", {2}, 2},
        {"the choice moves", {0, 3}, 3},
        {"the same slot twice", {1, 1}, 1},
        {"nothing chosen", {}, -1},
    };
    for (const Case& c : cases) {
        std::vector<int> answers;
        hud().createChooseBulletDialog("Pick one", [&](int index) { answers.push_back(index); });
        auto* dialog = OpenDialog<MobileChooseBulletDialogScript>();
        ASSERT_TRUE(dialog) << c.name;
        // The reference turns false once the dialog is destroyed, so it can be tested after the
        // raw pointer has gone stale.
        engine::Ref<MobileChooseBulletDialogScript> alive(dialog);
        EXPECT_EQ(dialog->infotxt->text, "Pick one");
        // Clicks before the fade-in has ended reach no dialog.
        ClickSlot(0);
        EXPECT_EQ(dialog->currentIndex, -1) << c.name;
        // Ten frames let the fade-in end. A click sent sooner would be lost, as the check above
        // shows.
        app().RunFrames(10);
        for (int i : c.clicks) ClickSlot(i);
        if (!c.clicks.empty()) {
            const int last = c.clicks.back();
            ASSERT_TRUE(dialog->info) << c.name;
            EXPECT_EQ(dialog->info->Bullet.get(), Slot(last)) << c.name;
            // The empty placeholder hides, and the chosen bullet's info card takes its exact
            // position, while the border moves to the slot itself.
            EXPECT_FALSE(dialog->selected->gameObject()->activeSelf()) << c.name;
            EXPECT_TRUE(dialog->oneBorder->gameObject()->activeSelf()) << c.name;
            EXPECT_EQ(dialog->oneBorder->transform()->position(), Slot(last)->BulletShow->transform()->position());
            EXPECT_EQ(dialog->info->transform()->position(), dialog->selected->transform()->position()) << c.name;
            // A moved choice leaves one card.
            EXPECT_EQ(dialog->selected->transform()->parent()->gameObject()->GetComponentsInChildren<BulletInfoScript>().size(), 1u);
        }
        Click(dialog->btnConfirm);
        // With nothing chosen, confirm must leave the dialog open and the callback uncalled.
        // Cancel then answers -1, which is also the value in c.answer, so one check below serves
        // both ways out.
        if (c.answer == -1) {
            EXPECT_TRUE(answers.empty()) << c.name;
            ASSERT_TRUE(alive) << c.name;
            Click(dialog->btnCancel);
        }
        EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.name;
        app().RunFrames(1);
        EXPECT_FALSE(alive) << c.name;
        // The bullet views wait for a choice while a dialog is open. A view left in that state
        // would go on treating clicks as picks.
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(BulletShowScript::Of(Slot(i))->waitChoose) << c.name << " slot " << i;
    }
}

// The delete action's answer goes to the battle, which releases the lock itself, cancelled or not.
TEST_F(SlotPickDialogTest, TheDeleteAnswerReachesTheBattleWhichReleasesTheLock) {
    struct Case {
        const char* name;
        int pick;  // -1: cancel
        int chargesAfter;
        size_t poolAfter;
    };
    const Case cases[] = {{"cancel", -1, 3, 4}, {"slot 2", 2, 2, 3}};
    for (const Case& c : cases) {
        LoadPool({"TestBullet", "TestIceBullet", "TestPierceBullet", "TestHitBullet"});
        battle().battlePlayerManager->Reload();
        app().RunFrames(30);
        // The call adds to the count, so the difference brings it back to 3 whatever the last case
        // left: a count of 2 gets 1, a count of 3 gets 0.
        battle().AddDeleteTimes(3 - battle().DeleteTimes(), nullptr);
        std::vector<int> answers;
        // createChooseBulletDialog is used here without a lock of its own, so the test takes it
        // first. DeleteBullet is called for -1 as well, since that call is what releases the lock
        // after a cancel.
        battle().ActiveDialogWithBag(true);
        hud().createChooseBulletDialog("Delete", [&](int index) {
            answers.push_back(index);
            battle().DeleteBullet(index, true, true);
        });
        auto* dialog = OpenDialog<MobileChooseBulletDialogScript>();
        ASSERT_TRUE(dialog);
        app().RunFrames(10);
        BulletBase* picked = c.pick >= 0 ? Slot(c.pick) : nullptr;
        if (c.pick >= 0) {
            ClickSlot(c.pick);
            Click(dialog->btnConfirm);
        } else {
            Click(dialog->btnCancel);
        }
        EXPECT_EQ(answers, std::vector<int>{c.pick}) << c.name;
        app().RunFrames(2);
        EXPECT_FALSE(battle().runningDialogWithBag) << c.name;
        EXPECT_TRUE(battle().CanMainOperate()) << c.name;
        // A cancel costs no charge and no bullet. A deletion takes one of each, from 3 charges to
        // 2 and from 4 bullets to 3, and leaves the slot empty instead of closing the gap.
        EXPECT_EQ(battle().DeleteTimes(), c.chargesAfter) << c.name;
        EXPECT_EQ(battle().BulletPool().size(), c.poolAfter) << c.name;
        if (c.pick >= 0) {
            EXPECT_EQ(Slot(c.pick), nullptr) << c.name << ": " << picked;
        }
    }
}

// A usable item's pick holds the lock for the seconds its action returns, to the frame's end for none.
TEST_F(SlotPickDialogTest, AnItemsPickHoldsTheLockForTheSecondsItsActionTakes) {
    struct Case {
        float seconds;
        int pick;  // -1: cancel
    };
    const Case cases[] = {{0.f, 1}, {0.5f, 3}, {0.5f, -1}};
    for (const Case& c : cases) {
        std::vector<int> answers;
        // Unlike createChooseBulletDialog, this call takes the lock itself, as the next check
        // shows. The callback's return value tells it how many seconds to keep the lock after the
        // answer.
        hud().OpenChooseBulletDialog([&](int index) {
            answers.push_back(index);
            return c.seconds;
        }, "Item");
        EXPECT_TRUE(battle().runningDialogWithBag);
        auto* dialog = OpenDialog<MobileChooseBulletDialogScript>();
        ASSERT_TRUE(dialog);
        app().RunFrames(10);
        if (c.pick >= 0) ClickSlot(c.pick);
        Click(c.pick >= 0 ? dialog->btnConfirm : dialog->btnCancel);
        // A cancel reaches the action as -1, and the seconds returned for it count too: the last
        // case still holds the lock for its 0.5 s.
        EXPECT_EQ(answers, std::vector<int>{c.pick});
        if (c.seconds == 0) {
            EXPECT_FALSE(battle().runningDialogWithBag) << "released at the end of the answer's frame";
            continue;
        }
        app().RunFrames(12);  // 0.2 s of real frames is below 0.5 s at every game speed
        EXPECT_TRUE(battle().runningDialogWithBag) << c.pick;
        // Waits for the release instead of counting frames, because the number of frames depends
        // on the game speed.
        EXPECT_TRUE(app().RunUntil([&] { return !battle().runningDialogWithBag; }, 0.5)) << c.pick;
    }
}

TEST_F(SlotPickDialogTest, AnItemsPickIsRefusedWhileLockedOrWithoutCharges) {
    int called = 0;
    auto item = [&](int) {
        ++called;
        return 0.f;
    };
    battle().ActiveDialog(true);
    hud().OpenChooseBulletDialog(item, "Item");
    EXPECT_EQ(OpenDialog<MobileChooseBulletDialogScript>(), nullptr);
    // The first lock is lifted before the charges are taken away, so the second refusal can come
    // only from the missing charges.
    battle().ActiveDialog(false);
    battle().AddDeleteTimes(-battle().DeleteTimes(), nullptr);
    hud().OpenChooseBulletDialog(item, "Item");
    EXPECT_EQ(OpenDialog<MobileChooseBulletDialogScript>(), nullptr);
    EXPECT_FALSE(battle().runningDialogWithBag);
    // A refusal isn't a cancel: the action isn't called at all, not even with -1.
    EXPECT_EQ(called, 0);
}

// ---- two slots -------------------------------------------------------------------------------------------

struct ExchangeCase {
    const char* name;
    std::vector<int> clicks;
    int first, second;  // the picks after the clicks (-1: none)
    bool confirm;       // else cancel
};
// GoogleTest finds this overload by argument lookup and prints the case's name for the parameter
// instead of its raw bytes.
void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }

class ExchangeDialogTest : public SlotPickDialogTest, public ::testing::WithParamInterface<ExchangeCase> {};

// Runs one click sequence through the mobile exchange dialog and checks both picks, the state of
// the buttons and the outcome. Cancel must leave the four bullets where they were; confirm must
// swap the two picked ones and answer true once, after the swap has finished.
TEST_P(ExchangeDialogTest, PicksUndoAndTheAnswer) {
    const ExchangeCase& c = GetParam();
    auto* exchangeButton = engine::CreateGameObject("BtnExchange")->AddComponent<engine::Button>();
    std::vector<bool> answers;
    std::vector<BulletBase*> before;
    // Remembers which bullet object sits in which slot. The swap is then checked by identity,
    // which would also catch a bullet replaced by an equal copy.
    for (int i = 0; i < 4; ++i) before.push_back(Slot(i));
    battle().ActiveDialogWithBag(true);
    hud().createExchangeDialog([&](bool exchanged) { answers.push_back(exchanged); });
    auto* dialog = OpenDialog<MobileExchangeBulletDialogScript>();
    ASSERT_TRUE(dialog);
    engine::Ref<MobileExchangeBulletDialogScript> alive(dialog);
    dialog->BtnExchange = exchangeButton;
    // Switched off by hand, so that finding it on at the end proves that the dialog enabled it
    // again.
    exchangeButton->interactable = false;
    app().RunFrames(10);
    for (int i : c.clicks) ClickSlot(i);
    EXPECT_EQ(dialog->oneIndex, c.first);
    EXPECT_EQ(dialog->otherIndex, c.second);
    // A placeholder shows exactly while its pick is empty; the border and the info card show
    // exactly while it is filled.
    EXPECT_EQ(dialog->firstSelect->gameObject()->activeSelf(), c.first < 0);
    EXPECT_EQ(dialog->secondSelect->gameObject()->activeSelf(), c.second < 0);
    EXPECT_EQ(dialog->oneBorder->gameObject()->activeSelf(), c.first >= 0);
    EXPECT_EQ(dialog->otherBorder->gameObject()->activeSelf(), c.second >= 0);
    EXPECT_EQ(static_cast<bool>(dialog->firstInfo), c.first >= 0);
    EXPECT_EQ(static_cast<bool>(dialog->secondInfo), c.second >= 0);
    if (dialog->firstInfo) {
        EXPECT_EQ(dialog->firstInfo->transform()->position(), dialog->firstSelect->transform()->position());
    }
    if (dialog->secondInfo) {
        EXPECT_EQ(dialog->secondInfo->transform()->position(), dialog->secondSelect->transform()->position());
    }
    const bool both = c.first >= 0 && c.second >= 0;
    // Confirm needs both picks, while reset needs just one to have something to clear.
    EXPECT_EQ(dialog->btnConfirm->interactable, both);
    EXPECT_EQ(dialog->btnRefresh->interactable, c.first >= 0 || c.second >= 0);
    if (!c.confirm) {
        Click(dialog->btnCancel);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_TRUE(exchangeButton->interactable);
        app().RunFrames(1);
        EXPECT_FALSE(alive);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i), before[static_cast<size_t>(i)]);
        return;
    }
    ASSERT_TRUE(both);
    // Read before confirm, because the swap moves the views. Afterwards the bullet that came into
    // this slot has to stand at the same point.
    const engine::Vector3 firstPlace = Slot(c.first)->BulletShow->transform()->position();
    Click(dialog->btnConfirm);
    // During the swap clicks, reset and cancel do nothing.
    app().RunFrames(5);
    // Sent while the swap is still running. A slot click that got through could undo a pick, and a
    // cancel could add a false answer beside the true one.
    ClickSlot(0);
    Click(dialog->btnRefresh);
    Click(dialog->btnCancel);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialog->oneIndex, c.first);
    app().RunFrames(30);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(exchangeButton->interactable);
    EXPECT_EQ(Slot(c.first), before[static_cast<size_t>(c.second)]);
    EXPECT_EQ(Slot(c.second), before[static_cast<size_t>(c.first)]);
    // The view keeps a slot index of its own, so it has to change together with the magazine.
    EXPECT_EQ(BulletShowScript::Of(Slot(c.first))->Index, c.first);
    EXPECT_EQ(Slot(c.first)->BulletShow->transform()->position(), firstPlace);
    app().RunFrames(15);
    EXPECT_FALSE(alive) << "the dialog fades out and goes";
    // Counted again after the fade-out, so an answer given a second time on closing would show.
    EXPECT_EQ(answers.size(), 1u);
}

// Clicking a chosen slot clears that pick, and a new pick goes to the first empty place. In "undo
// first", 1 and 2 fill the places, 1 clears the first and 3 takes it, which gives 3 and 2.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ExchangeDialogTest,
    ::testing::Values(ExchangeCase{"two", {0, 1}, 0, 1, true},
                      // Undoing the first keeps the second; the next pick fills the first again.
                      ExchangeCase{"undo first", {1, 2, 1, 3}, 3, 2, true},
                      ExchangeCase{"same twice", {2, 2}, -1, -1, false},
                      ExchangeCase{"undo second", {0, 1, 1}, 0, -1, false},
                      ExchangeCase{"a third changes nothing", {0, 1, 2}, 0, 1, true},
                      ExchangeCase{"undo first then the second", {0, 1, 0, 1}, -1, -1, false},
                      ExchangeCase{"cancel with two", {3, 0}, 3, 0, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "same
        // twice" becomes "same_twice". Two cases whose names end up equal would be rejected, so
        // names have to stay unique.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(SlotPickDialogTest, ResetClearsBothPicks) {
    hud().createExchangeDialog([](bool) {});
    auto* dialog = OpenDialog<MobileExchangeBulletDialogScript>();
    ASSERT_TRUE(dialog);
    app().RunFrames(10);
    ClickSlot(0);
    ClickSlot(2);
    Click(dialog->btnRefresh);
    EXPECT_EQ(dialog->oneIndex, -1);
    EXPECT_EQ(dialog->otherIndex, -1);
    EXPECT_FALSE(dialog->firstInfo);
    EXPECT_FALSE(dialog->secondInfo);
    EXPECT_FALSE(dialog->oneBorder->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->btnConfirm->interactable);
    EXPECT_FALSE(dialog->btnRefresh->interactable);
    // Slot 2 was the second pick before the reset. Clicked again it becomes the first, which shows
    // that the dialog starts over and still takes clicks.
    ClickSlot(2);
    EXPECT_EQ(dialog->oneIndex, 2);
}

// ---- after the battle --------------------------------------------------------------------------------------

TEST_F(SlotPickDialogTest, DialogsAnsweredAfterTheBattleWentDoNothingHarmful) {
    int itemCalls = 0;
    hud().OpenChooseBulletDialog([&](int) {
        ++itemCalls;
        return 0.f;
    }, "Item");
    auto* pick = OpenDialog<MobileChooseBulletDialogScript>();
    ASSERT_TRUE(pick);
    app().RunFrames(10);
    ClickSlot(1);
    ASSERT_EQ(pick->currentIndex, 1);
    std::vector<bool> exchanged;
    hud().createExchangeDialog([&](bool e) { exchanged.push_back(e); });
    auto* exchange = OpenDialog<MobileExchangeBulletDialogScript>();
    ASSERT_TRUE(exchange);
    app().RunFrames(10);
    // The buttons are held by reference from here, so the clicks below needn't go through the
    // dialog pointers after the battle is gone.
    engine::Ref<engine::Button> confirm = pick->btnConfirm, exchangeCancel = exchange->btnCancel;
    engine::Ref<MobileChooseBulletDialogScript> pickAlive(pick);
    engine::Ref<MobileExchangeBulletDialogScript> exchangeAlive(exchange);
    // The slot's place is read while its bullet still exists; Slot can't be called once the battle
    // is destroyed.
    const engine::Vector3 slotAt = Slot(2)->BulletShow->transform()->position();
    engine::Destroy(battle().gameObject());
    app().RunFrames(1);
    ClickAt(slotAt);
    Click(exchangeCancel);  // the exchange dialog lies over the other
    Click(confirm);
    app().RunFrames(2);
    EXPECT_EQ(itemCalls, 0);
    EXPECT_EQ(exchanged, std::vector<bool>{false});
    EXPECT_FALSE(pickAlive);
    EXPECT_FALSE(exchangeAlive);
}
}  // namespace

// ---- the desktop edition's slot dialogs ----------------------------------------------------------------

namespace {
// Repeats the mobile set-up and then switches the edition. That is late enough to work because the
// HUD picks the dialog type when it opens one, not when the battle starts.
class DesktopSlotDialogTest : public SlotPickDialogTest {
protected:
    void SetUp() override {
        SlotPickDialogTest::SetUp();
        GameManager::Instance().GameChannel = GameChannelEnum::Steam;
    }
    // One frame with the key down and one with it up, so that a second call counts as a new press
    // and not as the key being held.
    void PressEscape() {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        app().RunFrames(1);
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        app().RunFrames(1);
    }
};
}  // namespace

// A click on a slot answers at once; Esc, pressed twice, cancels once.
TEST_F(DesktopSlotDialogTest, TheSlotPickAnswersAClickAtOnceAndEscOnce) {
    struct Case {
        const char* name;
        int click;  // -1: Esc twice instead
        std::vector<int> answers;
    } cases[] = {{"a click", 2, {2}}, {"Esc twice", -1, {-1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> answers;
        hud().createChooseBulletDialog("Pick one", [&](int index) { answers.push_back(index); });
        auto* dialog = OpenDialog<ChooseBulletDialogScript>();
        ASSERT_TRUE(dialog) << "the desktop opens its own slot pick";
        // Looks for the mobile type as well, since opening both editions' dialogs would pass the
        // check above.
        EXPECT_FALSE(OpenDialog<MobileChooseBulletDialogScript>());
        engine::Ref<ChooseBulletDialogScript> alive(dialog);
        EXPECT_EQ(dialog->infotxt->text, "Pick one");
        app().RunFrames(10);
        // The dialog has unfolded to its full height by now, so the clicks and keys that follow
        // fall after its opening animation.
        EXPECT_FLOAT_EQ(dialog->transform()->localScale().y, 1);
        EXPECT_TRUE(BulletShowScript::Of(Slot(0))->waitChoose);
        if (c.click >= 0) {
            ClickSlot(c.click);
        } else {
            // The second press comes while the dialog is closing or gone and must not add another
            // -1 to the answers.
            PressEscape();
            PressEscape();
        }
        EXPECT_EQ(answers, c.answers);
        app().RunFrames(1);
        EXPECT_FALSE(alive);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(BulletShowScript::Of(Slot(i))->waitChoose) << "slot " << i;
    }
}

// The exchange shows its picks on the HUD's exchange button and swaps on the second pick, without
// a confirmation; during the swap Esc does nothing.
TEST_F(DesktopSlotDialogTest, TheExchangeSwapsOnTheSecondPickAndShowsThePicksOnTheButton) {
    auto* exchangeButton = engine::CreateGameObject("BtnExchange")->AddComponent<engine::Button>();
    auto* face = exchangeButton->gameObject()->AddComponent<engine::Image>();
    face->sprite = "Hud/Exchange/Face";
    // The HUD needs the button before the dialog opens: the dialog changes its picture and
    // switches it off on opening, and has to put both back when it ends.
    hud().btnBulletExchange = exchangeButton;
    std::vector<BulletBase*> before;
    for (int i = 0; i < 4; ++i) before.push_back(Slot(i));
    std::vector<bool> answers;
    battle().ActiveDialogWithBag(true);
    hud().createExchangeDialog([&](bool exchanged) { answers.push_back(exchanged); });
    auto* dialog = OpenDialog<ExchangeBulletDialogScript>();
    ASSERT_TRUE(dialog);
    engine::Ref<ExchangeBulletDialogScript> alive(dialog);
    // The three pictures count the picks: selectNone, selectOneIcon and selectTwoIcon. The test
    // follows them through one pick, its undo and then two picks.
    EXPECT_EQ(face->sprite, dialog->selectNone);
    EXPECT_FALSE(exchangeButton->interactable);
    app().RunFrames(10);

    ClickSlot(1);
    EXPECT_EQ(dialog->oneIndex, 1);
    EXPECT_TRUE(dialog->oneBorder->gameObject()->activeSelf());
    EXPECT_EQ(face->sprite, dialog->selectOneIcon);
    ClickSlot(1);
    EXPECT_EQ(dialog->oneIndex, -1) << "the first pick again undoes it";
    EXPECT_FALSE(dialog->oneBorder->gameObject()->activeSelf());
    EXPECT_EQ(face->sprite, dialog->selectNone);
    ClickSlot(1);
    ClickSlot(3);
    EXPECT_EQ(face->sprite, dialog->selectTwoIcon);
    // The second pick starts the swap at once and turns operation off, which is why the Esc below
    // gives no false answer.
    EXPECT_FALSE(dialog->canOperate);
    PressEscape();
    EXPECT_TRUE(answers.empty()) << "Esc during the swap does nothing";
    // Long enough for the swap to finish and answer. The dialog itself is checked for only after
    // 20 more frames, as it closes after answering.
    app().RunFrames(40);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Slot(1), before[3]);
    EXPECT_EQ(Slot(3), before[1]);
    EXPECT_EQ(face->sprite, "Hud/Exchange/Face") << "the button's own picture comes back";
    EXPECT_TRUE(exchangeButton->interactable);
    app().RunFrames(20);
    EXPECT_FALSE(alive);

    // Cancelled by Esc after one pick: nothing swapped, the button as it was.
    answers.clear();
    hud().createExchangeDialog([&](bool exchanged) { answers.push_back(exchanged); });
    dialog = OpenDialog<ExchangeBulletDialogScript>();
    ASSERT_TRUE(dialog);
    app().RunFrames(10);
    ClickSlot(0);
    PressEscape();
    PressEscape();
    // One false for two presses of Esc. The pick of slot 0 is dropped, and the button gets its
    // picture back just as it does after a swap.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(face->sprite, "Hud/Exchange/Face");
    EXPECT_TRUE(exchangeButton->interactable);
    EXPECT_EQ(Slot(0), before[0]);
}

namespace {
// ---- usable items --------------------------------------------------------------------------------------------

TEST_F(SlotPickDialogTest, APotionHealsAtOnceAndAStoneEnchantsAndPowersThePickedBullet) {
    auto* potion = battle().AddUsableItem(LoadTemplate<UsableItemBase>("Item/UsableItem/BigHealPotion"));
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->GetInfo(false), "Heals 80 hit points.");
    hero().HPMax = 100;
    // 70 + 80 would be 150, so the maximum of 100 has to cut the healing.
    hero().HP = 70;
    potion->OnClick();
    EXPECT_EQ(hero().HP, 100) << "healed 30, to the maximum";
    app().RunFrames(20);
    // Compares by identity, since what matters is that this very potion left the list, not that
    // the list is empty.
    for (const auto& held : battle().battleExtraManager->UsableItemList) EXPECT_NE(held.get(), potion) << "consumed";

    auto* stone = battle().AddUsableItem(LoadTemplate<UsableItemBase>("Item/UsableItem/FireStone"));
    // Read before the stone is used. The check on the template further down compares with the same
    // figure, so the bullet and its template have to start out equal.
    const int damage = Slot(1)->CurrentDamage;
    stone->OnClick();
    auto* dialog = OpenDialog<MobileChooseBulletDialogScript>();
    ASSERT_TRUE(dialog);
    app().RunFrames(10);
    Click(dialog->btnCancel);
    EXPECT_FALSE(stone->WaitDestroy) << "a cancelled pick leaves it usable";

    stone->OnClick();
    dialog = OpenDialog<MobileChooseBulletDialogScript>();
    app().RunFrames(10);
    ClickSlot(1);
    Click(dialog->btnConfirm);
    EXPECT_TRUE(stone->WaitDestroy);
    // The magazine's bullet and its Template are separate objects, and the stone has to raise both
    // by 2. Raising just the first would lose the gain at a later reload.
    EXPECT_EQ(Slot(1)->CurrentDamage, damage + 2) << "this round";
    EXPECT_EQ(Slot(1)->Template->CurrentDamage, damage + 2) << "and every later one";
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(Slot(1)->Template->Enchants.empty());
    EXPECT_EQ(Slot(1)->Template->Enchants.back()->enchantKey, "Booster");
    EXPECT_EQ(Slot(1)->Template->Enchants.back()->StackNum, 5);

    // The stone's action still holds the lock for a while. Waiting for its release leaves the
    // missing charge as the reason the next item opens nothing.
    EXPECT_TRUE(app().RunUntil([&] { return !battle().runningDialogWithBag; }, 2));
    battle().AddDeleteTimes(-battle().DeleteTimes());
    auto* debris = battle().AddUsableItem(LoadTemplate<UsableItemBase>("Item/UsableItem/FrostDebris"));
    debris->OnClick();
    app().RunFrames(10);
    EXPECT_FALSE(battle().runningDialogWithBag) << "no dialog without a delete charge";
    EXPECT_FALSE(debris->WaitDestroy) << "nothing happens";
}
}  // namespace
