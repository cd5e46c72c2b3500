#pragma once
// What the guns and the sniper sight ask of the battle camera while these live; each call
// still runs.
//
//   CameraRecoilCalls camera;
//   gun->CalcMainChrRecoilForce();
//   EXPECT_FLOAT_EQ(camera.kicks.back().up, 1.5f);
//   EXPECT_EQ(camera.stops.calls, 0);

#include <vector>

#include "engine/script/testing/ScopedPatch.h"

// The recoil kicks (CameraMain::CalcRecoilForce) and their stops.
struct CameraRecoilCalls {
    struct Kick {
        float accuracy = 0;
        float up = 0;
        float lateral = 0;
        float upMax = 0;
        float lateralMax = 0;
        bool lateralLeft = false;
        float recoverSmooth = 0;
        bool stopShootSmooth = false;
    };
    std::vector<Kick> kicks;
    hp::ScopedPatch kick{
        "CameraMain.CalcRecoilForce", [this](hp::Call& call) {
            kicks.push_back({call.Arg<float>(0), call.Arg<float>(1), call.Arg<float>(2), call.Arg<float>(3),
                             call.Arg<float>(4), call.Arg<bool>(5), call.Arg<float>(6), call.Arg<bool>(7)});
            call.Body();
        }};
    hp::ScopedPatch stops{"CameraMain.StopRecoilForce", [](hp::Call& call) { call.Body(); }};
};

// The sight's blurs (CameraMain::BlurTween) and aim swims (CameraMain::StartAimSwim).
struct CameraSightCalls {
    struct Blur {
        float seconds = 0;
        float radius = 0;
    };
    struct Swim {
        float minSec = 0;
        float maxSec = 0;
        float minRadius = 0;
        float maxRadius = 0;
        float speed = 0;
    };
    std::vector<Blur> blurs;
    std::vector<Swim> swims;
    hp::ScopedPatch blur{"CameraMain.BlurTween", [this](hp::Call& call) {
                             blurs.push_back({call.Arg<float>(0), call.Arg<float>(1)});
                             call.Body();
                         }};
    hp::ScopedPatch swim{"CameraMain.StartAimSwim", [this](hp::Call& call) {
                             swims.push_back({call.Arg<float>(0), call.Arg<float>(1), call.Arg<float>(2),
                                              call.Arg<float>(3), call.Arg<float>(4)});
                             call.Body();
                         }};
};
