#pragma once
// The street-mission choices the views report to the battle telemetry, in order: a patch of
// BattleLogMgr::OnClickMission for as long as it lives, the call going on to the real one.
//
//   battlelog::MissionClicks clicks;          // a fixture member
//   ... press the view's start button ...
//   EXPECT_EQ(clicks.list.at(0).streetId, 1);

#include <cstdint>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"

namespace battlelog {

struct MissionClick {
    int32_t missionId = 0;
    int32_t streetMissionId = 0;
    int32_t streetId = 0;
};

struct MissionClicks {
    std::vector<MissionClick> list;
    hp::ScopedPatch patch{"BattleLogMgr.OnClickMission", [this](hp::Call& call) {
                              list.push_back({call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<int32_t>(2)});
                              call.Body();
                          }};
};

}  // namespace battlelog
