// Every screen and dialog a person can reach, in each of the three languages, read as drawn: no text
// on any of them may be a text key, a key-like identifier, an unfilled placeholder or open mark-up.
// The road is driven through pointer events and keys, from the first scene to the result screens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/BattleConfigScript.h"
#include "Battle/UI/BattleEventDialogScript.h"
#include "Battle/UI/BlacksmithScript.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/DesktopSlotDialogs.h"
#include "Battle/UI/LearnScript.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Battle/UI/MobileTripUpgradeScript.h"
#include "Battle/UI/RankManagerScript.h"
#include "Battle/UI/ResultScripts.h"
#include "Battle/UI/SelectULBScript.h"
#include "Battle/UI/SlotPickDialogScripts.h"
#include "Battle/UI/TimeGateScripts.h"
#include "Battle/UI/TripUpgradeScript.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/BattleSaveManager.h"
#include "Menu/CarpetSettingScript.h"
#include "Menu/CollectionManager.h"
#include "Menu/ConfigManager.h"
#include "Menu/MainMenuManager.h"
#include "Menu/SelectModeScript.h"
#include "Menu/SelectEchoScript.h"
#include "Menu/SelectPlayerScript.h"
#include "Menu/ServiceScript.h"
#include "Menu/TalentMenuScript.h"
#include "Menu/Startup/StarterManager.h"
#include "Menu/Startup/languageManager.h"
#include "Model/Battle/BattleEventBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"
#include "support/MenuRoad.h"
#include "support/ScreenTexts.h"
#include "support/content/TestItems.h"

namespace {

// Walks one game from the logo to the result screens in the language given as parameter, stopping
// at each screen, card and dialog to check what is drawn. Road calls MenuScreens, which leads
// through the meta screens, the Echo set-up and the run set-up into Battle, and that one runs the
// hover cards, the dialogs and the results. At each stop Look gathers the drawn texts and adds a
// failure for each new fault without ending the walk. Settle lets panels come to rest and clears
// tutorial tips, which it can do once battle_ is set. The stages share one running game, so each
// must close what it opened before the next one clicks.
class EveryScreenTextTest : public MenuRoadTest, public ::testing::WithParamInterface<GameLanguage> {
protected:
    GameLanguage language() const { return GetParam(); }

    // Reads every text on screen; a faulty one is reported once, with the first place it was seen.
    // The screens of a first start before the language choice read in no language of their own.
    void Look(const std::string& stop, bool languageChosen = true) {
        // ADD_FAILURE does not stop the test, so one walk can report the faults of many screens.
        for (const DrawnText& text : DrawnTexts()) {
            const std::string fault = TextFault(text, tables_, languageChosen ? language() : GameLanguage::None);
            // The key joins text and fault, so a repeated text is reported once per kind of fault.
            // insert gives false in second when the pair is already in the set.
            if (fault.empty() || !reported_.insert(text.shown + "|" + fault).second) continue;
            ADD_FAILURE() << stop << ": " << text.where << " shows \"" << text.shown << "\": " << fault;
        }
        // Labels and boxes are both remembered by their source, so a missing picture is reported
        // once however many screens draw it, and not a second time as a box.
        for (const DrawnText& label : PlaceholderLabelsUnderText())
            if (reported_.insert(label.source).second)
                ADD_FAILURE() << stop << ": " << label.where << " draws \"" << label.shown << "\" among its text: "
                              << label.source << " has no picture yet";
        for (const DrawnText& box : PlaceholderBoxes())
            if (reported_.insert(box.source).second)
                ADD_FAILURE() << stop << ": " << box.where << " draws the box \"" << box.shown << "\": " << box.source
                              << " has no picture";
    }

    // Null counts as not shown, and so does a part whose parent is inactive.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // Moves the pointer over the middle of the object, or off every object, and lets it rest a frame.
    void Hover(const engine::Component* target) {
        HoverAtMiddle(target);
        app().RunFrames(1);
    }

    // Rests the pointer on each part in turn and reads the screen, then takes it away.
    template <typename Parts>
    void HoverEach(const Parts& parts, const std::string& stop) {
        // Empty entries are skipped. The pointer goes straight from one part to the next, and
        // leaves them all after the last, so no card stays open over the next screen.
        for (const auto& part : parts)
            if (part) {
                Hover(part.get());
                Look(stop);
            }
        Hover(nullptr);
    }
    // Presses the keys for a frame and lets them go on the next, as the HUD's key hints ask.
    void Press(engine::KeyCode key) {
        // The press and the release each get a frame of their own, so the game can see both edges
        // and the next Press starts from a key that is up.
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(1);
    }
    // Lets a panel fade in and come to rest; a tutorial tip that came up meanwhile is read and closed.
    void Settle() {
        app().RunFrames(40);
        // The order of the tests matters: in the menus battle_ is empty and hud() has no battle to
        // work from, so the first test must end the call. A negative ShownLearnSub means there is
        // no tip to read.
        if (!battle_ || !hud().currentLearnTip || hud().ShownLearnSub < 0) return;
        Look("tutorial tip " + std::to_string(hud().ShownLearnSub));
        // The tip can have several close buttons, of which the first visible one is clicked. The
        // loop ends there, since the click may take the tip and its list away.
        for (const auto& close : hud().currentLearnTip->btnCloses)
            if (Shown(close.get())) {
                ClickAtMiddle(close.get());
                break;
            }
        app().RunFrames(20);
    }
    // Usable once Battle() has stored the battle it found; hud() needs it as well.
    BattleManager& battle() { return *battle_; }
    BattleUIManager& hud() { return *BattleUIManager::Of(battle_); }
    // Opens a dialog by its key and reads it; null when it did not open.
    template <typename Dialog>
    Dialog* OpenByKey(engine::KeyCode key, const std::string& stop) {
        Press(key);
        Settle();
        Dialog* dialog = Find<Dialog>();
        // ASSERT cannot be used in a function that returns a value, so a dialog that fails to open
        // is reported here and returned as null. Callers wrap their steps in an if and go on to
        // the next dialog.
        EXPECT_TRUE(dialog) << stop << " did not open";
        if (dialog) Look(stop);
        return dialog;
    }
    // The closed condition comes from the caller because the ways of closing differ: some wait for
    // the dialog to be gone, others for its finish callback. A failed ASSERT leaves just this
    // helper, so the caller carries on.
    void CloseWith(engine::Button* button, const std::function<bool()>& closed, const std::string& stop) {
        ASSERT_TRUE(ClickUntil([button] { return button; }, closed, 5)) << stop << " did not close";
        Settle();
    }

