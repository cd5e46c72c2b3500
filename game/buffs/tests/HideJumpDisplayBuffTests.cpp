// The hiding, jumping and falling effects on the small cover scene with its baked mesh:
// hiding while moving (and its switch-off), the jump and the roll with their real-time
// waits and the cut jump, the fall at birth and its landing; then the display and mode
// effects.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/nav/Navigation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/script/HotfixSlots.h"
#include "engine/ui/Canvas.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/tests/BuffTestRows.h"
#include "game/buffs/tests/PatchCallLog.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HeroCoverScene.h"
#include "game/config/BuffDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemies/testing/MonsterFactoryCalls.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"

namespace {

using engine::Vector3;

// Ids 120 and 125 share one effect, as do 132 and 133, and 134 and 135, so a test can set default
// parameters against the row's own, a long interval against a short one, and a known monster id
// against one with no row. Id 1 is the buff the jump and roll tests look up to see whether the
// unit is invincible.
const std::vector<std::string> Rows = {
    BuffRow(1, "Cover", "Buff", 0, 0, "Idle", "{}", 1, "held"),
    BuffRow(120, "Cover", "Buff", 0, 0, "MoveHide", "{}", 1, "hides {0}"),
    BuffRow(121, "Cover", "Buff", 0, 0, "DisableMoveHide", "{}", 1, "seen"),
    BuffRow(122, "Cover", "Buff", 0, 0, "JumpJump", "{\"moveType\":1,\"hp\":[0.5,0.2]}", 1, "leaps {0}"),
    BuffRow(123, "Cover", "Buff", 0, 0, "JumpJump", "{\"moveType\":0}", 1, "rolls"),
    BuffRow(124, "Cover", "Buff", 0, 0, "BornFallDown", "{}", 1, "falls"),
    BuffRow(125, "Cover", "Buff", 0, 0, "MoveHide", "{\"HideEffect\":\"effect/a\",\"ShowEffect\":\"effect/b\"}", 1),
    BuffRow(130, "Overlap", "Buff", 0, 0, "ChangeBodyColor", "{\"Factor\":1,\"HpPercent\":0.25}", 3, "glows"),
    BuffRow(131, "Overlap", "Buff", 0, 0, "ChangeHead",
            "{\"HeadPrefab\":\"model/head/pumpkin.prefab\",\"HeadDieEffect\":\"effect/explode/pumpkin.prefab\"}", 3,
            "head"),
    BuffRow(132, "Overlap", "Buff", 0, 0, "ChangeEnemyHead",
            "{\"Interval\":10,\"ContTime\":4,\"HeadPrefab\":\"model/head/pumpkin.prefab\",\"HeadDieEffect\":\"e\"}", 3,
            "every {0} s for {1} s"),
    BuffRow(133, "Overlap", "Buff", 0, 0, "ChangeEnemyHead",
            "{\"Interval\":5,\"ContTime\":4,\"HeadPrefab\":\"model/head/pumpkin.prefab\",\"HeadDieEffect\":\"e\"}", 3),
    BuffRow(134, "Overlap", "Buff", 0, 0, "Hat", "{\"monsterId\":311}", 3, "hat {0}"),
    BuffRow(135, "Overlap", "Buff", 0, 0, "Hat", "{\"monsterId\":999999}", 3),
    BuffRow(136, "Cover", "Buff", 0, 0, "EndlessTimeout", "{\"Interval\":1,\"Factor\":0.1}", 1, "drains {0}"),
    BuffRow(137, "Overlap", "Buff", 0, 0, "OnlyDisplay", "{}", 1, "shown {0}"),
};

// Expected when a MoveHide row has empty parameters, as 120 does. Row 125 names its own two
// effects, and these are then not counted.
constexpr const char* HideFlash = "effect/skill/shanxian01.prefab";
constexpr const char* ShowFlash = "effect/skill/shanxian02.prefab";

// Members are destroyed in reverse order, so hurtCalls, declared before kit, is still there while
// the kit is torn down.
class HideJumpTest : public ::testing::Test {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    // The order matters: the kit must exist before a mission can start, and the mesh is baked from
    // the scene built after it. A failed ASSERT here makes gtest skip the test body, though
    // TearDown still runs. The seed comes from the test's name, so each test repeats its own
    // random sequence.
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        // A running mission: the units' frames (and their controllers' timed moves) need it.
        ASSERT_TRUE(kit->StartMission());
        scene = std::make_unique<HeroCoverScene>();
        ASSERT_TRUE(scene->BakeNavMesh());
        ASSERT_TRUE(engine::Navigation::IsGraphActive());
    }
    // The scene goes while the kit is still alive, since the kit is only freed with the fixture.
    // Resetting is harmless if SetUp failed before the scene was made. The active character is a
    // global and would otherwise point at a unit of this test during the next one.
    void TearDown() override {
        scene.reset();
        GamePlayer::SetActiveCharacter(nullptr);
    }
    // Builds the description for one layer, with the limit taken from the row. The id must be one
    // in Rows, as the row pointer is used unchecked.
    std::string Desc(int32_t id, Creature* c) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, c, 1, row->layerLimit, false);
    }
    // A gunman on the ground east of the start, with a plain AI switched on.
    MonsterHuman* Gunman(const std::string& name = "Gunman") {
        MonsterHuman* unit = kit->SpawnMonsterHuman({.name = name, .position = Start});
        if (!unit) return nullptr;
        // Its controller drives the timed moves of jumps and rolls.
        unit->ActionController()->Init(false);
        // The unit takes ownership of the AI manager, which must be attached before it is
        // initialised with its unit. It has to start enabled: the jump, roll and fall tests check
        // that Enabled() goes false and comes back, which would show nothing with an AI that was
        // off from the beginning.
        unit->SetAiMgr(std::make_unique<MonsterAiMgr>());
        unit->AiMgr()->Init(unit);
        unit->AiMgr()->SetEnable(true);
        return unit;
    }
    // Counts from the creation of the kit or the last clear of effectsCreated, for effects of any
    // unit. Tests that need exact counts for one move clear the list just before it.
    int Count(const std::string& effect) const {
        return static_cast<int>(std::count(kit->effectsCreated.begin(), kit->effectsCreated.end(), effect));
    }
    // Hidden and Shown are not opposites. Each needs all three states to agree, so a unit that is,
    // say, unrendered but still open to bullets is neither. A half-done change therefore fails
    // whichever of the two a test expects.
    static bool Hidden(Creature* c) {
        return c->ImmuneMgr()->Has(EImmuneState::NotEnemy) && c->ImmuneMgr()->Has(EImmuneState::BulletHit) &&
               !c->RendererStateMgr()->GetEnableRenderer();
    }
    static bool Shown(Creature* c) {
        return !c->ImmuneMgr()->Has(EImmuneState::NotEnemy) && !c->ImmuneMgr()->Has(EImmuneState::BulletHit) &&
               c->RendererStateMgr()->GetEnableRenderer();
    }

    // Start and Far are about 3.16 apart (3 in x, 1 in z), well beyond the distance at which a
    // move counts as already finished.
    static constexpr Vector3 Start{1.0f, 0.0f, 0.0f};
    static constexpr Vector3 Far{4.0f, 0.0f, 1.0f};
    std::unique_ptr<CombatTestKit> kit;
    std::unique_ptr<HeroCoverScene> scene;
};

