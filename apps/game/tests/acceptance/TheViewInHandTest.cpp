// Acceptance: the view as a player holds it in mission 1, on the bundled content, the phone
// held upright (the 1080x1920 screen), 60 frames a second, the player's default settings and
// the starting rifle (touch factor 1).
//
// SwipeTurnsTheView: a finger that sweeps the whole screen's width in half a second, not
// aiming, turns the view by 60 to 120 degrees; a 20-pixel drag turns it by less than 3.
//
// CameraFramesTheHeroAside: in cover, and while aiming, the hero as the window draws it (its
// solid colliders on the main camera's layers) covers at most a tenth of the screen and never
// its centre, where the crosshair is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "apps/game/RunnerScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/boot/GamePlayer.h"
#include "game/config/CameraDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/ScreenScaleHelper.h"
#include "game/missions/tests/acceptance/MissionEndResultResumeFixture.h"
#include "game/presentation/CameraMain.h"
#include "game/storage/XGameSetting.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class TheViewInHand : public MissionEndResultResume {
protected:
    TheViewInHand() { frameStep = 1.0 / 60.0; }

    // Mission 1 entered as the fight button enters it, the hero standing in its first fight
    // camera (the view can be dragged).
    void EnterMissionOne() {
        runner::HoldPhoneUpright();
        XGameSetting::InitSetting();  // the player's settings as the launcher fills them
        XUI_Manager::SetDeltaSize2(ScreenScaleHelper::GetCanvasSize(), 1.0f, 0.0f);
        ASSERT_EQ(engine::Screen::Width(), 1080);
        ASSERT_EQ(engine::Screen::Height(), 1920);
        // The fight button's entry, as the fixture's, in frames of 60 a second.
        Step(80);
        SceneLoader::EnterMission(1, 1, 1, nullptr);
        ASSERT_TRUE(StepUntil(
            [] {
                MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
                return Mission::ActiveMission() && Mission::InitFinish && waves && waves->StartedWave == 1;
            },
            3600))
            << "mission 1 never started its first wave";
        // It runs to its first cover; there the view stands in the fight camera.
        int held = 0;
        ASSERT_TRUE(PlayUntil(
            [&] {
                const bool standing = Hero() && !Hero()->InMove() && Hero()->StateMgr()->Has(EChrState::InCover) &&
                                      CameraMain::CanDrag();
                held = standing ? held + 1 : 0;
                return held >= 30;
            },
            60 * 60))
            << "the hero never stood in cover in the fight camera";
    }
    static Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }
    void PlayFrames(int frames) {
        PlayUntil([] { return false; }, frames);
    }

    // The main camera's yaw, degrees.
    static float Yaw() {
        const Vector3 f = CameraMain::MainCamera()->GetTransform()->Forward();
        return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    }
    // A frame with the finger at `at` (pressed in the first), the turn of that frame added up.
    void FingerFrame(Vector2 at, bool begin, float& turned) {
        const float before = Yaw();
        engine::InputTimeline::Frame next = engine::Input::Timeline().Next();
        begin ? next.TouchBegin(0, at) : next.TouchMove(0, at);
        PlayFrames(1);
        turned += engine::Mathf::DeltaAngle(before, Yaw());
        EXPECT_FALSE(Hero()->StateMgr()->Has(EChrState::Aiming)) << "the hero aimed: the view zooms";
        EXPECT_NEAR(CameraMain::MainCamera()->fieldOfView, CameraDeploy::Inst()->DefaultFov, 0.01f);
    }
    void Lift() {
        engine::Input::Timeline().Next().TouchEnd(0);
        PlayFrames(30);
    }
    // A point at the height where no widget of the battle screen takes a touch at x.
    static Vector2 FreeAt(float x) {
        for (float y = 0.5f; y < 0.9f; y += 0.02f) {
            const Vector2 p{x, 1920 * y};
            if (XUI_Manager::GetRayCastResult(p).empty()) return p;
        }
        ADD_FAILURE() << "no free point at x " << x;
        return {x, 1920 * 0.6f};
    }

    // The screen rect of what the window draws of the hero: its enabled solid colliders on
    // the main camera's layers, each as the screen rect of its bounds' corners, clipped to
    // the screen.
    static engine::Rect DrawnHeroRect() {
        const engine::Camera* camera = CameraMain::MainCamera();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Collider* c : Hero()->GetGameObject()->GetComponentsInChildren<engine::Collider>()) {
            const engine::GameObject* go = c->GetGameObject();
            if (!c->IsActiveAndEnabled() || c->IsTrigger() || !camera->SeesLayer(go->Layer())) continue;
            if (const engine::Renderer* r = go->GetComponent<engine::Renderer>(); r && !r->Enabled()) continue;
            const engine::Bounds b = c->GetBounds();
            for (int i = 0; i < 8; ++i) {
                const Vector3 corner = b.center + Vector3{(i & 1 ? 1.0f : -1.0f) * b.extents.x,
                                                          (i & 2 ? 1.0f : -1.0f) * b.extents.y,
                                                          (i & 4 ? 1.0f : -1.0f) * b.extents.z};
                const Vector3 s = camera->WorldToScreenPoint(corner);
                EXPECT_GT(s.z, 0.0f) << "a corner of " << go->Name() << " lies behind the camera";
                x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
            }
        }
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        x0 = std::clamp(x0, 0.0f, w), x1 = std::clamp(x1, 0.0f, w), y0 = std::clamp(y0, 0.0f, h),
        y1 = std::clamp(y1, 0.0f, h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Frames while `holds`, each checking the drawn hero; false when `holds` never held.
    bool CheckFraming(const char* where, const std::function<bool()>& holds, int frames,
                      const std::function<void()>& before = {}) {
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        int checked = 0;
        float largest = 0;
        for (int i = 0; i < frames; ++i) {
            if (before) before();
            PlayFrames(1);
            if (!holds()) continue;
            ++checked;
            const engine::Rect r = DrawnHeroRect();
            largest = std::max(largest, r.width * r.height / (w * h));
            EXPECT_LE(r.width * r.height, 0.1f * w * h)
                << where << ": the hero covers " << r.width << "x" << r.height << " at " << r.x << "," << r.y;
            EXPECT_FALSE(r.Contains(Vector2{w / 2, h / 2})) << where << ": the hero covers the crosshair (" << r.x
                                                            << "," << r.y << " " << r.width << "x" << r.height << ")";
            if (::testing::Test::HasFailure()) return true;
        }
        std::printf("%s: %d frames, the hero covers at most %.3f of the screen\n", where, checked, largest);
        return checked > 0;
    }
};

}  // namespace

