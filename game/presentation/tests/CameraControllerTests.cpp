// The camera rig: motor activation, smoothing toward targets, shake admission and decay,
// recoil punch and recovery, sniper sway, view targets, shoulder side and distance.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/YawPitchMotor.h"
#include "game/presentation/tests/RigFixture.h"

namespace {

// A late component (as the sound listener and the projector shadow are) that notes where
// the rig stands when it runs.
class LateFollower : public engine::Component {
    ENGINE_COMPONENT(LateFollower, engine::Component)
public:
    // Must be set before the first late step, since OnLateUpdate uses it unchecked.
    engine::Transform* rigNode = nullptr;
    engine::Vector3 seen;
    void OnLateUpdate() override { seen = rigNode->Position(); }
};

// An alias of the shared fixture, which supplies the rig, its parts, the anchor and the engine
// used below.
class CameraRig : public RigTest {};

// A running shake gives way only to one that is both longer and wider; equal length is refused.
TEST_F(CameraRig, ShakeAdmissionNeedsLongerAndWider) {
    struct Case {
        const char* name;
        bool running;
        float range;
        float duration;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"no shake: any positive", false, 0.01f, 0.01f, true},
        {"longer but narrower", true, 0.2f, 3, false},
        {"longer and wider", true, 0.5f, 3, true},
        {"wider but as long", true, 0.5f, 2, false},
        {"shorter and wider", true, 0.5f, 1, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left behind, so each row starts from no shake or from
        // exactly the 0.3 range, 2 s one below.
        rig->ClearShake();
        if (c.running) rig->Shake(0.3f, 2);
        EXPECT_EQ(rig->CanShake(c.range, c.duration), c.accepted) << c.name;
    }
}

TEST_F(CameraRig, ShakeReturnsToExactlyZeroOnItsLastFrame) {
    Fight();
    rig->Shake(0.5f, 0.1f);
    // Half of the 0.1 s shake: the offset is random, so only its bounds are checked.
    rig->RigLateUpdate(0.05f);
    const engine::Vector3 mid = parts.camera->GetTransform()->LocalPosition();
    EXPECT_LE(std::fabs(mid.x), 0.5f);
    EXPECT_LE(std::fabs(mid.y), 0.5f);
    EXPECT_TRUE(rig->InShake());
    // Brings the total to 0.11 s, past the duration. The exact comparison that follows demands
    // that no residue stays on the camera.
    rig->RigLateUpdate(0.06f);
    EXPECT_FALSE(rig->InShake());
    EXPECT_EQ(parts.camera->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 0));
    // Ended: any positive shake is accepted again.
    EXPECT_TRUE(rig->CanShake(0.01f, 0.01f));
}

TEST_F(CameraRig, ActivateMotorGuards) {
    rig->ActivateMotor(3);
    ASSERT_EQ(rig->ActiveMotorIndex(), 3);
    // Yaw 40 is a marker: a second activation would run SyncTo and replace it with the yaw of the
    // current placement.
    parts.fight->SetYawPitch(40, 5);
    // The active index itself, a negative one and 8 must all leave motor 3 active.
    for (int32_t index : {3, -1, 8}) {
        rig->ActivateMotor(index);
        EXPECT_EQ(rig->ActiveMotorIndex(), 3) << index;
    }
    EXPECT_FLOAT_EQ(parts.fight->Yaw(), 40);  // not activated again
    // A disabled motor is refused, and the refusal must not deactivate the one in use.
    parts.run->_IsEnabled = false;
    rig->ActivateMotor(2);
    EXPECT_EQ(rig->ActiveMotorIndex(), 3);
    EXPECT_TRUE(parts.fight->IsActive());
}

TEST_F(CameraRig, TransitionHandsOverToItsEndMotor) {
    rig->ActivateMotor(static_cast<int32_t>(ECameraType::Run2Fight));
    int frames = 0;
    // The frame cap ends the loop with a failed expectation, rather than a hang, if the handover
    // does not come.
    while (rig->ActiveMotorIndex() == 1 && frames < 100) {
        rig->RigLateUpdate(0.02f);
        ++frames;
    }
    EXPECT_EQ(rig->ActiveMotorIndex(), static_cast<int32_t>(ECameraType::Fight));
    EXPECT_NEAR(frames, 15, 1);  // 0.3 s at 0.02 s
    EXPECT_FALSE(parts.rig->MotorAt(1)->IsActive());
}

