/*
 * Forwards the battle's reads and writes of settings, progress and run record to the game manager
 * and the save files. The save functions change the manager's copy first and then write that whole
 * model out, so memory and file agree. The character of the run pools is remembered here as well.
 */
#include "Battle/CoreDataSeam.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "Model/Item/BulletDataModel.h"

namespace BattleCoreSeam {
PlayingRecordModel GetPlayingRecord() { return UserData::GetPlayingRecord(); }
void SetPlayingRecord(const PlayingRecordModel& record) { UserData::SavePlayingRecord(record); }
int GetSpeedConfig() { return GameManager::Instance().Config.SpeedConfig; }
void SaveSpeedConfig(int speed) {
    auto& gm = GameManager::Instance();
    gm.Config.SpeedConfig = speed;
    UserData::SaveConfig(gm.Config);
}
bool HasLearnSub(int index) {
    const auto& l = GameManager::Instance().GameProcess.LearnSub;
    return std::find(l.begin(), l.end(), index) != l.end();
}
// Appends without looking for the index; a caller that wants a single entry asks HasLearnSub
// first.
void SaveLearnSub(int index) {
    auto& gm = GameManager::Instance();
    gm.GameProcess.LearnSub.push_back(index);
    UserData::SaveProcess(gm.GameProcess);
}
// The bullet catalogue builds the run pools once it lands; until then the character is remembered.
namespace {
std::optional<PlayerEnum>& poolPlayer() {
    static std::optional<PlayerEnum> player;
    return player;
}
}  // namespace
void InitBattleData(PlayerEnum player) {
    // Remembered before the catalogue is tested, so PoolPlayer answers even when there is no
    // catalogue.
    poolPlayer() = player;
    if (auto& catalogue = GameManager::Instance().BulletData) catalogue->InitBattleData(player);
}
std::optional<PlayerEnum> PoolPlayer() { return poolPlayer(); }
// The match is exact, including case. A new character must be added to this list, or its name
// yields no value.
std::optional<PlayerEnum> ParsePlayerEnum(const std::string& name) {
    for (PlayerEnum p : {PlayerEnum::LittleMagician, PlayerEnum::Judge, PlayerEnum::Mage, PlayerEnum::DragonWarrior,
                         PlayerEnum::Succubus, PlayerEnum::Everyone})
        if (EnumName(p) == name) return p;
    return std::nullopt;
}
}  // namespace BattleCoreSeam
