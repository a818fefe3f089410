/*
 * Derives 64-bit seeds by mixing and hashing, and keeps one process-wide cosmetic stream apart
 * from the two that a battle owns.
 */
#include "Common/GameRandom.h"

namespace GameRandom {

engine::Random& Cosmetic() {
    static engine::Random stream(engine::Random::kDefaultSeed ^ 0xC05E71C5ull);
    return stream;
}

std::uint64_t StreamSeed(std::uint64_t runSeed, std::uint64_t purpose) {
    // One splitmix64 step over the pair: nearby run seeds give unrelated streams.
    std::uint64_t z = runSeed + purpose * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Streams::Seed(std::uint64_t runSeed) {
    Game.Seed(StreamSeed(runSeed, kGamePurpose));
    Cosmetic.Seed(StreamSeed(runSeed, kCosmeticPurpose));
}

std::uint64_t SeedOfRun(std::string_view recordId, int modeSeed) {
    std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char c : recordId) h = (h ^ c) * 0x100000001B3ull;
    // Goes through uint32 first, so a negative mode seed is not sign-extended: -1 flips only the
    // low 32 bits of the hash.
    return h ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(modeSeed));
}

}  // namespace GameRandom
