#pragma once
// Stand-in for the core data the battle reads (shared enumerations, the grid constants, the
// settings, the meta progress and the run record) until the core-data area lands. Everything the
// battle needs of it passes through this header and BattleCoreSeam, so switching to the real
// headers touches only this file and CoreDataSeam.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ElementTypeEnum {
    None = 0, Fire = 1, Ice = 2, Thunder = 3, Wood = 4, Physical = 5, Dark = 6,
    Light = 7, Mud = 8, Heart = 9, Chaos = 10, Other = 100
};
enum class ItemQualityEnum { None = 0, Normal = 1, Rare = 2, Epic = 3, Legendary = 4 };
enum class PlayerEnum { LittleMagician = 1, Judge = 2, Mage = 4, DragonWarrior = 8, Succubus = 16, Everyone = 1024 };
enum class LifeLevelEnum { None = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, S = 100, SS = 200, SSR = 1000 };
enum class HitBackEnum { None = 0, Normal = 1, Middle = 3, Big = 7 };
enum class RoundTypeEnum { BlankRound = 0, EnemyRound = 1, EliminateRound = 2, CustomeRound = 3 };
enum class TagKeyEnum { TagNone = 0, TagRandom = 1, TagRepeat = 2, TagDelay = 4, Test2 = 8 };
enum class LifeActionEnum {
    None = 0, Idle = 1, Walk = 2, Attack = 4, Stun = 5, Sleep = 6, ReadyFire = 7,
    FinishFire = 8, Skill1 = 9, Skill2 = 10, Skill3 = 11
};
enum class LifeRelationEnum { None = 0, Player = 1, Nature = 2, Teammate = 3, Enemy = 4 };
enum class LifeSizeEnum { Small = 1, Middle = 2, Large = 3, VeryLarge = 4, SuperLarge = 5 };
enum class LifeWidthEnum { S1 = 0, S2 = 1, S3 = 2, L1 = 3, L2 = 4, L3 = 5, XL1 = 6, XL2 = 7, XL3 = 8 };
enum class DayTime { None = 0, Dawn = 1, Day = 2, Dusk = 3, Night = 4 };

#define CHAMBERS_FLAG_OPERATORS(E)                                                                   \
    constexpr E operator|(E a, E b) { return static_cast<E>(static_cast<int>(a) | static_cast<int>(b)); } \
    constexpr E operator&(E a, E b) { return static_cast<E>(static_cast<int>(a) & static_cast<int>(b)); } \
    constexpr E operator^(E a, E b) { return static_cast<E>(static_cast<int>(a) ^ static_cast<int>(b)); } \
    constexpr E operator~(E a) { return static_cast<E>(~static_cast<int>(a)); }                          \
    constexpr E& operator|=(E& a, E b) { return a = a | b; }                                             \
    constexpr E& operator&=(E& a, E b) { return a = a & b; }                                             \
    constexpr bool HasFlag(E value, E flag) { return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag); }

CHAMBERS_FLAG_OPERATORS(PlayerEnum)
CHAMBERS_FLAG_OPERATORS(TagKeyEnum)

class Global {
public:
    static constexpr int Param_MapGridNum = 88;
    static constexpr int Param_MaskStartGridNum = 78;
    static constexpr int Param_MagazineLenth = 12;
};

// The part of the run record the battle reads so far.
struct BattleProcessModel {
    int CurrentWaveIndex = 0;
    int CurrentWaveRound = 0;
    int TotalRound = 0;
    int ErosionRate = 0;
};
struct PlayingRecordModel {
    std::string CurrentPlayerKey;
    std::string CurrentModeKey;
    int Level = 0;
    bool GameRunning = false;
    BattleProcessModel BattleProcess;
    std::int64_t TotalDmg = 0;
};

// What the battle asks of the game manager and the save files.
namespace BattleCoreSeam {
PlayingRecordModel GetPlayingRecord();
void SetPlayingRecord(const PlayingRecordModel& record);  // the run set-up's write (tests)
int GetSpeedConfig();
void SaveSpeedConfig(int speed);  // stores the setting and saves the settings file
bool HasLearnSub(int index);
void SaveLearnSub(int index);  // appends to the meta progress and saves it
// The four run pools of bullets this character may be offered.
void InitBattleData(PlayerEnum player);
std::optional<PlayerEnum> ParsePlayerEnum(const std::string& name);
// Forgets everything kept in memory (tests).
void Reset();
}  // namespace BattleCoreSeam