// ---- Hiding while moving ----

TEST_F(HideJumpTest, MoveHideHidesAtTheStartAndShowsAtTheStopWithItsFlashes) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    unit->Deploy()->showHpHud = true;
    // A bar and an icon bound to the unit (the pool's templates are not loaded here).
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<UIMonsterHUD>();
    bar->Bind(unit);
    auto* icon = engine::GameObject::Create("Icon")->AddComponent<UIMonsterHudIcon>();
    icon->Bind(unit);
    icon->ShowHpBar(true);
    ASSERT_EQ(unit->Hud(), bar);
    ASSERT_EQ(unit->HudIcon(), icon);
    // A child makes the icon's state visible to the test: its local scale goes to zero while the
    // unit is hidden and back to one when it is shown.
    engine::Transform* mark = engine::GameObject::Create("mark")->GetTransform();
    mark->SetParent(icon->GetTransform(), false);

    unit->BuffMgr()->Add(120, unit, 0, nullptr);
    // No frame is stepped between this call and the checks, so the hiding must happen inside
    // StartAutoMove itself. The same holds for showing inside StopMove below.
    unit->AutoMoveMgr()->StartAutoMove(Far, 0, [] {});
    EXPECT_TRUE(Hidden(unit));
    EXPECT_TRUE(bar->forceHide);
    auto* group = bar->GetGameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(mark->LocalScale(), Vector3(0, 0, 0));
    EXPECT_EQ(Count(HideFlash), 1);

    unit->AutoMoveMgr()->StopMove();
    EXPECT_TRUE(Shown(unit));
    EXPECT_FALSE(bar->forceHide);
    EXPECT_EQ(mark->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(Count(ShowFlash), 1);
    // The effect fills in no values, so the placeholder stays in the text as written.
    EXPECT_EQ(Desc(120, unit), "hides {0}");
}

