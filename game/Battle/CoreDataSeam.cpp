#include "Battle/CoreDataSeam.h"

#include <algorithm>

namespace {
struct SeamState {
    PlayingRecordModel record;
    int speedConfig = 0;
    std::vector<int> learnSub;
};
SeamState& State() {
    static SeamState s;
    return s;
}
}  // namespace

namespace BattleCoreSeam {
PlayingRecordModel GetPlayingRecord() { return State().record; }
void SetPlayingRecord(const PlayingRecordModel& record) { State().record = record; }
int GetSpeedConfig() { return State().speedConfig; }
void SaveSpeedConfig(int speed) { State().speedConfig = speed; }
bool HasLearnSub(int index) {
    const auto& l = State().learnSub;
    return std::find(l.begin(), l.end(), index) != l.end();
}
void SaveLearnSub(int index) { State().learnSub.push_back(index); }
void InitBattleData(PlayerEnum) {}
std::optional<PlayerEnum> ParsePlayerEnum(const std::string& name) {
    static const std::pair<const char*, PlayerEnum> names[] = {
        {"LittleMagician", PlayerEnum::LittleMagician}, {"Judge", PlayerEnum::Judge},
        {"Mage", PlayerEnum::Mage}, {"DragonWarrior", PlayerEnum::DragonWarrior},
        {"Succubus", PlayerEnum::Succubus}, {"Everyone", PlayerEnum::Everyone}};
    for (const auto& [n, v] : names)
        if (name == n) return v;
    return std::nullopt;
}
void Reset() { State() = SeamState{}; }
}  // namespace BattleCoreSeam
