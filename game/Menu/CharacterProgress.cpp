/*
 * Looks up and changes the per-character, per-mode levels held in a GameProcessModel. Most
 * functions go through the same two lookups: the character's record by key, then that record's
 * entry for the mode, where a missing record yields a missing entry. The model is changed in
 * memory only; nothing here writes it to disk, so saving is left to the caller.
 */
#include "Menu/CharacterProgress.h"

#include <algorithm>
#include <type_traits>

namespace CharacterProgress {

namespace {
// One template serves the const and the mutable overload of FindRecord. The result points into
// PlayerRecords itself, so do not hold it across an addition to that list.
template <class Process>
auto* findRecord(Process& process, const std::string& playerKey) {
    auto it = std::find_if(process.PlayerRecords.begin(), process.PlayerRecords.end(),
                           [&](const PlayerRecordModel& r) { return r.PlayerKey == playerKey; });
    return it == process.PlayerRecords.end() ? nullptr : &*it;
}
// Through a const record the entries are const too, so the pointer type follows the record's. The
// typed null pointers are needed because all returns of an auto function must deduce the same
// type.
template <class Record>
auto* findUnlock(Record* record, const std::string& modeKey) {
    using Unlock = std::conditional_t<std::is_const_v<Record>, const PlayerModeUnlockModel, PlayerModeUnlockModel>;
    // Accepting null lets the result of FindRecord be passed straight in, found or not.
    if (!record) return static_cast<Unlock*>(nullptr);
    auto it = std::find_if(record->UnlockRecords.begin(), record->UnlockRecords.end(),
                           [&](const PlayerModeUnlockModel& u) { return u.ModeKey == modeKey; });
    return it == record->UnlockRecords.end() ? static_cast<Unlock*>(nullptr) : &*it;
}
PlayerModeUnlockModel newUnlock(const std::string& modeKey, int level, int selectLevel) {
    PlayerModeUnlockModel unlock;
    unlock.ModeKey = modeKey;
    unlock.CurrentModeLevel = level;
    unlock.CurrentSelectModeLevel = selectLevel;
    return unlock;
}
}  // namespace

PlayerRecordModel* FindRecord(GameProcessModel& process, const std::string& playerKey) {
    return findRecord(process, playerKey);
}
const PlayerRecordModel* FindRecord(const GameProcessModel& process, const std::string& playerKey) {
    return findRecord(process, playerKey);
}
PlayerModeUnlockModel* FindUnlock(PlayerRecordModel* record, const std::string& modeKey) {
    return findUnlock(record, modeKey);
}
const PlayerModeUnlockModel* FindUnlock(const PlayerRecordModel* record, const std::string& modeKey) {
    return findUnlock(record, modeKey);
}

// Characters without an entry for the mode are passed over: with levels 3 and 7 and one character
// without an entry, the result is 7.
int RosterHighestLevel(const GameProcessModel& process, const std::string& modeKey) {
    int best = 0;
    for (const PlayerRecordModel& record : process.PlayerRecords)
        if (const PlayerModeUnlockModel* unlock = FindUnlock(&record, modeKey))
            best = std::max(best, unlock->CurrentModeLevel);
    return best;
}

bool LocksApply(GameChannelEnum channel) {
    return channel == GameChannelEnum::Steam || channel == GameChannelEnum::SteamCN;
}

// Three conditions must hold: the roster has reached 5 in this mode, this character is below 10 or
// has no entry, and 300 crystals are there. A null record is accepted and counts as no entry.
bool FastUnlockOffered(const GameProcessModel& process, const PlayerRecordModel* record, const std::string& modeKey) {
    if (RosterHighestLevel(process, modeKey) < kFastUnlockOfferLevel) return false;
    const PlayerModeUnlockModel* unlock = FindUnlock(record, modeKey);
    if (unlock && unlock->CurrentModeLevel >= kFastUnlockLevel) return false;
    return process.GameCrystal >= kFastUnlockPrice;
}

// Only the price is tested here; the level conditions are in FastUnlockOffered. A character at
// level 1 goes to 10, while one without an entry starts at 5 and can be raised to 10 by a second
// purchase.
bool FastUnlock(GameProcessModel& process, const std::string& playerKey, const std::string& modeKey) {
    if (process.GameCrystal < kFastUnlockPrice) return false;
    process.GameCrystal -= kFastUnlockPrice;
    PlayerRecordModel* record = FindRecord(process, playerKey);
    if (!record) {
        PlayerRecordModel added;
        added.PlayerKey = playerKey;
        added.UnlockRecords.push_back(newUnlock(modeKey, kFastUnlockFirstLevel, 1));
        process.PlayerRecords.push_back(added);
        return true;
    }
    PlayerModeUnlockModel* unlock = FindUnlock(record, modeKey);
    if (!unlock)
        record->UnlockRecords.push_back(newUnlock(modeKey, kFastUnlockFirstLevel, 1));
    else if (unlock->CurrentModeLevel < kFastUnlockLevel)
        unlock->CurrentModeLevel = kFastUnlockLevel;
    return true;
}

void RememberSelection(GameProcessModel& process, const std::string& playerKey, const std::string& modeKey,
                       int selectLv, int maxLv) {
    if (PlayerRecordModel* record = FindRecord(process, playerKey)) {
        if (PlayerModeUnlockModel* unlock = FindUnlock(record, modeKey)) unlock->CurrentSelectModeLevel = selectLv;
    } else {
        PlayerRecordModel added;
        added.PlayerKey = playerKey;
        // Mind the order: newUnlock takes the highest level first and the shown one second, the
        // reverse of this function's own parameters.
        added.UnlockRecords.push_back(newUnlock(modeKey, maxLv, selectLv));
        process.PlayerRecords.push_back(added);
    }
    process.SelectPlayerKey = playerKey;
}

}  // namespace CharacterProgress