TEST_F(HideJumpTest, MoveHideCasesWithTheSwitchOffAndTheRowsFlashes) {
    struct Case {
        const char* name;
        std::vector<int32_t> buffs;
        Vector3 target;  // from the unit's start
        bool hiddenWhileMoving;
        int hideFlashes, showFlashes;
        const char* hideEffect;
        const char* showEffect;
    };
    const Case cases[] = {
        {"walks hidden", {120}, Far, true, 1, 1, HideFlash, ShowFlash},
        {"switched off", {120, 121}, Far, false, 0, 0, HideFlash, ShowFlash},
        // Within 0.0625: only a stop, so a show flash for a unit that never hid.
        {"already there", {120}, Start + Vector3(0.03f, 0, 0), false, 0, 1, HideFlash, ShowFlash},
        {"row's flashes", {125}, Far, true, 1, 1, "effect/a", "effect/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonsterHuman* unit = Gunman(c.name);
        ASSERT_TRUE(unit);
        for (int32_t id : c.buffs) unit->BuffMgr()->Add(id, unit, 0, nullptr);
        // Drops effects left by the previous case and by adding the buffs, so that the counts
        // below belong to this one move.
        kit->effectsCreated.clear();
        unit->AutoMoveMgr()->StartAutoMove(c.target, 0, [] {});
        EXPECT_EQ(Hidden(unit), c.hiddenWhileMoving);
        // The "already there" move has ended by now, and its stop has made the one show flash
        // expected. Stopping again without this test could add a second.
        if (unit->AutoMoveMgr()->AutoMoving) unit->AutoMoveMgr()->StopMove();
        EXPECT_TRUE(Shown(unit));
        EXPECT_EQ(Count(c.hideEffect), c.hideFlashes);
        EXPECT_EQ(Count(c.showEffect), c.showFlashes);
        // The units of earlier cases stay in the scene, but without their buffs they add no more
        // flashes to later counts.
        unit->BuffMgr()->ClearAll();
    }
}

// A unit still hidden when its buff really ends is shown again: it can be shot and its
// wave can end. A stop with DisableMoveHide arriving meanwhile leaves it hidden until then.
TEST_F(HideJumpTest, MoveHideShowsAUnitItHidWhenTheBuffEnds) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    unit->BuffMgr()->Add(120, unit, 0, nullptr);
    unit->AutoMoveMgr()->StartAutoMove(Far, 0, [] {});
    ASSERT_TRUE(Hidden(unit));
    // The switch-off blocks the showing at the stop as well as the hiding at the start, so a unit
    // that was already hidden stays so. Only the removal of buff 120 brings it back.
    unit->BuffMgr()->Add(121, unit, 0, nullptr);
    unit->AutoMoveMgr()->StopMove();
    EXPECT_TRUE(Hidden(unit)) << "switched off while hidden";
    unit->BuffMgr()->RemoveBuffById(120);
    EXPECT_TRUE(Shown(unit));

    // Removed while visible: the removal leaves the reasons of others alone.
    unit->BuffMgr()->RemoveBuffById(121);
    unit->BuffMgr()->Add(120, unit, 0, nullptr);
    // The renderer is turned off here for a reason that is not the buff's. If the removal showed
    // the unit without checking that the buff had hidden it, a dead unit would reappear.
    unit->EnableRenderer(false, CreatureRendererState::Dead);
    unit->BuffMgr()->RemoveBuffById(120);
    EXPECT_FALSE(unit->RendererStateMgr()->GetEnableRenderer());
}

// ---- Jump and roll ----

struct JumpRecord {
    // Holds the raw action numbers in the order played. The lists and counters come before the two
    // logs, so the logs are destroyed first and cannot write to a dead member. Both log callbacks
    // capture this, so a record must stay where it was built. The field ends is raised by the
    // test's own end callback.
    std::vector<int32_t> actions;
    int stops = 0;
    int ends = 0;
    PatchCallLog actionLog{"ThirdPersonController.PlayFullBodyAction", [this](hp::Call& call) {
                               actions.push_back(static_cast<int32_t>(call.Arg<ThirdPersonParam::EFullActionType>(0)));
                           }};
    // Counts every StopMove call, whichever unit it is for, so the tests using it keep to a single
    // moving unit.
    PatchCallLog stopLog{"MonsterAutoMoveMgr.StopMove", [this](hp::Call&) { ++stops; }};
};

