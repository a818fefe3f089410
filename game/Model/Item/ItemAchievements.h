#pragma once
// The achievements of a won run's relics and pool: pairs of active relics of exact classes, and
// bullets counted by class (derived classes count). The back object reports them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Enums.h"
#include "engine/core/Object.h"

class BulletBase;
class MainBackManager;
class RemainsBase;

struct SealPairAchievement {
    std::string_view seal1Name;  // registered class names, from Common/CodeNames.h
    std::string_view seal2Name;
    AchievementEnum achieve = AchievementEnum::Level1;
};

// The relic pairs and what each gives.
std::span<const SealPairAchievement> SealPairAchievements();
void CheckSealAchieve(MainBackManager& back, const std::vector<engine::Ref<RemainsBase>>& seals);
void CheckBulletAchieve(MainBackManager& back, const std::vector<engine::Ref<BulletBase>>& pool);
