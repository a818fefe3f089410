#pragma once
// The meta progress of the characters: per character and mode the highest level it may start and
// the level last shown, the roster-wide best level that opens locked characters and Echo mode,
// and the fast unlock of levels for crystals.
#include <string>

#include "Data/Model/SaveModels.h"

namespace CharacterProgress {

inline constexpr int kFastUnlockPrice = 300;
// Offered once some character's record for the mode reaches this level.
inline constexpr int kFastUnlockOfferLevel = 5;
inline constexpr int kFastUnlockLevel = 10;
// A character without a record for the mode is given this level, not the full one.
inline constexpr int kFastUnlockFirstLevel = 5;

PlayerRecordModel* FindRecord(GameProcessModel& process, const std::string& playerKey);
const PlayerRecordModel* FindRecord(const GameProcessModel& process, const std::string& playerKey);
PlayerModeUnlockModel* FindUnlock(PlayerRecordModel* record, const std::string& modeKey);
const PlayerModeUnlockModel* FindUnlock(const PlayerRecordModel* record, const std::string& modeKey);

// The largest highest-open level of the mode over every character; 0 when none has a record.
int RosterHighestLevel(const GameProcessModel& process, const std::string& modeKey);

// Characters wait behind the roster's progress on the desktop editions only.
bool LocksApply(GameChannelEnum channel);

// Whether the fast unlock may be bought for the character now.
bool FastUnlockOffered(const GameProcessModel& process, const PlayerRecordModel* record, const std::string& modeKey);

// Takes the price and raises the character's levels; refused (nothing changes) without the price,
// since crystals can be spent elsewhere between showing the offer and confirming it.
bool FastUnlock(GameProcessModel& process, const std::string& playerKey, const std::string& modeKey);

// Remembers the shown character and level; a character seen for the first time gets its record.
void RememberSelection(GameProcessModel& process, const std::string& playerKey, const std::string& modeKey,
                       int selectLv, int maxLv);

}  // namespace CharacterProgress