TEST_F(HideJumpTest, JumpLeapsToTheNearestNodeInvincibleAndEndsTheMove) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    unit->BuffMgr()->Add(122, unit, 0, nullptr);
    JumpRecord rec;
    // The target is raised off the ground, and the expected landing point is what the graph gives
    // for that same raised point.
    const Vector3 aboveGround = Far + Vector3(0, 0.5f, 0);
    const Vector3 node = engine::Navigation::NearestPoint(aboveGround);
    // NearestPoint returns zero when no graph point is near. Without this check the jump would be
    // compared with the world origin instead of a real node.
    ASSERT_NE(node, Vector3::Zero);
    unit->AutoMoveMgr()->StartAutoMove(aboveGround, 0, [&rec] { ++rec.ends; });
    EXPECT_EQ(rec.actions, std::vector<int32_t>{11}) << "ContraJump";

    // The jump takes the move over: it stops the walk at once, so AutoMoving is false although the
    // unit has yet to leave the ground.
    EXPECT_EQ(rec.stops, 1);
    EXPECT_FALSE(unit->AutoMoveMgr()->AutoMoving);
    EXPECT_NE(unit->BuffMgr()->GetBuffById(1), nullptr) << "invincible";
    EXPECT_FALSE(unit->AiMgr()->Enabled());
    // Times from the start of the move: at 0.2 s the unit has not left Start, at 1.7 s the end
    // callback is still to come, and by 3.7 s the unit is at the node and the callback has run
    // exactly once.
    kit->StepSeconds(0.2f);
    EXPECT_LT(MathUtility::DistanceXZ(unit->GetTransform()->Position(), Start), 0.01f) << "waits 0.3 s first";
    kit->StepSeconds(1.5f);
    EXPECT_EQ(rec.ends, 0);
    kit->StepSeconds(2.0f);
    EXPECT_LT(MathUtility::DistanceXZ(unit->GetTransform()->Position(), node), 0.1f);
    EXPECT_EQ(rec.ends, 1);
    EXPECT_EQ(rec.stops, 2) << "stopped again at the end";
    EXPECT_EQ(unit->BuffMgr()->GetBuffById(1), nullptr);
    EXPECT_TRUE(unit->AiMgr()->Enabled());
    EXPECT_EQ(Desc(122, unit), "leaps {0}");
}

TEST_F(HideJumpTest, JumpCutByRemovingTheBuffKeepsInvincibilityAndNoEnd) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    unit->BuffMgr()->Add(122, unit, 0, nullptr);
    JumpRecord rec;
    unit->AutoMoveMgr()->StartAutoMove(Far, 0, [&rec] { ++rec.ends; });
    // Half a second is past the 0.3 s wait, so the removal falls in the middle of the leap. The
    // later steps are then dropped with the effect: the move's end is never reported, buff 1 stays
    // on and the AI stays off. Code that removes a jump buff early must expect this state.
    kit->StepSeconds(0.5f);
    unit->BuffMgr()->RemoveBuffById(122);
    // Longer than a whole jump takes, so a step that was merely late would still show up here.
    kit->StepSeconds(4.0f);
    EXPECT_EQ(rec.ends, 0);
    EXPECT_NE(unit->BuffMgr()->GetBuffById(1), nullptr);
    EXPECT_FALSE(unit->AiMgr()->Enabled());
}

TEST_F(HideJumpTest, RollGoesToTheGivenTargetAndSwitchedOffWalks) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    unit->BuffMgr()->Add(123, unit, 0, nullptr);
    JumpRecord rec;
    unit->AutoMoveMgr()->StartAutoMove(Far, 0, [&rec] { ++rec.ends; });
    EXPECT_EQ(rec.actions, std::vector<int32_t>{7}) << "JumpRoll";
    EXPECT_NE(unit->BuffMgr()->GetBuffById(1), nullptr);
    kit->StepSeconds(3.0f);
    // Unlike the jump, which lands on the nearest graph node, the roll is measured against the
    // target as it was given.
    EXPECT_LT(MathUtility::DistanceXZ(unit->GetTransform()->Position(), Far), 0.1f);
    EXPECT_EQ(rec.ends, 1);
    EXPECT_EQ(rec.stops, 1) << "the roll stops the move only at its start";
    EXPECT_EQ(unit->BuffMgr()->GetBuffById(1), nullptr);
    EXPECT_TRUE(unit->AiMgr()->Enabled());

    // With DisableMoveHide the move goes on as a walk.
    unit->BuffMgr()->Add(121, unit, 0, nullptr);
    // The record is still listening, so the roll already noted must be cleared before checking
    // that the new move plays no action.
    rec.actions.clear();
    unit->AutoMoveMgr()->StartAutoMove(Start, 0, [] {});
    EXPECT_TRUE(unit->AutoMoveMgr()->AutoMoving);
    EXPECT_TRUE(rec.actions.empty());
    EXPECT_EQ(unit->BuffMgr()->GetBuffById(1), nullptr);
}

// A target with no graph point near it is kept as given.
TEST_F(HideJumpTest, JumpToAPointOffTheGraphKeepsTheTarget) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    // About 41.7 from Start, yet the unit must be there within 3 s and report its end once. Zero
    // from NearestPoint means "nothing found" and must not be taken as a place to jump to.
    const Vector3 offGraph(30, 0, 30);
    ASSERT_EQ(engine::Navigation::NearestPoint(offGraph), Vector3::Zero);
    unit->BuffMgr()->Add(122, unit, 0, nullptr);
    int ends = 0;
    unit->AutoMoveMgr()->StartAutoMove(offGraph, 0, [&ends] { ++ends; });
    kit->StepSeconds(3.0f);
    EXPECT_LT(MathUtility::DistanceXZ(unit->GetTransform()->Position(), offGraph), 0.1f);
    EXPECT_EQ(ends, 1);
}

