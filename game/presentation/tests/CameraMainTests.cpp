// The battle camera on a fixture hero: set-up, the mode choice and its zoom and distance,
// the view turns (scripted point, locked enemy, cover run), the first-person switch, the
// sight blur, the screen tests and the statics without a camera.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/CameraDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/presentation/CameraBlur.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraMain.h"
#include "game/presentation/YawPitchMotor.h"
#include "game/presentation/tests/RigFixture.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

// Drives a CameraMain through simulated frames and checks what it leaves on the rig, its motors
// and the two cameras. The constructor wires a hero, a rig and the arms camera but does not
// initialise them, so a test can alter the wiring first. Init() then starts the camera and fetches
// the table row that supplies expected values. From there tests usually step to the Fight motor,
// change hero state or call a CameraMain static, and step again, because mode choices show only
// after a frame. The active character and the current operator are process-wide, so the destructor
// resets both.
class BattleCamera : public CombatTest {
protected:
    BattleCamera() {
        hero = kit.SpawnCharacter({.name = "Hero"});
        GamePlayer::SetActiveCharacter(hero);
        parts = BuildRig();
        rig = parts.rig;
        main = parts.root->AddComponent<CameraMain>();
        main->Camera = parts.camera;
        main->CameraController = rig;
        engine::Transform* camNode = parts.camera->GetTransform();
        near = engine::GameObject::Create("AimNear")->GetTransform();
        near->SetParent(camNode, false);
        far = engine::GameObject::Create("AimTarget")->GetTransform();
        far->SetParent(camNode, false);
        // Puts the aim target 50 units from the camera along its local z axis, while AimNear is
        // given no offset.
        far->SetLocalPosition({0, 0, 50});
        main->AimNear = near;
        main->AimTarget = far;
        engine::GameObject* arms = engine::GameObject::Create("FpsCamera");
        arms->GetTransform()->SetParent(parts.root->GetTransform(), false);
        arms->GetTransform()->SetLocalPosition({0.1f, 0.2f, 0.3f});
        main->FpsCamera = arms->AddComponent<engine::Camera>();
        Operator::CurOperator = EOperator::Mobile;
    }
    // Runs before the CombatTest base is destroyed, so the active character is cleared while the
    // base part of the fixture still exists.
    ~BattleCamera() override {
        GamePlayer::SetActiveCharacter(nullptr);
        Operator::CurOperator = EOperator::Mobile;
    }
    // Call this before reading row, which is null until then. InitWithoutRigLogsAndStops calls
    // main->Init() directly instead, as it needs no table values.
    void Init() {
        main->Init();
        row = CameraDeploy::Inst();
        ASSERT_NE(row, nullptr);
    }
    // Steps until the rig's active motor is index (at most 100 frames); whether it got there.
    bool StepUntilMotor(ECameraType type) {
        // The motor is tested before each step, so no frame passes if it is already active, and
        // otherwise stepping stops on the first frame that shows it. Callers can therefore rely on
        // the mode having only just begun.
        for (int i = 0; i < 100 && rig->ActiveMotorIndex() != static_cast<int32_t>(type); ++i) kit.Step();
        return rig->ActiveMotorIndex() == static_cast<int32_t>(type);
    }

    Character* hero = nullptr;
    RigParts parts;
    CameraController* rig = nullptr;
    CameraMain* main = nullptr;
    engine::Transform* near = nullptr;
    engine::Transform* far = nullptr;
    // Expected fields of view, distances and zoom speeds are read from this row instead of being
    // written as numbers, so tuning the table does not break the tests.
    const CameraDeploy* row = nullptr;
};

