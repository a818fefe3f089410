#pragma once
// The relics that other code (pets, bullets, effects, buffs) asks after by exact class and then
// changes its own behaviour: their numbers, how a tester finds them, and the classes themselves.
// Most are only markers; a few also act on their own, which their families add later.
#include <string_view>
#include <typeinfo>

#include "Item/Remains/SealBase.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

class BattleServices;
class EnemyBase;
class FalconScript;

// How a tester finds the relic it asks after: the first relic of that exact class in the relic
// list that passes the test.
enum class SealPresence {
    Owned,             // held, whatever its state
    Active,            // active
    ActiveInPlay,      // active and not leaving play
    ActiveUnbroken,    // active and not broken
    FirstOwnedActive,  // the first one held, and only when that one is active
};

struct MarkerSealRow {
    ContentNumbers Numbers;
    SealPresence Presence = SealPresence::Active;
};

// One row per marker relic, by item key; the class is the key followed by "Script".
const ContentTable<MarkerSealRow>& MarkerSealRows();

// Whether one held relic passes a presence test on its own (FirstOwnedActive asks only Actived).
bool PassesPresence(const RemainsBase& relic, SealPresence presence);

// The relic a tester asks after by registered class name ("ChoirSealScript"), found as its row
// says; null when none passes or the class is no marker.
RemainsBase* MarkedSeal(const BattleServices* battle, std::string_view className);

template <class T>
T* MarkedSeal(const BattleServices* battle) {
    const std::string* name = engine::ComponentRegistry::NameOf(typeid(T));
    return name ? static_cast<T*>(MarkedSeal(battle, *name)) : nullptr;
}

class MarkerSeal : public SealBase {
protected:
    const ContentNumbers& Row() const override { return MarkerSealRows().Of(itemKey).Numbers; }
};

class ChoirSealScript : public MarkerSeal {};
class DarkIronSealScript : public MarkerSeal {};
class DarkStudySealScript : public MarkerSeal {};
class DeadSeaScrollsSealScript : public MarkerSeal {};
class DragonPowerSealScript : public MarkerSeal {};
class EnergizeSealScript : public MarkerSeal {};
class FastBurnSealScript : public MarkerSeal {};
class GoldArmorSealScript : public MarkerSeal {};
class IglooSealScript : public MarkerSeal {};
class InstantSealScript : public MarkerSeal {};
class MulticastSealScript : public MarkerSeal {};
class OneStrikeSealScript : public MarkerSeal {};
class OptionalCourseSealScript : public MarkerSeal {};
class PowerCeremonySealScript : public MarkerSeal {};
class ProSpikeSealScript : public MarkerSeal {};
class ScrollScriberSealScript : public MarkerSeal {};
class SiegeBreakerSealScript : public MarkerSeal {};
class ThermiteSealScript : public MarkerSeal {};
class ThunderScriptureSealScript : public MarkerSeal {};
class ThunderclapSealScript : public MarkerSeal {};
class WindStudySealScript : public MarkerSeal {};

// Its text gives the chance that a burn skips its turn.
class HellMarkerSealScript : public MarkerSeal {
protected:
    std::vector<std::string> InfoArgs(bool isTemplate) override;
};

// The power scroll adds this to the power it gives.
class MessyWriteSealScript : public MarkerSeal {
public:
    int DmgExt() const { return ParamTag1; }
};

// Tuned by fields its template may override, not by the parameter row; it also drops energy of its
// own (its rule is with the relics of turns, TurnSeals.cpp).
class FortitudeSmithSealScript : public MarkerSeal {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    int rate = 50;
    int energy = 1;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnNumberInit() override;
    std::vector<std::string> InfoArgs(bool isTemplate) override;

private:
    void energyDrop(ILife* dropSource, int& dropNum);
};

// Markers that also act on their own; until their families give them that, they only mark.
// The stone speaker tells it of each strike: one more charge.
class ConcertSealScript : public MarkerSeal {
public:
    void ActiveOnce() { ++ItemTag1; }
};
class EnrichmentSealScript : public MarkerSeal {};
// The falcon calls these two before each strike; what they send after it is their own.
class FalconAvatorSealScript : public MarkerSeal {
public:
    virtual void Active(EnemyBase* /*mainTarget*/, int /*dmg*/, FalconScript* /*falcon*/) {}
};
class FlyFeatherSealScript : public MarkerSeal {
public:
    virtual void Active(engine::Vector3 /*sourcePos*/, FalconScript* /*falcon*/) {}
};
class MapOneSealScript : public MarkerSeal {};
class MapTwoSealScript : public MarkerSeal {};
class MapThreeSealScript : public MarkerSeal {};
class StorageBoxSealScript : public MarkerSeal {};
