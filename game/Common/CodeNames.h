#pragma once
// Names that code writes as text: classes it tells apart without including them, and the buff and
// relic keys it falls back on. Each is written once, in the list below, and code takes it with
// CodeName("..."), which does not compile for a name missing from the list. The content check
// resolves every entry (a registered class, a template of that key) unless it is marked as still
// to come; a type test of a class to come finds nothing until something registers it.
#include <cstddef>
#include <iterator>
#include <string_view>

namespace engine {
class Component;
}

enum class CodeNameKind { Class, Buff, Relic };

struct NamedInCode {
    CodeNameKind kind;
    std::string_view name;
    bool toCome = false;  // not built yet
};

inline constexpr NamedInCode kNamedInCode[] = {
    // classes told apart by their registered name
    {CodeNameKind::Class, "DemonGemBulletScript"},
    {CodeNameKind::Class, "ChickenLegBulletScript"},
    {CodeNameKind::Class, "FalconScript"},
    {CodeNameKind::Class, "StoneAudioScript"},
    {CodeNameKind::Class, "HarpBulletScript"},
    {CodeNameKind::Class, "DragonRageBulletScript"},
    {CodeNameKind::Class, "WindDragonScaleBulletScript"},
    {CodeNameKind::Class, "DoubleFireRingBulletScript"},
    {CodeNameKind::Class, "FireSnakeBulletScript"},
    {CodeNameKind::Class, "FrozenNovaBulletScript", true},
    {CodeNameKind::Class, "MintageBulletScript"},
    {CodeNameKind::Class, "LaterFireEnchantScript"},
    {CodeNameKind::Class, "FasterFireEnchantScript"},
    {CodeNameKind::Class, "BlacksmithBattleEventScript"},
    {CodeNameKind::Class, "ChestEventScript"},
    {CodeNameKind::Class, "TeaRestBattleEventScript"},
    {CodeNameKind::Class, "RandomBattleEventScript"},
    {CodeNameKind::Class, "RandomOmenEventScript"},
    {CodeNameKind::Class, "BattleEventDialogScript"},
    {CodeNameKind::Class, "BitAnthemCarpetScript"},
    {CodeNameKind::Class, "OptionalCourseSealScript"},
    {CodeNameKind::Class, "SawBladeScript"},
    // the relics of the pair achievements
    {CodeNameKind::Class, "BrustBarrelSealScript"},
    {CodeNameKind::Class, "HellMarkerSealScript"},
    {CodeNameKind::Class, "DevilWormSealScript"},
    {CodeNameKind::Class, "DoubleSwordSealScript"},
    {CodeNameKind::Class, "ColdWindSealScript"},
    {CodeNameKind::Class, "PolarBombSealScript"},
    {CodeNameKind::Class, "UndergroundRiverSealScript"},
    {CodeNameKind::Class, "BlizzardSealScript"},
    {CodeNameKind::Class, "BolasSealScript"},
    {CodeNameKind::Class, "SpikeShieldSealScript"},
    {CodeNameKind::Class, "CutAxeSealScript"},
    {CodeNameKind::Class, "FirearmSealScript"},
    {CodeNameKind::Class, "SewingNeedleSealScript"},
    {CodeNameKind::Class, "SacredFlameMasterySealScript"},
    {CodeNameKind::Class, "ColdMoonSealScript"},
    {CodeNameKind::Class, "FullMoonSealScript"},
    {CodeNameKind::Class, "FireControlSealScript"},
    {CodeNameKind::Class, "SkyArtillerySealScript"},
    {CodeNameKind::Class, "AirWaveSealScript"},
    {CodeNameKind::Class, "SanctifySealScript"},
    {CodeNameKind::Class, "InterrogationToolSealScript"},
    {CodeNameKind::Class, "StorageBoxSealScript"},
    {CodeNameKind::Class, "BadTasteSealScript"},
    {CodeNameKind::Class, "MagicFeedSealScript"},
    {CodeNameKind::Class, "EnergizeSealScript"},
    {CodeNameKind::Class, "ElecFieldSealScript"},
    {CodeNameKind::Class, "EntropySealScript"},
    {CodeNameKind::Class, "DischargeSealScript"},
    {CodeNameKind::Class, "FortitudeSmithSealScript"},
    {CodeNameKind::Class, "MapThreeSealScript"},
    {CodeNameKind::Class, "BassSealScript"},
    {CodeNameKind::Class, "ElecAudioSealScript"},
    {CodeNameKind::Class, "PhantomSealScript"},
    {CodeNameKind::Class, "SandErosionSealScript"},
    {CodeNameKind::Class, "FireDragonVeinScript"},
    {CodeNameKind::Class, "BeholderSealScript"},
    {CodeNameKind::Class, "SoulStoneSealScript"},
    {CodeNameKind::Class, "WinterHarvestSealScript"},
    {CodeNameKind::Class, "TowerShieldSealScript"},
    {CodeNameKind::Class, "GroundSpikeSealScript"},
    {CodeNameKind::Class, "RiderSealScript"},
    {CodeNameKind::Class, "ImpactDrillSealScript"},
    {CodeNameKind::Class, "LastDogmaSealScript"},
    {CodeNameKind::Class, "DivinePunishmentSealScript"},
    {CodeNameKind::Class, "BatteryPackSealScript"},
    // effects: the bullets they count in the pool
    {CodeNameKind::Class, "CrystalFlaskBulletScript", true},
    {CodeNameKind::Class, "DragonFossilBulletScript"},
    // relics: the classes the general and old relics tell apart
    {CodeNameKind::Class, "BattleAxeBulletScript"},
    {CodeNameKind::Class, "DragonBreathBulletScript"},
    {CodeNameKind::Class, "BatWingBulletScript"},
    {CodeNameKind::Class, "BlizzardEffectScript"},
    {CodeNameKind::Class, "DeathStarScript"},
    {CodeNameKind::Class, "DragonWarriorScript"},
    // battle events: the omen's crystal looks for its bullet in the pool
    {CodeNameKind::Class, "BlackMagicStoneBulletScript"},
    // pets: the classes pets and characters ask after
    {CodeNameKind::Class, "BookMarkBulletScript", true},
    // run buffs: the effect a temporary buff tells apart
    {CodeNameKind::Class, "LightFireEffectScript"},
    // enemies: the laser heals every enemy but its own kind
    {CodeNameKind::Class, "BonelizardScript"},
    // buffs that effects, bullets and enemies fall back on when their template names none
    {CodeNameKind::Buff, "HighEnergy"},
    {CodeNameKind::Buff, "Burn"},
    {CodeNameKind::Buff, "Cut"},
    {CodeNameKind::Buff, "DemonBlade"},
    {CodeNameKind::Buff, "Elec"},
    {CodeNameKind::Buff, "Frozen"},
    {CodeNameKind::Buff, "Hard"},
    {CodeNameKind::Buff, "Weak"},
    // relics: the buffs the defence relics give when their templates name none
    {CodeNameKind::Buff, "Protect"},
    {CodeNameKind::Buff, "Stable"},
    // battle events: what the omens lay on enemies when their templates name none
    {CodeNameKind::Buff, "Heavy"},
    {CodeNameKind::Buff, "Fury"},
    // relics asked after by key
    {CodeNameKind::Relic, "HellMarkerSeal", true},
    {CodeNameKind::Relic, "CrescendoSeal"},
    {CodeNameKind::Relic, "MusicScoreSeal", true},
};

consteval bool EachNameListedOnce() {
    for (size_t i = 0; i < std::size(kNamedInCode); ++i)
        for (size_t j = 0; j < i; ++j)
            if (kNamedInCode[i].name == kNamedInCode[j].name) return false;
    return true;
}
static_assert(EachNameListedOnce(), "a name is listed twice in kNamedInCode");

// The entry of a name written in code; a name missing from the list stops the build.
consteval const NamedInCode& CodeName(std::string_view name) {
    for (const NamedInCode& n : kNamedInCode)
        if (n.name == name) return n;
    throw "a name written in code is missing from kNamedInCode (Common/CodeNames.h)";
}

// Whether c is of the named class or of one derived from it; false for a class to come that
// nothing registered yet.
bool IsOfClass(const engine::Component* c, const NamedInCode& cls);
// Whether c is of exactly the named class.
bool IsExactly(const engine::Component* c, const NamedInCode& cls);
