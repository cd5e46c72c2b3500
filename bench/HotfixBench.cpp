// bench-libs: engine_hotfix
// A hooked method with no patch installed against the same method without the hook.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/script/Hotfix.h"

namespace {

// About 20 ns of dependent integer work.
inline uint32_t Mix(uint32_t seed, int rounds) {
    uint32_t h = seed;
    for (int i = 0; i < rounds; ++i) {
        h ^= h >> 15;
        h *= 0x2c1b3c6dU;
        h ^= h >> 12;
        h *= 0x297a2d39U;
    }
    return h;
}

class Hooked {
public:
    uint32_t Hash(uint32_t seed, int rounds);
};

class Plain {
public:
    uint32_t Hash(uint32_t seed, int rounds);
};

[[gnu::noinline]] uint32_t Hooked::Hash(uint32_t seed, int rounds) {
    HOTFIX(Hooked, Hash, seed, rounds);
    return Mix(seed, rounds);
}

[[gnu::noinline]] uint32_t Plain::Hash(uint32_t seed, int rounds) { return Mix(seed, rounds); }

constexpr int kRounds = 8;

void HookedCall_ours(benchmark::State& state) {
    Hooked h;
    uint32_t seed = 1;
    int rounds = kRounds;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rounds);
        seed = h.Hash(seed, rounds);
    }
    benchmark::DoNotOptimize(seed);
}
BENCHMARK(HookedCall_ours)->Name("HookedCall/ours");

void HookedCall_base(benchmark::State& state) {
    Plain p;
    uint32_t seed = 1;
    int rounds = kRounds;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rounds);
        seed = p.Hash(seed, rounds);
    }
    benchmark::DoNotOptimize(seed);
}
BENCHMARK(HookedCall_base)->Name("HookedCall/base");

}  // namespace

BENCHMARK_MAIN();