    // A relic and a usable item of the test's own (none is shipped yet), with their names and
    // descriptions in the language, showing a shipped picture.
    template <typename Item>
    Item* StandIn(const std::string& path, const std::string& key, LocalDataModel& table, const char* name,
                  const char* info, const char* picture) {
        // The template is registered under a resource path and built from code: the item script,
        // its key, and a child of 80 by 80 that carries the picture. What is returned is the
        // template's script, which the battle is then given to add.
        auto* tpl = engine::Resources::NewTemplate(path + key, key);
        auto* item = tpl->AddComponent<Item>();
        item->itemKey = key;
        auto* icon = engine::CreateGameObject("Icon", tpl->transform());
        icon->AddComponent<engine::RectTransform>()->setSizeDelta({80, 80});
        item->imgRender = icon->AddComponent<engine::Image>();
        item->imgRender->sprite = picture;
        Local::GetItemLocal(key, false);  // the tables are read before they are added to
        Local::GetRemainsLocal(key, false);
        // The name is stored under the key and the description under the key with _Info.
        // Assignment replaces what an earlier language's run may have left under the same keys.
        table.Contents[key] = name;
        table.Contents[key + "_Info"] = info;
        return item;
    }
    RemainsBase* StandInRelic() {
        // cn is true for both Chinese languages, so tc has to be asked first. Traditional Chinese
        // sets both and takes the first text, Simplified sets cn alone and takes the second,
        // English sets neither and takes the third.
        const bool cn = language() != GameLanguage::English, tc = language() == GameLanguage::TChinese;
        auto* relic = StandIn<TestNumberRelic>("Item/Remains/", "ScreenTextSeal", Local::V1RemainsTextData,
                                               tc ? "餘燼印記" : cn ? "余烬印记" : "Ember Seal",
                                               tc ? "火焰子彈燃燒得更久。" : cn ? "火焰子弹燃烧得更久。" : "Fire bullets burn longer.", "Relic/FastBurnSeal");
        relic->itemQuality = ItemQualityEnum::Rare;
        relic->activeGroups = {{ElementTypeEnum::Fire, 2}};
        return relic;
    }
    UsableItemBase* StandInItem() {
        // The two flags work as in StandInRelic: tc is tested before cn because Traditional
        // Chinese sets both.
        const bool cn = language() != GameLanguage::English, tc = language() == GameLanguage::TChinese;
        auto* item = StandIn<TestUsableItem>("Item/UsableItem/", "ScreenTextPotion", Local::V1ItemTextData,
                                             tc ? "藥水" : cn ? "药水" : "Potion",
                                             tc ? "恢復生命。" : cn ? "恢复生命。" : "Restores hit points.", "Effect/Heal");
        item->itemQuality = ItemQualityEnum::Normal;
        return item;
    }

    // The stages call one another in a chain, so an ASSERT that fails in one returns to its
    // caller, which goes on with the next step.
    void Road();
    // A returning player's progress: crystals, the first and the carpet talents, a roster at Normal
    // level 8 (Echo open), a recorded run and a bullet seen, so every meta screen has something to show.
    void SeedProgress();
    void MenuScreens();
    void MetaScreens();
    void EchoSetUp();
    void RunSetUp();
    void Battle();
    void BattleDialogs();
    void BattleHoverCards();
    void ResultScreens();

    // Empty until the battle scene is reached; Settle takes that as the sign that there is no HUD
    // to ask for tips.
    engine::Ref<BattleManager> battle_;

