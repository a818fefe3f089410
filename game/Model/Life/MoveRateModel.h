#pragma once
// The move rate of one walk as it passes the enemy's buffs, its own modification and the battle's
// handlers; each lowers or raises CurrentMoveRate against the same OriginMoveRate.
class MoveRateModel {
public:
    float OriginMoveRate = 0;
    float CurrentMoveRate = 0;
    int OriginMoveAP = 0;
    int CurrentMoveAP = 0;
};
