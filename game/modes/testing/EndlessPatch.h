#pragma once
// A test's replacement of one patchable method while it lives, with a call count: the
// tests of the rooms that drive the endless mode and the seasons see their calls through it.
//
//   EndlessPatch enter("EndlessMgr.EnterStage");            // counted, the body skipped
//   EndlessPatch addon("EndlessMgr.GetAddonDeploy", [&](hp::Call& c) { c.SetResult(row); });

#include "engine/script/testing/ScopedPatch.h"

using EndlessPatch = hp::ScopedPatch;
