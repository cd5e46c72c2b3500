#pragma once
// A hooked method defined in its class body, included by two translation units:
// each emits its own copy, and the linker must keep exactly one slot.

#include "engine/script/Hotfix.h"

struct InlineGauge {
    int value = 1;
    int Read(int add) {
        HOTFIX_INLINE(InlineGauge, Read, add);
        return value + add;
    }
};

// Calls Read from the other translation unit.
int ReadElsewhere(InlineGauge& gauge, int add);
