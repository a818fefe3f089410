// The relics other code knows by exact class name: the pair achievements of the back object and
// the spell books' stack limit. They exist only by name, with the number rule of their base and the
// groups of their template, until the relics area gives them their effects.
#include "Common/Local.h"
#include "Model/Item/NumberRemainsBase.h"
#include "engine/core/Registry.h"

namespace {
class NamedSeal : public NumberRemainsBase {
public:
    std::string GetInfo(bool) override { return Local::GetRemainsLocal(itemKey, true); }
    void OnNumberInit() override {}
};
}  // namespace

#define CHAMBERS_SEAL(Name)                    \
    class Name final : public NamedSeal {}; \
    ENGINE_REGISTER_COMPONENT(Name)

namespace {
CHAMBERS_SEAL(OptionalCourseSealScript);
CHAMBERS_SEAL(BrustBarrelSealScript);
CHAMBERS_SEAL(HellMarkerSealScript);
CHAMBERS_SEAL(DevilWormSealScript);
CHAMBERS_SEAL(DoubleSwordSealScript);
CHAMBERS_SEAL(ColdWindSealScript);
CHAMBERS_SEAL(PolarBombSealScript);
CHAMBERS_SEAL(UndergroundRiverSealScript);
CHAMBERS_SEAL(BlizzardSealScript);
CHAMBERS_SEAL(BolasSealScript);
CHAMBERS_SEAL(SpikeShieldSealScript);
CHAMBERS_SEAL(CutAxeSealScript);
CHAMBERS_SEAL(FirearmSealScript);
CHAMBERS_SEAL(SewingNeedleSealScript);
CHAMBERS_SEAL(SacredFlameMasterySealScript);
CHAMBERS_SEAL(ColdMoonSealScript);
CHAMBERS_SEAL(FullMoonSealScript);
CHAMBERS_SEAL(FireControlSealScript);
CHAMBERS_SEAL(SkyArtillerySealScript);
CHAMBERS_SEAL(AirWaveSealScript);
CHAMBERS_SEAL(SanctifySealScript);
CHAMBERS_SEAL(InterrogationToolSealScript);
CHAMBERS_SEAL(StorageBoxSealScript);
CHAMBERS_SEAL(BadTasteSealScript);
CHAMBERS_SEAL(MagicFeedSealScript);
CHAMBERS_SEAL(EnergizeSealScript);
CHAMBERS_SEAL(ElecFieldSealScript);
CHAMBERS_SEAL(EntropySealScript);
CHAMBERS_SEAL(DischargeSealScript);
CHAMBERS_SEAL(FortitudeSmithSealScript);
CHAMBERS_SEAL(MapThreeSealScript);
CHAMBERS_SEAL(BassSealScript);
CHAMBERS_SEAL(ElecAudioSealScript);
CHAMBERS_SEAL(PhantomSealScript);
CHAMBERS_SEAL(SandErosionSealScript);
CHAMBERS_SEAL(FireDragonVeinScript);
CHAMBERS_SEAL(BeholderSealScript);
CHAMBERS_SEAL(SoulStoneSealScript);
CHAMBERS_SEAL(WinterHarvestSealScript);
CHAMBERS_SEAL(TowerShieldSealScript);
CHAMBERS_SEAL(GroundSpikeSealScript);
CHAMBERS_SEAL(RiderSealScript);
CHAMBERS_SEAL(ImpactDrillSealScript);
CHAMBERS_SEAL(LastDogmaSealScript);
CHAMBERS_SEAL(DivinePunishmentSealScript);
CHAMBERS_SEAL(BatteryPackSealScript);
}  // namespace
