#pragma once
// Shared wait objects for routines, instead of new ones each time:
//   co_await Yielders::Frame;

#include "engine/core/Routine.h"

class Yielders {
public:
    static const engine::WaitEndOfFrame Frame;      // the end of the current frame
    static const engine::WaitFixedStep FixedFrame;  // the next physics step
    static const engine::WaitSeconds HalfSecond;    // 0.5 s of game time
    static const engine::WaitSeconds OneSecond;     // also 0.5 s of game time (kept so)
};
