#pragma once
// Records what screens and missions ask of the tutorial while it lives; each call still
// runs.
//
//   GuideCalls guides;
//   view->OnClickTry();
//   EXPECT_EQ(guides.shown, std::vector<int32_t>{804});

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/config/MissionDeploy.h"

class MonsterBase;

struct GuideCalls {
    static void Run(hp::Call& call) { call.Body(); }

    // The steps asked for (TryShowGuide), in order.
    std::vector<int32_t> shown;
    // The missions reported over: row id (0 without a row), fully passed.
    std::vector<std::pair<int32_t, bool>> missionsOver;
    // The human enemies checked for the aim marker.
    std::vector<MonsterBase*> aimChecks;
    // The street view's first-visit animation ends, and its questions about a mission.
    std::vector<int32_t> streetAnimEnds;
    std::vector<int32_t> streetMissionAsks;

    hp::ScopedPatch tryShow{"GuideMgr.TryShowGuide", [this](hp::Call& call) {
                                shown.push_back(call.Arg<int32_t>(0));
                                call.Body();
                            }};
    hp::ScopedPatch missionOver{"GuideMgr.OnMissionOver", [this](hp::Call& call) {
                                    const MissionDeploy* deploy = call.Arg<const MissionDeploy*>(1);
                                    missionsOver.emplace_back(deploy ? deploy->id : 0, call.Arg<bool>(0));
                                    call.Body();
                                }};
    hp::ScopedPatch aimCheck{"GuideMgr.CheckShowGuideAim", [this](hp::Call& call) {
                                 aimChecks.push_back(call.Arg<MonsterBase*>(0));
                                 call.Body();
                             }};
    hp::ScopedPatch streetAnimEnd{"GuideMgr.OnStreetViewFirstAnimEnd", [this](hp::Call& call) {
                                      streetAnimEnds.push_back(call.Arg<int32_t>(0));
                                      call.Body();
                                  }};
    hp::ScopedPatch streetMissionAsk{"GuideMgr.OnCanGetStreetMissionID", [this](hp::Call& call) {
                                         streetMissionAsks.push_back(call.Arg<int32_t>(0));
                                         call.Body();
                                     }};
    hp::ScopedPatch useSkill{"GuideMgr.GuideUseSkill", Run};
    hp::ScopedPatch continueGuide{"GuideMgr.ContinueGuide", Run};
};