// A unit back in its pool before its roll or its landing step comes is left alone.
TEST_F(HideJumpTest, LateStepsLeaveAParkedUnitAlone) {
    // The two ids cover two kinds of delayed step: the roll's remaining steps after its start, and
    // the fall's step that follows the landing.
    for (int32_t id : {123, 124}) {
        SCOPED_TRACE(id);
        MonsterHuman* unit = Gunman(id == 123 ? "Roller" : "Faller");
        ASSERT_TRUE(unit);
        std::vector<Vector3> moves;
        PatchCallLog moveLog("MonsterAutoMoveMgr.StartAutoMove",
                             [&moves](hp::Call& call) { moves.push_back(call.Arg<const Vector3>(0)); });
        int ends = 0;
        unit->BuffMgr()->Add(id, unit, 0, nullptr);
        unit->AutoMoveMgr()->StartAutoMove(Far, 0, [&ends] { ++ends; });
        // The faller is put near the ground and given two frames to notice it, so its landing is
        // done and the step after it is still waiting when the unit is parked.
        if (id == 124) {
            unit->GetTransform()->SetPosition(Start + Vector3(0, 0.1f, 0));
            kit->Step(2);
        }
        // The log also caught the StartAutoMove call made above. From here on, any entry would
        // come from a late step.
        moves.clear();
        // The unit goes back to its pool and is not freed, which is why InCache can still be read
        // through the same pointer.
        MonsterFactory::DestroyMonster(unit);
        ASSERT_TRUE(unit->InCache);
        ends = 0;  // parking ends the move manager's own move
        // Long enough for the roll to finish and for the wait of about 1 s after a landing, so
        // both late steps would have had their chance.
        kit->StepSeconds(3.0f);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(moves.empty());
    }
}

// Both on one unit: the jump's stops at its start and at its end show the unit each time.
TEST_F(HideJumpTest, JumpingHideUnitIsShownByTheJumpsStops) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    unit->BuffMgr()->Add(120, unit, 0, nullptr);
    unit->BuffMgr()->Add(122, unit, 0, nullptr);
    kit->effectsCreated.clear();
    // The hiding comes first, then the jump's opening stop shows the unit again within the same
    // call. That gives one flash of each kind at once, and the stop at the end adds a second show
    // flash with no new hiding.
    unit->AutoMoveMgr()->StartAutoMove(Far, 0, [] {});
    EXPECT_TRUE(Shown(unit));
    EXPECT_EQ(Count(HideFlash), 1);
    EXPECT_EQ(Count(ShowFlash), 1);
    kit->StepSeconds(3.0f);
    EXPECT_TRUE(Shown(unit));
    EXPECT_EQ(Count(ShowFlash), 2);
}

// ---- Falling in at birth ----

int ReachGroundLogs() {
    // A landing is seen through the warning line it logs. The count covers the whole queue, not
    // just lines since the last call, so a later check of 1 means that no second landing was
    // logged.
    return static_cast<int>(
        std::count_if(Dbg::WarningLogQueue.begin(), Dbg::WarningLogQueue.end(),
                      [](const std::string& line) { return line.find("ReachGround") != std::string::npos; }));
}

TEST_F(HideJumpTest, FallRaisesTwentyLandsOnceAndTakesTheMoveAskedForWhileFalling) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    Dbg::GetRecordLog();
    std::vector<Vector3> moves;
    PatchCallLog moveLog("MonsterAutoMoveMgr.StartAutoMove",
                         [&moves](hp::Call& call) { moves.push_back(call.Arg<const Vector3>(0)); });
    JumpRecord rec;
    unit->BuffMgr()->Add(124, unit, 0, nullptr);
    EXPECT_NEAR(unit->GetTransform()->Position().y, 20.0f, 0.01f);
    // The request is not carried out during the fall: the effect keeps the target and starts the
    // move after the landing. The log records this call too, so moves is cleared before the replay
    // is checked.
    unit->AutoMoveMgr()->StartAutoMove(Far, 0, [] {});
    EXPECT_FALSE(unit->AiMgr()->Enabled());
    EXPECT_EQ(rec.actions, std::vector<int32_t>{12}) << "FallDown1";
    kit->Step(3);
    // Three frames at a height of about 20 must not count as a landing, which shows that the
    // effect tests the height above the graph and not just the time passed.
    EXPECT_EQ(ReachGroundLogs(), 0) << "still far above the graph";
    // Its controller brings it down; here it is put there.
    unit->GetTransform()->SetPosition(Start + Vector3(0, 0.1f, 0));
    kit->Step(3);
    EXPECT_EQ(ReachGroundLogs(), 1);
    EXPECT_EQ(rec.actions, (std::vector<int32_t>{12, 13})) << "FallDown2";
    moves.clear();
    // The landing step comes about 1 s after the ground is reached: nothing has happened after 0.9
    // s, and after 0.2 s more the AI is on again and the kept move to Far has been issued.
    kit->StepSeconds(0.9f);
    EXPECT_TRUE(moves.empty());
    EXPECT_FALSE(unit->AiMgr()->Enabled());
    kit->StepSeconds(0.2f);
    EXPECT_TRUE(unit->AiMgr()->Enabled());
    EXPECT_EQ(moves, std::vector<Vector3>{Far});
    kit->StepSeconds(1.0f);
    EXPECT_EQ(ReachGroundLogs(), 1) << "once per start";
}

