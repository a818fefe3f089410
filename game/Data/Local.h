#pragma once
// Localised texts from seven key-to-text tables. An item's key gives its name and the key plus
// "_Info" its description format; the Chinese editions first try the key plus "_CN"; a key
// that no table holds is shown as the key itself.
#include <functional>
#include <map>
#include <string>

#include "Common/Enums.h"
#include "Common/Hook.h"

namespace engine { class Component; }

struct LocalDataModel {
    GameLanguage CurrentLanguage = GameLanguage::None;
    std::map<std::string, std::string> Contents;  // empty: not loaded
};

class Local {
public:
    enum class UIText {
        Forge = 1, Skip = 2, Refresh = 3, BulletBag = 4, Overflow = 5, SelectSeal = 6, RemainsCollection = 7,
        SelectDelete = 8, Cancel = 9, SelectBullet = 10, NormalMode = 11, StartBattle = 12, Main_Start = 13,
        Main_Continue = 14, Main_Collection = 15, Main_Config = 16, Main_Quit = 17, FinishGame = 18,
        SelectExchangeBullet = 19, ShowSelectBulletSeal = 20, Main_Carpet = 21, Main_Talent = 22,
        Quality_Normal = 23, Quality_Rare = 24, Quality_Epic = 25, Quality_Legendary = 26, NormalGameLv = 27,
        Config_Audio = 28, Config_Music = 29, Config_GameSpeed = 30, Config_ScreenMode = 31,
        Config_ScreenSizeMode = 32, Config_SpeedNormal = 33, Config_SpeedHigh = 34, Config_SpeedExtreme = 35,
        Config_FullScreen = 36, Config_Windowed = 37, BattleMenu_Continue = 40, BattleMenu_Quit = 41,
        BattleMenu_Abandon = 42, BattleMenu_Collection = 43, BattleMenu_Sound = 44, BattleMenu_Music = 45,
        Denied = 46, FastUnlockKey = 47, FastUnlockKeyInfo = 48, FastUnlockInfo = 49, Ban = 50,
        BattleSave_Title = 51, BattleSave_CancelCollection = 52, BattleSave_Collection = 53,
        BattleSave_Replace = 54, BattleSave_Last = 55, BattleSave_Collected = 56, BattleSave_Full = 57,
        EchoMode = 58, EchoModeInfo = 59, NormalModeInfo = 60, EchoModeRecord = 61, StartEchoAfterNormal = 62,
        EchoModeLockInfo = 63, ServiceTitle = 75, ServiceInfo = 76, ServiceClose = 77, ServicePage = 79,
        DeleteAccount = 80, ShowDmg = 81, ShowDmgOn = 82, ShowDmgOff = 83, Test_PlayerName = 1001,
        Test_PlayerDesc = 1002, Test_DifficultName = 1003, Test_ModeName = 1004, Test_V1Preview = 1006,
        Setting_QuitInfo = 2001, Setting_Confirm = 2002, Setting_Cancel = 2003, CarpetSetting_Unlock = 2004,
        CarpetSetting_Equip = 2005, CarpetSetting_Equiped = 2006, TalentMenu_UnlockInfo = 2007,
        TalentMenu_Unlock = 2008, Collection_TripVersion = 2009, SelectPlayer2_AvatorLockInfo = 2010,
        SelectPlayer3_AvatorLockInfo = 2011, SelectPlayer4_AvatorLockInfo = 2012, Learn1 = 3001,
        Learn2 = 3002, Learn3 = 3003, Learn4 = 3004, Learn5 = 3005, Learn6 = 3006, Learn25 = 3007,
        LearnSub1 = 3008, LearnSub2 = 3009, LearnSub3 = 3010, LearnSub4 = 3011, LearnSub5 = 3012,
        GetAtWave = 4001, EnemyAtWave = 4002, BE_TeaRest = 4003, BE_Omen = 4004, BE_Event = 4005,
        BE_Chest = 4006
    };

    // Keys of the buff entries of the keyword table; the values are their icon numbers.
    enum class BuffText {
        BoosterEnchant = 15, BurnBuff = 30, FrozenBuff = 31, PierceEnchant = 16, WeakBuff = 36,
        TwinEnchant = -99, LuckEnchant = 22, ProtectBuff = 37, LaterFireEnchant = 79, FasterFireEnchant = 47,
        StableBuff = 34, CutBuff = 33, TripUpgradeEnchant = 67, SpatterEnchant = 45, NewLuckEnchant = 52,
        SlashEnchant = 63, InjectionEnchant = 19, SpikeEnchant = 91, HardBuff = 71, FuryBuff = 72,
        HeavyBuff = 73, ChaosChargeBuff = 74, ImpactEnchant = 18, ElecBuff = 32, HighEnergyBuff = 62,
        CriticalEnchant = 17, DeriveEnchant = 21, DemonBladeBuff = 51
    };

