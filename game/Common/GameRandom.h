#pragma once
// Random streams by purpose. Game draws change what happens in play and repeat with the run's
// seed; cosmetic draws (sounds, sprite variants, particles, log names) take a stream of their own,
// so adding or dropping one never shifts a later game roll.
#include <cstdint>
#include <string_view>

#include "engine/services/Random.h"

namespace GameRandom {

// The stream for cosmetic draws made where no battle is at hand.
engine::Random& Cosmetic();

// A battle's streams, all seeded from the one run seed.
struct Streams {
    engine::Random Game;      // rolls of play: hits, spawns, offers, instance keys
    engine::Random Cosmetic;  // looks and sounds inside the battle
    void Seed(std::uint64_t runSeed);
};

// The seed of a run that was given none: taken from its record's key and mode seed, so a resumed
// run draws from the same seed it started with.
std::uint64_t SeedOfRun(std::string_view recordId, int modeSeed);

// The seed of one purpose's stream under a run seed; the process-wide streams are seeded with
// these when a battle starts, so code that has no battle at hand repeats as well.
std::uint64_t StreamSeed(std::uint64_t runSeed, std::uint64_t purpose);
inline constexpr std::uint64_t kGamePurpose = 1;
inline constexpr std::uint64_t kCosmeticPurpose = 2;
inline constexpr std::uint64_t kSharedGamePurpose = 3;
inline constexpr std::uint64_t kSharedCosmeticPurpose = 4;
inline constexpr std::uint64_t kPilotPurpose = 5;
// The draws of a new run's record (mode seed, starting pool, key) where a tool or test seeds them.
inline constexpr std::uint64_t kRunSetUpPurpose = 6;

}  // namespace GameRandom
