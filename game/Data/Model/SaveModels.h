#pragma once
// The records of the five save files. Each lists its fields once, in file order; that list is
// the JSON layout (keys are field names), so the order here is part of the save format.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Data/JsonRecord.h"

// Every record keeps the keys a newer version wrote (UnknownKeys), so saving here loses none.

// ---- settings (main2) --------------------------------------------------------------------------
struct ConfigModel {
    GameLanguage Language = GameLanguage::None;
    int LearnGame = 0;
    int AudioConfig = 10;
    int MusicConfig = 10;
    int SpeedConfig = 0;
    int FullScreen = 0;
    int ScreenXSize = 0;
    int ScreenYSize = 0;
    int ShowDmg = 1;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("Language", Language); v("LearnGame", LearnGame); v("AudioConfig", AudioConfig);
        v("MusicConfig", MusicConfig); v("SpeedConfig", SpeedConfig); v("FullScreen", FullScreen);
        v("ScreenXSize", ScreenXSize); v("ScreenYSize", ScreenYSize); v("ShowDmg", ShowDmg);
    }
    bool operator==(const ConfigModel&) const = default;
};

// ---- meta progress (main3) ---------------------------------------------------------------------
struct PlayerModeUnlockModel {
    std::string ModeKey;
    int CurrentModeLevel = 0;
    int CurrentSelectModeLevel = 0;
    bool FinishAllLevel = false;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("ModeKey", ModeKey); v("CurrentModeLevel", CurrentModeLevel);
        v("CurrentSelectModeLevel", CurrentSelectModeLevel); v("FinishAllLevel", FinishAllLevel);
    }
    bool operator==(const PlayerModeUnlockModel&) const = default;
};

struct PlayerRecordModel {
    std::string PlayerKey;
    int Level = 0;
    int Exp = 0;
    std::vector<PlayerModeUnlockModel> UnlockRecords;
    std::string SelectPartKey;
    std::string SelectedSkin;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("PlayerKey", PlayerKey); v("Level", Level); v("Exp", Exp); v("UnlockRecords", UnlockRecords);
        v("SelectPartKey", SelectPartKey); v("SelectedSkin", SelectedSkin);
    }
    bool operator==(const PlayerRecordModel&) const = default;
};

struct PlayerTalent {
    int TalentID = 0;
    bool isOn = false;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) { v("TalentID", TalentID); v("isOn", isOn); }
    bool operator==(const PlayerTalent&) const = default;
};

struct Carpet {
    std::string CarpetKey;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) { v("CarpetKey", CarpetKey); }
    bool operator==(const Carpet&) const = default;
};

struct GameProcessModel {
    std::vector<PlayerRecordModel> PlayerRecords;
    std::vector<std::string> UnlockedModeKey;
    std::string SelectPlayerKey;
    std::string SelectModeKey;
    std::vector<PlayerTalent> PlayerTalents;
    int GameCrystal = 0;
    std::vector<Carpet> UnlockedCarpets;
    std::string SelectedCarpet;
    int LastBattleWave = 0;
    int TalentAlert = 0;
    int CheckTalent14_15 = 0;
    std::vector<int> LearnSub;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("PlayerRecords", PlayerRecords); v("UnlockedModeKey", UnlockedModeKey);
        v("SelectPlayerKey", SelectPlayerKey); v("SelectModeKey", SelectModeKey);
        v("PlayerTalents", PlayerTalents); v("GameCrystal", GameCrystal);
        v("UnlockedCarpets", UnlockedCarpets); v("SelectedCarpet", SelectedCarpet);
        v("LastBattleWave", LastBattleWave); v("TalentAlert", TalentAlert);
        v("CheckTalent14_15", CheckTalent14_15); v("LearnSub", LearnSub);
    }
    bool operator==(const GameProcessModel&) const = default;
};

// ---- collection (main4) ------------------------------------------------------------------------
struct CollectionModel {
    std::vector<std::string> ItemNames;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) { v("ItemNames", ItemNames); }
    bool operator==(const CollectionModel&) const = default;
};

// ---- running game (main1), also embedded in every kept run --------------------------------------
struct BattleProcessModel {
    int CurrentWaveIndex = 0;
    int CurrentWaveRound = 0;
    int TotalRound = 0;
    int EnemyKilled = 0;
    int ErosionRate = 0;
    int WaveTag1 = 0;
    int WaveTag2 = 0;
    int WaveTag3 = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("CurrentWaveIndex", CurrentWaveIndex); v("CurrentWaveRound", CurrentWaveRound);
        v("TotalRound", TotalRound); v("EnemyKilled", EnemyKilled); v("ErosionRate", ErosionRate);
        v("WaveTag1", WaveTag1); v("WaveTag2", WaveTag2); v("WaveTag3", WaveTag3);
    }
    bool operator==(const BattleProcessModel&) const = default;
};

