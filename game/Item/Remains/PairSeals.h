#pragma once
// The relics of the pair achievements, which the back object knows by exact class name. They
// only exist by name, with the number rule of their base and the groups of their template, until
// their families give them their effects; a real class replaces its line here. Pairs that
// include a marker relic find it in MarkerSeals.h.
#include "Item/Remains/MarkerSeals.h"

class NamedSealStandIn : public SealBase {
protected:
    const ContentNumbers& Row() const override;
};

class BrustBarrelSealScript : public NamedSealStandIn {};
class DevilWormSealScript : public NamedSealStandIn {};
class DoubleSwordSealScript : public NamedSealStandIn {};
class ColdWindSealScript : public NamedSealStandIn {};
class PolarBombSealScript : public NamedSealStandIn {};
class UndergroundRiverSealScript : public NamedSealStandIn {};
class BlizzardSealScript : public NamedSealStandIn {};
class BolasSealScript : public NamedSealStandIn {};
class SpikeShieldSealScript : public NamedSealStandIn {};
class CutAxeSealScript : public NamedSealStandIn {};
class FirearmSealScript : public NamedSealStandIn {};
class SewingNeedleSealScript : public NamedSealStandIn {};
class SacredFlameMasterySealScript : public NamedSealStandIn {};
class ColdMoonSealScript : public NamedSealStandIn {};
class FullMoonSealScript : public NamedSealStandIn {};
class FireControlSealScript : public NamedSealStandIn {};
class SkyArtillerySealScript : public NamedSealStandIn {};
class AirWaveSealScript : public NamedSealStandIn {};
class SanctifySealScript : public NamedSealStandIn {};
class InterrogationToolSealScript : public NamedSealStandIn {};
class BadTasteSealScript : public NamedSealStandIn {};
class MagicFeedSealScript : public NamedSealStandIn {};
class ElecFieldSealScript : public NamedSealStandIn {};
class EntropySealScript : public NamedSealStandIn {};
class DischargeSealScript : public NamedSealStandIn {};
class BassSealScript : public NamedSealStandIn {};
class ElecAudioSealScript : public NamedSealStandIn {};
class PhantomSealScript : public NamedSealStandIn {};
class SandErosionSealScript : public NamedSealStandIn {};
class DivinePunishmentSealScript : public NamedSealStandIn {};
class BatteryPackSealScript : public NamedSealStandIn {};
