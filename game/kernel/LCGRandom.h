#pragma once
// A small linear congruential generator with its own state: the same seed replays
// the same numbers, independently of the engine's global random source.
//
//   LCGRandom r;            // seed 23442, a 9, b 7, m 2^25
//   r.Rand(0, 99);          // 85, then 72, 55, 74
//
// Rand(min, max) gives 0 .. max - min: min narrows the range but is not added.

#include <cstdint>

class LCGRandom {
public:
    LCGRandom() {
        seed(23442);
        _a = 9;
        _b = 7;
        _m = 33554432;
        _count = 0;
    }

    uint32_t seed() const { return _seed; }
    void seed(uint32_t value) { _seed = value; }
    uint32_t a() const { return _a; }
    void a(uint32_t value) { _a = value; }
    uint32_t b() const { return _b; }
    void b(uint32_t value) { _b = value; }
    uint32_t m() const { return _m; }
    void m(uint32_t value) { _m = value; }
    // Draws made since construction (re-seeding does not reset it).
    uint32_t count() const { return _count; }

    void SetSeed(uint32_t _param);
    // Advances the state once: state = (state * a + b) mod m, wrapping in 32 bits
    // before the reduction; returns state mod (max - min + 1). A width that wraps to
    // 0 (the whole 32-bit range) returns the state itself; m 0 is logged and gives 0.
    uint32_t Rand(uint32_t min, uint32_t max);

private:
    uint32_t _seed = 0;
    uint32_t _a = 0;
    uint32_t _b = 0;
    uint32_t _m = 0;
    uint32_t _count = 0;
};