struct BuffModel {
    std::string BuffKey;
    int Stack = 0;
    int BuffTag1 = 0;
    int BuffTag2 = 0;
    int BuffTag3 = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("BuffKey", BuffKey); v("Stack", Stack); v("BuffTag1", BuffTag1); v("BuffTag2", BuffTag2);
        v("BuffTag3", BuffTag3);
    }
    bool operator==(const BuffModel&) const = default;
};

struct PlayerStatusModel {
    int RefreshTimes = 0;
    int DeleteTimes = 0;
    int RefreshUsed = 0;
    int DeleteUsed = 0;
    int BulletChangeEnergy = 0;
    int HpMax = 0;
    int Hp = 0;
    int Shield = 0;
    int LifeTag1 = 0;
    int LifeTag2 = 0;
    int LifeTag3 = 0;
    std::vector<BuffModel> Buffs;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("RefreshTimes", RefreshTimes); v("DeleteTimes", DeleteTimes); v("RefreshUsed", RefreshUsed);
        v("DeleteUsed", DeleteUsed); v("BulletChangeEnergy", BulletChangeEnergy); v("HpMax", HpMax);
        v("Hp", Hp); v("Shield", Shield); v("LifeTag1", LifeTag1); v("LifeTag2", LifeTag2);
        v("LifeTag3", LifeTag3); v("Buffs", Buffs);
    }
    bool operator==(const PlayerStatusModel&) const = default;
};

struct UsableItemModel {
    std::string ItemKey;
    int ItemTag1 = 0;
    int ItemTag2 = 0;
    int ItemTag3 = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("ItemKey", ItemKey); v("ItemTag1", ItemTag1); v("ItemTag2", ItemTag2); v("ItemTag3", ItemTag3);
    }
    bool operator==(const UsableItemModel&) const = default;
};

struct RemainsModel {
    std::string RemainsKey;
    int RemainsTag1 = 0;
    int RemainsTag2 = 0;
    int RemainsTag3 = 0;
    bool Broken = false;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("RemainsKey", RemainsKey); v("RemainsTag1", RemainsTag1); v("RemainsTag2", RemainsTag2);
        v("RemainsTag3", RemainsTag3); v("Broken", Broken);
    }
    bool operator==(const RemainsModel&) const = default;
};

struct PetModel {
    std::string PetKey;
    int PetTag1 = 0;
    int PetTag2 = 0;
    int PetTag3 = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("PetKey", PetKey); v("PetTag1", PetTag1); v("PetTag2", PetTag2); v("PetTag3", PetTag3);
    }
    bool operator==(const PetModel&) const = default;
};

struct BulletEnchantModel {
    std::string EnchantKey;
    int EnchantTag1 = 0;
    int EnchantTag2 = 0;
    int EnchantTag3 = 0;
    int Stack = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("EnchantKey", EnchantKey); v("EnchantTag1", EnchantTag1); v("EnchantTag2", EnchantTag2);
        v("EnchantTag3", EnchantTag3); v("Stack", Stack);
    }
    bool operator==(const BulletEnchantModel&) const = default;
};

struct BulletModel {
    std::string BulletKey;
    int BulletTag1 = 0;
    int BulletDamage = 0;  // saved between the first and the second tag
    int BulletTag2 = 0;
    int BulletTag3 = 0;
    int Countdown = 0;
    int ReloadTimes = 0;
    int HitTimes = 0;
    int UpgradeLevel = 0;  // 0 plain, 1 upgraded, -1 cannot be upgraded
    std::vector<BulletEnchantModel> EnchantList;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("BulletKey", BulletKey); v("BulletTag1", BulletTag1); v("BulletDamage", BulletDamage);
        v("BulletTag2", BulletTag2); v("BulletTag3", BulletTag3); v("Countdown", Countdown);
        v("ReloadTimes", ReloadTimes); v("HitTimes", HitTimes); v("UpgradeLevel", UpgradeLevel);
        v("EnchantList", EnchantList);
    }
    bool operator==(const BulletModel&) const = default;
};

struct HugeUnitModel {
    std::string UnitKey;
    int UnitTag1 = 0;
    int UnitTag2 = 0;
    int UnitTag3 = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("UnitKey", UnitKey); v("UnitTag1", UnitTag1); v("UnitTag2", UnitTag2); v("UnitTag3", UnitTag3);
    }
    bool operator==(const HugeUnitModel&) const = default;
};

struct SlotBuffModel {
    std::string BuffKey;
    int SlotIndex = 0;
    int BuffTag1 = 0;
    int BuffTag2 = 0;
    int BuffTag3 = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("BuffKey", BuffKey); v("SlotIndex", SlotIndex); v("BuffTag1", BuffTag1); v("BuffTag2", BuffTag2);
        v("BuffTag3", BuffTag3);
    }
    bool operator==(const SlotBuffModel&) const = default;
};

struct CarpetModel {
    std::string CarpetKey;
    int Tag1 = 0;
    int Tag2 = 0;
    int Tag3 = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) { v("CarpetKey", CarpetKey); v("Tag1", Tag1); v("Tag2", Tag2); v("Tag3", Tag3); }
    bool operator==(const CarpetModel&) const = default;
};

