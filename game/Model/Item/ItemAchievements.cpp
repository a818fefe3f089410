/*
 * Awards the achievements that depend on the relics and bullets a run ends with. Relics are
 * checked against a fixed table of pairs, bullets by counting pool entries per class, and both
 * checks pass what they find to the back object through SetAchievement. They share no state and
 * can run in either order. Neither remembers what it granted, so a repeated call sets the same
 * achievements again.
 */
#include "Model/Item/ItemAchievements.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "Common/CodeNames.h"
#include "Core/MainBackManager.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

// The table is static, built on the first call, so the returned span stays valid after the
// function returns. A relic may appear in several rows: TowerShieldSealScript counts towards both
// ArmorTime and ImpactN.
std::span<const SealPairAchievement> SealPairAchievements() {
    static const SealPairAchievement table[] = {
        {CodeName("BrustBarrelSealScript").name, CodeName("HellMarkerSealScript").name, AchievementEnum::FireBomb},
        {CodeName("DevilWormSealScript").name, CodeName("DoubleSwordSealScript").name, AchievementEnum::FireAndIce},
        {CodeName("ColdWindSealScript").name, CodeName("PolarBombSealScript").name, AchievementEnum::Domino},
        {CodeName("UndergroundRiverSealScript").name, CodeName("BlizzardSealScript").name, AchievementEnum::WildExplo},
        {CodeName("BolasSealScript").name, CodeName("SpikeShieldSealScript").name, AchievementEnum::HuntingGiants},
        {CodeName("CutAxeSealScript").name, CodeName("FirearmSealScript").name, AchievementEnum::BadHunter},
        {CodeName("SewingNeedleSealScript").name, CodeName("SacredFlameMasterySealScript").name, AchievementEnum::HolyFire},
        {CodeName("ColdMoonSealScript").name, CodeName("FullMoonSealScript").name, AchievementEnum::MoonPower},
        {CodeName("FireControlSealScript").name, CodeName("SkyArtillerySealScript").name, AchievementEnum::SunPower},
        {CodeName("AirWaveSealScript").name, CodeName("SanctifySealScript").name, AchievementEnum::ChurchArm},
        {CodeName("InterrogationToolSealScript").name, CodeName("StorageBoxSealScript").name, AchievementEnum::Interrogation},
        {CodeName("BadTasteSealScript").name, CodeName("MagicFeedSealScript").name, AchievementEnum::BirdDroppings},
        {CodeName("EnergizeSealScript").name, CodeName("ElecFieldSealScript").name, AchievementEnum::GrassCutter},
        {CodeName("EntropySealScript").name, CodeName("DischargeSealScript").name, AchievementEnum::CosmicEnergy},
        {CodeName("FortitudeSmithSealScript").name, CodeName("MapThreeSealScript").name, AchievementEnum::Explorer},
        {CodeName("BassSealScript").name, CodeName("ElecAudioSealScript").name, AchievementEnum::Rock},
        {CodeName("PhantomSealScript").name, CodeName("SandErosionSealScript").name, AchievementEnum::Pyramid},
        {CodeName("FireDragonVeinScript").name, CodeName("BeholderSealScript").name, AchievementEnum::Dungeon},
        {CodeName("SoulStoneSealScript").name, CodeName("WinterHarvestSealScript").name, AchievementEnum::IceDisaster},
        {CodeName("TowerShieldSealScript").name, CodeName("GroundSpikeSealScript").name, AchievementEnum::ArmorTime},
        {CodeName("RiderSealScript").name, CodeName("ImpactDrillSealScript").name, AchievementEnum::WeaponMaster},
        {CodeName("TowerShieldSealScript").name, CodeName("LastDogmaSealScript").name, AchievementEnum::ImpactN},
        {CodeName("DivinePunishmentSealScript").name, CodeName("BatteryPackSealScript").name, AchievementEnum::ThunderStrike},
    };
    return table;
}

void CheckSealAchieve(MainBackManager& back, const std::vector<engine::Ref<RemainsBase>>& seals) {
    if (seals.empty()) return;
    // Exact class names: a relic derived from one of the pair does not count.
    auto hasActive = [&seals](std::string_view className) {
        // Empty references are passed over before anything is read from them, and a relic that is
        // held but not active doesn't count.
        return std::any_of(seals.begin(), seals.end(), [&](const engine::Ref<RemainsBase>& seal) {
            return seal && seal->Actived && seal->ClassName() == className;
        });
    };
    // The rows are tested independently and the loop doesn't stop at a match, so one run can earn
    // several. Active DevilWormSealScript and DoubleSwordSealScript give FireAndIce, in whatever
    // order they are held; with just one of them active the row is skipped.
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
    auto count = [&pool](const NamedInCode& cls) {
        // Counts pool entries, not distinct bullets, so two copies of the same bullet count as 2.
        return std::count_if(pool.begin(), pool.end(), [&cls](const engine::Ref<BulletBase>& b) { return IsOfClass(b.get(), cls); });
    };
    // The comparisons are strict: AllChicken needs four entries, as 3 > 3 fails, and Art needs
    // three.
    if (count(CodeName("ChickenLegBulletScript")) > 3) back.SetAchievement(AchievementEnum::AllChicken);
    if (count(CodeName("HarpBulletScript")) > 2) back.SetAchievement(AchievementEnum::Art);
    // One entry of each class is enough here, but both have to be present; two of the same class
    // give nothing.
    if (count(CodeName("DragonRageBulletScript")) > 0 && count(CodeName("WindDragonScaleBulletScript")) > 0)
        back.SetAchievement(AchievementEnum::DragonFans);
}
