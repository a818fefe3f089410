/*
 * Gives the game's enumerations fixed numbers, bit operators for the two used as flag sets, and
 * names for those that are written as text. The tables behind the names are in Enums.cpp, where
 * EnumName reads them. Adding a named member takes an unused number here and an entry in that
 * table; renumbering an existing one would change the meaning of values already stored.
 */
#pragma once
// Enumerations shared by every area of the game; values are saved and must not change.
#include <string>

#include "engine/core/EnumNames.h"

// Other sits at 100, clear of the run from 0 to 10, so 11 to 99 name nothing and a loop counting
// up from None does not reach it without crossing that gap.
enum class ElementTypeEnum {
    None = 0, Fire = 1, Ice = 2, Thunder = 3, Wood = 4, Physical = 5, Dark = 6,
    Light = 7, Mud = 8, Heart = 9, Chaos = 10, Other = 100
};

enum class ItemQualityEnum { None = 0, Normal = 1, Rare = 2, Epic = 3, Legendary = 4 };

// Numbering starts at 1, so a zero-initialised value matches no member.
enum class ItemTypeEnum { Weapon = 1, Bullet = 2, Remains = 3, Usable = 4, WeaponPart = 5, Carpet = 6, Talent = 7 };

// Each player is one bit, so a set fits in one value: LittleMagician | Mage is 5. Everyone is a
// separate bit and not the union of the players, so HasFlag(Everyone, Judge) works out 1024 & 2 =
// 0 and gives false; Everyone has to be tested for by itself.
enum class PlayerEnum { LittleMagician = 1, Judge = 2, Mage = 4, DragonWarrior = 8, Succubus = 16, Everyone = 1024 };

enum class GameModeEnum { NormalMode = 0, EchoMode = 1 };

enum class GameLanguage { None = 0, SChinese = 1, TChinese = 2, English = 3, Spanish = 4 };

enum class TextEnum { LifeText = 0, ItemText = 1, EnemyText = 2, BuffText = 3, UIText = 4, KeywordText = 5, RemainsText = 6 };

enum class GameChannelEnum { Steam = 0, TapTap = 1, iPhoneCN = 2, iPhoneGlobal = 3, Google = 4, SteamCN = 5 };

// The numbers rise from A (1) to F (6) and then jump to 100 for S, so code must not assume
// consecutive values.
enum class LifeLevelEnum { None = 0, A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, S = 100, SS = 200, SSR = 1000 };

enum class HitBackEnum { None = 0, Normal = 1, Middle = 3, Big = 7 };

enum class RoundTypeEnum { BlankRound = 0, EnemyRound = 1, EliminateRound = 2, CustomeRound = 3 };

enum class TagKeyEnum { TagNone = 0, TagRandom = 1, TagRepeat = 2, TagDelay = 4, Test2 = 8 };

enum class BulletRelativeEnum {
    None = 0, SingleLeft = 1, MultiLeft = 2, SingleRight = 3, MultiRight = 4,
    SameRow = 5, All = 6, OnlySelf = 7, Around = 8
};

// 3 is unused, so a loop over the numbers meets a value without a member.
enum class LifeActionEnum {
    None = 0, Idle = 1, Walk = 2, Attack = 4, Stun = 5, Sleep = 6, ReadyFire = 7,
    FinishFire = 8, Skill1 = 9, Skill2 = 10, Skill3 = 11
};

enum class LifeRelationEnum { None = 0, Player = 1, Nature = 2, Teammate = 3, Enemy = 4 };

enum class LifeSizeEnum { Small = 1, Middle = 2, Large = 3, VeryLarge = 4, SuperLarge = 5 };

enum class LifeWidthEnum { S1 = 0, S2 = 1, S3 = 2, L1 = 3, L2 = 4, L3 = 5, XL1 = 6, XL2 = 7, XL3 = 8 };

enum class DayTime { None = 0, Dawn = 1, Day = 2, Dusk = 3, Night = 4 };