struct EventBuffModel {
    std::string BuffKey;
    std::string BuffTag1;  // event buffs keep their run state as texts
    std::string BuffTag2;
    std::string BuffTag3;
    bool Disabled = false;
    int TargetWave = 0;
    int SpendCD = 0;
    int TargetRound = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("BuffKey", BuffKey); v("BuffTag1", BuffTag1); v("BuffTag2", BuffTag2); v("BuffTag3", BuffTag3);
        v("Disabled", Disabled); v("TargetWave", TargetWave); v("SpendCD", SpendCD); v("TargetRound", TargetRound);
    }
    bool operator==(const EventBuffModel&) const = default;
};

struct UnlimitBuffModel {
    std::string BuffKey;
    int Level = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) { v("BuffKey", BuffKey); v("Level", Level); }
    bool operator==(const UnlimitBuffModel&) const = default;
};

struct PlayingRecordModel {
    std::string RecordID;
    std::string CopyFromRecordID;
    std::string CurrentPlayerKey;
    std::string PlayerSkinName;
    int DefaultHp = 0;
    int DefaultDeleteTimes = 0;
    int DefaultExhangeEnergy = 0;
    std::string CurrentWeaponKey;
    std::string ActiveWeaponPart;
    std::string CurrentModeKey;
    int Level = 0;
    bool GameRunning = false;
    BattleProcessModel BattleProcess;
    PlayerStatusModel PlayerStatus;
    std::vector<UsableItemModel> UsableItems;
    std::vector<RemainsModel> RemainsList;
    std::vector<BulletModel> Bullets;
    std::vector<std::string> BanBools;
    int BlacksmithLv = 1;
    int BlacksmithProgress = 0;
    std::vector<HugeUnitModel> HugeUnitList;
    std::vector<SlotBuffModel> SlotBuffs;
    CarpetModel CurrentCarpet;
    std::vector<EventBuffModel> EventBuffs;
    std::vector<PetModel> Pets;
    std::vector<UnlimitBuffModel> UnlimitBuffs;
    int ModeSeed = 0;
    std::vector<std::string> BEUsedList;
    std::int64_t TotalDmg = 0;
    int TotalKilled = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("RecordID", RecordID); v("CopyFromRecordID", CopyFromRecordID);
        v("CurrentPlayerKey", CurrentPlayerKey); v("PlayerSkinName", PlayerSkinName);
        v("DefaultHp", DefaultHp); v("DefaultDeleteTimes", DefaultDeleteTimes);
        v("DefaultExhangeEnergy", DefaultExhangeEnergy); v("CurrentWeaponKey", CurrentWeaponKey);
        v("ActiveWeaponPart", ActiveWeaponPart); v("CurrentModeKey", CurrentModeKey); v("Level", Level);
        v("GameRunning", GameRunning); v("BattleProcess", BattleProcess); v("PlayerStatus", PlayerStatus);
        v("UsableItems", UsableItems); v("RemainsList", RemainsList); v("Bullets", Bullets);
        v("BanBools", BanBools); v("BlacksmithLv", BlacksmithLv); v("BlacksmithProgress", BlacksmithProgress);
        v("HugeUnitList", HugeUnitList); v("SlotBuffs", SlotBuffs); v("CurrentCarpet", CurrentCarpet);
        v("EventBuffs", EventBuffs); v("Pets", Pets); v("UnlimitBuffs", UnlimitBuffs); v("ModeSeed", ModeSeed);
        v("BEUsedList", BEUsedList); v("TotalDmg", TotalDmg); v("TotalKilled", TotalKilled);
    }
    bool operator==(const PlayingRecordModel&) const = default;

    // A deep copy through the JSON text, as a resumed run would read it; nothing when that fails.
    std::optional<PlayingRecordModel> Copy() const;
};

// ---- kept runs (main5) -------------------------------------------------------------------------
struct BattleSingleSaveModel {
    std::string RecordID;
    std::string SaveDate;  // "yyyy/MM/dd HH:mm:ss"
    PlayingRecordModel playingRecord;
    int RecordIndex = 0;
    bool Collectioned = false;
    bool IsWin = false;
    int UnlimitWave = 0;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) {
        v("RecordID", RecordID); v("SaveDate", SaveDate); v("playingRecord", playingRecord);
        v("RecordIndex", RecordIndex); v("Collectioned", Collectioned); v("IsWin", IsWin);
        v("UnlimitWave", UnlimitWave);
    }
    bool operator==(const BattleSingleSaveModel&) const = default;

    std::optional<BattleSingleSaveModel> Copy() const;
};

struct BattleSaveModel {
    std::vector<BattleSingleSaveModel> Records;
    BattleSingleSaveModel LastRecord;

    UnknownKeyText UnknownKeys = {};

    template <class V> void Fields(V& v) { v("Records", Records); v("LastRecord", LastRecord); }
    bool operator==(const BattleSaveModel&) const = default;
};
