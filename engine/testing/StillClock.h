#pragma once
// The wall clock standing still for as long as this lives: a test that sets the server's
// time and then compares stamps must not see a wall second pass in between. Restores the
// system clock on leaving.

#include <cstdint>

#include "engine/core/DateTime.h"

namespace engine::testing {

class StillClock {
public:
    StillClock() {
        const int64_t now = WallClock::UtcNowTicks();
        WallClock::SetSource([now] { return now; });
    }
    ~StillClock() { WallClock::SetSource(nullptr); }
    StillClock(const StillClock&) = delete;
    StillClock& operator=(const StillClock&) = delete;
};

}  // namespace engine::testing
