#pragma once
// Rows of the three balance data files. Numbers are integers scaled by 10000 unless noted.
#include <string>
#include <vector>

#include "Common/Enums.h"

// One row of the wave table "Data1".
struct NormalDatabaseModel {
    int WaveIndex = 0;   // column 7
    // Columns 0 and 1 are plain multipliers (1 is one enemy per count), not scaled by 10000:
    // Normal mode multiplies its enemy counts by them as they stand.
    int XRate = 0;       // column 0
    int ExtraRate = 0;   // column 1
    int BasicHp = 0;     // column 2
    int BasicDamage = 0; // column 3
    float Rare = 0;      // column 4 / 10000
    float Epic = 0;      // column 5 / 10000
    float Legendary = 0; // column 6 / 10000
    int Level = 0;       // column 8
    bool operator==(const NormalDatabaseModel&) const = default;
};

enum class CoordinateTargetTypeEnum { Monster = 1, Bullet = 2, Seal = 3 };

enum class CoordinateTypeEnum { None = 1000, Attack = 1001, Hp = 1002, Range = 1003, AttackRange = 1004 };

struct CoordinateUnitModel {
    CoordinateTargetTypeEnum CoordinateTarget = CoordinateTargetTypeEnum::Monster;
    std::string TargetKey;
    CoordinateTypeEnum CoordinateType = CoordinateTypeEnum::None;
    ElementTypeEnum ElementType = ElementTypeEnum::None;
    std::string CoordinateValue;  // the value column unchanged; parsed by the look-ups
};

// The balance overrides "Coordinate".
struct CoordinatesModel {
    std::vector<CoordinateUnitModel> MonsterList;
    std::vector<CoordinateUnitModel> BulletList;
    std::vector<CoordinateUnitModel> SealList;

    void LoadCoordinateData(bool developMode);
};

struct ItemParamModel {
    ItemTypeEnum ItemType = ItemTypeEnum::Bullet;
    std::string ItemKey;
    int ParamTag1 = 0;
    int ParamTag2 = 0;
    int ParamTag3 = 0;
};

// The item parameters "Param".
struct ItemParamsModel {
    std::vector<ItemParamModel> BulletParams;
    std::vector<ItemParamModel> SealParams;
    std::vector<ItemParamModel> UpgradeBulletParams;
};
