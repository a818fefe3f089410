/*
 * Holds the table of marker relics and the lookup through which other code finds one in the
 * battle's relic list. A tester's class name is cut down to a row key, the row supplies the
 * presence test, and the list is walked in order until a relic of that class passes. The same rows
 * give each marker its numbers through MarkerSeal::Row, so a key, its class name and its
 * registration must stay in step.
 */
#include "Item/Remains/MarkerSeals.h"

#include <string>

#include "Model/Battle/BattleServices.h"
#include "engine/core/Fields.h"

namespace {
using P = InfoValue;
// Active needs no alias because a row that names no presence already gets it from MarkerSealRow's
// default.
constexpr auto Owned = SealPresence::Owned;
constexpr auto InPlay = SealPresence::ActiveInPlay;
constexpr auto Unbroken = SealPresence::ActiveUnbroken;
constexpr auto FirstOwned = SealPresence::FirstOwnedActive;
}  // namespace

const ContentTable<MarkerSealRow>& MarkerSealRows() {
    // Built once, on the first call, and kept for the rest of the run, so references and row
    // pointers into it outlast the call. An empty row such as IglooSeal's still matters: without
    // it MarkedSeal would return null for that class.
    static const ContentTable<MarkerSealRow> rows = {
        {"ChoirSeal", {.Numbers = {}, .Presence = InPlay}},
        {"ConcertSeal", {.Numbers = {.Param = {30, 2, 0}, .Info = {P::P1, P::P2}}, .Presence = Owned}},
        {"DarkIronSeal", {.Numbers = {.Param = {1, 1, 0}, .Info = {P::P1, P::P2}}}},
        {"DarkStudySeal", {.Numbers = {.Param = {2, 0, 0}, .Info = {P::P1}}}},
        {"DeadSeaScrollsSeal", {.Numbers = {.Param = {2, 0, 0}, .Info = {P::P1}}, .Presence = FirstOwned}},
        {"DragonPowerSeal", {.Numbers = {.Param = {1, 2, 0}, .Info = {P::P1, P::P2}}}},
        {"EnergizeSeal", {.Numbers = {.Param = {2, 50, 0}, .Info = {P::P1, P::P2}}}},
        {"EnrichmentSeal", {.Numbers = {.Param = {2, 0, 0}, .Info = {P::P1}}}},
        {"FalconAvatorSeal", {.Numbers = {.Param = {2, 0, 0}, .Info = {P::P1}}}},
        {"FastBurnSeal", {.Numbers = {}, .Presence = InPlay}},
        {"FlyFeatherSeal", {.Numbers = {.Param = {6, 0, 0}, .Info = {P::P1}}}},
        {"FortitudeSmithSeal", {}},
        {"GoldArmorSeal", {.Numbers = {.Param = {1, 0, 0}, .Info = {P::P1}}, .Presence = InPlay}},
        {"HellMarkerSeal", {.Numbers = {.Param = {60, 0, 0}}, .Presence = Unbroken}},
        {"IglooSeal", {}},
        {"InstantSeal", {.Numbers = {.Param = {1, 0, 0}, .Info = {P::P1}}}},
        {"MapOneSeal", {.Numbers = {.Param = {1, 1, 0}, .Info = {P::P1, P::P2}}, .Presence = Owned}},
        {"MapTwoSeal", {.Numbers = {.Param = {1, 6, 0}, .Info = {P::P1, P::P2}}, .Presence = Owned}},
        {"MapThreeSeal", {.Numbers = {.Param = {2, 18, 0}, .Info = {P::P1, P::P2}}, .Presence = Owned}},
        {"MessyWriteSeal", {.Numbers = {.Param = {3, 0, 0}, .Info = {P::P1}}}},
        {"MulticastSeal", {.Numbers = {.Param = {3, 0, 0}, .Info = {P::P1}}, .Presence = Unbroken}},
        {"OneStrikeSeal", {.Numbers = {.Param = {40, 0, 0}, .Info = {P::P1}}}},
        {"OptionalCourseSeal", {}},
        {"PowerCeremonySeal", {.Numbers = {.Param = {2, 0, 0}, .Info = {P::P1}}, .Presence = Unbroken}},
        {"ProSpikeSeal", {}},
        {"ScrollScriberSeal", {}},
        {"SiegeBreakerSeal", {}},
        {"StorageBoxSeal", {.Numbers = {.Param = {1, 2, 0}, .Info = {P::P1, P::P2}}, .Presence = Owned}},
        {"ThermiteSeal", {.Numbers = {.Param = {1, 0, 0}, .Info = {P::P1}}}},
        {"ThunderScriptureSeal", {.Numbers = {.Param = {3, 1, 0}, .Info = {P::P1, P::P2}}}},
        {"ThunderclapSeal", {}},
        {"WindStudySeal", {}},
    };
    return rows;
}

