#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/UI/BulletShowScript.h"
#include "Core/GameManager.h"
#include "Core/SkinModel.h"
#include "Data/UserData.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

using engine::KeyCode;

namespace {
class BattleHudTest : public BattleSceneTest {
protected:
    std::vector<int> deletes;  // indices OnDeleteBullet was raised with
    int fights = 0;
    std::vector<std::string> log;
    int listener = 0;

    void Watch(BattleManager& bm) {
        bm.OnDeleteBullet.AddDetached([this](int index, bool) { deletes.push_back(index); });
        bm.OnFireBullet.AddDetached([this] { ++fights; });
        listener = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        if (listener) engine::Log::RemoveListener(listener);
        BattleSceneTest::TearDown();
    }
    int Logged(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    // Sets the player's delete charges to n.
    void SetDeleteTimes(int n) { battle().AddDeleteTimes(n - battle().DeleteTimes()); }
};
}  // namespace

// Keys released on one frame run Esc, Q, B, F, M, T, Space in that order; the delete pick takes
// the dialog lock, so a Space released with M never starts the fight.
TEST_F(BattleHudTest, KeysReleasedTogetherRunInOrderAndTheFirstLockRefusesTheRest) {
    struct Case {
        const char* name;
        int deleteTimes;
        int exchangeEnergy;  // a new run starts with 2, one exchange's worth
        std::vector<KeyCode> keys;
        std::vector<int> deletes;
        int fights;
    };
    const Case cases[] = {
        {"Space alone starts the fight", 1, 2, {KeyCode::Space}, {}, 1},
        {"M before Space: the pick holds the lock", 1, 2, {KeyCode::Space, KeyCode::M}, {-1}, 0},
        {"no delete charge: M does nothing, Space fights", 0, 2, {KeyCode::M, KeyCode::Space}, {}, 1},
        {"no exchange energy: T does nothing, Space fights", 1, 0, {KeyCode::T, KeyCode::Space}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleManager& bm = OpenBattle();
        Watch(bm);
        SetDeleteTimes(c.deleteTimes);
        bm.battleExtraManager->CurrentBulletChange = c.exchangeEnergy;
        deletes.clear();
        fights = 0;
        for (KeyCode k : c.keys) engine::Input::SetKey(k, true);
        app().RunFrames(1);
        for (KeyCode k : c.keys) engine::Input::SetKey(k, false);
        app().RunFrames(1);
        EXPECT_EQ(fights, c.fights);
        if (c.deletes.empty()) {
            EXPECT_TRUE(deletes.empty());
            EXPECT_FALSE(bm.runningDialogWithBag);
        } else {
            // The pick either answered at once (a cancel) or is still open and holds the lock.
            EXPECT_TRUE(deletes == c.deletes || (deletes.empty() && bm.runningDialogWithBag));
        }
        if (c.fights == 0) {
            EXPECT_EQ(bm.CurrentStep, Step::PlayerOperate);
        }
        engine::Log::RemoveListener(listener);
        listener = 0;
    }
}

// During the fight every action but the settings is refused, by key and by click alike.
TEST_F(BattleHudTest, ALockedStepIgnoresClicksAndKeys) {
    BattleManager& bm = OpenBattle();
    Watch(bm);
    SetDeleteTimes(3);
    bm.AddBulletExchange(4);
    Click(hud().btnStart.get());
    ASSERT_EQ(fights, 1) << "the start button starts the fight";
    ASSERT_NE(bm.CurrentStep, Step::PlayerOperate);
    log.clear();
    Release({KeyCode::Q, KeyCode::B, KeyCode::F, KeyCode::M, KeyCode::T, KeyCode::Space});
    Click(hud().btnDelete.get());
    Click(hud().btnBulletExchange.get());
    Click(hud().btnStart.get());
    Click(hud().btnBulletBag->GetComponent<engine::Button>());
    EXPECT_TRUE(deletes.empty());
    EXPECT_EQ(fights, 1);
    EXPECT_EQ(Logged("ActiveDialog:True"), 0);
    EXPECT_FALSE(bm.runningDialog || bm.runningDialogWithBag);
    EXPECT_FALSE(hud().btnStart->interactable);
    EXPECT_FALSE(hud().btnDelete->interactable);
    Release({KeyCode::Escape});
    EXPECT_EQ(Logged("ActiveDialog:True"), 1) << "the settings open in any step";
}

// While a dialog with bag is open (the blacksmith's offer) the main actions are refused and the
// bag still opens over it.
TEST_F(BattleHudTest, OverADialogWithBagOnlyTheBagAndTheTutorialOpen) {
    BattleManager& bm = OpenBattle();
    Watch(bm);
    SetDeleteTimes(3);
    bm.AddBulletExchange(4);
    bm.ActiveDialogWithBag(true);
    log.clear();
    Release({KeyCode::F, KeyCode::M, KeyCode::T, KeyCode::Space});
    Click(hud().btnDelete.get());
    Click(hud().btnStart.get());
    EXPECT_TRUE(deletes.empty());
    EXPECT_EQ(fights, 0);
    EXPECT_EQ(bm.CurrentStep, Step::PlayerOperate);
    EXPECT_EQ(Logged("ActiveDialog:True"), 0);
    Release({KeyCode::B});
    EXPECT_EQ(Logged("ActiveDialog:True"), 1);
}

// The battle releases the delete pick's lock once the pick is answered, a cancel (-1) too, and a
// cancel deletes nothing.
TEST_F(BattleHudTest, ACancelledDeletePickReleasesTheLockAndDeletesNothing) {
    BattleManager& bm = OpenBattle();
    SetDeleteTimes(2);
    const size_t pool = bm.BulletPool().size();
    bm.ActiveDialogWithBag(true);
    bm.DeleteBullet(-1, true, true);
    app().RunFrames(1);
    EXPECT_FALSE(bm.runningDialogWithBag);
    EXPECT_TRUE(bm.CanMainOperate());
    EXPECT_EQ(bm.DeleteTimes(), 2);
    EXPECT_EQ(bm.BulletPool().size(), pool);
}

// The buttons and masks follow each call: the start mask only outside the start of combat, the
// start button's animation only with it, delete and exchange only with charges and energy.
TEST_F(BattleHudTest, CanOperateSetsTheButtonsAndMasks) {
    struct Case {
        const char* name;
        bool can, startCombat;
        int deleteTimes, exchange;
        bool refresh, del, exch, start, animating;
        float mainMasks, startMask;
    };
    const Case cases[] = {
        {"a round's operate begins", true, true, 2, 2, true, true, true, true, false, 0, 0},
        {"the fight begins", false, true, 2, 2, false, false, false, false, true, 1, 0},
        {"a dialog opens", false, false, 2, 2, false, false, false, false, false, 1, 1},
        {"a dialog closes without charges or energy", true, false, 0, 0, true, false, false, true, false, 0, 0},
    };
    BattleManager& bm = OpenBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDeleteTimes(c.deleteTimes);
        while (bm.CheckBulletExchange()) bm.UseBulletExchange();
        bm.AddBulletExchange(c.exchange);
        hud().startMask->SetAlpha(0);
        hud().btnStartAnim->SetEnabled(false);
        hud().CanOperate(c.can, c.startCombat);
        app().RunFrames(12);  // the masks fade in 0.1 s
        BattleUIManager& h = hud();
        EXPECT_EQ(h.btnRefresh->interactable, c.refresh);
        EXPECT_EQ(h.btnDelete->interactable, c.del);
        EXPECT_EQ(h.btnBulletExchange->interactable, c.exch);
        EXPECT_EQ(h.btnStart->interactable, c.start);
        EXPECT_EQ(h.btnStartAnim->enabled(), c.animating);
        EXPECT_FLOAT_EQ(h.deleteMask->GetAlpha(), c.mainMasks);
        EXPECT_FLOAT_EQ(h.exchangeMask->GetAlpha(), c.mainMasks);
        EXPECT_FLOAT_EQ(h.smithMask->GetAlpha(), c.can ? 0.f : 1.f);
        EXPECT_FLOAT_EQ(h.startMask->GetAlpha(), c.startMask);
    }
}

TEST_F(BattleHudTest, TheBarShowsHitPointsAndTheShieldBesideThem) {
    struct Case {
        int hp, hpMax, shield;
        const char* text;
        float width;
        bool shieldPicture;
    };
    const Case cases[] = {{35, 70, 0, "35", 2, false}, {35, 70, 12, "35+12", 2, true}, {70, 70, 0, "70", 4, false},
                          {0, 70, 5, "0+5", 0, true}};
    BattleManager& bm = OpenBattle();
    PlayerBase* player = bm.CurrentPlayer();
    ASSERT_NE(player, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        player->HPMax = c.hpMax;
        player->HP = c.hp;
        player->Shield = c.shield;
        bm.RefreshPlayerHp();
        EXPECT_EQ(hud().playerHpShow->text, c.text);
        EXPECT_FLOAT_EQ(hud().playerHpBar->transform()->localScale().x, c.width);
        EXPECT_FLOAT_EQ(hud().playerHpBar->transform()->localScale().y, 4);
        EXPECT_EQ(hud().playerHpBar->sprite, c.shieldPicture ? hud().playerShieldSprite : hud().playerHpSprite);
    }
}

// The speed button steps 1, 2, 3, 1 and saves it; a saved speed outside 1..3 shows the nearest picture.
TEST_F(BattleHudTest, SpeedButtonCyclesAndTheShownSpeedIsClamped) {
    OpenBattle();
    BattleUIManager& h = hud();
    ASSERT_EQ(h.speedSprites.size(), 3u);
    for (auto [asked, shown] : {std::pair{0, 1}, std::pair{-4, 1}, std::pair{3, 3}, std::pair{7, 3}, std::pair{2, 2}}) {
        h.setSpeed(asked);
        EXPECT_EQ(h.ShownSpeed, shown) << asked;
        EXPECT_EQ(h.imgSpeed->sprite, h.speedSprites[static_cast<size_t>(shown - 1)]) << asked;
    }
    GameManager::Instance().Config.SpeedConfig = 1;
    for (int next : {2, 3, 1}) {
        Click(h.btnSpeed.get());
        EXPECT_EQ(h.ShownSpeed, next);
        EXPECT_EQ(UserData::GetConfig().SpeedConfig, next) << "saved at once";
    }
}

TEST_F(BattleHudTest, SoundAndMusicButtonsToggleBetweenOffAndFullAndSave) {
    OpenBattle();
    BattleUIManager& h = hud();
    ConfigModel& config = GameManager::Instance().Config;
    config.AudioConfig = 4;  // a volume set in the panel counts as on
    config.MusicConfig = 0;
    Click(h.btnAudio.get());
    Click(h.btnMusic.get());
    EXPECT_EQ(config.AudioConfig, 0);
    EXPECT_EQ(config.MusicConfig, 10);
    EXPECT_EQ(h.btnAudio->GetComponent<engine::Image>()->sprite, h.audioOff);
    EXPECT_EQ(h.btnMusic->GetComponent<engine::Image>()->sprite, h.musicOn);
    EXPECT_EQ(UserData::GetConfig().AudioConfig, 0);
    EXPECT_EQ(UserData::GetConfig().MusicConfig, 10);
    Click(h.btnAudio.get());
    EXPECT_EQ(config.AudioConfig, 10);
    EXPECT_EQ(h.btnAudio->GetComponent<engine::Image>()->sprite, h.audioOn);
}

namespace {
// What a player sees of the HUD when a round can be played.
struct HudLook {
    std::string deleteTimes, refreshTimes, hp;
    bool deleteOn, exchangeOn, startOn;
    float masks[4];
    float startScale, hpScale, borderScale;
    bool operator==(const HudLook& o) const {
        return deleteTimes == o.deleteTimes && refreshTimes == o.refreshTimes && hp == o.hp && deleteOn == o.deleteOn &&
               exchangeOn == o.exchangeOn && startOn == o.startOn && masks[0] == o.masks[0] && masks[1] == o.masks[1] &&
               masks[2] == o.masks[2] && masks[3] == o.masks[3] && startScale == o.startScale && hpScale == o.hpScale &&
               borderScale == o.borderScale;
    }
};
std::ostream& operator<<(std::ostream& os, const HudLook& l) {
    return os << "delete " << l.deleteTimes << " refresh " << l.refreshTimes << " hp " << l.hp << " buttons " << l.deleteOn
              << l.exchangeOn << l.startOn << " masks " << l.masks[0] << l.masks[1] << l.masks[2] << l.masks[3]
              << " scales " << l.startScale << "/" << l.hpScale << "/" << l.borderScale;
}
HudLook LookOf(BattleUIManager& h) {
    return {h.DeleteTimesTxt->text,
            h.RefreshTimesTxt->text,
            h.playerHpShow->text,
            h.btnDelete->interactable,
            h.btnBulletExchange->interactable,
            h.btnStart->interactable,
            {h.deleteMask->GetAlpha(), h.exchangeMask->GetAlpha(), h.smithMask->GetAlpha(), h.startMask->GetAlpha()},
            h.btnStart->transform()->localScale().x,
            h.playerHpContainer->transform()->localScale().x,
            h.border->transform()->localScale().x};
}
}  // namespace

// A battle resumed from its save shows the HUD the new battle showed.
TEST_F(BattleHudTest, AResumedBattleFillsTheHudAsTheNewOneDid) {
    OpenBattle();
    battle().AddDeleteTimes(2);
    hud().InitData(UserData::GetPlayingRecord());  // the new battle's HUD, with charges to show
    const HudLook fresh = LookOf(hud());
    EXPECT_EQ(fresh.deleteTimes, "2");
    EXPECT_EQ(fresh.refreshTimes, "2");
    EXPECT_TRUE(fresh.deleteOn);
    EXPECT_EQ(fresh.startScale, 4);
    EXPECT_EQ(fresh.hpScale, 1);
    EXPECT_EQ(fresh.borderScale, 0) << "the border is never grown";
    battle().SaveGame(false, false);  // as a wave's start saves the run
    ASSERT_TRUE(UserData::GetPlayingRecord().GameRunning);

    OpenBattle();
    EXPECT_EQ(LookOf(hud()), fresh);
}

// A person's round: the start button, clicked through the event system, fires the magazine and
// the battle comes back to the player with the button ready again.
TEST_F(BattleHudTest, ClickingStartPlaysARoundToTheNextOperate) {
    BattleManager& bm = OpenBattle();
    Watch(bm);
    const int roundBefore = bm.CurrentRound();
    Click(hud().btnStart.get());
    ASSERT_EQ(fights, 1);
    EXPECT_TRUE(hud().btnStartAnim->enabled()) << "the button runs while the magazine fires";
    EXPECT_FALSE(hud().btnStart->interactable);
    ASSERT_TRUE(RunToOperate(60)) << "stuck at " << StepName(bm.CurrentStep);
    EXPECT_NE(bm.CurrentRound(), roundBefore);
    EXPECT_FALSE(hud().btnStartAnim->enabled());
    EXPECT_TRUE(hud().btnStart->interactable);
    EXPECT_EQ(hud().btnStart->GetComponent<engine::Image>()->sprite, hud().originBtnStart);
}

// The run's skin replaces the HUD's skill frames and magazine frame for its character only, and
// only from version 1.6 on; what it leaves unset keeps the template's picture.
TEST_F(BattleHudTest, TheSkinOfTheRunDressesTheHudForItsCharacter) {
    struct Case {
        const char* name;
        float version;
        const char* skinName;
        PlayerEnum player;
        const char* magazine;
        bool dressed;
        const char* frameAfter;  // empty: the template's frame
    };
    const Case cases[] = {
        {"the mage's skin", 1.6f, "Test", PlayerEnum::Mage, "Skin/Frame", true, "Skin/Frame"},
        {"a skin without a frame", 1.6f, "Test", PlayerEnum::Mage, "", true, ""},
        {"another character's skin", 1.6f, "Test", PlayerEnum::Judge, "Skin/Frame", false, ""},
        {"a skin not owned", 1.6f, "Other", PlayerEnum::Mage, "Skin/Frame", false, ""},
        {"an older version", 1.5f, "Test", PlayerEnum::Mage, "Skin/Frame", false, ""},
    };
    BattleManager& bm = OpenBattle();
    ASSERT_EQ(bm.CurrentPlayer()->playerEnum, PlayerEnum::Mage);
    BattleUIManager& h = hud();
    const std::string templateFrame = h.magazineBorder->sprite;
    GameManager& gm = GameManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* holder = engine::CreateGameObject("Skin");
        auto* skin = holder->AddComponent<SkinModel>();
        skin->SkinName = "Test";
        PlayerSkinModel looks;
        looks.Player = c.player;
        looks.DeleteEffect = {"Skin/Delete0"};
        looks.ExchangeEffect = {"Skin/Exchange0"};
        looks.ShotSprites = {"Skin/Shot0", "Skin/Shot1"};
        looks.BlacksmithSprites = {"Skin/Smith0"};
        looks.MagazineSprite = c.magazine;
        skin->PlayerSkinModels = {looks};
        gm.SkinList = {engine::Ref<SkinModel>(skin)};
        gm.MainVersion = c.version;
        h.magazineBorder->sprite = templateFrame;
        h.deleteSkillEffectSprites = h.exchangeSkillEffectSprites = h.ShotSkillSprites = h.BlacksmithSkillSprites = {};
        PlayingRecordModel record;
        record.PlayerSkinName = c.skinName;
        h.loadSkin(record);
        EXPECT_EQ(h.magazineBorder->sprite, *c.frameAfter ? std::string(c.frameAfter) : templateFrame);
        EXPECT_EQ(h.deleteSkillEffectSprites, c.dressed ? looks.DeleteEffect : std::vector<std::string>{});
        EXPECT_EQ(h.exchangeSkillEffectSprites, c.dressed ? looks.ExchangeEffect : std::vector<std::string>{});
        EXPECT_EQ(h.ShotSkillSprites, c.dressed ? looks.ShotSprites : std::vector<std::string>{});
        EXPECT_EQ(h.BlacksmithSkillSprites, c.dressed ? looks.BlacksmithSprites : std::vector<std::string>{});
        engine::DestroyImmediate(holder);
    }
}

// The HUD waits a second after it is asked, then grows over the given time; with no time it is
// there at full size at once.
TEST_F(BattleHudTest, ShowUiGrowsTheHudInAfterASecond) {
    struct Case {
        float seconds;
        double at;
        float start, hp;
    };
    const Case cases[] = {{0, 0.9, 0, 0}, {0, 1.05, 4, 1}, {0.25f, 0.9, 0, 0}, {0.25f, 1.35, 4, 1}};
    OpenBattle();
    BattleUIManager& h = hud();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, looked at after " + std::to_string(c.at) + " s");
        for (engine::Transform* t : {h.btnStart->transform(), h.playerHpContainer->transform(), h.border->transform()})
            t->setLocalScale({0, 0, 0});
        h.showUI(c.seconds);
        const double timeScale = engine::Time::timeScale();
        app().RunFrames(static_cast<int>(c.at * 60 / timeScale));  // game seconds run at the speed's scale
        EXPECT_FLOAT_EQ(h.btnStart->transform()->localScale().x, c.start);
        EXPECT_FLOAT_EQ(h.playerHpContainer->transform()->localScale().x, c.hp);
        EXPECT_FLOAT_EQ(h.border->transform()->localScale().x, 0);
        app().RunFrames(120);
    }
}