    // The tables are read from the content folder of the source tree, apart from the ones the
    // running game loads.
    TextTables tables_{CHAMBERS_SOURCE_DIR "/content/Local"};
    // Lives as long as the fixture, so each language reports its own faults once.
    std::set<std::string> reported_;
};

// Must run before the first scene loads, since the menus and the battle build on these saves.
void EveryScreenTextTest::SeedProgress() {
    GameProcessModel process = UserData::getDefaultGameProcess();
    process.GameCrystal = 2000;
    // The talent tree needs tiles of both kinds the walk looks for: these two are owned, and the
    // crystals leave something that can be bought.
    process.PlayerTalents = {{1, true}, {3, true}};
    for (PlayerRecordModel& record : process.PlayerRecords)
        for (PlayerModeUnlockModel& unlock : record.UnlockRecords) unlock.CurrentModeLevel = 8;
    UserData::SaveProcess(process);
    BattleSingleSaveModel run;
    run.RecordID = run.playingRecord.RecordID = "every-screen-run";
    run.SaveDate = "2026/12/24 20:00:00";
    run.UnlimitWave = 3;
    run.playingRecord.CurrentPlayerKey = "LittleMagician";
    run.playingRecord.CurrentModeKey = "NormalMode";
    run.playingRecord.Level = 4;
    run.playingRecord.TotalDmg = 12345;
    run.playingRecord.TotalKilled = 67;
    // The same three bullets go into the recorded run and into the collection below, so the detail
    // panels and the collection book each have a used tile to hover. Each also carries an
    // enchantment, which its card then has to put into words.
    for (const char* key : {"FireBullet", "FireRing", "DemonSpike"}) {
        BulletModel bullet;
        bullet.BulletKey = key;
        bullet.BulletDamage = 6;
        bullet.EnchantList = {{"Luck", 0, 0, 0, 2}};
        run.playingRecord.Bullets.push_back(bullet);
    }
    BattleSaveModel saves;
    saves.Records = {run};
    UserData::SaveBattleSave(saves);
    CollectionModel seen;
    seen.ItemNames = {"FireBullet", "FireRing", "DemonSpike"};
    UserData::SaveCollection(seen);
}

void EveryScreenTextTest::Road() {
    // The seeding comes before the first scene, and no language is stored by it, so the road still
    // passes the language choice.
    SeedProgress();
    // The logo, then the language choice of a first start.
    ASSERT_TRUE(app().scenes().LoadScene(StarterManager::SceneName));
    ASSERT_TRUE(app().RunUntil([&] { return active() == Global::Scene_Logo; }, 5));
    app().RunFrames(20);
    Look("logo", false);
    ASSERT_TRUE(app().RunUntil([&] { return active() == Global::Scene_Language; }, 20));
    app().RunFrames(30);
    Look("language choice", false);
    ASSERT_TRUE(ClickUntil(
        [&]() -> engine::Button* {
            // The manager is looked up again on each try. Null tells ClickUntil that there is
            // nothing to click yet, as while the scene is still coming up.
            auto* s = Find<languageManager>();
            if (!s) return nullptr;
            switch (language()) {
                case GameLanguage::SChinese: return s->btnCS.get();
                case GameLanguage::TChinese: return s->btnCT.get();
                default: return s->btnEN.get();
            }
        },
        [&] { return active() == Global::Scene_CG; }));
    // Every later Look judges the texts by the test's language, so the choice must have reached
    // the config before the walk goes on.
    ASSERT_EQ(UserData::GetConfig().Language, language());

    // The intro: a click a page, read between the clicks.
    for (int guard = 0; guard < 400 && active() != Global::Scene_Main; ++guard) {
        // Even rounds hold the button and odd ones release it, six frames each, so a click takes
        // 12 frames. The limit of 400 rounds allows 200 clicks, and the screen is read at rounds
        // 0, 8, 16 and so on, every 48 frames.
        engine::Input::SetMouseButton(0, guard % 2 == 0);
        app().RunFrames(6);
        if (guard % 8 == 0) Look("intro");
    }
    // The loop can end right after an even round with the button still held, which the main menu
    // would otherwise inherit.
    engine::Input::SetMouseButton(0, false);
    ASSERT_EQ(active(), Global::Scene_Main);
    MenuScreens();
}

void EveryScreenTextTest::MenuScreens() {
    ASSERT_TRUE(app().RunUntil([&] { return Find<MainMenuManager>() != nullptr; }, 10));
    app().RunFrames(30);
    Look("main menu");

    // The button is fetched through Find on each try and not kept, so a menu that has not appeared
    // or has gone gives null and not a stale pointer.
    ASSERT_TRUE(ClickUntil([&] { auto* m = Find<MainMenuManager>(); return m ? m->btnConfig.get() : nullptr; },
                           [&] { return Find<ConfigManager>() != nullptr; }));
    app().RunFrames(30);
    Look("settings screen");
    // Waits for both signs, the settings gone and the main menu there, because MetaScreens takes a
    // pointer to that menu at once.
    ASSERT_TRUE(ClickUntil([&] { auto* c = Find<ConfigManager>(); return c ? c->btnBack.get() : nullptr; },
                           [&] { return Find<ConfigManager>() == nullptr && Find<MainMenuManager>() != nullptr; }));
    MetaScreens();

    ASSERT_TRUE(ClickUntil([&] { auto* m = Find<MainMenuManager>(); return m ? m->btnStart.get() : nullptr; },
                           [&] { return Find<SelectModeScript>() != nullptr; }));
    app().RunFrames(40);
    Look("mode choice");
    EchoSetUp();
    // EchoSetUp has come back to the mode choice by now, so the other mode can be taken from the
    // same screen.
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<SelectModeScript>(); return s ? s->btnMode1.get() : nullptr; },
                           [&] { return Find<SelectPlayerScript>() != nullptr; }));
    RunSetUp();
}