// A fall without a move asked for makes no move after landing, neither at the first use
// nor when the pooled effect comes back after a fall that had one.
TEST_F(HideJumpTest, FallWithoutAMoveStaysWhereItLanded) {
    MonsterHuman* unit = Gunman();
    ASSERT_TRUE(unit);
    std::vector<Vector3> moves;
    PatchCallLog moveLog("MonsterAutoMoveMgr.StartAutoMove",
                         [&moves](hp::Call& call) { moves.push_back(call.Arg<const Vector3>(0)); });
    // The first pass leaves a kept target behind, the second would expose it if the effect did not
    // reset it, and the third follows a fall that had no move at all.
    for (bool askMove : {true, false, false}) {
        unit->BuffMgr()->Add(124, unit, 0, nullptr);
        if (askMove) unit->AutoMoveMgr()->StartAutoMove(Far, 0, [] {});
        // Cleared after the request, so that only a move made by the landing itself is counted in
        // the 1.5 s that follow.
        moves.clear();
        unit->GetTransform()->SetPosition(Start + Vector3(0, 0.1f, 0));
        kit->StepSeconds(1.5f);
        EXPECT_EQ(moves.size(), askMove ? 1u : 0u) << askMove;
        // In the first pass the replayed move may still be running. Stopping it and removing the
        // buff lets the next pass begin with a new fall.
        unit->AutoMoveMgr()->StopMove();
        unit->BuffMgr()->RemoveBuffById(124);
    }
}

// ---- Display and mode ----

class DisplayTest : public ::testing::Test {
protected:
    // The add-on the endless mode hands out while the test runs (none unless a test sets it).
    const EndlessAddonDeploy* addonRow = nullptr;
    // The callback reads addonRow at each call, so a test may set or change the row after the
    // fixture is built. The pointer is borrowed and not owned.
    EndlessPatch addonPatch{"EndlessMgr.GetAddonDeploy", [this](hp::Call& call) { call.SetResult(addonRow); }};
    void SetUp() override {
        kit = std::make_unique<CombatTestKit>(
            CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
            std::map<std::string, std::string>{{"battle/buff/buff", BuffTable(Rows)}});
        // Team Self makes monsters hostile to this unit, which the enemy head test depends on. No
        // hit points are given, and the glow and drain tests rely on the resulting 1000.
        hero = kit->SpawnCreature({.name = "Hero", .team = ::TeamType::Self});
        ASSERT_TRUE(hero);
    }
    void TearDown() override { GamePlayer::SetActiveCharacter(nullptr); }
    std::string Desc(int32_t id, Creature* c, int32_t layers) {
        BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(id);
        return row->GetAttrParams()->GetDesc(row, c, layers, row->layerLimit, false);
    }
    // The hero is the caster even when the buff goes on another unit. Each pass is a separate Add,
    // so an effect with several layers sees one start per layer.
    void Add(Creature* c, int32_t id, int layers = 1) {
        for (int i = 0; i < layers; ++i) c->BuffMgr()->Add(id, hero, 0, nullptr);
    }
    std::unique_ptr<CombatTestKit> kit;
    TestCreature* hero = nullptr;
};

TEST_F(DisplayTest, BodyGlowFollowsLostHitPointsInWholeSteps) {
    auto* body = engine::GameObject::Create("body")->AddComponent<engine::SkinnedMeshRenderer>();
    body->GetTransform()->SetParent(hero->GetTransform(), false);
    body->SetMaterial(std::make_shared<engine::Material>());
    hero->SlotBind()->SkinMeshRenderer = body;
    Add(hero, 130);
    struct Case {
        int64_t hp;  // of 1000
        float rimPower;
    };
    // The power is 5 less one for each whole quarter of hit points lost. At 700, 0.3 is lost, one
    // step, giving 4; at 260, 0.74 is lost, still two steps, giving 3. Zero hit points is a case
    // of its own and sets 10, not the 1 that four steps would give.
    for (const Case& c : {Case{1000, 5}, Case{700, 4}, Case{500, 3}, Case{260, 3}, Case{0, 10}}) {
        hero->AttrMgr()->SetHp(c.hp);
        EXPECT_FLOAT_EQ(body->GetMaterial()->GetFloat("_RimPower"), c.rimPower) << c.hp;
    }
    hero->AttrMgr()->SetHp(1000);
    // At 500 two steps are lost and each now counts double: 5 - 2 x 2 = 1.
    Add(hero, 130);  // two layers: 2 per step
    hero->AttrMgr()->SetHp(500);
    EXPECT_FLOAT_EQ(body->GetMaterial()->GetFloat("_RimPower"), 1.0f);
    // Without a body mesh nothing is set and nothing breaks.
    TestCreature* bare = kit->SpawnCreature({.name = "Bare"});
    Add(bare, 130);
    bare->AttrMgr()->SetHp(10);
    EXPECT_EQ(Desc(130, hero, 1), "glows");
}

