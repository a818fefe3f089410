/*
 * Generates pseudo-random numbers with xoshiro256**, whose four words of state are filled from one
 * seed by SplitMix64. The ranges and NewGuid draw from NextU64, so the same seed and the same
 * calls give the same results. RandomHexId stands apart: it reads std::random_device, and seeding
 * does not affect it.
 */
#include "engine/services/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // The four outputs always differ, so the state is never all zero, which NextU64 could not
    // leave.
    for (auto& s : s_) s = SplitMix64(x);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps so that both 0 and 1 come out exactly.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    // Returns without drawing, so the sequence does not advance.
    if (min == max) return min;
    const double t = static_cast<double>(NextU64() >> 40) / 16777215.0;
    float v = static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
    // Rounding must not step outside the interval.
    const float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

// Takes min in and leaves maxExclusive out; an empty or reversed range gives min. For 0 to 10 the
// span is 10 and the threshold 2^64 mod 10 = 6, so draws 0 to 5 are repeated and each remainder is
// equally likely.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, as the difference of two ints can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Reject the few lowest values that would make the modulo uneven.
    const uint64_t threshold = (0 - span) % span;
    uint64_t r;
    do r = NextU64();
    while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

double Random::RangeDouble(double min, double max) {
    if (min == max) return min;
    // Keeps the top 53 bits, as many as a double holds exactly.
    const double t = static_cast<double>(NextU64() >> 11) / 9007199254740991.0; // 2^53 - 1
    double v = min + (max - min) * t;
    const double lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

std::string Random::NewGuid() {
    uint8_t b[16];
    const uint64_t a = NextU64(), c = NextU64();
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<uint8_t>(a >> (56 - 8 * i));
        b[8 + i] = static_cast<uint8_t>(c >> (56 - 8 * i));
    }
    // Only the high half changes: 0xAB becomes 0x4B.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[b[i] >> 4]);
        out.push_back(hex[b[i] & 0x0F]);
    }
    return out;
}

Random& Random::Game() {
    // Two clocks are mixed, so the sequence differs from run to run.
    static Random game(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                       static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return game;
}

// Gives two digits per byte, so 4 bytes make 8 characters; zero or less gives an empty string.
std::string RandomHexId(int bytes) {
    static const char* const kHex = "0123456789abcdef";
    std::random_device rd;
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned b = rd() & 0xff;
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

} // namespace engine