void EveryScreenTextTest::MetaScreens() {
    MainMenuManager* menu = Find<MainMenuManager>();
    ASSERT_TRUE(menu);
    // The shared opening of a meta screen: click until it is found, let it come to rest, read it.
    // The ASSERT leaves the lambda alone, not MetaScreens.
    auto open = [&](engine::Button* button, const std::function<bool()> opened, const std::string& stop) {
        ASSERT_TRUE(ClickUntil([button] { return button; }, opened)) << stop << " did not open";
        Settle();
        Look(stop);
    };

    // The talent tree: an owned talent's card, a talent to buy with its price and button.
    open(menu->btnTalent.get(), [] { return Find<TalentMenuScript>() != nullptr; }, "talent tree");
    TalentMenuScript* tree = Find<TalentMenuScript>();
    // Takes the first tile of each status and stops there; one owned and one buyable talent cover
    // both forms of the card.
    for (int status : {MobileTalentShowScript::Owned, MobileTalentShowScript::Buyable})
        for (const auto& tile : tree->showList)
            if (auto* shown = static_cast<MobileTalentShowScript*>(tile.get()); shown->Status == status) {
                ClickAtMiddle(shown);
                app().RunFrames(2);
                // The two kinds of card are held in different members, so either one being set
                // counts as opened.
                EXPECT_TRUE(shown->info || shown->unlockInfo) << "a click on a talent opens its card";
                Look(status == MobileTalentShowScript::Owned ? "talent tree, an owned talent" : "talent tree, a talent to buy");
                break;
            }
    CloseWith(tree->btnBack.get(), [] { return Find<TalentMenuScript>() == nullptr; }, "the talent tree");

    // The carpets, each in the middle of the carousel once.
    open(menu->btnCarpet.get(), [] { auto* c = Find<CarpetSettingScript>(); return c && c->canOperate; }, "carpet menu");
    CarpetSettingScript* carpets = Find<CarpetSettingScript>();
    // The opening has already read the carpet in the middle, so each step to the right reads one
    // more. The right button stops being interactable at the last carpet, which ends the loop.
    while (carpets->btnRight->interactable) {
        ClickAtMiddle(carpets->btnRight.get());
        app().RunUntil([carpets] { return carpets->canOperate; }, 2);
        Look("carpet menu, " + carpets->txtName->text);
    }
    CloseWith(carpets->btnBack.get(), [] { return Find<CarpetSettingScript>() == nullptr; }, "the carpet menu");

    // The collection book: every character's page, a seen bullet's card plain and upgraded.
    open(menu->btnCollection.get(), [] { return Find<CollectionManager>() != nullptr; }, "collection book");
    CollectionManager* book = Find<CollectionManager>();
    // Pages that are hidden or cannot be clicked are passed over.
    for (const auto& page : book->playerPages)
        if (Shown(page.get()) && page->btn->interactable) {
            ClickAtMiddle(page->btn.get());
            Look("collection book, " + EnumName(page->player));
        }
    // The loop leaves the last page open. The seeded bullets are looked for on the first page, so
    // the book is turned back to it.
    ClickAtMiddle(book->playerPages.front()->btn.get());
    // The first pass reads a plain card. The second presses btnTrip once before searching the
    // tiles again, so the same steps read the upgraded card.
    for (bool upgraded : {false, true}) {
        if (upgraded) ClickAtMiddle(book->btnTrip.get());
        // Tiles of bullets not yet seen are in the container too; the first used one is enough, as
        // the others show the same kind of card.
        for (engine::Transform* child : book->bulletContainer->transform()->children())
            if (auto* tile = child->gameObject()->GetComponent<BulletCollectionShowScript>(); tile && tile->used) {
                Hover(tile);
                EXPECT_TRUE(book->cards.bulletInfo) << "a seen bullet shows its card";
                Look(upgraded ? "collection book, an upgraded bullet's card" : "collection book, a bullet's card");
                break;
            }
        Hover(nullptr);
    }
    CloseWith(book->btnBack.get(), [] { return Find<CollectionManager>() == nullptr; }, "the collection book");

    // The run records with the recorded run in detail and a bullet's card as the run ended.
    open(menu->btnBattleSave.get(), [] { return Find<BattleSaveManager>() != nullptr; }, "run records");
    // The seed holds a single recorded run, and its details are there without a click on a row.
    BattleSaveManager* records = Find<BattleSaveManager>();
    for (engine::Transform* child : records->detail.bulletContainer->transform()->children())
        if (auto* tile = child->gameObject()->GetComponent<BulletCollectionShowScript>(); tile && tile->used) {
            Hover(tile);
            EXPECT_TRUE(records->detail.cards.bulletInfo) << "a recorded bullet shows its card";
            Look("run records, a bullet's card");
            break;
        }
    Hover(nullptr);
    CloseWith(records->btnBack.get(), [] { return Find<BattleSaveManager>() == nullptr; }, "the run records");

    // The service panel of the mobile editions' main menu.
    engine::GameObject* servicePanel = engine::Instantiate(engine::Resources::LoadObject("Menu/Service/Service"));
    // The panel was instantiated here and not opened by a menu, so the callback given to Init is
    // what tells that Back has worked.
    bool serviceClosed = false;
    servicePanel->GetComponent<ServiceScript>()->Init([&] { serviceClosed = true; });
    Settle();
    Look("service panel");
    CloseWith(servicePanel->GetComponent<ServiceScript>()->btnBack.get(), [&] { return serviceClosed; }, "the service panel");
}

void EveryScreenTextTest::EchoSetUp() {
    // Finding the set-up is not enough: it must also take input, or the click on the detail button
    // that follows could be lost.
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<SelectModeScript>(); return s ? s->btnMode2.get() : nullptr; },
                           [&] { auto* e = Find<SelectEchoScript>(); return e && e->canOperate; }));
    SelectEchoScript* echo = Find<SelectEchoScript>();
    Look("Echo set-up");
    ClickAtMiddle(echo->btnShowDetail.get());
    Settle();
    Look("Echo set-up, the run's details");
    for (engine::Transform* child : echo->detail.bulletContainer->transform()->children())
        if (auto* tile = child->gameObject()->GetComponent<BulletCollectionShowScript>(); tile && tile->used) {
            Hover(tile);
            EXPECT_TRUE(echo->detail.cards.bulletInfo) << "a bullet of the run shows its card";
            Look("Echo set-up, a bullet's card");
            break;
        }
    Hover(nullptr);
    // The details are closed again before Back is clicked, so the set-up is left in its plain
    // state.
    ClickAtMiddle(echo->btnHideDetail.get());
    Settle();
    // Waits until the mode choice can be operated again, because the next step of MenuScreens
    // clicks on it.
    ASSERT_TRUE(ClickUntil([&] { auto* e = Find<SelectEchoScript>(); return e ? e->btnBack.get() : nullptr; },
                           [&] { auto* s = Find<SelectModeScript>(); return s && s->canOperate; }));
    app().RunFrames(40);
}