TEST_F(BattleCamera, InitSetsUpCamerasAndAnchorsTheRigOnTheHero) {
    Init();
    EXPECT_EQ(CameraMain::Instance(), main);
    EXPECT_EQ(CameraMain::MainCamera(), parts.camera);
    // The mask has bit 5 and bits 28 to 31 cleared, so the main camera does not draw those layers.
    EXPECT_EQ(parts.camera->cullingMask, 0x0FFFFFDF);
    EXPECT_EQ(parts.camera->depth, 1);
    EXPECT_EQ(parts.camera->renderingPath, engine::RenderingPath::Forward);
    engine::Camera* arms = CameraMain::GetFpsCamera();
    ASSERT_NE(arms, nullptr);
    // Only bit 31 is set, which is outside the main camera's mask, so the two cameras share no
    // layer. The cast is needed because the unsigned constant does not fit a signed 32-bit mask.
    EXPECT_EQ(arms->cullingMask, static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(arms->depth, 2);
    // The fixture placed the arms camera under the rig's root, so this shows that Init moves it to
    // the scene root.
    EXPECT_EQ(arms->GetTransform()->Parent(), GameScene::Root());
    auto* blur = parts.camera->GetGameObject()->GetComponent<CameraBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->Enabled());
    EXPECT_EQ(rig->Anchor(), hero->GetTransform());
    // The cast is unchecked: slot 4 must hold a LookAtTargetMotor, and reordering the rig's motors
    // means changing this index.
    EXPECT_EQ(static_cast<LookAtTargetMotor*>(rig->MotorAt(4))->_Target.Get(), hero->GetTransform());
    EXPECT_EQ(rig->ActiveMotorIndex(), static_cast<int32_t>(ECameraType::Fight2Run));
    EXPECT_FLOAT_EQ(rig->OriginalFOV(), row->DefaultFov);
    EXPECT_FLOAT_EQ(rig->CurrentDistance(), row->DefaultDistance);
    EXPECT_FLOAT_EQ(rig->TargetAnchorOffsetY, row->DefaultAnchorY);
    EXPECT_TRUE(rig->LookAtAnchorForward);
    // Following the anchor's forward direction is a start-up state only; it has to be off again
    // within 0.3 seconds.
    kit.StepSeconds(0.3f);
    EXPECT_FALSE(rig->LookAtAnchorForward);
}

TEST_F(BattleCamera, InitWithoutRigLogsAndStops) {
    main->CameraController = nullptr;
    main->Init();
    EXPECT_EQ(CameraMain::Instance(), main);  // stays registered
    // A full Init sets depth 1, so 0 shows that the camera set-up was not reached.
    EXPECT_EQ(parts.camera->depth, 0);
    EXPECT_FALSE(CameraMain::CanDrag());
}

TEST_F(BattleCamera, StandingHeroReachesFightThroughOneTransitionAndMayDrag) {
    Init();
    ASSERT_TRUE(StepUntilMotor(ECameraType::Run2Fight));
    auto* transition = static_cast<TransitionMotor*>(rig->MotorAt(1));
    // Asked for every frame, the transition is not restarted.
    kit.Step(3);
    // If each frame's request restarted the transition, its clock would never get past about one
    // frame. Exceeding 0.05 seconds after three more frames shows that it kept running.
    EXPECT_GT(transition->Elapsed(), 0.05f);
    EXPECT_FALSE(CameraMain::CanDrag());
    ASSERT_TRUE(StepUntilMotor(ECameraType::Fight));
    EXPECT_TRUE(CameraMain::CanDrag());
    // The patch passes each call on to the real function through Body(), so it counts the calls
    // without changing what the screen does.
    hp::ScopedPatch hud("UiMissionView.AfterCameraUpdate", [](hp::Call& call) { call.Body(); });
    kit.Step();
    EXPECT_EQ(hud.calls, 1) << "the battle screen follows the camera once a frame";
}

