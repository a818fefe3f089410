#include "Model/Item/ItemAchievements.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "Core/MainBackManager.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

std::span<const SealPairAchievement> SealPairAchievements() {
    static const SealPairAchievement table[] = {
        {"BrustBarrelSealScript", "HellMarkerSealScript", AchievementEnum::FireBomb},
        {"DevilWormSealScript", "DoubleSwordSealScript", AchievementEnum::FireAndIce},
        {"ColdWindSealScript", "PolarBombSealScript", AchievementEnum::Domino},
        {"UndergroundRiverSealScript", "BlizzardSealScript", AchievementEnum::WildExplo},
        {"BolasSealScript", "SpikeShieldSealScript", AchievementEnum::HuntingGiants},
        {"CutAxeSealScript", "FirearmSealScript", AchievementEnum::BadHunter},
        {"SewingNeedleSealScript", "SacredFlameMasterySealScript", AchievementEnum::HolyFire},
        {"ColdMoonSealScript", "FullMoonSealScript", AchievementEnum::MoonPower},
        {"FireControlSealScript", "SkyArtillerySealScript", AchievementEnum::SunPower},
        {"AirWaveSealScript", "SanctifySealScript", AchievementEnum::ChurchArm},
        {"InterrogationToolSealScript", "StorageBoxSealScript", AchievementEnum::Interrogation},
        {"BadTasteSealScript", "MagicFeedSealScript", AchievementEnum::BirdDroppings},
        {"EnergizeSealScript", "ElecFieldSealScript", AchievementEnum::GrassCutter},
        {"EntropySealScript", "DischargeSealScript", AchievementEnum::CosmicEnergy},
        {"FortitudeSmithSealScript", "MapThreeSealScript", AchievementEnum::Explorer},
        {"BassSealScript", "ElecAudioSealScript", AchievementEnum::Rock},
        {"PhantomSealScript", "SandErosionSealScript", AchievementEnum::Pyramid},
        {"FireDragonVeinScript", "BeholderSealScript", AchievementEnum::Dungeon},
        {"SoulStoneSealScript", "WinterHarvestSealScript", AchievementEnum::IceDisaster},
        {"TowerShieldSealScript", "GroundSpikeSealScript", AchievementEnum::ArmorTime},
        {"RiderSealScript", "ImpactDrillSealScript", AchievementEnum::WeaponMaster},
        {"TowerShieldSealScript", "LastDogmaSealScript", AchievementEnum::ImpactN},
        {"DivinePunishmentSealScript", "BatteryPackSealScript", AchievementEnum::ThunderStrike},
    };
    return table;
}

void CheckSealAchieve(MainBackManager& back, const std::vector<engine::Ref<RemainsBase>>& seals) {
    if (seals.empty()) return;
    // Exact class names: a relic derived from one of the pair does not count.
    auto hasActive = [&seals](const std::string& className) {
        return std::any_of(seals.begin(), seals.end(), [&](const engine::Ref<RemainsBase>& seal) {
            return seal && seal->Actived && seal->ClassName() == className;
        });
    };
    for (const auto& row : SealPairAchievements()) {
        if (!hasActive(row.seal1Name) || !hasActive(row.seal2Name)) continue;
        back.SetAchievement(row.achieve);
        engine::Log::Info("setAchieve:" + EnumName(row.achieve));
    }
}

void CheckBulletAchieve(MainBackManager& back, const std::vector<engine::Ref<BulletBase>>& pool) {
    if (pool.empty()) return;
    // By registered class: a bullet derived from one of these counts as one of them, and the
    // bullets themselves need not be included.
    auto count = [&pool](std::string_view className) {
        return std::count_if(pool.begin(), pool.end(), [className](const engine::Ref<BulletBase>& b) {
            return b && engine::ComponentRegistry::IsA(b.get(), className);
        });
    };
    if (count("ChickenLegBulletScript") > 3) back.SetAchievement(AchievementEnum::AllChicken);
    if (count("HarpBulletScript") > 2) back.SetAchievement(AchievementEnum::Art);
    if (count("DragonRageBulletScript") > 0 && count("WindDragonScaleBulletScript") > 0)
        back.SetAchievement(AchievementEnum::DragonFans);
}
