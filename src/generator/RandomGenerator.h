#pragma once
// The generator's source of randomness: a small permuted congruential generator (PCG32) with its
// own bounded draw, so one seed gives the same board with every compiler and standard library
// (std::uniform_int_distribution does not promise that).
#include <cstdint>

namespace WordLevelCreator {

class RandomGenerator {
  public:
    static constexpr uint64_t DefaultSeed = 0x5EEDu;

    explicit RandomGenerator(uint64_t seed = DefaultSeed) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_ = 0;
        NextUInt32();
        state_ += seed;
        NextUInt32();
    }

    uint32_t NextUInt32() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, bound) without bias (multiply and reject); 0 when bound is 0.
    uint32_t NextBelow(uint32_t bound) {
        uint64_t m = static_cast<uint64_t>(NextUInt32()) * bound;
        uint32_t low = static_cast<uint32_t>(m);
        if (low < bound) {
            uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = static_cast<uint64_t>(NextUInt32()) * bound;
                low = static_cast<uint32_t>(m);
            }
        }
        return static_cast<uint32_t>(m >> 32);
    }

    // Uniform in [low, high); low when high <= low.
    int Next(int low, int high) {
        if (high <= low) return low;
        return low + static_cast<int>(NextBelow(static_cast<uint32_t>(high - low)));
    }

  private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

}  // namespace WordLevelCreator
