/*
 * Fills a standing kind's hit-point and damage rates from two balance lookups by life key; a
 * missing row is logged and leaves the caller's preset rate as it was.
 */
#include "Life/Enemy/RowEnemy.h"

#include "Core/GameManager.h"
#include "engine/core/Log.h"

void StandingKindNumbers(const std::string& lifeKey, float& hpRate, float& damageRate) {
    const GameManager& gm = GameManager::Instance();
    auto take = [&lifeKey](auto value, float& into, int type) {
        if (value) into = *value;
        else engine::Log::Error("CoreData/Coordinate.dat: no enemy row of type " + std::to_string(type) + " for \"" + lifeKey + "\"");
    };
    take(gm.CoordinateEnemyHp(lifeKey), hpRate, 1002);
    take(gm.CoordinateEnemyAttack(lifeKey), damageRate, 1001);
}
