#include "game/kernel/LCGRandom.h"

#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

void LCGRandom::SetSeed(uint32_t _param) {
    HOTFIX(LCGRandom, SetSeed, _param);
    seed(_param);
}

uint32_t LCGRandom::Rand(uint32_t min, uint32_t max) {
    HOTFIX(LCGRandom, Rand, min, max);
    ++_count;
    if (_m == 0) {
        Dbg::LogError("LCGRandom.Rand: the modulus is 0");
        return 0;
    }
    _seed = (_seed * _a + _b) % _m;
    const uint32_t width = max - min + 1u;
    // A width of 0 stands for 2^32: every state is already in range.
    return width == 0 ? _seed : _seed % width;
}
