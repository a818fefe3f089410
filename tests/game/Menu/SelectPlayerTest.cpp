/*
 * Drives the shipped character set-up screen by pointer and checks what it shows, what it saves
 * and what it reports. The fixture writes a progress both to GameManager and to the save, opens
 * the screen and waits until canOperate is true; the tests then click or hover, run frames and
 * read the results from the widgets, the save and `reports`. Channel, version and templates have
 * to be in place before the screen opens, because opening it already applies them. Tests that loop
 * over cases on changed global state reset GameManager, and the resources where they edited them,
 * before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/CharacterProgress.h"
#include "Menu/CarpetSettingScript.h"
#include "Menu/SelectPlayerScript.h"
#include "Model/Buff/BuffWidgets.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"
#include "support/content/TestItems.h"

namespace {
const std::string kNormal = "NormalMode";

// Builds a record with a single Normal entry. `level` is the highest open level and `selected` the
// level the screen opens on; the two are independent, so a record may remember a level that is
// still locked.
PlayerRecordModel Record(const std::string& key, int level, int selected = 1) {
    PlayerRecordModel record;
    record.PlayerKey = key;
    PlayerModeUnlockModel unlock;
    unlock.ModeKey = kNormal;
    unlock.CurrentModeLevel = level;
    unlock.CurrentSelectModeLevel = selected;
    record.UnlockRecords.push_back(unlock);
    return record;
}

// A progress where the first character has reached the level and the screen opens on `shown`.
GameProcessModel Progress(int bestLevel, const std::string& shown = "LittleMagician", int crystals = 0) {
    GameProcessModel process = UserData::getDefaultGameProcess();
    // Replaces the default records, so LittleMagician alone sets the roster's best level until a
    // test adds another record.
    process.PlayerRecords = {Record("LittleMagician", bestLevel)};
    process.SelectPlayerKey = shown;
    process.GameCrystal = crystals;
    return process;
}

// Null counts as not shown, and activeInHierarchy also makes an active object under an inactive
// parent count as hidden.
bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
bool shown(const engine::Component* c) { return c && shown(c->gameObject()); }

class SelectPlayerTest : public BattleSceneTest {
protected:
    // The shipped set-up screen over the progress, once its buttons answer.
    SelectPlayerScript& Open(const GameProcessModel& process, float version = 1.6f,
                             std::function<void(SelectPlayerScript&)> beforeInit = {}) {
        StandInRun::EnsureGameLoaded();
        GameManager& gm = GameManager::Instance();
        // The progress goes to memory and to the save alike, so a later read through
        // UserData::GetProcess starts from the same state the screen was given.
        gm.GameProcess = process;
        gm.MainVersion = version;
        UserData::SaveProcess(process);
        engine::GameObject* tpl = engine::Resources::LoadObject("Menu/SelectPlayer/SelectPlayer");
        EXPECT_TRUE(tpl);
        screen_ = engine::Instantiate(tpl)->GetComponent<SelectPlayerScript>();
        EXPECT_TRUE(screen_);
        // Runs between instantiation and Init, so a test can change the screen's own fields, such
        // as a lock level, before Init works with them.
        if (beforeInit) beforeInit(*screen_);
        screen_->Init([this](MainMenuStatusEnum code) { reports.push_back(static_cast<int>(code)); });
        EXPECT_TRUE(app().RunUntil([this] { return screen_->canOperate; }, 1)) << "the show sequence never ended";
        return *screen_;
    }
    SelectPlayerScript& screen() { return *screen_; }
    // Clicks the slot whose enum name equals the key. A key without a slot clicks nothing, and the
    // assertion then fails unless that character was already selected.
    void Show(const std::string& key) {
        for (size_t i = 0; i < SelectPlayerScript::SlotPlayers.size(); ++i)
            if (EnumName(SelectPlayerScript::SlotPlayers[i]) == key) Click(screen().btnPlayers[i].get());
        ASSERT_EQ(screen().selectPlayer, key);
    }
    // Moves the pointer to the middle of the object, or off every object.
    void Hover(engine::Component* target) {
        engine::PointerState p;
        p.position = {-1000, -1000};
        if (target) {
            // Corners 0 and 2 lie diagonally opposite, so their average is the centre: corners at
            // (100, 200) and (300, 260) put the pointer at (200, 230).
            auto corners = target->GetComponent<engine::RectTransform>()->GetWorldCorners();
            p.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        }
        engine::EventSystem::current().SetPointer(p);
        // The frame gives the screen a chance to react to the new pointer position before the
        // caller looks at it.
        app().RunFrames(1);
    }
    // The character's Normal record as saved.
    std::optional<PlayerModeUnlockModel> SavedUnlock(const std::string& key) {
        // Read from the save and not from GameManager, so a change that was made only in memory
        // does not pass. The entry is returned as a copy because `saved` ends with this function;
        // a missing Normal entry gives nullopt.
        const GameProcessModel saved = UserData::GetProcess();
        const PlayerModeUnlockModel* unlock = CharacterProgress::FindUnlock(CharacterProgress::FindRecord(saved, key), kNormal);
        return unlock ? std::optional(*unlock) : std::nullopt;
    }

    engine::Ref<SelectPlayerScript> screen_;
    std::vector<int> reports;
};
}  // namespace

// On the desktop editions a character waits until some character has reached its lock level;
// the other editions open every character.
TEST_F(SelectPlayerTest, CharactersOpenWithTheRostersBestLevel) {
    struct Case {
        GameChannelEnum channel;
        int best;
        std::vector<std::string> locked;
    };
    // Each step of the best level opens one more character: Mage at 2, DragonWarrior at 3, Judge
    // at 4 and Succubus at 5. The TapTap row repeats best level 1, where Steam locks four, and
    // expects none locked.
    const Case cases[] = {
        {GameChannelEnum::Steam, 1, {"Judge", "Mage", "DragonWarrior", "Succubus"}},
        {GameChannelEnum::Steam, 2, {"Judge", "DragonWarrior", "Succubus"}},
        {GameChannelEnum::Steam, 3, {"Judge", "Succubus"}},
        {GameChannelEnum::SteamCN, 4, {"Succubus"}},
        {GameChannelEnum::Steam, 5, {}},
        {GameChannelEnum::TapTap, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("channel " + EnumName(c.channel) + ", best level " + std::to_string(c.best));
        StandInRun::EnsureGameLoaded();
        // Set after the load and before Open, because the small pictures take their colour while
        // the screen opens. It is needed in each pass, since the pass before ended by resetting
        // GameManager.
        GameManager::Instance().GameChannel = c.channel;
        Open(Progress(c.best));
        for (size_t i = 0; i < SelectPlayerScript::SlotPlayers.size(); ++i) {
            const std::string key = EnumName(SelectPlayerScript::SlotPlayers[i]);
            SCOPED_TRACE(key);
            const bool locked = std::count(c.locked.begin(), c.locked.end(), key) > 0;
            // Read before the character is shown, so the colour has to come from opening the
            // screen and not from selecting the slot.
            EXPECT_EQ(screen().smallAvators[i]->color.r < 0.5f, locked) << "the small picture is greyed exactly when locked";
            Show(key);
            EXPECT_EQ(shown(screen().playerAvatorLock.get()), locked);
            EXPECT_EQ(shown(screen().playerAvatorLockInfo.get()), locked);
            EXPECT_EQ(shown(screen().playerDesc.get()), !locked);
            // A character not shipped yet can be looked at but not started.
            const bool shipped = engine::Resources::LoadKey<PlayerBase>("Life/Player", key) != nullptr;
            EXPECT_EQ(screen().btnStart->interactable, !locked && shipped);
            if (locked) {
                // The expected number comes from the screen's own LockLevel, so this ties the hint
                // to the rule in use, while the table above pins the levels themselves.
                EXPECT_EQ(screen().playerAvatorLockInfo->text,
                          "Unlocks when any character reaches Normal Mode level " +
                              std::to_string(screen().LockLevel(key)));
            }
        }
        engine::Destroy(screen_->gameObject());
        GameManager::ResetForTests();
    }
}

// The fast unlock is sold once some character reached level 5, to a character below level 10, for
// 300 crystals; it opens levels up to 10, or up to 5 for a character with no Normal record.
TEST_F(SelectPlayerTest, FastUnlockOpensLevelsForCrystals) {
    struct Case {
        const char* name;
        int crystals;
        int best;                 // the first character's level
        int shownLevel;           // the Mage's level; 0: a record without a Normal entry
        bool offered;
        // The state after the confirmation, or the unchanged starting values when nothing was
        // offered.
        int levelAfter, crystalsAfter;
        // Whether the same character could buy once more, which takes both a level still below 10
        // and another 300 crystals.
        bool offeredAfter;
    };
    // The refused rows sit right at the limits: 299 crystals is one short, best level 4 is one
    // below 5, and level 10 has nothing left to open. In the last row 600 - 300 leaves 300
    // crystals and level 5 is still below 10, so the offer stands again.
    const Case cases[] = {
        {"too few crystals", 299, 5, 3, false, 3, 299, false},
        {"nobody at level 5 yet", 300, 4, 3, false, 3, 300, false},
        {"already at level 10", 900, 10, 10, false, 10, 900, false},
        {"level 3 opens to 10", 300, 5, 3, true, 10, 0, false},
        {"level 9 opens to 10", 700, 5, 9, true, 10, 400, false},
        {"no Normal record gets 5, and may buy again", 600, 5, 0, true, 5, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcessModel process = Progress(c.best, "Mage", c.crystals);
        PlayerRecordModel mage = Record("Mage", c.shownLevel);
        // The record stays and only its mode entries go. A character without any record would be a
        // different case, because opening the screen on it writes a record with Normal level 1.
        if (c.shownLevel == 0) mage.UnlockRecords.clear();
        process.PlayerRecords.push_back(mage);
        Open(process);
        EXPECT_EQ(screen().btnFastUnlock->interactable, c.offered);
        // Clicked in the refused cases too, to show that the disabled button does not open the
        // confirmation.
        Click(screen().btnFastUnlock.get());
        ASSERT_EQ(shown(screen().fastUnlockConfirmObj.get()), c.offered) << "the confirmation opens only when offered";
        if (c.offered) Click(screen().btnFastUnlockConfirm.get());
        EXPECT_FALSE(shown(screen().fastUnlockConfirmObj.get()));

        EXPECT_EQ(screen().selectPlayerMaxLv, std::max(c.levelAfter, 1));
        EXPECT_EQ(screen().btnFastUnlock->interactable, c.offeredAfter);
        EXPECT_EQ(screen().fastInfo->text,
                  "Open levels up to 10 for 300 crystals. You have " + std::to_string(c.crystalsAfter) + ".");
        const GameProcessModel saved = UserData::GetProcess();
        EXPECT_EQ(saved.GameCrystal, c.crystalsAfter) << "spent crystals are saved at once";
        const auto unlock = SavedUnlock("Mage");
        ASSERT_TRUE(unlock);
        EXPECT_EQ(unlock->CurrentModeLevel, std::max(c.levelAfter, 1));

        // The opened levels answer; the one past them is locked.
        while (screen().selectLv < c.levelAfter) Click(screen().rightButton.get());
        EXPECT_TRUE(screen().btnStart->interactable);
        // One press past the last open level still moves the display, but onto a locked level that
        // cannot be started.
        Click(screen().rightButton.get());
        EXPECT_FALSE(screen().btnStart->interactable);
        EXPECT_TRUE(shown(screen().LevelLock.get()));
        engine::Destroy(screen_->gameObject());
        GameManager::ResetForTests();
    }
}

// Crystals spent elsewhere while the offer stood (the carpet menu opens in between) refuse the
// confirmation instead of going below zero.
TEST_F(SelectPlayerTest, FastUnlockConfirmedWithoutTheCrystalsChangesNothing) {
    GameProcessModel process = Progress(5, "Mage", 300);
    process.PlayerRecords.push_back(Record("Mage", 3));
    Open(process);
    Click(screen().btnFastUnlock.get());
    // Changes only the progress in memory, behind the screen's back, so the confirmation is still
    // open with an offer made for 300 crystals.
    GameManager::Instance().GameProcess.GameCrystal = 100;
    Click(screen().btnFastUnlockConfirm.get());
    // Taking the price without a new check would leave 100 - 300 = -200.
    EXPECT_EQ(GameManager::Instance().GameProcess.GameCrystal, 100);
    EXPECT_EQ(screen().selectPlayerMaxLv, 3);
    EXPECT_FALSE(screen().btnFastUnlock->interactable);
    EXPECT_FALSE(shown(screen().fastUnlockConfirmObj.get()));
}

// A fast unlock that lifts the roster past a lock level opens the shown character at once, while
// the small pictures keep their colour until the screen opens again.
TEST_F(SelectPlayerTest, FastUnlockOfALockedCharacterOpensItAtOnce) {
    // Succubus normally opens at 5, the same best level from which the fast unlock is sold, so she
    // could not be locked while the offer stands. A lock level of 8 with a best level of 5 makes
    // both true at once.
    auto highLock = [](SelectPlayerScript& s) { s.succubusLockLevel = 8; };
    // This progress has no record for Succubus. Opening the screen on her writes one with Normal
    // level 1, so the unlock takes her to 10 and not to 5, and the new best level of 10 passes her
    // lock level of 8.
    GameProcessModel process = Progress(5, "Succubus", 300);
    Open(process, 1.6f, highLock);
    EXPECT_TRUE(screen().IsLocked("Succubus"));
    EXPECT_FALSE(screen().btnStart->interactable);
    Click(screen().btnFastUnlock.get());
    Click(screen().btnFastUnlockConfirm.get());
    EXPECT_EQ(screen().selectPlayerMaxLv, 10);
    EXPECT_FALSE(shown(screen().playerAvatorLock.get()));
    EXPECT_TRUE(screen().btnStart->interactable);
    // Slot 4 is Succubus, the one character locked when the screen opened.
    EXPECT_LT(screen().smallAvators[4]->color.r, 0.5f) << "recoloured only when the screen opens again";
}

// The level buttons, the open levels and their level buffs; the shown level is remembered.
TEST_F(SelectPlayerTest, LevelsStepOpenAndAreRemembered) {
    Open(Progress(3));
    EXPECT_EQ(screen().selectLv, 1);
    EXPECT_FALSE(screen().leftButton->interactable);
    EXPECT_TRUE(screen().rightButton->interactable);
    EXPECT_EQ(screen().rightBuffs->transform()->children().size(), 1u) << "the level's boss buff shows at the portal side";
    EXPECT_EQ(screen().txtSelectLv->text, "Level 1");

    // Three presses lead from level 1 to level 4, one past the highest open level, 3.
    for (int lv = 2; lv <= 4; ++lv) Click(screen().rightButton.get());
    app().RunFrames(1);
    EXPECT_EQ(screen().selectLv, 4);
    EXPECT_TRUE(shown(screen().LevelLock.get()));
    EXPECT_FALSE(screen().btnStart->interactable);
    EXPECT_TRUE(screen().rightBuffs->transform()->children().empty()) << "a locked level lists no buffs";
    // The shown level is saved even though it is locked; index 0 is LittleMagician, the only
    // record in this progress.
    EXPECT_EQ(UserData::GetProcess().PlayerRecords[0].UnlockRecords[0].CurrentSelectModeLevel, 4);

    // The last level is read from the mode's data, so the test holds for whatever number of levels
    // the mode has.
    const int last = screen().currentModeData->GetLevelCount();
    while (screen().selectLv < last) Click(screen().rightButton.get());
    EXPECT_FALSE(screen().rightButton->interactable);
    engine::Destroy(screen_->gameObject());
    app().RunFrames(1);

    // Reopened on the remembered level, shown locked.
    SelectPlayerScript& again = Open(UserData::GetProcess());
    // The screen does not fall back to the highest open level, which is still 3 here.
    EXPECT_EQ(again.selectLv, last);
    EXPECT_TRUE(shown(again.LevelLock.get()));
}

// A character shown for the first time gets its record; an empty character or mode key is
// replaced by the default progress; the version hides the later characters and the skins.
TEST_F(SelectPlayerTest, OpeningFixesTheProgressAndFollowsTheVersion) {
    GameProcessModel broken = Progress(5);
    // Only the mode key is emptied, yet the whole progress is expected to be replaced:
    // LittleMagician's level 5 comes back as 1 below.
    broken.SelectModeKey.clear();
    Open(broken);
    EXPECT_EQ(GameManager::Instance().GameProcess.PlayerRecords.size(), 1u);
    EXPECT_EQ(UserData::GetProcess().SelectModeKey, kNormal);
    EXPECT_EQ(SavedUnlock("LittleMagician")->CurrentModeLevel, 1) << "the default progress replaced the broken one";

    // Changed while the screen is open; on this channel no character is locked, so Judge can be
    // shown as an open one at best level 1.
    GameManager::Instance().GameChannel = GameChannelEnum::TapTap;
    Show("Judge");
    const auto judge = SavedUnlock("Judge");
    ASSERT_TRUE(judge) << "the first showing writes the record";
    EXPECT_EQ(judge->CurrentModeLevel, 1);
    EXPECT_EQ(UserData::GetProcess().SelectPlayerKey, "Judge");
    engine::Destroy(screen_->gameObject());

    struct Case {
        float version;
        bool fourth, fifth, skins;
    };
    // The versions add up: 1.15 brings the fourth character, 1.5 the fifth and 1.6 the skins, and
    // each row keeps what the rows before it showed.
    for (const Case& c : {Case{1.1f, false, false, false}, Case{1.15f, true, false, false}, Case{1.5f, true, true, false},
                          Case{1.6f, true, true, true}}) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        Open(Progress(5, "Mage"), c.version);
        EXPECT_EQ(shown(screen().btnPlayers[3].get()), c.fourth);
        EXPECT_EQ(shown(screen().btnPlayers[4].get()), c.fifth);
        EXPECT_EQ(shown(screen().btnSkinRight.get()), c.skins);
        engine::Destroy(screen_->gameObject());
    }
}

// Start writes a new run of the shown character, level, skin and talents, saves it and reports
// StartNewBattle once, after the fade-out.
TEST_F(SelectPlayerTest, StartWritesTheNewRunRecord) {
    struct Case {
        const char* name;
        bool talent1;
        int bulletsNum;  // the Mage template's starting count
        bool skin;
        int deletes;
        size_t bullets;
        const char* skinName;
    };
    // The number of bullets in the run is the smaller of the template's count and its list of
    // three: a count of 5 still gives 3, a count of 2 gives 2. Talent 1 raises the delete times
    // from 0 to 2, and without a chosen skin the skin name is the character's key.
    const Case cases[] = {
        {"plain", false, 3, false, 0, 3, "Mage"},
        {"talent 1 and a skin", true, 3, true, 2, 3, "Moonlight"},
        {"fewer bullets than the count", false, 5, false, 0, 3, "Mage"},
        {"count below the bullets", false, 2, false, 0, 2, "Mage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcessModel process = Progress(2, "Mage");
        // Level 2 is enough on both sides: the best level of 2 just opens Mage, and her own level
        // of 2 allows the one step to the right made below.
        PlayerRecordModel mage = Record("Mage", 2);
        mage.SelectPartKey = "SharpPart";
        process.PlayerRecords.push_back(mage);
        if (c.talent1) process.PlayerTalents.push_back({1, true});
        StandInRun::EnsureGameLoaded();
        PlayerBase* tpl = engine::Resources::LoadKey<PlayerBase>("Life/Player", "Mage");
        ASSERT_TRUE(tpl);
        // Edits the loaded template itself, so it must happen before Start builds the run from it,
        // and the template has to be dropped at the end of the case.
        tpl->originBulletsNum = c.bulletsNum;
        Open(process);
        Click(screen().rightButton.get());
        // One step to the right of the default look is Moonlight.
        if (c.skin) Click(screen().btnSkinRight.get());
        Click(screen().btnStart.get());
        Click(screen().btnBack.get());  // a second press is not answered
        EXPECT_TRUE(reports.empty()) << "the report waits for the fade-out";
        app().RunFrames(13);
        EXPECT_EQ(reports, std::vector<int>{static_cast<int>(MainMenuStatusEnum::StartNewBattle)});

        const PlayingRecordModel run = UserData::GetPlayingRecord();
        EXPECT_FALSE(run.GameRunning);
        EXPECT_EQ(run.Level, 2);
        EXPECT_EQ(run.CurrentPlayerKey, "Mage");
        EXPECT_EQ(run.PlayerSkinName, c.skinName);
        EXPECT_EQ(run.DefaultExhangeEnergy, 2);
        EXPECT_EQ(run.DefaultHp, 55);
        EXPECT_EQ(run.DefaultDeleteTimes, c.deletes);
        EXPECT_EQ(run.CurrentModeKey, kNormal);
        EXPECT_EQ(run.CurrentWeaponKey, "Gun1");
        EXPECT_EQ(run.ActiveWeaponPart, "SharpPart");
        EXPECT_EQ(run.BlacksmithLv, 2);
        EXPECT_EQ(run.BlacksmithProgress, 15);
        // The seed differs from run to run, so only its range, 0 to 100 with both ends included,
        // can be checked.
        EXPECT_GE(run.ModeSeed, 0);
        EXPECT_LE(run.ModeSeed, 100);
        // The id has to be lower-case hex in the usual GUID grouping of 8-4-4-4-12 digits; upper
        // case or braces would not match.
        EXPECT_TRUE(std::regex_match(run.RecordID, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
            << run.RecordID;
        ASSERT_EQ(run.Bullets.size(), c.bullets);
        // Which bullets are drawn may vary, so the check is on the rule: each key comes from the
        // template's list and occurs exactly once in the run, as in a draw without putting back.
        for (const BulletModel& b : run.Bullets) {
            EXPECT_TRUE(std::count(tpl->originBullets.begin(), tpl->originBullets.end(), b.BulletKey)) << b.BulletKey;
            EXPECT_EQ(std::count_if(run.Bullets.begin(), run.Bullets.end(),
                                    [&](const BulletModel& o) { return o.BulletKey == b.BulletKey; }),
                      1);
        }
        EXPECT_TRUE(run.RemainsList.empty());
        EXPECT_TRUE(run.BEUsedList.empty());
        EXPECT_EQ(UserData::GetProcess().SelectPlayerKey, "Mage");
        if (c.skin) {
            // The chosen skin is also kept in the character's record, apart from the run.
            EXPECT_EQ(CharacterProgress::FindRecord(UserData::GetProcess(), "Mage")->SelectedSkin, "Moonlight");
        }

        EXPECT_TRUE(screen_) << "the screen stays 0.5 s after its fade";
        // These frames outlast the 0.5 s that the screen stays after its fade.
        app().RunFrames(31);
        EXPECT_FALSE(screen_);
        reports.clear();
        GameManager::ResetForTests();
        // Throws away the template with the edited bullet count, so that later loads get the
        // shipped values. `tpl` must not be used after this.
        engine::Resources::Reset();
    }
}

// Back reports the mode choice; nothing answers before the screen has faded in.
TEST_F(SelectPlayerTest, BackReturnsToTheModeChoiceOnlyOnceShown) {
    // The screen is opened by hand because Open returns only once the buttons answer, which would
    // leave no time for the early press.
    StandInRun::EnsureGameLoaded();
    GameManager::Instance().GameProcess = Progress(1);
    engine::GameObject* obj = engine::Instantiate(engine::Resources::LoadObject("Menu/SelectPlayer/SelectPlayer"));
    screen_ = obj->GetComponent<SelectPlayerScript>();
    screen_->Init([this](MainMenuStatusEnum code) { reports.push_back(static_cast<int>(code)); });
    app().RunFrames(2);
    Click(screen().btnBack.get());
    // Longer than the 13 frames that a wired button needs for its report below, so an empty list
    // means the press was ignored and not merely late.
    app().RunFrames(20);
    EXPECT_TRUE(reports.empty()) << "the back button is wired only after the fade-in";
    ASSERT_TRUE(app().RunUntil([this] { return screen_->canOperate; }, 1));
    Click(screen().btnBack.get());
    app().RunFrames(13);
    EXPECT_EQ(reports, std::vector<int>{static_cast<int>(MainMenuStatusEnum::SelectMode)});
}

// Each character shows its own elements, with the element's card while hovered; a level buff's
// icon opens its card the same way.
TEST_F(SelectPlayerTest, ElementsAndLevelBuffsShowTheirCardsOnHover) {
    StandInRun::EnsureGameLoaded();
    // With no character locked on this channel, Judge can be shown as an open character at best
    // level 1.
    GameManager::Instance().GameChannel = GameChannelEnum::TapTap;
    Open(Progress(1));
    using E = ElementTypeEnum;
    struct Case {
        const char* player;
        std::vector<E> elements;
    };
    // The order matters: view i has to carry element i of the list. Judge comes second with four
    // elements, so the last two views that LittleMagician filled must be hidden again.
    for (const Case& c : {Case{"LittleMagician", {E::Fire, E::Ice, E::Thunder, E::Physical, E::Wood, E::Mud}},
                          Case{"Judge", {E::Fire, E::Thunder, E::Physical, E::Light}}}) {
        SCOPED_TRACE(c.player);
        Show(c.player);
        for (size_t i = 0; i < screen().elementShows.size(); ++i) {
            ElementShowIconScript* view = screen().elementShows[i].get();
            EXPECT_EQ(shown(view), i < c.elements.size()) << "view " << i;
            if (i < c.elements.size()) {
                EXPECT_EQ(view->element, c.elements[i]) << "view " << i;
            }
        }
    }
    app().RunFrames(1);

    // Judge is the character left on display, so view 1 is Thunder; for LittleMagician the same
    // view would be Ice.
    ElementShowIconScript* thunder = screen().elementShows[1].get();
    Hover(thunder);
    ASSERT_TRUE(thunder->show);
    EXPECT_EQ(thunder->show->title->text, "Thunder");
    Hover(nullptr);
    // The card exists only while the pointer is on the icon, so the reference is empty again after
    // one frame away.
    EXPECT_FALSE(thunder->show);

    ASSERT_EQ(screen().rightBuffs->transform()->children().size(), 1u);
    auto* icon = screen().rightBuffs->transform()->children()[0]->gameObject()->GetComponent<LevelBuffIntroScript>();
    Hover(icon);
    // The extra frames would reveal a card that opens on entry and closes again although the
    // pointer has not moved.
    app().RunFrames(3);
    ASSERT_TRUE(screen().currentLevelBuffInfo) << "the card stays while the pointer rests on its icon";
    EXPECT_EQ(screen().currentLevelBuffInfo->title->text, icon->Buff.Buff->GetName(icon->Buff.BuffLevel));
    Hover(nullptr);
    app().RunFrames(1);
    EXPECT_FALSE(screen().currentLevelBuffInfo);
}

// Each character shows its own portrait, also one whose template is still to come and that is shown
// after another character.
TEST_F(SelectPlayerTest, EachCharacterShowsItsOwnPortrait) {
    GameManager::Instance().GameChannel = GameChannelEnum::TapTap;
    Open(Progress(1));
    for (size_t i = 0; i < SelectPlayerScript::SlotPlayers.size(); ++i) {
        const std::string key = EnumName(SelectPlayerScript::SlotPlayers[i]);
        Show(key);
        // The sprite name has to contain the character's own key, so a portrait left over from the
        // character shown before fails here, even where no template exists for the new one.
        EXPECT_NE(screen().playerBigIcon->sprite.find(key), std::string::npos)
            << key << " is shown with " << screen().playerBigIcon->sprite;
    }
}

// The run takes the progress's carpet, the first default one when none was chosen; the carpet
// button shows only with talent 3, and the screen answers again once the carpet menu closes.
TEST_F(SelectPlayerTest, TheRunTakesTheProgresssCarpet) {
    struct Case {
        const char* name;
        bool talent3;
        const char* selected;
        const char* carpet;
    };
    // With no choice the first default carpet of the folder is taken: a shipped one comes before "Rug".
    const Case cases[] = {
        {"none chosen, no talent", false, "", "DefaultCarpet"},
        {"chosen, with talent", true, "Plain", "Plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInRun::EnsureGameLoaded();
        // Both carpets are made anew in each case because the resources are reset at its end.
        // Plain is no default, so it can only be taken by choice; Rug is one, but comes after the
        // shipped default and must not win.
        for (auto [key, isDefault] : {std::pair{"Plain", false}, std::pair{"Rug", true}}) {
            auto* carpet = engine::Resources::NewTemplate(std::string("Item/Carpet/") + key, key)->AddComponent<TestCarpet>();
            carpet->itemKey = key;
            carpet->defaultUnlock = isDefault;
        }
        GameProcessModel process = Progress(1);
        process.SelectedCarpet = c.selected;
        if (c.talent3) process.PlayerTalents.push_back({3, true});
        Open(process);
        EXPECT_EQ(shown(screen().btnCarpet.get()), c.talent3);
        // Checked right after opening: an empty choice is filled and saved before Start is
        // pressed.
        EXPECT_EQ(UserData::GetProcess().SelectedCarpet, c.carpet) << "the default carpet is saved as the choice";
        if (c.talent3) {
            Click(screen().btnCarpet.get());
            EXPECT_FALSE(screen().canOperate) << "the carpet menu is open over the set-up";
            auto* menu = engine::FindObjectOfType<CarpetSettingScript>();
            ASSERT_TRUE(menu);
            // The menu has a show sequence of its own, and its back button is clicked only after
            // that has ended.
            app().RunUntil([menu] { return menu->canOperate; }, 2);
            Click(menu->btnBack.get());
            app().RunFrames(30);
            EXPECT_TRUE(screen().canOperate) << "the set-up answers again once the menu is closed";
        }
        Click(screen().btnStart.get());
        app().RunFrames(13);
        EXPECT_EQ(reports.size(), 1u);
        // The run's carpet must agree with the choice saved above, whether it was picked or filled
        // in.
        EXPECT_EQ(UserData::GetPlayingRecord().CurrentCarpet.CarpetKey, c.carpet);
        reports.clear();
        GameManager::ResetForTests();
        engine::Resources::Reset();
    }
}

namespace {
// The dragon warrior is picked and started by pointer like the others, in every language, and its
// run brings its level's items.
TEST_F(SelectPlayerTest, TheDragonWarriorIsPickedAndStartedByPointerInEveryLanguage) {
    for (GameLanguage language : {GameLanguage::English, GameLanguage::SChinese, GameLanguage::TChinese}) {
        SCOPED_TRACE(EnumName(language));
        // One fixture serves the three languages, so the report of the language before has to go
        // first.
        reports.clear();
        // A best level of 8 is well past the lock level of 3, so only a missing template could
        // keep Start disabled.
        GameProcessModel process = Progress(8);
        process.PlayerRecords.push_back(Record("DragonWarrior", 1));
        GameManager::Instance().Config.Language = language;
        Local::ClearCatch();
        Open(process);
        Show("DragonWarrior");
        EXPECT_EQ(screen().playerName->text, Local::GetLifeLocal("DragonWarrior", false));
        // The expected name above comes from the same lookup, so if the lookup returned the key
        // itself both sides would still agree; this line catches that.
        EXPECT_NE(screen().playerName->text, "DragonWarrior") << "no raw text key";
        // A description that still contains "_Info" would be the text key and not a translated
        // text.
        EXPECT_EQ(screen().playerDesc->text.find("_Info"), std::string::npos);
        ASSERT_TRUE(screen().btnStart->interactable) << "its Start button opens";
        Click(screen().btnStart.get());
        app().RunFrames(13);
        EXPECT_EQ(reports, std::vector<int>{static_cast<int>(MainMenuStatusEnum::StartNewBattle)});
        const PlayingRecordModel run = UserData::GetPlayingRecord();
        EXPECT_EQ(run.CurrentPlayerKey, "DragonWarrior");
        EXPECT_EQ(run.DefaultHp, 70);
        EXPECT_FALSE(run.UsableItems.empty()) << "a new run brings its items";
        // Lets the finished screen go before the next language opens its own, as this loop does
        // not destroy it itself.
        app().RunFrames(31);
    }
    // The language lives in the shared GameManager, so it is set back for whatever runs next.
    GameManager::Instance().Config.Language = GameLanguage::English;
    Local::ClearCatch();
}
}  // namespace