void EveryScreenTextTest::RunSetUp() {
    SelectPlayerScript* setUp = Find<SelectPlayerScript>();
    ASSERT_TRUE(app().RunUntil([&] { return setUp->canOperate; }, 5));
    Look("run set-up");
    for (size_t slot = 0; slot < SelectPlayerScript::SlotPlayers.size(); ++slot) {
        const std::string key = EnumName(SelectPlayerScript::SlotPlayers[slot]);
        // A button that cannot be pressed is not clicked, as may be the case for the character
        // already chosen. The check below demands the right character either way.
        if (setUp->btnPlayers[slot]->interactable) ClickAtMiddle(setUp->btnPlayers[slot].get());
        ASSERT_EQ(setUp->selectPlayer, key);
        Look("run set-up, " + key);
        // The number of elements differs by character, so hidden places are skipped.
        for (const auto& element : setUp->elementShows)
            if (Shown(element.get())) {
                Hover(element.get());
                EXPECT_TRUE(element->show) << key << ": hovering an element shows its card";
                Look("run set-up, " + key + ", element card");
            }
        // The level buffs stand in two containers, left and right of the level; the children of
        // both are hovered.
        for (engine::GameObject* side : {setUp->leftBuffs.get(), setUp->rightBuffs.get()})
            for (engine::Transform* icon : side->transform()->children()) {
                Hover(icon->gameObject()->GetComponent<LevelBuffIntroScript>());
                EXPECT_TRUE(setUp->currentLevelBuffInfo) << key << ": hovering a level buff shows its card";
                Look("run set-up, " + key + ", level-buff card");
            }
        Hover(setUp->btnFastUnlock.get());
        Look("run set-up, quick unlock");
        Hover(nullptr);
    }
    // A player whose roster has reached level 5 with crystals to spend is offered the quick unlock.
    GameProcessModel& process = GameManager::Instance().GameProcess;
    process.GameCrystal = 300;
    // GameProcess is held by reference, so these values act on the running game at once, with no
    // save or reload. The click on the third character that follows makes the set-up work out its
    // state anew.
    process.PlayerRecords[0].UnlockRecords[0].CurrentModeLevel = 5;
    ClickAtMiddle(setUp->btnPlayers[2].get());
    ASSERT_TRUE(setUp->btnFastUnlock->interactable);
    ClickAtMiddle(setUp->btnFastUnlock.get());
    Look("run set-up, quick unlock confirmation");
    // Cancelled and not confirmed, so the crystals and levels stay as they were set.
    ClickAtMiddle(setUp->btnFastUnlockCancel.get());
    // A level above the open ones shows its lock.
    ClickAtMiddle(setUp->btnPlayers[0].get());
    ClickAtMiddle(setUp->rightButton.get());
    Look("run set-up, a locked level");
    // Steps back to an open level; from a locked one the Start below could not lead into a battle.
    ClickAtMiddle(setUp->leftButton.get());
    // The carpet menu over the run set-up.
    ASSERT_TRUE(ClickUntil([&] { return setUp->btnCarpet.get(); },
                           [&] { auto* c = Find<CarpetSettingScript>(); return c && c->canOperate; }));
    Look("run set-up, carpet menu");
    CloseWith(Find<CarpetSettingScript>()->btnBack.get(), [] { return Find<CarpetSettingScript>() == nullptr; },
              "the carpet menu over the run set-up");
    // The carpet menu lay over the set-up, which must take input again before Start is clicked.
    ASSERT_TRUE(app().RunUntil([&] { return setUp->canOperate; }, 2));
    ASSERT_TRUE(ClickUntil([&] { return setUp->btnStart.get(); }, [&] { return Find<BattleManager>() != nullptr; }));
    Battle();
}

void EveryScreenTextTest::Battle() {
    // Stored before anything else, since battle(), hud() and the tip handling in Settle all go
    // through it.
    battle_ = Find<BattleManager>();
    ASSERT_TRUE(battle_);
    // A first battle opens the tutorial book, then its tips: each page and tip is read, then closed.
    for (int guard = 0; guard < 2000 && battle().CurrentStep != Step::PlayerOperate; ++guard) {
        LearnScript* book = hud().currentLearn.get();
        if (book && book->Opened()) {
            // The index counts from 0, so index 0 is reported as page 1. While index + 1 is below
            // kPages the right arrow is clicked; on the last page the book is closed.
            Look("tutorial page " + std::to_string(book->index + 1));
            if (book->index + 1 < LearnScript::kPages) ClickAtMiddle(book->btnRight.get());
            else ClickAtMiddle(book->btnClose.get());
            app().RunFrames(20);
            continue;
        }
        Settle();
    }
    ASSERT_EQ(battle().CurrentStep, Step::PlayerOperate) << "the battle never let the player act";
    // The HUD is read when the start button has grown to a scale of 4, or when the time allowed
    // for it has run out.
    app().RunUntil([&] { return hud().btnStart && hud().btnStart->transform()->localScale().x >= 4; }, 5);
    Look("battle HUD");
    // The hover cards come first because the dialogs add bullets and event buffs and end by firing
    // a round, which can change or end the battle. The result screens are shown over whatever is
    // left.
    BattleHoverCards();
    BattleDialogs();
    ResultScreens();
}