// Times are measured from the moment the log is built, so it has to be created right at the start
// of the schedule under test. The callback also keeps the unit each head was put on, to show who
// was chosen.
struct HeadLog {
    std::vector<float> adds, removes;
    std::vector<Creature*> added;
    float t0 = engine::Time::GameTime();
    PatchCallLog addLog{"MonsterHumanBase.AddHeadPrefab", [this](hp::Call& call) {
                            adds.push_back(engine::Time::GameTime() - t0);
                            added.push_back(static_cast<MonsterHumanBase*>(call.self));
                        }};
    PatchCallLog removeLog{"MonsterHumanBase.RemoveHeadPrefab",
                           [this](hp::Call&) { removes.push_back(engine::Time::GameTime() - t0); }};
};

// One entry per call; the times rounded to whole seconds of the schedule.
std::vector<int> Seconds(const std::vector<float>& times) {
    // Two units changed in the same frame give equal neighbours, which merge: 3.02, 3.02, 13.04,
    // 13.04 becomes 3, 13. Only neighbours are compared, which is enough because the times are
    // logged in rising order. Adding 0.5 before the cast rounds correctly as no time is negative.
    std::vector<int> s;
    for (float t : times) {
        const int r = static_cast<int>(t + 0.5f);
        if (s.empty() || s.back() != r) s.push_back(r);
    }
    return s;
}

TEST_F(DisplayTest, OwnHeadOnAtTheStartOffAtTheEndAndAgainPerLayer) {
    MonsterHuman* unit = kit->SpawnMonsterHuman({.name = "Gunman"});
    ASSERT_TRUE(unit);
    HeadLog log;
    Add(unit, 131);
    EXPECT_EQ(log.adds.size(), 1u);
    Add(unit, 131);
    EXPECT_EQ(log.adds.size(), 2u);
    // Two adds and one removal leave one head on the unit, so the removal of the buff has exactly
    // one to take off.
    EXPECT_EQ(log.removes.size(), 1u) << "a layer takes it off and puts it on again";
    unit->BuffMgr()->RemoveBuffById(131);
    EXPECT_EQ(log.removes.size(), 2u);
    Add(hero, 131);  // not a humanoid enemy
    hero->BuffMgr()->RemoveBuffById(131);
    EXPECT_EQ(log.adds.size(), 2u);
    EXPECT_EQ(log.removes.size(), 2u);
}

TEST_F(DisplayTest, EnemyHeadsOnTheirScheduleForHostileHumanoidsOnly) {
    MonsterHuman* a = kit->SpawnMonsterHuman({.name = "A", .position = {0, 0, 6}});
    MonsterHuman* b = kit->SpawnMonsterHuman({.name = "B", .position = {2, 0, 6}});
    MonsterHuman* ally = kit->SpawnMonsterHuman({.name = "Ally", .position = {4, 0, 6}, .team = ::TeamType::Self});
    MonsterHuman* hidden = kit->SpawnMonsterHuman({.name = "Hidden", .position = {6, 0, 6}});
    ASSERT_TRUE(a && b && ally && hidden);
    // This unit is on the hostile team but marked as no enemy, so it must be passed over just like
    // the ally.
    hidden->ImmuneMgr()->Set(EImmuneState::NotEnemy, true);
    struct Case {
        int32_t id;
        std::vector<int> adds, removes;
    };
    // Interval 10: 3, 11, 13, 21. Interval 5 (a change of 8 s): the test at 8 is skipped.
    for (const Case& c : {Case{132, {3, 13}, {11, 21}}, Case{133, {3, 13}, {11, 21}}}) {
        SCOPED_TRACE(c.id);
        // The added layer's removal step reverts (nothing yet); the clock starts again.
        Add(hero, c.id, 2);
        // Built after both layers are added, so the second layer's removal is not logged and t0
        // matches the restarted clock.
        HeadLog log;
        // Just past the last removal at 21 s and short of the next turn at 23 s.
        kit->StepSeconds(22.0f);
        EXPECT_EQ(Seconds(log.adds), c.adds);
        EXPECT_EQ(Seconds(log.removes), c.removes);
        EXPECT_EQ(log.adds.size(), 4u) << "A and B, twice";
        for (Creature* who : log.added) EXPECT_TRUE(who == a || who == b);
        hero->BuffMgr()->RemoveBuffById(c.id);
    }
    EXPECT_EQ(Desc(132, hero, 2), "every 10 s for 8 s");
}

