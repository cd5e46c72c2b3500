/*
 * Implements a seedable 32-bit generator and forwards the static Random calls to one shared
 * instance. Ranges and sphere points are all built from Next, so one extra draw shifts the values
 * that follow. ThreadSafeByte has its own generator per thread and leaves that sequence alone.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

Xoshiro128& Global() {
    static Xoshiro128 generator(0);
    return generator;
}

}  // namespace

void Xoshiro128::Seed(uint32_t seed) {
    // SplitMix32 advances seed by reference, so each word comes from a different input. Its mixing
    // is one-to-one, so the four words differ and cannot all be zero, a state Next could never
    // leave.
    for (auto& word : s_) word = SplitMix32(seed);
}

uint32_t Xoshiro128::Next() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int32_t Xoshiro128::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // 64 bits, because the span of the full int range overflows int32_t. For Range(10, 20), a draw
    // of 0x80000000 gives offset 5 and returns 15.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t offset = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(offset));
}

float Xoshiro128::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * NextFloat01();
}

void Random::InitState(int32_t seed) { Global().Seed(static_cast<uint32_t>(seed)); }
Xoshiro128::State Random::GetState() { return Global().GetState(); }
void Random::SetState(const Xoshiro128::State& state) { Global().SetState(state); }
int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
float Random::Value() { return Global().NextFloat01(); }

Vector3 Random::InsideUnitSphere() {
    // Redraws until a point of the cube falls inside the sphere, so the number of draws used
    // varies.
    for (;;) {
        Vector3 v(Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f);
        if (v.x * v.x + v.y * v.y + v.z * v.z <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        float sq = v.x * v.x + v.y * v.y + v.z * v.z;
        if (sq > 1e-6f) {
            float inv = 1.0f / std::sqrt(sq);
            return Vector3(v.x * inv, v.y * inv, v.z * inv);
        }
    }
}

uint8_t Random::ThreadSafeByte() {
    thread_local Xoshiro128 generator(std::random_device{}());
    return static_cast<uint8_t>(generator.Next() >> 24);
}

}  // namespace engine
