#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Deterministic generator (xoshiro256**, seeded through splitmix64) with the game's range rules.
// The same seed gives the same draws on every machine and library version. Not thread-safe:
// one instance belongs to one thread (the game's main thread for Game()).
class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x43686D6272730001ull;

    explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();

    // Uniform in [0, 1], both ends reachable (24-bit resolution).
    float Value();
    // Uniform between min and max, both ends included; min > max draws between them as well,
    // min == max gives min.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); an empty range (maxExclusive <= min) gives min.
    int Range(int min, int maxExclusive);
    // Like Range(float, float) with 53-bit resolution.
    double RangeDouble(double min, double max);

    // Version-4 style GUID text "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (lowercase) from this generator.
    std::string NewGuid();

    // Fisher-Yates over Range(int, int), so a seeded run shuffles the same way.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            if (j != i) std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
        }
    }

    // The game-wide generator, seeded from the clock on first use unless Seed() is called.
    static Random& Game();

private:
    uint64_t s_[4] = {};
};

// A fresh id of 2 x bytes lower-case hex digits from the system's random device, never from a seeded
// generator: tokens and ids handed out by services must not repeat across runs.
std::string RandomHexId(int bytes);

} // namespace engine
