/*
 * Backs the relics that exist only by name: they share one Row() that returns a default row, and
 * each class is entered in the engine's component registry. With that row's Info list empty,
 * SealBase::InfoArgs yields no values.
 */
#include "Item/Remains/PairSeals.h"

#include "engine/core/Registry.h"

// No numbers yet: the text shows unfilled.
const ContentNumbers& NamedSealStandIn::Row() const {
    static const ContentNumbers none{};
    return none;
}

ENGINE_REGISTER_COMPONENT(BrustBarrelSealScript);
ENGINE_REGISTER_COMPONENT(DevilWormSealScript);
ENGINE_REGISTER_COMPONENT(DoubleSwordSealScript);
ENGINE_REGISTER_COMPONENT(ColdWindSealScript);
ENGINE_REGISTER_COMPONENT(PolarBombSealScript);
ENGINE_REGISTER_COMPONENT(UndergroundRiverSealScript);
ENGINE_REGISTER_COMPONENT(BlizzardSealScript);
ENGINE_REGISTER_COMPONENT(BolasSealScript);
ENGINE_REGISTER_COMPONENT(SpikeShieldSealScript);
ENGINE_REGISTER_COMPONENT(CutAxeSealScript);
ENGINE_REGISTER_COMPONENT(FirearmSealScript);
ENGINE_REGISTER_COMPONENT(SewingNeedleSealScript);
ENGINE_REGISTER_COMPONENT(SacredFlameMasterySealScript);
ENGINE_REGISTER_COMPONENT(ColdMoonSealScript);
ENGINE_REGISTER_COMPONENT(FullMoonSealScript);
ENGINE_REGISTER_COMPONENT(FireControlSealScript);
ENGINE_REGISTER_COMPONENT(SkyArtillerySealScript);
ENGINE_REGISTER_COMPONENT(AirWaveSealScript);
ENGINE_REGISTER_COMPONENT(SanctifySealScript);
ENGINE_REGISTER_COMPONENT(InterrogationToolSealScript);
ENGINE_REGISTER_COMPONENT(BadTasteSealScript);
ENGINE_REGISTER_COMPONENT(MagicFeedSealScript);
ENGINE_REGISTER_COMPONENT(ElecFieldSealScript);
ENGINE_REGISTER_COMPONENT(EntropySealScript);
ENGINE_REGISTER_COMPONENT(DischargeSealScript);
ENGINE_REGISTER_COMPONENT(BassSealScript);
ENGINE_REGISTER_COMPONENT(ElecAudioSealScript);
ENGINE_REGISTER_COMPONENT(PhantomSealScript);
ENGINE_REGISTER_COMPONENT(SandErosionSealScript);
ENGINE_REGISTER_COMPONENT(DivinePunishmentSealScript);
ENGINE_REGISTER_COMPONENT(BatteryPackSealScript);
