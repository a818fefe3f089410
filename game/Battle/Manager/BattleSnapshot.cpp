// The run snapshot: the battle's state copied into the run record at every wave start, and the
// kept copy of a finished Normal run.
#include <algorithm>
#include <cstdio>

#include "Battle/Data/EchoModeData.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/Manager/WorldChangeMaskScript.h"
#include "Core/GameManager.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Life/HugeUnitBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/services/Clock.h"

namespace {
BuffModel SnapshotOf(const BuffBase& buff) {
    BuffModel m;
    m.BuffKey = buff.buffKey;
    m.Stack = buff.Stack;
    m.BuffTag1 = buff.BuffTag1;
    m.BuffTag2 = buff.BuffTag2;
    m.BuffTag3 = buff.BuffTag3;
    return m;
}

// A pool template's whole run state, so a resumed run gets the bullet back as it was.
BulletModel SnapshotOf(const BulletBase& bullet) {
    // The current damage and countdown are stored, so changes made to the bullet during the run
    // survive a resume.
    BulletModel m;
    m.BulletKey = bullet.itemKey;
    m.BulletDamage = bullet.CurrentDamage;
    m.BulletTag1 = bullet.ItemTag1;
    m.BulletTag2 = bullet.ItemTag2;
    m.BulletTag3 = bullet.ItemTag3;
    m.Countdown = bullet.CurrentCountDown;
    m.ReloadTimes = bullet.ReloadTimes;
    m.HitTimes = bullet.HitTimes;
    m.UpgradeLevel = bullet.UpgradeLevel;
    // Null enchants are skipped while the order of the others is kept, so positions in the saved
    // list can differ from those on the bullet.
    for (const auto& e : bullet.Enchants)
        if (e)
            m.EnchantList.push_back({.EnchantKey = e->enchantKey, .EnchantTag1 = e->EnchantTag1,
                                     .EnchantTag2 = e->EnchantTag2, .EnchantTag3 = e->EnchantTag3, .Stack = e->StackNum});
    return m;
}

// Filled by position, like the models below. The values must follow the order in which the model
// declares its fields; swapping two tags of the same type would still compile and save them
// crossed.
RemainsModel SnapshotOf(const RemainsBase& relic) {
    return {relic.itemKey, relic.ItemTag1, relic.ItemTag2, relic.ItemTag3, relic.Broken};
}

UsableItemModel SnapshotOf(const UsableItemBase& item) { return {item.itemKey, item.ItemTag1, item.ItemTag2, item.ItemTag3}; }

PetModel SnapshotOf(const PetBase& pet) { return {pet.itemKey, pet.PetTag1, pet.PetTag2, pet.PetTag3}; }

HugeUnitModel SnapshotOf(const HugeUnitBase& unit) { return {unit.unitKey, unit.UnitTag1, unit.UnitTag2, unit.UnitTag3}; }

SlotBuffModel SnapshotOf(const SlotBuffBase& buff) {
    return {buff.buffKey, buff.SlotIndex, buff.BuffTag1, buff.BuffTag2, buff.BuffTag3};
}

EventBuffModel SnapshotOf(const EventBuffBase& buff) {
    return {buff.buffKey, buff.BuffTag1, buff.BuffTag2, buff.BuffTag3,
            buff.Disabled, buff.TargetWave, buff.SpendCountdown, buff.TargetRound};
}

UnlimitBuffModel SnapshotOf(const UnlimitLevelBuffBase& buff) { return {buff.buffKey, buff.Level}; }

// What is on its way out of the run is not saved, or a resumed run would bring it back.
bool Leaving(const RemainsBase& relic) { return relic.WaitDestroy; }
bool Leaving(const UsableItemBase& item) { return item.WaitDestroy; }
bool Leaving(const BulletBase& bullet) { return bullet.WaitRemoveAtTemplate(); }
// The fallback for types with no leaving state. The plain overloads above win for exactly their
// own types; a new type that can be on its way out needs an overload as well.
template <class T>
bool Leaving(const T&) { return false; }

// The SnapshotOf overload for T decides the element type of the result. Null and leaving entries
// are dropped: five entries with one null and one leaving give three models.
template <class T>
auto SnapshotAll(const std::vector<engine::Ref<T>>& list) {
    std::vector<decltype(SnapshotOf(std::declval<const T&>()))> out;
    for (const auto& item : list)
        if (item && !Leaving(*item)) out.push_back(SnapshotOf(*item));
    return out;
}

// Zero padding with the year first makes comparing the text the same as comparing the times, which
// TrimKeptRuns relies on. Unpadded, month 10 would sort before month 9.
std::string NowText() {
    engine::Clock::LocalDateTime t = engine::Clock::ToLocal(engine::Clock::Now());
    // The text takes 19 characters and a terminator; snprintf would cut off anything longer than
    // the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// Keeps room for the new run: from 9 kept runs on, the earliest uncollected one goes, so
// uncollected runs never pile up; collected ones are never dropped.
void TrimKeptRuns(std::vector<BattleSingleSaveModel>& records) {
    // Nine runs become eight here, and SaveGame then adds the new one to make nine again. At most
    // one run goes per call, and if all are collected none does, so the list can grow past nine.
    if (records.size() < 9) return;
    // end() doubles as "none found yet". The strict comparison keeps the first of two runs with
    // equal times.
    auto earliest = records.end();
    for (auto it = records.begin(); it != records.end(); ++it)
        if (!it->Collectioned && (earliest == records.end() || it->SaveDate < earliest->SaveDate)) earliest = it;
    if (earliest != records.end()) records.erase(earliest);
}
}  // namespace

// With finishSave false, the state goes into the run record for a later resume. With it true, the
// record is not written back; instead a finished Normal run is added to the kept runs, and only
// then does collectionWin matter.
void BattleManager::SaveGame(bool finishSave, bool collectionWin) {
    SaveFiles::Transaction change;  // the progress, the run record and the kept runs land together
    GameManager& gm = GameManager::Instance();
    // checkTimeGate reads this value at the start of a later run.
    gm.GameProcess.LastBattleWave = CurrentWave();
    UserData::SaveProcess(gm.GameProcess);

    // Starts from the present record, so whatever is not set below, such as RecordID and
    // CopyFromRecordID, carries over. The same goes for fields whose manager or player is missing.
    PlayingRecordModel record = BattleCoreSeam::GetPlayingRecord();
    SaveEchoLevelRecord(record);
    BattleWaveManager* waves = battleWaveManager.get();
    GameModeBase* mode = waves ? waves->WaveData.get() : nullptr;
    PlayerBase* player = CurrentPlayer();

    if (player) {
        record.CurrentPlayerKey = player->LifeKey;
        record.DefaultHp = player->HPMax;
    }
    if (mode) record.CurrentModeKey = mode->GetModeKey();
    record.Level = GameLevel();
    // Makes startRun take the resume road the next time it is given this record.
    record.GameRunning = true;
    BattleProcessModel& process = record.BattleProcess;
    process.EnemyKilled = 0;
    process.CurrentWaveIndex = CurrentWave();
    process.CurrentWaveRound = CurrentRound();
    process.TotalRound = waves ? waves->TotalRound : 0;
    // Saves the grid the mask is heading for, so a mask caught in motion is resumed at its goal.
    // LoadGame passes the value to loadMask.
    if (WorldMask) process.ErosionRate = WorldMask->TargetGridIndex;
    if (mode) {
        process.WaveTag1 = mode->WaveTag1;
        process.WaveTag2 = mode->WaveTag2;
        process.WaveTag3 = mode->WaveTag3;
    }
    record.TotalDmg = waves ? waves->TotalDmg : 0;
    record.TotalKilled = battleEnemyManager ? battleEnemyManager->TotalKilled : 0;

    PlayerStatusModel& status = record.PlayerStatus;
    if (player) {
        status.Shield = player->Shield;
        status.HpMax = player->HPMax;
        status.Hp = player->HP;
        status.LifeTag1 = player->LifeTag1;
        status.LifeTag2 = player->LifeTag2;
        status.LifeTag3 = player->LifeTag3;
    }
    status.DeleteTimes = DeleteTimes();
    status.BulletChangeEnergy = battleExtraManager ? battleExtraManager->CurrentBulletChange : 0;
    // The record still holds the buffs of the previous save; without clearing, every save would
    // add them again.
    status.Buffs.clear();
    if (player)
        for (const auto& buff : player->Buffs)
            if (buff && buff->CanOperate()) status.Buffs.push_back(SnapshotOf(*buff));

    BattleExtraManager* extras = battleExtraManager.get();
    record.RemainsList = SnapshotAll(RemainsList());
    // The item bar as it stands, so items gained in the run are still there after a resume.
    if (extras) record.UsableItems = SnapshotAll(extras->UsableItemList);
    record.BanBools = BanPools();
    record.Bullets = SnapshotAll(BulletPool());
    record.BlacksmithLv = BlacksmithLevel();
    record.BlacksmithProgress = CurrentBlacksmith();
    if (extras) record.HugeUnitList = SnapshotAll(extras->HugeUnits);
    record.SlotBuffs = SnapshotAll(SlotBuffs());
    if (CarpetBase* carpet = CurrentCarpet())
        record.CurrentCarpet = {carpet->itemKey, carpet->ItemTag1, carpet->ItemTag2, carpet->ItemTag3};
    record.EventBuffs = SnapshotAll(EventBuffs());
    if (extras) record.BEUsedList = extras->BEUsedList;
    record.Pets.clear();
    // A null pet is saved as an empty model instead of being skipped as in SnapshotAll, so each
    // pet keeps its position in the list.
    for (PetBase* pet : PetList()) record.Pets.push_back(pet ? SnapshotOf(*pet) : PetModel{});
    record.UnlimitBuffs = SnapshotAll(UnlimitLevelBuffs());

    if (!finishSave) {
        BattleCoreSeam::SetPlayingRecord(record);
        return;
    }
    // A finished Echo run is not kept as a run of its own; SaveEchoLevelRecord has already noted
    // its progress on the run it came from.
    if (IsEchoMode) return;
    auto& records = gm.BattleSave.Records;
    // Trimmed before the new run is added, so the new run cannot be the one that is dropped.
    TrimKeptRuns(records);
    BattleSingleSaveModel kept;
    // The copy includes the record's RecordID, by which SaveEchoLevelRecord finds this run when an
    // Echo run is made from it.
    kept.playingRecord = record;
    kept.RecordID = record.RecordID;
    kept.IsWin = collectionWin;
    kept.Collectioned = false;
    kept.RecordIndex = -1;
    kept.SaveDate = NowText();
    kept.UnlimitWave = 0;
    records.push_back(std::move(kept));
    UserData::SaveBattleSave(gm.BattleSave);
}

// Notes on the kept source run how far its Echo run has got. Nothing happens outside Echo mode or
// when the source is no longer among the kept runs.
void BattleManager::SaveEchoLevelRecord(const PlayingRecordModel& record) {
    if (!IsEchoMode) return;
    GameManager& gm = GameManager::Instance();
    auto& records = gm.BattleSave.Records;
    auto source = std::find_if(records.begin(), records.end(), [&](const BattleSingleSaveModel& r) {
        return r.playingRecord.RecordID == record.CopyFromRecordID;
    });
    if (source == records.end()) return;
    // Turns the zero-based wave index into a count: index 4 means wave 5 was reached.
    const int reached = CurrentWave() + 1;
    // Only a better result is written. With 7 stored, reaching 5 or 7 again changes nothing and
    // saves nothing.
    if (source->UnlimitWave >= reached) return;
    source->UnlimitWave = reached;
    UserData::SaveBattleSave(gm.BattleSave);
}