TEST_F(BattleCamera, GunZoomFallsBackToTheTableAndAimDistanceJumps) {
    Init();
    GunRows rows;
    GunDeploy* gunRow = rows.Row(960);
    // Zero in the gun's row means no value of its own. Fov and zoom-in speed must then come from
    // the camera table, while the non-zero zoom-out speed of 0.05 must win over it.
    gunRow->Fov = 0;
    gunRow->ZoomInSpeed = 0;
    gunRow->ZoomOutSpeed = 0.05f;
    hero->GunMgr()->MasterGun = MakeGun(gunRow, hero);
    ASSERT_TRUE(StepUntilMotor(ECameraType::Fight));
    kit.Step();
    EXPECT_FLOAT_EQ(rig->_ZoomSmoothing, 0.05f);  // the gun's zoom-out
    EXPECT_FLOAT_EQ(rig->TargetFOV(), row->DefaultFov);

    hero->StateMgr()->Set(EChrState::Aiming, true);
    kit.Step();
    EXPECT_FLOAT_EQ(rig->TargetFOV(), row->AimFov);
    EXPECT_FLOAT_EQ(rig->_ZoomSmoothing, row->ZoomInSpeed);
    EXPECT_FLOAT_EQ(rig->CurrentDistance(), row->AimDistance);  // at once
    EXPECT_FLOAT_EQ(parts.fight->_Distance, row->AimDistance);

    hero->StateMgr()->Set(EChrState::Aiming, false);
    kit.Step(2);  // the choice follows the rig's step: the distance moves from the next frame
    EXPECT_GT(rig->CurrentDistance(), row->AimDistance);  // smoothly back
    EXPECT_LT(rig->CurrentDistance(), row->DefaultDistance);
    // The target returns to the default at once; only the current distance lags behind, which is
    // why it lies between the two values above.
    EXPECT_FLOAT_EQ(rig->TargetDistance(), row->DefaultDistance);
    // The gun was made from a row obtained from the local rows, so it is taken off the hero before
    // rows goes out of scope.
    hero->GunMgr()->MasterGun = nullptr;
}

TEST_F(BattleCamera, DeathAndWinRequestTheirTransitions) {
    Init();
    ASSERT_TRUE(StepUntilMotor(ECameraType::Fight));
    hero->SetRealDead(true);
    kit.Step();
    EXPECT_EQ(rig->ActiveMotorIndex(), static_cast<int32_t>(ECameraType::Fight2Dead));
    EXPECT_TRUE(StepUntilMotor(ECameraType::Dead));
    hero->SetRealDead(false);  // a revive: fight again
    kit.Step();
    // This reads the mode CameraMain has chosen, not the motor the rig is running; the following
    // wait checks that the rig gets there.
    EXPECT_EQ(main->CurCameraType(), ECameraType::Run2Fight);
    ASSERT_TRUE(StepUntilMotor(ECameraType::Fight));
    hero->SetInWinAction(true);
    kit.Step();
    EXPECT_EQ(main->CurCameraType(), ECameraType::Fight2Win);
    EXPECT_TRUE(StepUntilMotor(ECameraType::Win));
}

TEST_F(BattleCamera, ScriptedLookAtPointIsAppliedEveryFrameUntilTheWaveEnds) {
    Init();
    ASSERT_TRUE(StepUntilMotor(ECameraType::Fight));
    CameraMain::LookAtPos({20, 1, 0});
    for (int i = 0; i < 3; ++i) {
        kit.Step();
        EXPECT_NE(parts.fight->mTargetForward, engine::Vector3::Zero) << i;
        EXPECT_FLOAT_EQ(parts.fight->mTargetLerpSmooth, 3);
        EXPECT_NE(parts.fight->_yawDefaultForward, engine::Vector3::Zero);
    }
    EXPECT_EQ(CameraMain::LookAtPos(), engine::Vector3(20, 1, 0));
    // Patch scripts reach the step by its name: a patch that declines takes the point off.
    static int patched = 0;
    // The lambda is converted to a plain function pointer and so cannot capture, hence the static
    // counter. It keeps its value if the test is repeated in one process, so it is reset here.
    patched = 0;
    ASSERT_TRUE(hp::InstallPatch(
        "CameraMain.SetLookAtPos", +[](hp::Call& call) {
            ++patched;
            call.SetResult(false);
        }));
    // Cleared by hand so that the real step would give itself away: had it run, the vector would
    // be non-zero again after the next frame.
    parts.fight->mTargetForward = engine::Vector3::Zero;
    kit.Step();
    // This patch is installed without a scope guard, so it must be removed explicitly before the
    // wave-end checks and later tests.
    hp::InstallPatch("CameraMain.SetLookAtPos", nullptr);
    EXPECT_GE(patched, 1);
    EXPECT_EQ(parts.fight->mTargetForward, engine::Vector3::Zero) << "the patch ran instead of the body";
    // Ending the wave has to clear both the stored point and the directions already handed to the
    // fight motor.
    CameraMain::OnWaveEnd();
    EXPECT_EQ(CameraMain::LookAtPos(), engine::Vector3::Zero);
    EXPECT_EQ(parts.fight->mTargetForward, engine::Vector3::Zero);
    EXPECT_EQ(parts.fight->_yawDefaultForward, engine::Vector3::Zero);
}