TEST_F(CameraRig, TwoLeftPunchesStopAtLateralMax) {
    YawPitchMotor* m = Fight();
    // Accuracy 0 switches off the random scatter, so the punch values are exact.
    rig->Shoot(0, 1, 3, 1.5f, 5, true, 2, true);
    EXPECT_FLOAT_EQ(m->_curPunchEuler.y, -3);
    EXPECT_FLOAT_EQ(m->_curPunchEuler.x, -1);
    // Lateral would reach -6 and up -2; the caps hold them at -5 and -1.5.
    rig->Shoot(0, 1, 3, 1.5f, 5, true, 2, true);
    EXPECT_FLOAT_EQ(m->_curPunchEuler.y, -5);
    EXPECT_FLOAT_EQ(m->_curPunchEuler.x, -1.5f);
    // A kick to the right adds 3 to the -5 already there, so the sides share one signed value
    // instead of starting over.
    rig->Shoot(0, 1, 3, 1.5f, 5, false, 2, true);
    EXPECT_FLOAT_EQ(m->_curPunchEuler.y, -2);
}

TEST_F(CameraRig, PunchDecayWaitsForStopShootOnlyWithStopShootSmooth) {
    YawPitchMotor* m = Fight();
    rig->Shoot(0, 2, 0, 10, 10, false, 5, true);
    // The last argument of Shoot was true, so the punch of -2 holds until StopShoot.
    m->UpatePunchAngel(0.1f);
    EXPECT_FLOAT_EQ(m->_curPunchEuler.x, -2);
    rig->StopShoot();
    m->UpatePunchAngel(0.1f);
    EXPECT_FLOAT_EQ(m->_curPunchEuler.x, -1);  // lerp by 0.1 x 5

    // Adds to the -1 that is left, making -2. The next decay is 0.25 x 2, half of it, without any
    // StopShoot.
    rig->Shoot(0, 1, 0, 10, 10, false, -1, false);  // decays between shots; -1 becomes 2
    const float before = m->_curPunchEuler.x;
    m->UpatePunchAngel(0.25f);
    EXPECT_FLOAT_EQ(m->_curPunchEuler.x, before * 0.5f);
    EXPECT_FLOAT_EQ(m->_recoverySmooth, 2);
}

TEST_F(CameraRig, RecoilAndSwayNeedAYawPitchMotor) {
    // With this motor active both calls must leave the yaw-pitch motors untouched, not save the
    // request for later.
    rig->ActivateMotor(static_cast<int32_t>(ECameraType::Dead));
    rig->Shoot(0, 1, 1, 5, 5, true, 2, true);
    rig->StartAimSwim(0.5f, 1, 0.1f, 0.2f, 1);
    EXPECT_FLOAT_EQ(parts.fight->_curPunchEuler.x, 0);
    EXPECT_FALSE(parts.fight->_bAimSwim);
    Fight();
    rig->StartAimSwim(0.5f, 1, 0.1f, 0.2f, 1);
    EXPECT_TRUE(parts.fight->_bAimSwim);
    // Recoil goes to the active motor, but sway starts on the inactive run motor too.
    EXPECT_TRUE(parts.run->_bAimSwim);  // every yaw-pitch motor
}

TEST_F(CameraRig, SwayDrawsEveryFrameAfterAFreshStartUntilItsTimePassesTheClock) {
    YawPitchMotor* m = Fight();
    engine.Step(49);  // 0.98 s of game time
    ASSERT_NEAR(engine::Time::GameTime(), 0.98f, 1e-3);
    // A fixed seed makes the drawn targets repeatable.
    engine::Random::InitState(7);
    // Equal minimum and maximum seconds make each interval exactly 0.2, so the number of draws can
    // be predicted.
    rig->StartAimSwim(0.2f, 0.2f, 1, 2, 1);
    int draws = 0;
    float lastNext = 0;
    for (int i = 0; i < 10; ++i) {
        // Called directly, without stepping the engine, so the clock stays at 0.98 s while the
        // sums run 0.2, 0.4, 0.6, 0.8, 1.0.
        m->UpdateSniperEuler(0.02f);
        if (m->_nextRandomTime != lastNext) ++draws;
        lastNext = m->_nextRandomTime;
    }
    // 0 + 0.2 per draw must pass the clock (0.98 s): five draws in a row, then none.
    EXPECT_EQ(draws, 5);
    EXPECT_GT(m->_nextRandomTime, engine::Time::GameTime());
    // The sign is drawn at random, so the radius range 1..2 is checked on the size alone.
    const float target = std::fabs(m->_aimSwimTargetX);
    EXPECT_GE(target, 1);
    EXPECT_LE(target, 2);
    rig->StopAimSwim();
    EXPECT_EQ(m->_nextRandomTime, 0);
    EXPECT_EQ(m->_aimSwimCurX, 0);
    // An update after the stop must keep the sway at zero and not draw again.
    m->UpdateSniperEuler(0.02f);
    EXPECT_EQ(m->_aimSwimCurY, 0);
}

