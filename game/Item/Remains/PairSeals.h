#pragma once
// The relics the pair achievements name. They only exist by name until the relics area gives
// them their counts and effects; a real class replaces its line here.
#include "Model/Item/NumberRemainsBase.h"

class BrustBarrelSealScript : public NumberRemainsBase {};
class HellMarkerSealScript : public NumberRemainsBase {};
class DevilWormSealScript : public NumberRemainsBase {};
class DoubleSwordSealScript : public NumberRemainsBase {};
class ColdWindSealScript : public NumberRemainsBase {};
class PolarBombSealScript : public NumberRemainsBase {};
class UndergroundRiverSealScript : public NumberRemainsBase {};
class BlizzardSealScript : public NumberRemainsBase {};
class BolasSealScript : public NumberRemainsBase {};
class SpikeShieldSealScript : public NumberRemainsBase {};
class CutAxeSealScript : public NumberRemainsBase {};
class FirearmSealScript : public NumberRemainsBase {};
class SewingNeedleSealScript : public NumberRemainsBase {};
class SacredFlameMasterySealScript : public NumberRemainsBase {};
class ColdMoonSealScript : public NumberRemainsBase {};
class FullMoonSealScript : public NumberRemainsBase {};
class FireControlSealScript : public NumberRemainsBase {};
class SkyArtillerySealScript : public NumberRemainsBase {};
class AirWaveSealScript : public NumberRemainsBase {};
class SanctifySealScript : public NumberRemainsBase {};
class InterrogationToolSealScript : public NumberRemainsBase {};
class StorageBoxSealScript : public NumberRemainsBase {};
class BadTasteSealScript : public NumberRemainsBase {};
class MagicFeedSealScript : public NumberRemainsBase {};
class EnergizeSealScript : public NumberRemainsBase {};
class ElecFieldSealScript : public NumberRemainsBase {};
class EntropySealScript : public NumberRemainsBase {};
class DischargeSealScript : public NumberRemainsBase {};
class FortitudeSmithSealScript : public NumberRemainsBase {};
class MapThreeSealScript : public NumberRemainsBase {};
class BassSealScript : public NumberRemainsBase {};
class ElecAudioSealScript : public NumberRemainsBase {};
class PhantomSealScript : public NumberRemainsBase {};
class SandErosionSealScript : public NumberRemainsBase {};
class FireDragonVeinScript : public NumberRemainsBase {};
class BeholderSealScript : public NumberRemainsBase {};
class SoulStoneSealScript : public NumberRemainsBase {};
class WinterHarvestSealScript : public NumberRemainsBase {};
class TowerShieldSealScript : public NumberRemainsBase {};
class GroundSpikeSealScript : public NumberRemainsBase {};
class RiderSealScript : public NumberRemainsBase {};
class ImpactDrillSealScript : public NumberRemainsBase {};
class LastDogmaSealScript : public NumberRemainsBase {};
class DivinePunishmentSealScript : public NumberRemainsBase {};
class BatteryPackSealScript : public NumberRemainsBase {};
