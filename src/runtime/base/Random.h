#pragma once
// The one source of randomness of the app. Seedable, so a test or a scripted session can fix it;
// its sequence depends only on the seed, on every platform.

#include <cstdint>
#include <utility>
#include <vector>

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seed = 20270101) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint64_t nextU64();
    // Uniform in [0, n); 0 when n <= 0.
    int nextInt(int n);
    // Uniform in [0, 1).
    double nextDouble();

    template <class T>
    void shuffle(std::vector<T>& v)
    {
        for (std::size_t i = v.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(nextInt(static_cast<int>(i)));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    std::uint64_t state_ = 0;
};

} // namespace rt