TEST_F(BattleCamera, LockedEnemyTurningNotEnemyIsDroppedForASecond) {
    Init();
    ASSERT_TRUE(StepUntilMotor(ECameraType::Fight));
    MonsterBase* enemy = kit.SpawnMonster({.name = "M", .position = {3, 0, 8}});
    hero->StateMgr()->Set(EChrState::Aiming, true);  // no automatic search
    CameraMain::SetAutoLockMonster(enemy);
    kit.Step();
    EXPECT_EQ(CameraMain::AutoLockMonster(), enemy);
    EXPECT_NE(parts.fight->mTargetForward, engine::Vector3::Zero);
    enemy->ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    kit.Step();
    EXPECT_EQ(CameraMain::AutoLockMonster(), nullptr);
    // Both the immunity and the aiming state are lifted before waiting. Otherwise either could
    // explain the missing lock, and the test would not show that the one-second pause does.
    enemy->ImmuneMgr()->Set(EImmuneState::NotEnemy, false);
    hero->StateMgr()->Set(EChrState::Aiming, false);
    kit.StepSeconds(0.8f);  // the search waits a second
    EXPECT_EQ(CameraMain::AutoLockMonster(), nullptr);
}

TEST_F(BattleCamera, CoverRunHoldsTheLastAimPoint) {
    Init();
    ASSERT_TRUE(StepUntilMotor(ECameraType::Fight));
    hero->StateMgr()->Set(EChrState::Aiming, true);
    // One aiming frame comes first, so that there is an aim point to hold when the cover run
    // begins.
    kit.Step();
    hero->StateMgr()->Set(EChrState::InCoverMove, true);
    kit.Step();
    EXPECT_NE(parts.fight->mTargetForward, engine::Vector3::Zero);
    // The held direction must not clear itself, and its smoothing and yaw speed are zero, unlike
    // the scripted point, which uses a smoothing of 3.
    EXPECT_FALSE(parts.fight->mAutoClearTarget);
    EXPECT_EQ(parts.fight->mTargetLerpSmooth, 0);
    EXPECT_EQ(parts.fight->mTargetYawSpeed, 0);
    hero->StateMgr()->Set(EChrState::InCoverMove, false);
}

TEST_F(BattleCamera, FirstPersonSwitchMovesLayer14ToTheArmsCamera) {
    Init();
    CameraMain::ChangeToFps(true);
    // Layer 14 is bit 0x4000. Taking it from 0x0FFFFFDF gives 0x0FFFBFDF, and adding it to the
    // arms mask 0x80000000 gives 0x80004000. Switching back must restore both masks exactly.
    EXPECT_EQ(parts.camera->cullingMask, 0x0FFFBFDF);
    EXPECT_EQ(main->FpsCamera->cullingMask, static_cast<int32_t>(0x80004000u));
    CameraMain::ChangeToFps(false);
    EXPECT_EQ(parts.camera->cullingMask, 0x0FFFFFDF);
    EXPECT_EQ(main->FpsCamera->cullingMask, static_cast<int32_t>(0x80000000u));
}

TEST_F(BattleCamera, SightBlurTweensDownThenSwitchesOff) {
    Init();
    auto* blur = parts.camera->GetGameObject()->GetComponent<CameraBlur>();
    CameraMain::BlurTween(0.2f, 5);
    EXPECT_TRUE(blur->Enabled());
    EXPECT_FLOAT_EQ(blur->BlurRadius, 5);
    kit.StepSeconds(0.3f);
    EXPECT_FALSE(blur->Enabled());
    EXPECT_NEAR(blur->BlurRadius, 0.2f, 1e-4);
    CameraMain::BlurTween(1, 5);
    kit.Step();
    CameraMain::ForceStopBlur();
    // Read after the stop and compared 0.2 seconds later: a tween still running would have moved
    // the radius in between.
    const float stopped = blur->BlurRadius;
    kit.StepSeconds(0.2f);
    EXPECT_FALSE(blur->Enabled());
    EXPECT_FLOAT_EQ(blur->BlurRadius, stopped);  // killed, not completed
}

