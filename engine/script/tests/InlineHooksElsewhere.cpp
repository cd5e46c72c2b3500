/*
 * Calls the inline hooked method from a second translation unit.
 */
#include "engine/script/tests/InlineHooks.h"

int ReadElsewhere(InlineGauge& gauge, int add) { return gauge.Read(add); }
