#pragma once
// The engine's global random source and the generator behind it.
//
// xoshiro128** seeded through SplitMix32: a fixed algorithm, so a seed draws the
// same sequence on every device and build (season pools, endless rounds and
// lucky guns depend on it).

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class Xoshiro128 {
public:
    using State = std::array<uint32_t, 4>;

    explicit Xoshiro128(uint32_t seed = 0) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t Next();

    // [0, 1] inclusive: 24 random bits over 2^24 - 1, so both ends occur.
    float NextFloat01() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }
    // [min, max): min when max <= min.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // [min, max] inclusive.
    float Range(float minInclusive, float maxInclusive);

    const State& GetState() const { return s_; }
    void SetState(const State& s) { s_ = s; }

private:
    State s_{};
};

// The shared global generator. Main thread only.
class Random {
public:
    static void InitState(int32_t seed);
    static Xoshiro128::State GetState();
    static void SetState(const Xoshiro128::State& state);

    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1] inclusive
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();

    // A byte from a per-thread generator seeded from the system: safe on any thread,
    // for values that need not repeat (the stored-file scrambler's salt).
    static uint8_t ThreadSafeByte();
};

}  // namespace engine