void EveryScreenTextTest::BattleHoverCards() {
    // The magazine's slots: each bullet's card with the keyword cards of its text.
    for (const auto& bullet : battle().CurrentPlayer()->Magazine) {
        // A magazine slot may be empty or have no picture to hover; both are skipped.
        if (!bullet || !bullet->BulletShow) continue;
        Hover(bullet->BulletShow.get());
        // A slot's hover reaches the HUD through the battle's relay; where the slot does not call
        // it, the card is opened through the relay, so that its texts are read all the same.
        if (!hud().currentBulletInfo) battle().PointEnterBullet(true, bullet.get());
        app().RunFrames(2);
        Look("bullet card, " + bullet->itemKey);
        Hover(nullptr);
        // Sent whether the card came by the hover or by the relay, so it is closed in both cases
        // and the next slot starts without one.
        battle().PointEnterBullet(false, bullet.get());
    }
    // The blacksmith's keyword cards.
    if (hud().blacksmithController) {
        Hover(hud().blacksmithController.get());
        Look("blacksmith keyword cards");
        Hover(nullptr);
    }
    // The level's buffs at the portal.
    for (const auto& buff : battle().battleExtraManager->LevelBuffs) {
        if (!buff) continue;
        // The card is asked for through the battle and not by the pointer, so the matching
        // PointExit below has to take it away.
        battle().ShowLevelBuffInfo(ActionTypeEnum::PointEnter, buff.get());
        app().RunFrames(2);
        EXPECT_TRUE(hud().currentLevelBuffInfo) << "a level buff at the portal shows its card";
        Look("level-buff card in battle");
        battle().ShowLevelBuffInfo(ActionTypeEnum::PointExit, buff.get());
    }
    // The lives' pop-ups, with the keyword cards of their buffs.
    std::vector<ILife*> lives{battle().CurrentPlayer()};
    for (EnemyBase* enemy : battle().ActiveEnemyList()) lives.push_back(enemy);
    for (ILife* life : lives) {
        // Each cast gives null for the other kind of life, so of the two calls the one that fits
        // is made.
        if (auto* player = dynamic_cast<PlayerBase*>(life)) battle().SelectPlayer(player);
        if (auto* enemy = dynamic_cast<EnemyBase*>(life)) battle().SelectEnemy(enemy);
        app().RunFrames(2);
        const std::string stop = "the pop-up of " + life->LifeKey;
        const LifeInfoScript* popUp = Find<LifeInfoScript>();
        ASSERT_TRUE(popUp) << stop;
        EXPECT_FALSE(popUp->title->text.empty()) << stop << " names its life";
        EXPECT_FALSE(popUp->info->text.empty()) << stop << " describes its life";
        Look(stop);
        // The pop-up is released before the next life is selected; otherwise the search by type
        // could find the old one again.
        if (auto* player = dynamic_cast<PlayerBase*>(life)) battle().UnSelectPlayer(player);
        if (auto* enemy = dynamic_cast<EnemyBase*>(life)) battle().UnSelectEnemy(enemy);
    }
    // A relic and a usable item in hand (none is shipped yet, so the test brings its own, with texts
    // in the language), hovered where the HUD shows them.
    RemainsBase* relic = battle().AddRemains(StandInRelic());
    // The battle returns the objects it holds, and their pictures are hovered below, not those of
    // the templates.
    UsableItemBase* item = battle().AddUsableItem(StandInItem());
    app().RunFrames(30);
    ASSERT_TRUE(relic && item);
    Hover(relic->imgRender.get());
    // As with the magazine slots, the card is opened by a call when the hover alone did not, so
    // its texts are read in any case.
    if (!hud().currentRemainsInfo) hud().ShowRemainsInfo(true, relic);
    app().RunFrames(2);
    EXPECT_TRUE(hud().currentRemainsInfo);
    Look("relic card");
    Hover(nullptr);
    // A card opened by the call would not notice the pointer leaving, so it is closed by the call
    // too.
    hud().ShowRemainsInfo(false, relic);
    Hover(item->imgRender.get());
    if (!hud().currentUsableItemInfo) battle().PointEnterUsableItem(ActionTypeEnum::PointEnter, item);
    app().RunFrames(2);
    EXPECT_TRUE(hud().currentUsableItemInfo);
    Look("usable item card");
    Hover(nullptr);
    battle().PointEnterUsableItem(ActionTypeEnum::PointExit, item);
    app().RunFrames(2);
    // The wave preview under the wave strip.
    hud().waveShowAction(true);
    app().RunFrames(10);
    Look("wave preview");
    // The preview is put away again, or its texts would be read as part of the first dialogs.
    hud().waveShowAction(false);
    app().RunFrames(2);
}