TEST_F(CameraRig, TargetForwardSpeedsAndLerp) {
    YawPitchMotor* m = Fight();
    // Speed 90 over 30 deg of yaw and 10 of pitch: yaw at 90, pitch at 30 deg/s.
    m->SetYawPitch(0, 0);
    const float yaw = 30 * engine::Mathf::Deg2Rad;
    const float pitch = 10 * engine::Mathf::Deg2Rad;
    // The inverse of the motor's yaw and pitch formulas; y is negated because positive pitch looks
    // down.
    const engine::Vector3 dir(std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    rig->SetTargetForward(dir, 90, true, 0);
    EXPECT_NEAR(m->mTargetYawSpeed, 90, 1e-3);
    EXPECT_NEAR(m->mTargetPitchSpeed, 30, 1e-3);
    // 0.1 s at 90 and 30 degrees per second gives 9 and 3.
    m->Place(0.1f);
    EXPECT_NEAR(m->Yaw(), 9, 1e-3);
    EXPECT_NEAR(m->Pitch(), 3, 1e-3);
    // Full steps would be 90 and 30 degrees, but just 21 and 7 remain, and each step is cut to its
    // rest.
    m->Place(1.0f);  // never past the target; reached and cleared
    EXPECT_NEAR(m->Yaw(), 30, 1e-3);
    EXPECT_NEAR(m->Pitch(), 10, 1e-3);
    EXPECT_EQ(m->mTargetForward, engine::Vector3::Zero);

    // Speed 0 and lerp 0: there in one frame; without auto-clear the target stays.
    rig->SetTargetForward(engine::Vector3(-1, 0, 0), 0, false, 0);
    m->Place(0.02f);
    // Place stores this yaw as 270, so the comparison goes through DeltaAngle.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(m->Yaw(), -90), 0, 1e-3);
    EXPECT_NEAR(m->Pitch(), 0, 1e-3);
    EXPECT_NE(m->mTargetForward, engine::Vector3::Zero);

    // A zero direction is ignored: the previous target stays.
    rig->SetTargetForward(engine::Vector3::Zero, 50, true, 0);
    EXPECT_EQ(m->mTargetForward, engine::Vector3(-1, 0, 0));
    // The ignored call asked for auto-clear; false here shows that none of its arguments were
    // stored.
    EXPECT_FALSE(m->mAutoClearTarget);

    // Lerp 3 covers dt x 3 of the rest.
    m->SetYawPitch(0, 0);
    rig->SetTargetForward(engine::Vector3(1, 0, 0), 0, true, 3);
    // 0.1 x 3 of the 90 degrees is 27. The speed of 0 does not jump, because a positive lerp comes
    // first.
    m->Place(0.1f);
    EXPECT_NEAR(m->Yaw(), 27, 1e-3);
    rig->ClearTargetForward();
    EXPECT_EQ(m->mTargetForward, engine::Vector3::Zero);
    EXPECT_EQ(m->mTargetLerpSmooth, 0);
}

TEST_F(CameraRig, TargetForwardIgnoredWithoutAnchor) {
    YawPitchMotor* m = Fight();
    // The target direction itself is valid, so the missing anchor is the sole reason for it to be
    // ignored.
    rig->Anchor(nullptr);
    rig->SetTargetForward(engine::Vector3(1, 0, 0), 10, true, 0);
    EXPECT_EQ(m->mTargetForward, engine::Vector3::Zero);
}

TEST_F(CameraRig, OffsetSideAndForcedDistance) {
    struct Case {
        float offset;
        bool inLeft;
        float expected;
    };
    // The side decides the sign and the offset gives only the size: 0.5 and -0.5 both end at -0.5
    // when not left, and left gives +0.5.
    for (const Case& c : std::vector<Case>{{0.5f, false, -0.5f}, {-0.5f, false, -0.5f}, {-0.5f, true, 0.5f}}) {
        rig->SetOffsetX(c.offset);
        rig->SetOffsetSide(c.inLeft);
        EXPECT_FLOAT_EQ(parts.fight->_Offset.x, c.expected) << c.offset << " " << c.inLeft;
        EXPECT_FLOAT_EQ(parts.run->_Offset.x, c.expected);
    }
    // Current and target distance both change at once, with no late update in between, so no
    // smoothing is left to run.
    rig->ForceSetDistance(2);
    EXPECT_FLOAT_EQ(parts.fight->_Distance, 2);
    EXPECT_FLOAT_EQ(rig->CurrentDistance(), 2);
    EXPECT_FLOAT_EQ(rig->TargetDistance(), 2);
}

TEST_F(CameraRig, SmoothingReachesTargetsInAboutTheirTimes) {
    Fight();
    parts.camera->fieldOfView = 60;
    rig->TargetFOV(40);
    rig->ZoomSmoothing(0.2f);
    rig->TargetXOffset(0.6f);
    rig->OffsetXSmoothing(0.2f);
    rig->TargetDistance(2);
    rig->DistanceSmoothing(0.2f);
    rig->TargetAnchorOffsetY = 1.6f;
    // The loose bounds only prove that the zoom has begun and not yet finished.
    for (int i = 0; i < 5; ++i) rig->RigLateUpdate(0.02f);  // 0.1 s: moving, not there
    EXPECT_LT(parts.camera->fieldOfView, 60);
    EXPECT_GT(parts.camera->fieldOfView, 41);
    for (int i = 0; i < 75; ++i) rig->RigLateUpdate(0.02f);  // 1.6 s in all
    EXPECT_NEAR(parts.camera->fieldOfView, 40, 0.01);
    EXPECT_NEAR(rig->CurrentXOffset(), 0.6f, 0.01);
    EXPECT_NEAR(parts.fight->_Offset.x, 0.6f, 0.01);
    EXPECT_NEAR(parts.fight->_Distance, 2, 0.01);
    EXPECT_NEAR(rig->_AnchorOffset.y, 1.6f, 0.01);
    // An exact zero, unlike the tolerances above: the zoom has to settle completely, not creep on.
    EXPECT_EQ(rig->mZoomVelocity, 0);  // within 0.001: velocity dropped
}

TEST_F(CameraRig, FightMotorOrbitsBehindTheHeroWithTheShoulderOffset) {
    YawPitchMotor* m = Fight();
    m->SetYawPitch(0, 0);
    m->_Distance = 3;
    m->_Offset = engine::Vector3(0.5f, 0, 0);
    rig->_AnchorOffset = engine::Vector3(0, 1.5f, 0);
    // Matches the offset set above, so the rig's own smoothing has nothing to move during the
    // update.
    rig->TargetAnchorOffsetY = 1.5f;
    rig->RigLateUpdate(0.02f);
    const engine::Vector3 p = parts.root->GetTransform()->Position();
    EXPECT_NEAR(p.x, 0.5f, 1e-4);
    EXPECT_NEAR(p.y, 1.5f, 1e-4);
    // Yaw 0 looks along +Z, so standing 3 behind the focus means z = -3, and the view's right is
    // +X.
    EXPECT_NEAR(p.z, -3, 1e-4);
}

TEST_F(CameraRig, HooksRunAroundTheUpdateOnlyWithAnActiveMotorForTheAfterOne) {
    std::vector<std::string> calls;
    rig->BeforeRigLateUpdate = [&] { calls.push_back("before"); };
    rig->AfterRigLateUpdate = [&] { calls.push_back("after"); };
    // No motor is active yet, so the before hook runs alone.
    rig->RigLateUpdate(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    Fight();
    // Drops the first call's entry, so the next check covers a single frame.
    calls.clear();
    engine.Step();  // the late step runs the rig
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
}

TEST_F(CameraRig, LateComponentsEnabledFirstStillSeeThisFramesPlacement) {
    // Enabled before this rig: the rig's class priority still runs it first.
    auto* follower = engine::GameObject::Create("Listener")->AddComponent<LateFollower>();
    // Built after the follower on purpose: by order of creation alone the follower would run first
    // and see last frame's position.
    RigParts second = BuildRig("SecondRig");
    second.rig->Anchor(anchor);
    second.rig->ActivateMotor(static_cast<int32_t>(ECameraType::Fight));
    follower->rigNode = second.root->GetTransform();
    engine.Step();
    const engine::Vector3 before = second.root->GetTransform()->Position();
    // Moves the rig's goal between two steps, so last frame's placement and this frame's differ.
    anchor->SetPosition({4, 0, 0});
    engine.Step();
    // Without a real move the next check would pass even for a follower that ran too early.
    EXPECT_NE(second.root->GetTransform()->Position(), before);
    EXPECT_EQ(follower->seen, second.root->GetTransform()->Position());
}

}  // namespace

// No fields are registered; the test sets rigNode by hand.
ENGINE_REGISTER_COMPONENT(LateFollower) {}
