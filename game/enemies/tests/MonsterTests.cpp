// The animator-driven enemy unit: its move parameters and turning, the code's sliding,
// the death pose and the parameter writes it blocks, turning over time, pausing and the
// reset for reuse.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/tests/MonsterTestUnits.h"
#include "game/enemyskills/MonsterSkillMgr.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using P = MonsterActionMgr::EAnimatorParam;

class MonsterUnit : public MonsterUnitTest {
protected:
    float Float(Monster* m, const char* name) { return AnimatorOf(m)->GetFloat(name); }
    // Degrees between the unit's facing and the direction.
    static float AngleTo(Monster* m, const Vector3& dir) {
        // The angle has no sign, so it tells how far the unit is from the direction but not to
        // which side.
        return Quaternion::Angle(m->GetTransform()->Rotation(), Quaternion::LookRotation(dir));
    }
};

// ---- Moving ----

TEST_F(MonsterUnit, MoveSignsAreReadBeforeTheTurnAndZeroCountsAsNegative) {
    struct Case {
        const char* name;
        // World direction of the move; each unit starts out facing +z.
        Vector3 toward;
        // What may stop the turn: the unit's own switch or a skill's lock.
        bool canMoveTurn;
        bool skillLock;
        // MoveSpeed and HorzSpeed of the first and of a second frame of the same move (0:
        // not checked: after a turn to a side, the sideways coordinate of a point straight
        // ahead is rounding noise of either sign).
        float first[2];
        float second[2];
        bool turned;
    };
    // The parameters hold signs, not sizes. For a move to the right, (1, 0, 0) seen from a unit
    // facing +z has a forward part of 0, which counts as -1, and a sideways part of 1. The unit
    // then turns, so the second frame finds the same direction straight ahead and writes 1.
    const Case cases[] = {
        {"straight ahead", {0, 0, 1}, true, false, {1, -1}, {1, -1}, true},
        {"to its right", {1, 0, 0}, true, false, {-1, 1}, {1, 0}, true},
        {"to its left", {-1, 0, 0}, true, false, {-1, -1}, {1, 0}, true},
        {"to its back", {0, 0, -1}, true, false, {-1, -1}, {1, 0}, true},
        {"to its back, no turning", {0, 0, -1}, false, false, {-1, -1}, {-1, -1}, false},
        {"to its right, direction locked by a skill", {1, 0, 0}, true, true, {-1, 1}, {-1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monster* m = SpawnUnit({.name = c.name});
        // Both switches are set before the first Move, because that same call already turns the
        // unit.
        m->CanMoveTurn = c.canMoveTurn;
        m->SkillMgr()->SkillLockDir = c.skillLock;
        m->Move(c.toward);
        EXPECT_EQ(Float(m, "MoveSpeed"), c.first[0]);
        EXPECT_EQ(Float(m, "HorzSpeed"), c.first[1]);
        EXPECT_TRUE(m->InMove());
        // No frame is stepped between the two calls, so the second one sees just the facing that
        // the first one left behind.
        m->Move(c.toward);
        EXPECT_EQ(Float(m, "MoveSpeed"), c.second[0]);
        if (c.second[1] != 0) EXPECT_EQ(Float(m, "HorzSpeed"), c.second[1]);
        if (c.turned) {
            EXPECT_LT(AngleTo(m, c.toward), 0.01f);
        } else {
            EXPECT_LT(AngleTo(m, {0, 0, 1}), 0.01f) << "still facing +z";
        }
        m->StopMove();
        EXPECT_FALSE(m->InMove());
        EXPECT_EQ(Float(m, "MoveSpeed"), 0);
        EXPECT_EQ(Float(m, "HorzSpeed"), 0);
    }
}

TEST_F(MonsterUnit, TheCodeSlidesOnlyUnitsWhoseAnimationDoesNotMoveThem) {
    struct Case {
        const char* name;
        bool animationMove;
        bool params;
        float bonus;     // the unit's own move-speed bonus
        float expected;  // world units after one second
    };
    // The factor is 1 + bonus: 0.5 gives 1.5, and 2 x 1.5 x 1 s = 3. A bonus of -2 would give -1,
    // so the floor of 0.1 takes over and 2 x 0.1 = 0.2. In the last case the false flag never
    // reaches the unit, since its parameters are left empty.
    const Case cases[] = {
        {"slid: speed 2 at factor 1.5", false, true, 0.5f, 3.0f},
        {"slid: bonuses down to -1 or less leave factor 0.1", false, true, -2.0f, 0.2f},
        {"moved by its animation", true, true, 0.5f, 0.0f},
        {"empty extra_param: the defaults (animation)", false, false, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monster* m = SpawnUnit(
            {.name = c.name, .position = {0, 0, 0}, .animationMove = c.animationMove, .params = c.params, .speed = 2});
        MoveSpeedRule rule;
        rule.bonus = c.bonus;
        m->BuffMgr()->GetFightTriggers().Add(&rule);
        // The direction has length 1, so the distance covered in one second equals the speed.
        // Being diagonal, it also shows whether both axes are moved.
        const Vector3 dir = Vector3(1, 0, 1).Normalized();
        m->Move(dir);
        const Vector3 start = PositionOf(m);
        kit.StepSeconds(1.0f);
        // The 3 percent leaves room for whole frames, about 0.09 at a distance of 3. The small
        // constant keeps the tolerance above zero for the units expected to stay put.
        EXPECT_NEAR((PositionOf(m) - start).Magnitude(), c.expected, c.expected * 0.03f + 1e-4f);
        // A unit that did not move has no direction to compare.
        if (c.expected > 0) {
            EXPECT_NEAR(Vector3::Dot((PositionOf(m) - start).Normalized(), dir), 1.0f, 1e-4f) << "along the direction";
        }
        m->StopMove();
        const Vector3 stopped = PositionOf(m);
        kit.Step(5);
        EXPECT_EQ(PositionOf(m), stopped);
        // The rule lives on the stack of this round and the trigger list was given its address, so
        // it has to be taken out before the round ends.
        m->BuffMgr()->GetFightTriggers().Remove(&rule);
    }
}

TEST_F(MonsterUnit, ASelfPausedUnitStopsAtOnce) {
    Monster* m = SpawnUnit({.animationMove = false, .speed = 2});
    m->Move({0, 0, 1});
    kit.Step(3);
    // The checks that follow run without a step, so the pause itself has to stop the move and
    // clear the parameter, not the next update.
    m->SetSelfPause(true);
    EXPECT_FALSE(m->InMove());
    EXPECT_FALSE(m->CanMove());
    EXPECT_EQ(Float(m, "MoveSpeed"), 0);
    const Vector3 paused = PositionOf(m);
    kit.Step(5);
    EXPECT_EQ(PositionOf(m), paused);
    m->SetSelfPause(false);
    EXPECT_TRUE(m->CanMove());
    EXPECT_FALSE(m->InMove()) << "nothing restarts by itself";
}

// ---- Turning ----

TEST_F(MonsterUnit, TurningOverTimeGoesAtRotationSpeedAndLandsOnItsGoal) {
    struct Case {
        float timeScale;  // frame time = 0.02 s x the scale
        float turned;     // degrees of a 90-degree turn done in that frame
    };
    // 3600 degrees per second: 72 in 0.02 s, 90 in 1/40 s, more lands on the goal.
    for (const Case& c : {Case{1.0f, 72.0f}, Case{1.25f, 90.0f}, Case{2.0f, 90.0f}}) {
        SCOPED_TRACE(c.timeScale);
        Monster* m = SpawnUnit({});
        // The scale is set before the step because the turn reads the frame time which that step
        // produces. At scale 2 this is 0.04 s, or 3600 x 0.04 = 144 degrees, which is cut to the
        // 90 that are left.
        engine::Time::SetTimeScale(c.timeScale);
        kit.Step();
        m->TurnToTarget({1, 0, 0});
        engine::Time::SetTimeScale(1);
        // The angle still missing is taken from the 90 degrees of the whole turn, which leaves the
        // part done in this frame.
        EXPECT_NEAR(90.0f - AngleTo(m, {1, 0, 0}), c.turned, 0.05f);
    }
    Monster* slow = SpawnUnit({.name = "Slow"});
    slow->RotationSpeed = 900;
    // This step brings the frame time back to 0.02 s. Without it the turn would still use the 0.04
    // s of the last case and cover 900 x 0.04 = 36 degrees instead of 900 x 0.02 = 18.
    kit.Step();
    slow->TurnToTarget({1, 0, 0});
    EXPECT_NEAR(90.0f - AngleTo(slow, {1, 0, 0}), 18.0f, 0.05f);
}

TEST_F(MonsterUnit, ATurnInAFrameOfNoTimeStaysFinite) {
    Monster* m = SpawnUnit({});
    engine::Time::SetTimeScale(0);
    kit.Step();
    ASSERT_EQ(engine::Time::DeltaTime(), 0.0f);
    m->TurnToTarget({0, 0, 1});  // facing it already: 0 / 0 without a guard
    const Quaternion q = m->GetTransform()->Rotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_LT(AngleTo(m, {0, 0, 1}), 0.01f);
    m->TurnToTarget({1, 0, 0});
    EXPECT_LT(AngleTo(m, {0, 0, 1}), 0.01f) << "no time, no turn";
    // A zero vector has no facing to turn to, so both the gradual and the immediate turn have to
    // ignore it.
    m->TurnToTarget({0, 0, 0});
    m->TurnToTargetImmediate({0, 0, 0});
    EXPECT_LT(AngleTo(m, {0, 0, 1}), 0.01f) << "a zero direction changes nothing";
    // The scale is set through a static call and does not belong to this unit, so it is put back
    // for whatever runs next.
    engine::Time::SetTimeScale(1);
}

// ---- Death, parameters, reuse ----

TEST_F(MonsterUnit, TheDeathPoseStartsOnceAndBlocksBoolAndIntegerWrites) {
    Monster* m = SpawnUnit({});
    engine::Animator* anim = AnimatorOf(m);
    MonsterActionMgr* mgr = m->AnimatorMgr();
    // Written while the unit is alive, this 2 is the value that the blocked write of 3 must leave
    // alone.
    mgr->SetInteger(P::SkillAction, 2, false);
    EXPECT_EQ(anim->GetInteger("SkillAction"), 2);

    m->HitMgr()->SelfDie(0, false, false);
    EXPECT_TRUE(anim->GetBool("IsDead"));
    EXPECT_TRUE(mgr->IsDead());
    // The flag is cleared directly on the animator, behind the manager's back. If the second Dead
    // wrote it again, it would turn true and show.
    anim->SetBool("IsDead", false);
    mgr->Dead();
    EXPECT_FALSE(anim->GetBool("IsDead")) << "the second Dead wrote again";
    mgr->SetInteger(P::SkillAction, 3, false);
    mgr->SetBool(P::IsDead, true);
    EXPECT_EQ(anim->GetInteger("SkillAction"), 2);
    EXPECT_FALSE(anim->GetBool("IsDead"));
    mgr->SetFloat(P::MoveSpeed, 0.5f);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.5f) << "floats still go through";

    // The clean-up before pooling: standing, alive, writable again.
    m->Move({1, 0, 0});
    // The Move just before left non-zero speed parameters, so finding zeros afterwards proves that
    // the clean-up wrote them.
    m->OnPreDestroy();
    EXPECT_FALSE(mgr->IsDead());
    EXPECT_FALSE(anim->GetBool("IsDead"));
    EXPECT_FALSE(m->InMove());
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0);
    EXPECT_EQ(anim->GetFloat("HorzSpeed"), 0);
    mgr->SetInteger(P::SkillAction, 4, false);
    EXPECT_EQ(anim->GetInteger("SkillAction"), 4);
    // A pointer to the manager taken before the clean-up stays good for the unit's next life.
    EXPECT_EQ(m->AnimatorMgr(), mgr) << "never rebuilt";
}

TEST_F(MonsterUnit, StatesPlayOnTheAnimatorAndAModelWithoutOneTakesEveryCallAsANoOp) {
    Monster* m = SpawnUnit({});
    m->PlayAnimation("Attack");
    EXPECT_TRUE(AnimatorOf(m)->GetCurrentAnimatorStateInfo(0).IsName("Attack"));

    Monster* bare = SpawnUnit({.name = "Bare", .animator = false});
    MonsterActionMgr* mgr = bare->AnimatorMgr();
    // The manager exists even without an animator. Callers need no check of their own, since each
    // write below has to return quietly.
    EXPECT_EQ(mgr->Animator.Get(), nullptr);
    bare->PlayAnimation("Attack");
    mgr->SetFloat(P::MoveSpeed, 1);
    mgr->SetInteger(P::SkillAction, 1, true);
    bare->Move({1, 0, 0});
    EXPECT_TRUE(bare->InMove());
    EXPECT_LT(AngleTo(bare, {1, 0, 0}), 0.01f) << "it still turns";
    bare->HitMgr()->SelfDie(0, false, false);
    // With no animator to ask, this answer can only come from a state the manager keeps itself,
    // and it is enough to stop turning and moving.
    EXPECT_TRUE(mgr->IsDead());
    EXPECT_FALSE(bare->CanTurn());
    EXPECT_FALSE(bare->CanMove());
}

}  // namespace