TEST_F(DisplayTest, HatPerStartOnTheFourthSonSlotOnly) {
    MonsterHuman* unit = kit->SpawnMonsterHuman({.name = "Gunman", .level = 3});
    ASSERT_TRUE(unit);
    MonsterFactoryCalls spawns;
    // The buff is taken without its slot and asks for no monster. The slot is looked up at a
    // start, so the layers added after it exists each make one request.
    Add(unit, 134);
    EXPECT_TRUE(spawns.requests.empty()) << "no fourth son slot on the model";
    engine::Transform* slot = engine::GameObject::Create("SonMonster4")->GetTransform();
    slot->SetParent(unit->GetTransform(), false);
    unit->SlotBind()->SonMonster4 = slot;
    Add(unit, 134, 2);
    ASSERT_EQ(spawns.requests.size(), 2u);
    for (const MonsterFactoryCalls::Request& r : spawns.requests) {
        // The monster id comes from the row, while the level is that of the unit wearing the hat.
        EXPECT_EQ(r.monsterId, 311);
        EXPECT_EQ(r.team, ::TeamType::Monster);
        EXPECT_EQ(r.level, 3);
        EXPECT_EQ(r.position, Vector3::Zero);
    }
    spawns.requests.clear();
    // Id 999999 has no monster row, so the effect gives up before asking the factory.
    Add(unit, 135);
    Add(hero, 134);
    EXPECT_TRUE(spawns.requests.empty()) << "no such row; not a humanoid enemy";
    EXPECT_EQ(Desc(134, unit, 1), "hat {0}");
}

TEST_F(DisplayTest, EndlessDrainAfterTheDelayNeverBelowOneHitPoint) {
    Mission* mission = kit->StartMission({.type = ESceneType::Endless});
    ASSERT_TRUE(mission);
    MissionWaveMgr* waves = kit->MissionWaves();
    ASSERT_TRUE(waves && kit->MissionWave(1));
    waves->CurWave = kit->MissionWave(1);
    EndlessAddonDeploy addon;
    addon.delay = 5;
    addonRow = &addon;
    // The wave time is set by hand. Exactly 5 with a delay of 5 is not yet past it, so the
    // comparison is strict.
    waves->CurWave->CurrTimeSeconds = 5;
    HurtNumberCalls hurtCalls;
    Add(hero, 136);
    kit->StepSeconds(3.0f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1000) << "not past the delay";
    waves->CurWave->CurrTimeSeconds = 6;
    // The interval has long run out, so the first loss comes at once and two more follow within
    // 2.5 s. Each takes 0.1 of the full 1000, not of what is left: 1000 - 3 x 100 = 700, where
    // shares of the current amount would leave 729.
    kit->StepSeconds(2.5f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 700) << "at once (3 s since the start), then each second";
    ASSERT_FALSE(hurtCalls.tips.empty());
    EXPECT_EQ(hurtCalls.tips.back().text, "-100");
    EXPECT_EQ(hurtCalls.tips.back().color, UiHurtNumberX::LocalHurtColor);
    // A full loss of 100 would take the unit below zero. It is cut to 49, leaving 1, and from then
    // on the loss is 0.
    hero->AttrMgr()->SetHp(50);
    kit->StepSeconds(1.1f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1);
    const size_t tips = hurtCalls.tips.size();
    kit->StepSeconds(2.5f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1);
    EXPECT_EQ(hurtCalls.tips.size(), tips) << "a loss of 0 shows nothing";
    // The wave time of 6 is past a delay of 0, yet nothing may drain: zero means that the add-on
    // has no drain, not that it starts at once.
    addon.delay = 0;
    hero->AttrMgr()->SetHp(1000);
    kit->StepSeconds(2.5f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1000) << "an add-on without delay drains nothing";
    EXPECT_EQ(Desc(136, hero, 1), "drains {0}");
    EXPECT_EQ(Desc(137, hero, 1), "shown {0}");
}

TEST_F(DisplayTest, EndlessDrainDoesNothingInANormalMission) {
    ASSERT_TRUE(kit->StartMission());
    kit->MissionWaves()->CurWave = kit->MissionWave(1);
    // Far past the delay of 5, and the add-on row is supplied as well, so the mission's type is
    // the only thing left to hold the drain back. In an endless mission, 3 s would have cost
    // several hundred hit points.
    kit->MissionWave(1)->CurrTimeSeconds = 100;
    EndlessAddonDeploy addon;
    addon.delay = 5;
    addonRow = &addon;
    Add(hero, 136);
    kit->StepSeconds(3.0f);
    EXPECT_EQ(hero->AttrMgr()->GetCurHp(), 1000);
}

}  // namespace
