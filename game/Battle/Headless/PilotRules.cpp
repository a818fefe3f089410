/*
 * Decides what the good pilot takes, spends or swaps, and answers with an index into the list it
 * was given or -1 for none; only the blacksmith rule answers yes or no. The bullet rules share one
 * ordering, Better, which Pick walks for the best or the worst entry, so a change to it shifts
 * offers, deletes, swaps and item targets together. Nothing is remembered between calls: energies,
 * pool size and magazine are passed in each time.
 */
#include "Battle/Headless/PilotRules.h"

#include "Common/CodeNames.h"
#include "Common/Global.h"

namespace PilotRules {

namespace {
int Cap(int blacksmithLevel) { return blacksmithLevel >= 3 ? 60 : blacksmithLevel == 2 ? 30 : 10; }
constexpr int kOfferCost = 10;  // the cheapest offer

// The index of the best value (or the worst, with worst set) among the non-empty ones; -1 for none.
int Pick(const std::vector<BulletValue>& values, bool magazineFull, bool worst) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        const BulletValue& v = values[static_cast<size_t>(i)];
        if (v.empty) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const BulletValue& held = values[static_cast<size_t>(best)];
        // Better is strict, so among equals the lowest index stays, whichever end is sought.
        if (worst ? Better(held, v, magazineFull) : Better(v, held, magazineFull)) best = i;
    }
    return best;
}
}  // namespace

bool Better(const BulletValue& a, const BulletValue& b, bool magazineFull) {
    if (a.quality != b.quality) return a.quality > b.quality;
    if (magazineFull && a.merges != b.merges) return a.merges;
    if (a.damage != b.damage) return a.damage > b.damage;
    return a.enchants > b.enchants;
}

int BestOffer(const std::vector<BulletValue>& cards, int poolSize) {
    return Pick(cards, poolSize >= Global::Param_MagazineLenth, false);
}

// With a full pool at level 2, 29 energy waits and 30 calls.
bool CallBlacksmith(int energy, int blacksmithLevel, int poolSize) {
    if (energy < kOfferCost) return false;
    return poolSize < Global::Param_MagazineLenth || energy >= Cap(blacksmithLevel);
}

int SlotToDelete(const std::vector<BulletValue>& magazine, int poolSize, int deleteCharges) {
    if (deleteCharges < 1 || poolSize <= Global::Param_MagazineLenth) return -1;
    return Pick(magazine, true, true);
}

int StrongestSlot(const std::vector<BulletValue>& magazine) { return Pick(magazine, true, false); }

Swap SlotsToExchange(const std::vector<BulletValue>& magazine, int exchangeEnergy, int exchangeCost, int exchangeCap,
                     int waveGain) {
    // With a cap of 10 and a gain of 3, 7 energy is kept, since 10 still fits, and 8 is spent.
    if (exchangeEnergy < exchangeCost || exchangeEnergy + waveGain <= exchangeCap) return {};
    const int strongest = StrongestSlot(magazine);
    // -1 means nothing is loaded, 0 that the strongest already sits first. Testing this before
    // front() also covers a magazine without slots.
    if (strongest <= 0 || magazine.front().empty) return {};
    if (!Better(magazine[static_cast<size_t>(strongest)], magazine.front(), true)) return {};
    return {0, strongest};
}

int BestRelic(const std::vector<ItemQualityEnum>& relics) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(relics.size()); ++i)
        if (best < 0 || relics[static_cast<size_t>(i)] > relics[static_cast<size_t>(best)]) best = i;
    return best;
}

int BestEventCard(const std::vector<std::string>& cardClasses, float hpShare) {
    auto worth = [hpShare](const std::string& cls) {
        if (cls == CodeName("ChestEventScript").name) return 4;
        if (cls == CodeName("TeaRestBattleEventScript").name) return hpShare < 0.5f ? 3 : 1;
        if (cls == CodeName("BlacksmithBattleEventScript").name) return 2;
        return 0;
    };
    // Starting at 0 leaves out unknown classes, whose worth is 0.
    int best = -1, bestWorth = 0;
    for (int i = 0; i < static_cast<int>(cardClasses.size()); ++i) {
        const int w = worth(cardClasses[static_cast<size_t>(i)]);
        if (w > bestWorth) {
            best = i;
            bestWorth = w;
        }
    }
    return best;
}

}  // namespace PilotRules
