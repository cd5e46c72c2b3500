/*
 * Defines the single shared instances behind the wait constants, durations in seconds.
 */
#include "game/kernel/Yielders.h"

const engine::WaitEndOfFrame Yielders::Frame;
const engine::WaitFixedStep Yielders::FixedFrame;
const engine::WaitSeconds Yielders::HalfSecond(0.5f);
const engine::WaitSeconds Yielders::OneSecond(0.5f);