    // Keys of the keyword entries of the keyword table; the values are their icon numbers.
    enum class KeywordText {
        None = -99, RefreshSkill = -98, DeleteSkill = 56, Deflagration = -96, Shield = 12, BulletPower = 27,
        Hit = 11, FireTypeAttack = 0, FurnacePower = 42, IceTypeAttack = 1, WindTypeAttack = 3,
        ThunderTypeAttack = 2, MudTypeAttack = 4, ExchangePower = 41, UpgradeBlacksmithSkill = 89,
        WoodTypeAttack = 5, LightTypeAttack = 7, DarkTypeAttack = 6, DoubleUpgrade = 13, TripUpgrade = 28,
        SwordSlash = 77, Pet_IceBow = 61, Pet_FrozenGuard = 76, Pet_FrozenCore = 46, Pet_HangingRock = 49,
        Pet_StoneThorn = 64, Pet_ArmorDwarf = 60, Pet_IcePrincess = 106, Pet_Chain = 78, Pet_SawBlade = 93,
        Pet_DeathStar = 66, Pet_Falcon = 108, Pet_StoneAudio = 94, Pet_GuardianDragon = 75,
        Pet_ZhenBing = 121, Pet_ManaCannon = 116, Pet_LurkingDemon = 117, Pet_SpellBookDark = 101,
        Pet_SpellBookLight = 103, Pet_SpellBookThunder = 102, Pet_SpellBookWind = 104, Num_Countdown = 26,
        Heal = 14, NoTrip = 29, TakeInBag = 44, TagDelay = 43, TagRepeat = 58, TagRandomTarget = 59,
        SealSelect2 = -50, SealSelect3 = -51, TargetUnit = -52
    };

    static std::string Name(UIText key);
    static std::string Name(BuffText key);
    static std::string Name(KeywordText key);

    static inline LocalDataModel V1LifeTextData, V1ItemTextData, V1RemainsTextData, V1EnemyTextData,
        V1BuffTextData, V1UITextData, V1KeywordTextData;

    static std::string GetLifeLocal(const std::string& key, bool isInfo);
    static std::string GetItemLocal(const std::string& key, bool isInfo);
    static std::string GetRemainsLocal(const std::string& key, bool isInfo);
    static std::string GetEnemyLocal(const std::string& key, bool isInfo);
    // The file GetEnemyLocal reads: enemies share the life texts (the EnemyText table is read by nothing).
    static constexpr TextEnum EnemyTextTable = TextEnum::LifeText;
    static std::string GetBuffLocal(const std::string& key, bool isInfo);
    static std::string GetKeywordLocal(const std::string& key, bool isInfo);
    static std::string GetUILocal(const std::string& key);
    static std::string GetUILocal(UIText key) { return GetUILocal(Name(key)); }
    static std::string GetKeywordLocal(KeywordText key, bool isInfo) { return GetKeywordLocal(Name(key), isInfo); }
    static std::string GetBuffLocal(BuffText key, bool isInfo) { return GetBuffLocal(Name(key), isInfo); }

    static void SetLifeLocal(std::map<std::string, std::string> contents);
    static void SetItemLocal(std::map<std::string, std::string> contents);
    static void SetRemainsLocal(std::map<std::string, std::string> contents);
    static void SetEnemyLocal(std::map<std::string, std::string> contents);
    static void SetBuffLocal(std::map<std::string, std::string> contents);
    static void SetUILocal(std::map<std::string, std::string> contents);
    static void SetKeywordLocal(std::map<std::string, std::string> contents);

    // The desktop file of a table in the language of the settings.
    static std::map<std::string, std::string> GetV1LocalContent(TextEnum name);
    // <language folder>/<TextEnum name>_<GameLanguage name>.txt
    static std::string FileName(const std::string& folder, TextEnum name);

    static void ClearCatch();
    static void InitItemLocal();

    // What the tables read of the game's settings, which live a layer up (the game manager
    // installs these): the language the tables are read in, and whether the edition is Chinese.
    static inline constinit Hook<GameLanguage()> Language{"Local::Language"};
    static inline constinit Hook<bool()> ChineseVersion{"Local::ChineseVersion"};
};

// The packaged-text loader of the mobile editions: all seven tables at start-up.
class MobileLocal {
public:
    static inline int localCount = 7;
    static inline std::function<void()> loadFinish;
    static inline std::string test = "LoadLocal";

    // Reads the seven tables of the language in the settings and runs finish when all are in.
    static void LoadLocal(engine::Component* owner, std::function<void()> finish);
    static void LoadNext();
};