TEST_F(BattleCamera, ShakeGoesThroughTheRigsAdmission) {
    Init();
    CameraMain::Shake(0.3f, 2);
    EXPECT_TRUE(rig->InShake());
    // A weaker shake is refused while a stronger one runs, even though its second argument is
    // larger: 0.2 leaves the range at 0.3, and 0.5 then replaces it.
    CameraMain::Shake(0.2f, 3);
    EXPECT_FLOAT_EQ(rig->mShakeRange, 0.3f);
    CameraMain::Shake(0.5f, 3);
    EXPECT_FLOAT_EQ(rig->mShakeRange, 0.5f);
    CameraMain::ClearShake();
    EXPECT_FALSE(rig->InShake());
}

TEST_F(BattleCamera, ScreenTestsAndTheirMargins) {
    Init();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    EXPECT_TRUE(CameraMain::IsInScreen({w * 0.5f, h * 0.5f, 1}, 0, 1));
    EXPECT_FALSE(CameraMain::IsInScreen({0, h * 0.5f, 1}, 0, 1));  // strict
    // The limits are fractions of the screen size and exclude their own value. On a screen 1000
    // wide, -0.2 and 1.2 admit x between -200 and 1200, so 1200 is out and 1190 is in.
    EXPECT_FALSE(CameraMain::IsInScreen({w * 1.2f, h * 0.5f, 1}, -0.2f, 1.2f));
    EXPECT_TRUE(CameraMain::IsInScreen({w * 1.19f, h * 0.5f, 1}, -0.2f, 1.2f));
    // A point straight ahead projects to the middle; one beside the screen edge is in only
    // with a positive margin.
    engine::Camera* cam = parts.camera;
    // Built by unprojecting a pixel 10 beyond the right edge at depth 10, so the expected screen
    // position is known whatever the camera's pose. A margin of 20 reaches past it.
    const engine::Vector3 edge = cam->ScreenToWorldPoint({w + 10, h * 0.5f, 10});
    EXPECT_FALSE(CameraMain::WorldPosInInScreen(edge, 0, 0));
    EXPECT_TRUE(CameraMain::WorldPosInInScreen(edge, 20, 0));
    const engine::Vector3 inside = cam->ScreenToWorldPoint({w - 10, h * 0.5f, 10});
    EXPECT_TRUE(CameraMain::WorldPosInInScreen(inside, 0, 0));
    // A negative margin shrinks the screen: with -20 the right limit is w - 20, which leaves out
    // the point at w - 10.
    EXPECT_FALSE(CameraMain::WorldPosInInScreen(inside, -20, 0));
}

// A separate fixture is needed because BattleCamera's constructor always builds a rig, and gtest
// requires one fixture class per suite.
class BattleCameraWithoutRig : public CombatTest {};

TEST_F(BattleCameraWithoutRig, StaticsAnswerNothing) {
    // Holds only if no camera from an earlier test in the same process is still registered.
    EXPECT_EQ(CameraMain::Instance(), nullptr);
    EXPECT_EQ(CameraMain::GetFpsCamera(), nullptr);
    EXPECT_EQ(CameraMain::ColorGrading(), nullptr);
    EXPECT_FALSE(CameraMain::InZoomState());
    EXPECT_EQ(CameraMain::TargetHitInfo().collider, nullptr);
    CameraMain::LookAtPos({1, 2, 3});
    // The point set just before is dropped, not kept for a camera that might appear later.
    EXPECT_EQ(CameraMain::LookAtPos(), engine::Vector3::Zero);
    CameraMain::Shake(1, 1);  // nothing to shake
    // These calls have no result to compare; the test passes if they return without a camera to
    // act on.
    CameraMain::BlurTween(1, 5);
    CameraMain::ForceStopBlur();
    CameraMain::ChangeToFps(true);
    CameraMain::ChangeToFps(false);
}

}  // namespace