void EveryScreenTextTest::BattleDialogs() {
    using K = engine::KeyCode;
    // The dialog is declared in the if, so one that did not open has its steps skipped after
    // OpenByKey has reported it.
    if (auto* bag = OpenByKey<BulletBagScript>(K::B, "bullet bag")) {
        HoverEach(bag->list, "bullet bag, a bullet's card");
        CloseWith(bag->btnClose.get(), [] { return Find<BulletBagScript>() == nullptr; }, "the bullet bag");
    }
    if (auto* book = OpenByKey<LearnScript>(K::Q, "tutorial from Help")) {
        CloseWith(book->btnClose.get(), [] { return Find<LearnScript>() == nullptr; }, "the tutorial");
    }
    // The delete pick needs a deletion to spend, so the player is given one before its key is
    // pressed.
    battle().AddDeleteTimes(1);
    app().RunFrames(60);
    // The desktop's slot dialogs: a click on a slot answers at once, so the picks are read, then cancelled.
    if (auto* pick = OpenByKey<ChooseBulletDialogScript>(K::M, "delete pick")) {
        CloseWith(pick->btnCancel.get(), [] { return Find<ChooseBulletDialogScript>() == nullptr; }, "the delete pick");
    }
    if (auto* swap = OpenByKey<ExchangeBulletDialogScript>(K::T, "exchange")) {
        // The second slot stands for all of them. It is clicked when it holds a bullet with a
        // picture; the exchange is cancelled either way, so the magazine stays as it was.
        if (const auto& second = battle().CurrentPlayer()->Magazine.at(1); second && second->BulletShow) {
            ClickAtMiddle(second->BulletShow.get());
            Settle();
            Look("exchange, a slot picked");
        }
        CloseWith(swap->btnCancel.get(), [] { return Find<ExchangeBulletDialogScript>() == nullptr; }, "the exchange");
    }
    if (auto* offer = OpenByKey<MobileSelectBulletScript>(K::F, "bullet offer")) {
        HoverEach(offer->InfoList, "bullet offer, a card hovered");
        CloseWith(offer->btnSkip.get(), [] { return Find<MobileSelectBulletScript>() == nullptr; }, "the bullet offer");
    }
    // A merge in the offer, with the talent that grants the enchant choice: the choice, a card of it
    // hovered, then skipped.
    GameManager::Instance().GameProcess.PlayerTalents.push_back({15, true});
    // Two copies are added to the player's bullets and a third is dealt as the first card of the
    // offer, so taking that card makes a merge.
    if (auto* merging = engine::Resources::Load<BulletBase>("Item/Bullet/Normal/FireBullet")) {
        battle().AddBullet(merging, {}, true);
        battle().AddBullet(merging, {}, true);
        engine::Ref<BulletBase> dealt(merging);
        // The handler outlives this block, so it has to make itself harmless: the shared flag lets
        // it change one non-empty list and leaves every later offer alone. The flag sits behind a
        // pointer because a lambda that is not mutable cannot change what it captured by value.
        battle().OnChangeBulletSelectPool.AddDetached([dealt, once = std::make_shared<bool>(false)](BulletList& list) {
            if (*once || !dealt || list.empty()) return;
            *once = true;
            list[0] = dealt.get();
        });
        bool mergeDone = false;
        // The bag is switched on together with the dialog, and the callback switches it off again,
        // as the code that opens the offer is expected to do both.
        battle().ActiveDialogWithBag(true);
        hud().ShowSelectChessDialog(
            [&](BulletBase*, std::vector<EnchantDataModel>) {
                mergeDone = true;
                battle().ActiveDialogWithBag(false);
            },
            ItemQualityEnum::None);
        Settle();
        if (Find<MobileSelectBulletScript>()) {
            Look("bullet offer before a merge");
            // Key 1 takes the first card, which is the dealt copy.
            Press(K::Alpha1);
            const bool opened = app().RunUntil([] { auto* d = Find<MobileTripUpgradeScript>(); return d && d->canOperate; }, 4);
            EXPECT_TRUE(opened) << "the enchant choice did not open";
            if (auto* choice = opened ? Find<MobileTripUpgradeScript>() : nullptr) {
                // The search is for the mobile type, which the desktop dialog derives from, so the
                // cast is what tells which of them was opened.
                EXPECT_TRUE(dynamic_cast<TripUpgradeScript*>(choice)) << "the desktop offer opens the desktop choice";
                Settle();
                Look("enchant choice");
                if (choice->left) {
                    Hover(choice->left.get());
                    Look("enchant choice, a card hovered with its key");
                    Hover(nullptr);
                }
                if (auto* bag = OpenByKey<RemainsBagScript>(K::R, "enchant choice, relic bag")) {
                    CloseWith(bag->btnClose.get(), [] { return Find<RemainsBagScript>() == nullptr; }, "the enchant choice's relic bag");
                }
                // Skipping the enchantment also ends the offer behind it, so its callback is the
                // sign to wait for. The callback writes to a local by reference and has to run
                // before this block is left.
                CloseWith(choice->btnJump.get(), [&] { return mergeDone; }, "the enchant choice");
            }
        }
    }
    if (auto* panel = OpenByKey<BattleConfigScript>(K::Escape, "settings panel")) {
        ClickAtMiddle(panel->btnLose.get());
        Settle();
        Look("settings panel, abandon confirmation");
        // The abandon question is cancelled and not confirmed, since the battle is still needed
        // for the dialogs that follow.
        ClickAtMiddle(panel->btnCancelAbandon.get());
        Settle();
        ClickAtMiddle(panel->btnCollection.get());
        Settle();
        if (auto* book = Find<CollectionManager>()) {
            Look("settings panel, collection book");
            CloseWith(book->btnBack.get(), [] { return Find<CollectionManager>() == nullptr; }, "the collection book");
        } else {
            ADD_FAILURE() << "the settings panel's collection button opens no book";
        }
        CloseWith(panel->btnContinue.get(), [] { return Find<BattleConfigScript>() == nullptr; }, "the settings panel");
    }
    // The relic offer of a wave's end.
    bool relicOfferDone = false;
    // The offer is opened by a call, as no wave has ended here; its callback is what shows that
    // the skip went through.
    hud().ShowSelectRemainsDialog([&] { relicOfferDone = true; });
    Settle();
    if (auto* offer = Find<MobileSelectRemainsScript>()) {
        Look("relic offer");
        if (offer->sealNumShow) {
            Hover(offer->sealNumShow.get());
            Look("relic offer, the choices' keyword card");
            Hover(nullptr);
        }
        CloseWith(offer->btnSkip.get(), [&] { return relicOfferDone; }, "the relic offer");
    }
    // The battle events of a wave change: a random event beside an omen, both hovered, the omen taken.
    {
        bool eventsDone = false;
        const char* folder = "Battle/Component/BattleEvent/";
        auto* dialog = engine::Instantiate(engine::Resources::Load<BattleEventDialogScript>(std::string(folder) + "BattleEventDialog"));
        // The dialog is given its two cards directly, so the pair is fixed: the random event at
        // index 0 and the omen at index 1.
        dialog->Init(&battle(),
                     {engine::Resources::Load<BattleEventBase>(std::string(folder) + "RandomBattleEventCard"),
                      engine::Resources::Load<BattleEventBase>(std::string(folder) + "RandomOmenEventCard")},
                     [&] { eventsDone = true; });
        app().RunFrames(70);
        Look("battle events, a random event and an omen");
        HoverEach(dialog->Events, "battle events, a card hovered");
        // Both cards must be there before Events[1] is used; an ASSERT stops here and keeps the
        // index in range.
        ASSERT_EQ(dialog->Events.size(), 2u);
        ClickAtMiddle(dialog->Events[1].get());
        ASSERT_TRUE(app().RunUntil([&] { return eventsDone; }, 5)) << "the omen is taken";
        Settle();
    }
    // The time gate of a new run, with the talent that re-draws for crystals: the desktop gate, its
    // cards hovered, its bag opened by its key, a card taken by a click.
    {
        GameManager::Instance().GameProcess.PlayerTalents.push_back({13, true});
        bool gateDone = false;
        // Opened by a call on the HUD; gateDone turns true when the gate has finished with the
        // card taken.
        hud().OpenTimeGate([&] { gateDone = true; });
        Settle();
        auto* gate = Find<MobileTimeGateScript>();
        ASSERT_TRUE(gate) << "the time gate did not open";
        EXPECT_TRUE(dynamic_cast<TimeGateScript*>(gate)) << "the desktop road opens the desktop gate";
        Look("time gate");
        HoverEach(gate->InfoList, "time gate, a card hovered");
        if (auto* bag = OpenByKey<BulletBagScript>(K::B, "time gate, bullet bag")) {
            CloseWith(bag->btnClose.get(), [] { return Find<BulletBagScript>() == nullptr; }, "the time gate's bullet bag");
        }
        // The gate is given time to end its own movement before a card is clicked, as a click
        // during it may not count.
        app().RunUntil([gate] { return !gate->isOperating; }, 2);
        ASSERT_FALSE(gate->InfoList.empty());
        // The kind of gate is worked out before the click, because on the desktop that click
        // finishes the gate and the pointer may no longer be good afterwards.
        const bool oneClick = dynamic_cast<TimeGateScript*>(gate) != nullptr;
        ClickAtMiddle(gate->InfoList.front().get());
        if (oneClick) {
            ASSERT_TRUE(app().RunUntil([&] { return gateDone; }, 3)) << "a click on a card of the desktop gate takes it";
            Settle();
        } else {
            app().RunFrames(2);
            // On the other kind of gate a click just selects the card, and the confirm button has
            // to be pressed to take it.
            EXPECT_TRUE(gate->InfoList.front()->Selected) << "a click on a card selects it";
            EXPECT_TRUE(Shown(gate->btnConfirm.get())) << "a selected card offers the confirm button";
            Look("time gate, a card selected");
            CloseWith(gate->btnConfirm.get(), [&] { return gateDone; }, "the time gate");
        }
    }
    // The event-buff row: the omen's burden and the gate's bullet on its way, each with its panel.
    {
        const auto& buffs = battle().EventBuffs();
        // Rests on the two blocks above: the omen taken and the gate's card have each left one
        // buff, and nothing else in the walk has added any.
        ASSERT_EQ(buffs.size(), 2u) << "the omen and the time gate each left an event buff";
        for (const auto& buff : buffs) {
            Hover(buff.get());
            EXPECT_TRUE(buff->info) << buff->buffKey << ": the pointer over its icon opens no panel";
            Look("event buff row, " + buff->buffKey + " hovered");
        }
        Hover(nullptr);
        // Checked when the pointer has left the whole row, so it covers every panel that was
        // opened on the way.
        for (const auto& buff : buffs) EXPECT_FALSE(buff->info) << buff->buffKey << ": its panel stays open";
    }
    // The Echo buff offer of a won Echo wave, accepted with its button.
    bool echoBuffDone = false;
    hud().ShowUnlimitBuffDialog([&](UnlimitLevelBuffBase*, bool) { echoBuffDone = true; });
    Settle();
    if (auto* offer = Find<SelectULBScript>()) {
        Look("Echo buff offer");
        // The offer is left through btnBack, and the callback shows that the choice was handed on.
        CloseWith(offer->btnBack.get(), [&] { return echoBuffDone; }, "the Echo buff offer");
    } else {
        ADD_FAILURE() << "the Echo buff offer did not open";
    }
    // One round fired, for the damage ranking and its rows' cards.
    ASSERT_TRUE(ClickUntil([&] { return hud().btnStart.get(); },
                           [&] { return battle().CurrentStep != Step::PlayerOperate; }, 5));
    // A round can end in two ways: the player's turn comes back, or a result screen appears.
    // Waiting for the turn alone would run into the limit when the battle is over.
    ASSERT_TRUE(app().RunUntil([&] { return battle().CurrentStep == Step::PlayerOperate || hud().currentResult; }, 60));
    Settle();
    Look("after a round");
    // The rows are looked up after the round, when there is damage to rank.
    for (ItemRankIconScript* row : engine::FindObjectsOfType<ItemRankIconScript>()) {
        Hover(row);
        Look("damage ranking, a row's card");
    }
    Hover(nullptr);
}