TEST_F(TheViewInHand, SwipeTurnsTheView) {
    ASSERT_NO_FATAL_FAILURE(EnterMissionOne());
    Gun* gun = Hero()->GunMgr()->GetMasterGun();
    ASSERT_TRUE(gun);
    ASSERT_FLOAT_EQ(gun->GetTouchSpeedFac(), 1.0f);
    ASSERT_FLOAT_EQ(XGameSetting::AimMoveSpeedFac(), 0.8f) << "the default setting";

    // Across the screen's width in 30 frames, from its left edge.
    float turned = 0;
    Vector2 finger = FreeAt(0);
    FingerFrame(finger, true, turned);
    for (int i = 0; i < 30; ++i) {
        finger.x += 1080.0f / 30;
        FingerFrame(finger, false, turned);
    }
    Lift();
    std::printf("a screen-wide swipe turned the view by %.1f degrees\n", turned);
    EXPECT_GE(std::fabs(turned), 60.0f);
    EXPECT_LE(std::fabs(turned), 120.0f);
    EXPECT_GT(turned, 0.0f) << "a swipe to the right turns the view to the right";

    // 20 pixels, every one of them counted: a nudge arms the finger, a rest takes the first
    // sample, then four steps of five.
    float fine = 0;
    finger = FreeAt(540);
    FingerFrame(finger, true, fine);
    finger.x += 1;
    FingerFrame(finger, false, fine);
    FingerFrame(finger, false, fine);
    const float armed = fine;
    for (int i = 0; i < 4; ++i) {
        finger.x += 5;
        FingerFrame(finger, false, fine);
    }
    Lift();
    std::printf("a 20-pixel drag turned it by %.2f degrees\n", fine);
    EXPECT_GT(std::fabs(fine - armed), 0.0f) << "the drag turns the view";
    EXPECT_LT(std::fabs(fine), 3.0f);
}

TEST_F(TheViewInHand, CameraFramesTheHeroAside) {
    killing = false;  // the wave goes on: the hero stays in its cover
    ASSERT_NO_FATAL_FAILURE(EnterMissionOne());
    EXPECT_TRUE(CheckFraming(
        "in cover",
        [] {
            StateMgr* s = Hero()->StateMgr();
            return s->Has(EChrState::InCover) && !s->InFpsMode() && !CameraMain::InZoomState();
        },
        60 * 3))
        << "the hero was never in cover with the view still";
    // A finger rests on the screen and the hero aims (as when the crosshair found a gunman: a
    // resting finger keeps an aim once taken).
    engine::Input::Timeline().Next().TouchBegin(0, FreeAt(540));
    PlayFrames(2);
    EXPECT_TRUE(CheckFraming(
        "aiming", [] { return Hero()->StateMgr()->InFpsMode() && !CameraMain::InZoomState(); }, 60 * 6,
        [] { Operator::SetAiming(Hero(), true); }))
        << "the hero never aimed with the view settled";
    Lift();
}