// Judges one relic without knowing its place in the list, so the "first owned" half of
// FirstOwnedActive has to be enforced by MarkedSeal.
bool PassesPresence(const RemainsBase& relic, SealPresence presence) {
    switch (presence) {
        case SealPresence::Owned: return true;
        case SealPresence::Active:
        case SealPresence::FirstOwnedActive: return relic.Actived;
        // Broken is not looked at here, so an active but broken relic still passes; ActiveUnbroken
        // in turn ignores WaitDestroy.
        case SealPresence::ActiveInPlay: return relic.Actived && !relic.WaitDestroy;
        case SealPresence::ActiveUnbroken: return relic.Actived && !relic.Broken;
    }
    // Reached only by a value outside the enumerators, which then counts as not present.
    return false;
}

// The result is a borrowed pointer to a relic the list holds; callers must not delete it.
RemainsBase* MarkedSeal(const BattleServices* battle, std::string_view className) {
    constexpr std::string_view suffix = "Script";
    if (!battle || !className.ends_with(suffix)) return nullptr;
    // "ChoirSealScript" has 15 characters; dropping the 6 of "Script" leaves the key "ChoirSeal".
    const MarkerSealRow* row = MarkerSealRows().Find(className.substr(0, className.size() - suffix.size()));
    if (!row) return nullptr;
    for (const auto& relic : battle->RemainsList()) {
        // Names are compared whole, so a relic registered under another name never matches, even
        // if its class derives from the one asked for.
        if (!relic || relic->ClassName() != className) continue;
        // With two copies held, the first inactive and the second active, an Active row yields the
        // second, while a FirstOwnedActive row yields null.
        if (PassesPresence(*relic, row->Presence)) return relic.get();
        // Only the first one held counts for this tester.
        if (row->Presence == SealPresence::FirstOwnedActive) return nullptr;
    }
    return nullptr;
}

// Turns the stored number into its complement: a ParamTag1 of 60 shows as "40". The flag is
// ignored, so template and held relic use the same formula.
std::vector<std::string> HellMarkerSealScript::InfoArgs(bool) { return {std::to_string(100 - ParamTag1)}; }

// MarkedSeal<T> gets its name from this registry by type and returns null for a type that has
// none.
ENGINE_REGISTER_COMPONENT(ChoirSealScript);
ENGINE_REGISTER_COMPONENT(ConcertSealScript);
ENGINE_REGISTER_COMPONENT(DarkIronSealScript);
ENGINE_REGISTER_COMPONENT(DarkStudySealScript);
ENGINE_REGISTER_COMPONENT(DeadSeaScrollsSealScript);
ENGINE_REGISTER_COMPONENT(DragonPowerSealScript);
ENGINE_REGISTER_COMPONENT(EnergizeSealScript);
ENGINE_REGISTER_COMPONENT(EnrichmentSealScript);
ENGINE_REGISTER_COMPONENT(FalconAvatorSealScript);
ENGINE_REGISTER_COMPONENT(FastBurnSealScript);
ENGINE_REGISTER_COMPONENT(FlyFeatherSealScript);
ENGINE_REGISTER_COMPONENT(GoldArmorSealScript);
ENGINE_REGISTER_COMPONENT(HellMarkerSealScript);
ENGINE_REGISTER_COMPONENT(IglooSealScript);
ENGINE_REGISTER_COMPONENT(InstantSealScript);
ENGINE_REGISTER_COMPONENT(MapOneSealScript);
ENGINE_REGISTER_COMPONENT(MapTwoSealScript);
ENGINE_REGISTER_COMPONENT(MapThreeSealScript);
ENGINE_REGISTER_COMPONENT(MessyWriteSealScript);
ENGINE_REGISTER_COMPONENT(MulticastSealScript);
ENGINE_REGISTER_COMPONENT(OneStrikeSealScript);
ENGINE_REGISTER_COMPONENT(OptionalCourseSealScript);
ENGINE_REGISTER_COMPONENT(PowerCeremonySealScript);
ENGINE_REGISTER_COMPONENT(ProSpikeSealScript);
ENGINE_REGISTER_COMPONENT(ScrollScriberSealScript);
ENGINE_REGISTER_COMPONENT(SiegeBreakerSealScript);
ENGINE_REGISTER_COMPONENT(StorageBoxSealScript);
ENGINE_REGISTER_COMPONENT(ThermiteSealScript);
ENGINE_REGISTER_COMPONENT(ThunderScriptureSealScript);
ENGINE_REGISTER_COMPONENT(ThunderclapSealScript);
ENGINE_REGISTER_COMPONENT(WindStudySealScript);