void EveryScreenTextTest::ResultScreens() {
    // One row per result screen: the name used in reports, the call that shows it, and whether its
    // viewers are opened. The calls are kept as functions so that each screen is made in its turn
    // and not all at once.
    struct Case {
        const char* stop;
        std::function<void()> show;
        bool viewers;  // its bag and collection buttons are read too
    };
    const Case cases[] = {
        {"victory", [&] { hud().ShowResult(true, 37, 2); }, true},
        {"defeat", [&] { hud().ShowResult(false, 12, 1); }, false},
        {"Echo result", [&] { hud().ShowEchoResult(true, 25, 6); }, false},
    };
    for (const Case& c : cases) {
        c.show();
        // The HUD's current result is read right after the call and held here, as the steps below
        // work on this screen until it is destroyed.
        engine::Ref<ResultScriptBase> screen = hud().currentResult;
        ASSERT_TRUE(screen) << c.stop;
        // A result screen builds up over time; it is read when isOperating has dropped, so its
        // texts are the final ones.
        ASSERT_TRUE(app().RunUntil([&] { return !screen->isOperating; }, 10)) << c.stop;
        Look(c.stop);
        if (c.viewers) {
            ClickAtMiddle(screen->btnBag.get());
            Settle();
            Look("victory, bullet bag");
            // The viewers over a result screen are left with Esc, which reaches them wherever they lie.
            EXPECT_TRUE(Find<BulletBagScript>()) << "the victory's bag opens";
            // The first viewer has to be gone before the collection button is clicked, as it lies
            // over the result screen.
            Press(engine::KeyCode::Escape);
            Settle();
            ClickAtMiddle(screen->btnRemains.get());
            Settle();
            Look("victory, seal collection");
            EXPECT_TRUE(Find<RemainsBagScript>()) << "the victory's collection opens";
            Press(engine::KeyCode::Escape);
            Settle();
        }
        // The battle stays loaded between the cases, so the finished screen is removed and given
        // two frames to go, or its texts would be read again with the next one.
        engine::Destroy(screen->gameObject());
        app().RunFrames(2);
    }
}

TEST_P(EveryScreenTextTest, NoScreenShowsATextKeyOrAnUnfilledText) {
    // Without tables there is nothing to compare the drawn texts with, and the whole walk would
    // prove little, so it ends before it starts.
    ASSERT_FALSE(tables_.Empty());
    Road();
}

// Runs the full walk once per language. gtest uses the returned name as the end of the test's
// name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, EveryScreenTextTest,
                         ::testing::Values(GameLanguage::SChinese, GameLanguage::TChinese, GameLanguage::English),
                         [](const auto& info) { return EnumName(info.param); });

}  // namespace