enum class MainMenuStatusEnum {
    SelectPlayer = 0, SelectEchoMode = 1, StartNewBattle = 2, StartNewEcho = 3,
    ReturnToMainMenu = 4, ContinueBattle = 5, Config = 6, SelectMode = 7
};

// Level2 to Level15 count up from Level1 and end at 14, and SealMaster is fixed at 15. A member
// added straight after Level15 without a number would also be 15 and share SealMaster's value, so
// new ones belong at the end, from 53.
enum class AchievementEnum {
    Level1 = 0, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9, Level10,
    Level11, Level12, Level13, Level14, Level15,
    SealMaster = 15, SealStudent = 16, LostHome = 17, FireLearn = 18, IceLearn = 19, WindLearn = 20,
    StoneLearn = 21, ThunderLearn = 22, LightLearn = 23, FullPower = 24,
    FireBomb = 25, FireAndIce = 26, Domino = 27, WildExplo = 28, HuntingGiants = 29, BadHunter = 30, HolyFire = 31, MoonPower = 32, SunPower = 33,
    ChurchArm = 34, Interrogation = 35, BirdDroppings = 36, GrassCutter = 37, CosmicEnergy = 38,
    Explorer = 39, Rock = 40, Pyramid = 41, Dungeon = 42, IceDisaster = 43, ArmorTime = 44,
    WeaponMaster = 45, ImpactN = 46, ThunderStrike = 47,
    AllChicken = 48, Art = 49, DragonFans = 50, Diet = 51, SocialLess = 52
};

// Bitwise operators for the flag enumerations.
#define CHAMBERS_FLAG_OPERATORS(E)                                                                   \
    constexpr E operator|(E a, E b) { return static_cast<E>(static_cast<int>(a) | static_cast<int>(b)); } \
    constexpr E operator&(E a, E b) { return static_cast<E>(static_cast<int>(a) & static_cast<int>(b)); } \
    constexpr E operator^(E a, E b) { return static_cast<E>(static_cast<int>(a) ^ static_cast<int>(b)); } \
    constexpr E operator~(E a) { return static_cast<E>(~static_cast<int>(a)); }                          \
    constexpr E& operator|=(E& a, E b) { return a = a | b; }                                             \
    constexpr E& operator&=(E& a, E b) { return a = a & b; }                                             \
    constexpr bool HasFlag(E value, E flag) { return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag); }

// HasFlag wants every bit of the flag: the value 5 holds TagDelay (4) but not the pair 3, as 5 & 3
// is 1. A zero flag such as TagNone is always held.
CHAMBERS_FLAG_OPERATORS(PlayerEnum)
CHAMBERS_FLAG_OPERATORS(TagKeyEnum)

// Names as they appear in keys, file names and saves; an unnamed value gives its number.
std::string EnumName(ElementTypeEnum value);
std::string EnumName(ItemQualityEnum value);
std::string EnumName(PlayerEnum value);
std::string EnumName(GameModeEnum value);
std::string EnumName(GameLanguage value);
std::string EnumName(TextEnum value);
std::string EnumName(GameChannelEnum value);
std::string EnumName(AchievementEnum value);

// Templates write these by name; flag sets as "A|B".
ENGINE_ENUM_NAMES(ElementTypeEnum)
ENGINE_ENUM_NAMES(ItemQualityEnum)
ENGINE_FLAG_ENUM_NAMES(PlayerEnum)
ENGINE_ENUM_NAMES(GameModeEnum)
ENGINE_ENUM_NAMES(GameLanguage)
ENGINE_ENUM_NAMES(TextEnum)
ENGINE_ENUM_NAMES(GameChannelEnum)
ENGINE_ENUM_NAMES(AchievementEnum)
ENGINE_FLAG_ENUM_NAMES(TagKeyEnum)
ENGINE_ENUM_NAMES(BulletRelativeEnum)
ENGINE_ENUM_NAMES(RoundTypeEnum)
