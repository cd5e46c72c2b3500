// The hero's way into the fight as the mission scripts it, on the hero cover scene with its
// baked mesh and the controlled clock: a walk through two points in front of cover A, a run
// into A, a roll to B, and, when B is destroyed, the roll back to A by itself.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HeroCoverScene.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/input/Operator.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/objects/SceneCover.h"

namespace {

using engine::Vector3;

// The mission's state around the test: the kit's running, set-up mission (the hero's
// physics step runs only then), touch input, auto-play on.
struct MissionScope {
    explicit MissionScope(CombatTestKit& kit) {
        kit.StartMission();
        MissionAutoPlayMgr::AutoPlay = true;
        MissionAutoPlayMgr::LogicAutoPlay = true;
        Operator::CurOperator = EOperator::Mobile;
    }
    ~MissionScope() {
        MissionAutoPlayMgr::AutoPlay = false;
        GamePlayer::SetActiveCharacter(nullptr);
    }
};

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

int FullAction(Character* hero) { return hero->ActionController()->animator()->GetInteger("FullActionType"); }

// Steps until done() or the seconds run out; whether done() held.
bool StepUntil(CombatTestKit& kit, float seconds, const std::function<bool()>& done) {
    const float end = engine::Time::GameTime() + seconds;
    while (!done()) {
        if (engine::Time::GameTime() > end) return false;
        kit.Step();
    }
    return true;
}

TEST(HeroWalksAPathIntoCover, WalkRunRollAndRollBackFromABrokenCover) {
    BuffAddRecorder adds;
    CombatTestKit kit(CombatTest::SeedOf("HeroWalksAPathIntoCover"));
    HeroCoverScene scene;
    ASSERT_NE(scene.BakeNavMesh(), nullptr);
    MissionScope mission(kit);
    Character* hero = kit.SpawnCharacter({.name = "Hero", .position = HeroCoverScene::HeroStart});
    ASSERT_NE(hero, nullptr);
    GamePlayer::SetActiveCharacter(hero);
    ThirdPersonController* controller = hero->ActionController();
    ::StateMgr* state = hero->StateMgr();
    SceneCover* coverA = scene.a.cover;
    SceneCover* coverB = scene.b.cover;

    // ---- The wave starts; the hero walks through two points in front of A ----
    controller->ClearMoveToPos();
    scene.MakeCurrentWave();
    hero->OnWaveStart(HeroCoverScene::CoverWaveId);
    // Round the wall's east end, then to a point short of A's trigger.
    const std::vector<Vector3> points{{4.0f, 0, 5.0f}, {2.4f, 0, 6.6f}};
    int walkEnded = 0, entered = 0;
    float walkEndDistance = -1, runStart = -1;
    hero->AutoMovedMgr()->StartAutoMove(points, [&] {
        ++walkEnded;
        walkEndDistance = Flat(hero->GetTransform()->Position(), points.back());
        runStart = engine::Time::GameTime();
        hero->MoveToTargetCover(HeroCoverScene::CoverWaveId, coverA, ENTER_COVER_TYPE::RUN_COVER, [&] { ++entered; });
    });
    bool sawWalking = false;
    ASSERT_TRUE(StepUntil(kit, 20.0f, [&] {
        sawWalking |= state->Has(EChrState::InGround) && controller->InputMagnitude >= 0.8f;
        return walkEnded > 0;
    })) << "the walk never ended";
    EXPECT_TRUE(sawWalking) << "grounded and walking on the way";
    EXPECT_EQ(walkEnded, 1);
    EXPECT_LE(walkEndDistance, 0.15f) << "the walk ends at its last point";

    // ---- The run into A: half a second in the target-cover move, the run pulsed ----
    EXPECT_TRUE(state->Has(EChrState::InTargetCoverMove));
    EXPECT_EQ(FullAction(hero), static_cast<int>(ThirdPersonParam::EFullActionType::RunCoverR));
    EXPECT_EQ(entered, 0);
    ASSERT_TRUE(StepUntil(kit, 3.0f, [&] { return !state->Has(EChrState::InTargetCoverMove); }));
    const float runTime = engine::Time::GameTime() - runStart;
    EXPECT_GE(runTime, 0.5f - 0.02f) << "the run takes at least its half second";
    EXPECT_LE(runTime, 2.0f + 0.02f) << "and ends by the scripted move's time-out";
    EXPECT_EQ(FullAction(hero), 0) << "the pulse went back";
    EXPECT_TRUE(state->Has(EChrState::EnableCover));
    EXPECT_TRUE(state->Has(EChrState::InCover));
    EXPECT_EQ(hero->CurrCover(), coverA);
    EXPECT_EQ(coverA->_inCoverHumans, std::vector<IHuman*>{hero});
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(controller->NearCover);
    EXPECT_FALSE(controller->CoverInLeft) << "the run takes the right side";
    kit.StepSeconds(0.5f);
    EXPECT_TRUE(controller->animator()->GetCurrentAnimatorStateInfo(0).IsTag("InCover")) << "the cover pose";
    EXPECT_LE(Flat(hero->GetTransform()->Position(), scene.a.StandPos(false)), 0.05f);

    // ---- The roll to B on the left ----
    const size_t buffsBefore = adds.Of(hero).size();
    const float rollStart = engine::Time::GameTime();
    hero->MoveToNearCover(true);
    EXPECT_TRUE(state->Has(EChrState::InCoverMove));
    ASSERT_EQ(adds.Of(hero).size(), buffsBefore + 1);
    EXPECT_EQ(adds.Of(hero).back().BuffId, 4);
    EXPECT_EQ(adds.Of(hero).back().Caster.Get(), hero);
    kit.Step();
    EXPECT_EQ(FullAction(hero), static_cast<int>(ThirdPersonParam::EFullActionType::RollLeft));
    ASSERT_TRUE(StepUntil(kit, 3.0f, [&] { return controller->MoveToPosList().empty(); }));
    // The roll is given 0.928 s; the scripted move closes a share of the distance left each
    // frame (dt x speed), so its real end depends on the distance: the settle counts from it.
    const float moveEnd = engine::Time::GameTime();
    EXPECT_LE(moveEnd - rollStart, 2.0f + 0.02f);
    EXPECT_TRUE(state->Has(EChrState::InCoverMove)) << "the settle delay follows the move";
    ASSERT_TRUE(StepUntil(kit, 0.5f, [&] { return !state->Has(EChrState::InCoverMove); }));
    EXPECT_NEAR(engine::Time::GameTime() - moveEnd, 0.11f, 0.02f + 1e-4f) << "settled 0.11 s after the move";
    EXPECT_EQ(hero->CurrCover(), coverB);
    EXPECT_EQ(coverB->_inCoverHumans, std::vector<IHuman*>{hero});
    EXPECT_TRUE(coverA->_inCoverHumans.empty());
    EXPECT_TRUE(controller->CoverInLeft);
    EXPECT_LE(Flat(hero->GetTransform()->Position(), scene.b.StandPos(true)), 0.05f);

    // ---- B is destroyed: the hero rolls back to A on its right by itself ----
    kit.StepSeconds(0.5f);
    coverB->OnFracturedObjectDie();
    EXPECT_TRUE(coverB->Disable());
    EXPECT_TRUE(hero->CoverIsBreak());
    bool rolledRight = false;
    ASSERT_TRUE(StepUntil(kit, 5.0f, [&] {
        rolledRight |= FullAction(hero) == static_cast<int>(ThirdPersonParam::EFullActionType::RollRight);
        return hero->CurrCover() == coverA && !state->Has(EChrState::InCoverMove);
    })) << "the hero never got back into A";
    EXPECT_TRUE(rolledRight);
    EXPECT_EQ(coverA->_inCoverHumans, std::vector<IHuman*>{hero});
    EXPECT_FALSE(hero->CoverIsBreak());
    EXPECT_FALSE(controller->CoverInLeft);
    EXPECT_LE(Flat(hero->GetTransform()->Position(), scene.a.StandPos(false)), 0.05f);
}

}  // namespace
