#pragma once
// Counts the pauses, continues and stops of the mission's automation switches while it
// lives; each call still runs.
//
//   AutoPlayCalls autoPlay;
//   hero->MoveToTargetCover(...);
//   EXPECT_EQ(autoPlay.pausePlay.calls, 1);

#include "engine/script/testing/ScopedPatch.h"

struct AutoPlayCalls {
    static void Run(hp::Call& call) { call.Body(); }

    hp::ScopedPatch pausePlay{"MissionAutoPlayMgr.PauseAutoPlay", Run};
    hp::ScopedPatch continuePlay{"MissionAutoPlayMgr.ContinueAutoPlay", Run};
    hp::ScopedPatch pauseSelect{"MissionAutoPlayMgr.PauseAutoSelect", Run};
    hp::ScopedPatch continueSelect{"MissionAutoPlayMgr.ContinueAutoSelect", Run};
    hp::ScopedPatch stopSelect{"MissionAutoPlayMgr.StopAutoSelect", Run};
};
