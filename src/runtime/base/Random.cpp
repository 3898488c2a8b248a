#include "runtime/base/Random.h"

namespace rt {

// splitmix64: small, fast and the same on every platform.
void Random::reseed(std::uint64_t seed) { state_ = seed; }

std::uint64_t Random::nextU64()
{
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::nextInt(int n)
{
    if (n <= 0)
        return 0;
    // Rejection keeps the choice uniform.
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t v;
    do {
        v = nextU64();
    } while (v >= limit);
    return static_cast<int>(v % bound);
}

double Random::nextDouble() { return static_cast<double>(nextU64() >> 11) * (1.0 / 9007199254740992.0); }

} // namespace rt
