// The hero's cover actions: which covers lie on a side, the candidates, the roll to the
// nearest cover on a side and its timing, the scripted run into a target cover by entry
// type, a broken cover, the cover's trigger offer, and walking and crouching.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/triggers/FightTriggerBase.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/input/Operator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/testing/AutoPlayCalls.h"

namespace {

using engine::Vector3;
using EFullActionType = ThirdPersonParam::EFullActionType;
using Side = SceneCover::ECoverSide;

// Counts the path follower's break-offs while alive (through the follower's patch hook).
class BreakOffCount {
public:
    BreakOffCount() {
        count = 0;
        EXPECT_TRUE(hp::InstallPatch("CharacterAutoMoveMgr.BreakAutoMove", [](hp::Call& call) {
            ++count;
            call.Body();
        }));
    }
    ~BreakOffCount() { hp::InstallPatch("CharacterAutoMoveMgr.BreakAutoMove", nullptr); }
    static inline int count = 0;
};

// What the cover moves ask of the hero's controller (full-body actions, cover ends, turns),
// through the controller's patch hooks while alive.
class ControllerLog {
public:
    ControllerLog() {
        Clear();
        EXPECT_TRUE(hp::InstallPatch("ThirdPersonController.PlayFullBodyAction", [](hp::Call& call) {
            actions.push_back(call.Arg<EFullActionType>(0));
            call.Body();
        }));
        EXPECT_TRUE(hp::InstallPatch("ThirdPersonController.EndCover", [](hp::Call& call) {
            ++endCovers;
            call.Body();
        }));
        EXPECT_TRUE(hp::InstallPatch("ThirdPersonController.TurnToTarget", [](hp::Call& call) {
            ++turns;
            lastTurn = call.Arg<engine::Vector3>(0);
            turnArgs.push_back(lastTurn);
            call.Body();
        }));
    }
    ~ControllerLog() {
        hp::InstallPatch("ThirdPersonController.PlayFullBodyAction", nullptr);
        hp::InstallPatch("ThirdPersonController.EndCover", nullptr);
        hp::InstallPatch("ThirdPersonController.TurnToTarget", nullptr);
    }
    static void Clear() {
        actions.clear();
        endCovers = 0;
        turns = 0;
        turnArgs.clear();
    }
    static inline std::vector<EFullActionType> actions;
    static inline int endCovers = 0;
    static inline int turns = 0;
    // The direction of the newest turn asked for.
    static inline engine::Vector3 lastTurn;
    static inline std::vector<engine::Vector3> turnArgs;
};

// The animator's cover side (1 left, 0 right) and near-cover pose.
float CoverLeft(ThirdPersonController* c) { return c->animator()->GetFloat("CoverLeft"); }
bool NearCover(ThirdPersonController* c) { return c->animator()->GetBool("NearCover"); }

// Grants cover rebuilds on request and counts the cover changes it is told of.
class CoverRule : public FightTriggerBase {
public:
    bool OnCheckCanRebuildCover(SceneCover* cover) override { return rebuild; }
    void AfterChangeCover() override { ++changes; }
    bool rebuild = false;
    int changes = 0;
};

// Ground heights come from a physics ray: equal within a millimetre.
void ExpectAt(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class HeroCover : public CombatTest {
protected:
    HeroCover() {
        Operator::CurOperator = EOperator::Mobile;
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}});
        GamePlayer::SetActiveCharacter(hero);
        rule = std::make_unique<CoverRule>();
        hero->BuffMgr()->GetFightTriggers().Add(rule.get());
        wave.WaveId = 1;
        wave.BlindageObjectRoot = &root;
        MissionWaveMgr::WaveMgr()->CurWave = &wave;
        hero->OnWaveStart(1);
        hero->StateMgr()->Set(EChrState::EnableCover, true);
        hero->GetTransform()->SetPosition({0, 0, 0});
        // The home cover ahead of the hero (facing +z), its stand points where the hero is.
        home = AddCover("Home", {0, 0, 1}, {0, 0, 0}, {0, 0, 0});
        home->EnterCover(hero, Side::Right);
    }
    ~HeroCover() override {
        hero->BuffMgr()->GetFightTriggers().Remove(rule.get());
        GamePlayer::SetActiveCharacter(nullptr);
        MissionWaveMgr::WaveMgr()->CurWave = nullptr;
        MissionWaveMgr::WaveMgr()->CommObject = engine::Ref<engine::GameObject>();
        Operator::CurOperator = EOperator::Mobile;
    }

    // A hero cover of wave 1 at pos with its stand points, listed in the wave's root.
    SceneCover* AddCover(const std::string& name, Vector3 pos, Vector3 left, Vector3 right,
                         ::CreatureType type = ::CreatureType::Character, bool listed = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(pos);
        // A thin post at the cover's centre for the cover's surface probe.
        go->SetLayer(type == ::CreatureType::Monster ? Layers::CoverMonster : Layers::CoverChr);
        auto* post = go->AddComponent<engine::BoxCollider>();
        post->SetCenter({0, 0.5f, 0});
        post->SetSize({0.2f, 1.0f, 0.2f});
        auto* cover = go->AddComponent<SceneCover>();
        cover->CreatureType = type;
        cover->WaveId = 1;
        cover->LowLeftPos = Marker(go, name + "L", left);
        cover->LowRightPos = Marker(go, name + "R", right);
        // Its ends, for the direction along it.
        cover->ChrLeft1 = cover->LowLeftPos;
        cover->ChrRight2 = cover->LowRightPos;
        if (listed) root.SceneCovers.emplace_back(cover);
        return cover;
    }
    static engine::Transform* Marker(engine::GameObject* parent, const std::string& name, Vector3 pos) {
        engine::Transform* t = engine::GameObject::Create(name)->GetTransform();
        t->SetParent(parent->GetTransform());
        t->SetPosition(pos);
        return t;
    }
    // Back in the home cover, with nothing queued, as the fixture starts.
    void BackHome() {
        ThirdPersonController* c = hero->ActionController();
        c->MoveToPosList().clear();
        hero->StateMgr()->Set(EChrState::InCoverMove | EChrState::InTargetCoverMove, false);
        hero->StateMgr()->Set(EChrState::EnableCover, true);
        hero->GetTransform()->SetPosition({0, 0, 0});
        hero->OutCover();
        home->SetDisable(false);
        home->EnterCover(hero, Side::Right);
        ControllerLog::Clear();
    }
    std::vector<SceneCover*> Candidates() { return hero->GetNear10MCovers(); }
    // The one queued scripted move (a test failure without exactly one).
    const ThirdPersonController::MoveToPosData* OnlyMove() {
        auto& moves = hero->ActionController()->MoveToPosList();
        EXPECT_EQ(moves.size(), 1u);
        return moves.size() == 1 ? &moves.front() : nullptr;
    }
    // Frames until the queued moves are done (at most 3 s); the game time they ended.
    float RunMoves() {
        for (int i = 0; i < 150 && !hero->ActionController()->MoveToPosList().empty(); ++i) kit.Step();
        EXPECT_TRUE(hero->ActionController()->MoveToPosList().empty());
        return engine::Time::GameTime();
    }

    std::unique_ptr<CoverRule> rule;
    ControllerLog controllerLog;
    AutoPlayCalls autoPlay;
    Character* hero = nullptr;
    MissionWaveRoot wave;
    MissionBlindageObjectRoot root;
    SceneCover* home = nullptr;
};

// ---- Sides and candidates ----

TEST_F(HeroCover, ACoverLiesOnASideOnlyBeyondFortyFiveDegreesAndBehindCounts) {
    ASSERT_EQ(hero->CurrCover(), home);
    ASSERT_TRUE(hero->StateMgr()->Has(EChrState::InCover));
    // Facing exactly +z: the probed surface normal may carry rounding, which would decide
    // the exact 45-degree cases.
    hero->EnterCover(false, false, Vector3(0, 0, 1), Vector3(0, 0, 0), home);
    struct Case {
        float degrees;
        bool left;
        bool right;
    };
    // Facing +z; positive angles turn clockwise seen from above (to the right).
    const Case cases[] = {
        {0, false, false},      {45, false, false}, {-45, false, false}, {45.01f, false, true},
        {-45.01f, true, false}, {90, false, true},  {-120, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const double rad = c.degrees * 3.14159265358979 / 180.0;
        // Exactly 45: equal x and z, so no rounding of sine and cosine decides.
        const Vector3 at = std::fabs(c.degrees) == 45 ? Vector3(c.degrees > 0 ? 4.0f : -4.0f, 0, 4.0f)
                                                      : Vector3(static_cast<float>(5 * std::sin(rad)), 0,
                                                                static_cast<float>(5 * std::cos(rad)));
        root.SceneCovers = {home};
        AddCover("B", at, at, at);
        bool left = true, right = true;
        hero->CheckCanChangeCover(left, right);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
    // Straight behind is a side cover (on exactly one side).
    root.SceneCovers = {home};
    AddCover("Behind", {0, 0, -5}, {0, 0, -5}, {0, 0, -5});
    bool left = false, right = false;
    hero->CheckCanChangeCover(left, right);
    EXPECT_NE(left, right);

    // Nothing is open while a cover move is not allowed.
    AddCover("Left", {-5, 0, 0}, {-5, 0, 0}, {-5, 0, 0});
    AddCover("Right", {5, 0, 0}, {5, 0, 0}, {5, 0, 0});
    hero->CheckCanChangeCover(left, right);
    EXPECT_TRUE(left && right);
    hero->StateMgr()->Set(EChrState::InCoverMove, true);
    hero->CheckCanChangeCover(left, right);
    EXPECT_FALSE(left || right);
}

TEST_F(HeroCover, CandidatesAreTheWavesHeroCoversElseAllUnderTheCommonObjectAtAnyDistance) {
    SceneCover* enemy = AddCover("Enemy", {2, 0, 0}, {}, {}, ::CreatureType::Monster);
    SceneCover* far = AddCover("Far", {0, 0, 50}, {}, {});
    EXPECT_EQ(Candidates(), (std::vector<SceneCover*>{home, far}));

    // A wave root without hero covers: every hero cover under the common object, in
    // hierarchy order, however far.
    engine::GameObject* common = engine::GameObject::Create("Common");
    MissionWaveMgr::WaveMgr()->CommObject = common;
    SceneCover* c1 = AddCover("C1", {-50, 0, 0}, {}, {}, ::CreatureType::Character, false);
    SceneCover* e1 = AddCover("E1", {1, 0, 0}, {}, {}, ::CreatureType::Monster, false);
    SceneCover* c2 = AddCover("C2", {3, 0, 0}, {}, {}, ::CreatureType::Character, false);
    for (SceneCover* c : {c1, e1, c2}) c->GetTransform()->SetParent(common->GetTransform());
    root.SceneCovers = {enemy};
    EXPECT_EQ(Candidates(), (std::vector<SceneCover*>{c1, c2}));
    wave.BlindageObjectRoot = nullptr;
    EXPECT_EQ(Candidates(), (std::vector<SceneCover*>{c1, c2}));
}

// ---- The roll ----

TEST_F(HeroCover, TheRollPicksTheNearestCoverOnItsSideEarlierOnTiesBrokenOnesIncluded) {
    // A ground step under one stand point: the target is put on the ground below it.
    engine::GameObject* step = engine::GameObject::Create("Step");
    step->SetLayer(Layers::Ground);
    step->GetTransform()->SetPosition({-3, 0.5f, 1.5f});
    step->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    kit.Step();

    SceneCover* farL = AddCover("FarL", {-6, 0, 1}, {-6, 0.7f, 0.5f}, {-6, 0.7f, 1.5f}, ::CreatureType::Character,
                                false);
    SceneCover* nearL = AddCover("NearL", {-3, 0, 1}, {-3, 0.7f, 1.5f}, {-3, 0.7f, 0.5f}, ::CreatureType::Character,
                                 false);
    SceneCover* nearL2 = AddCover("NearL2", {-3, 0, -1}, {-3.5f, 0.7f, -1}, {-2.5f, 0.7f, -1},
                                  ::CreatureType::Character, false);
    SceneCover* broken = AddCover("Broken", {-2, 0, 1}, {-2, 0.7f, 0.5f}, {-2, 0.7f, 1.5f}, ::CreatureType::Character,
                                  false);
    broken->SetDisable(true);
    SceneCover* right = AddCover("R", {3, 0, 1}, {3, 0.7f, 0.5f}, {3, 0.7f, 1.5f}, ::CreatureType::Character, false);
    // 316.3 m away: a squared distance above 100000; 316 m: below.
    SceneCover* remote = AddCover("Remote", {-316.3f, 0, 0}, {-316.3f, 0.7f, 0}, {}, ::CreatureType::Character, false);
    SceneCover* within = AddCover("Within", {-316, 0, 0}, {-316, 0.7f, 0}, {}, ::CreatureType::Character, false);
    struct Case {
        const char* name;
        std::vector<SceneCover*> candidates;
        SceneCover* chosen;
        float groundY;
    };
    const Case cases[] = {
        {"the nearest", {farL, nearL}, nearL, 1.0f},
        {"equal distances: the earlier", {nearL2, nearL}, nearL2, 0.0f},
        {"equal distances, the other order", {nearL, nearL2}, nearL, 1.0f},
        {"a broken cover counts", {nearL, broken}, broken, 0.0f},
        {"only the other side", {right}, nullptr, 0},
        {"beyond the bound", {remote}, nullptr, 0},
        {"just within the bound", {within}, within, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackHome();
        root.SceneCovers = {home};
        root.SceneCovers.insert(root.SceneCovers.end(), c.candidates.begin(), c.candidates.end());
        hero->MoveToNearCover(true);
        if (!c.chosen) {
            EXPECT_FALSE(hero->StateMgr()->Has(EChrState::InCoverMove));
            EXPECT_TRUE(hero->ActionController()->MoveToPosList().empty());
            EXPECT_TRUE(ControllerLog::actions.empty());
            continue;
        }
        const Vector3 stand = c.chosen->GetStandPos(true, {});
        if (const auto* move = OnlyMove()) {
            ExpectAt(move->TargetPos, Vector3(stand.x, c.groundY, stand.z));
        }
    }
}

TEST_F(HeroCover, ARollMovesForItsTimeThenSettlesIntoTheNewCoverAfterATenthAndABit) {
    BuffAddRecorder adds;
    SceneCover* next = AddCover("Next", {-3, 0, 1}, {-3, 0, 0}, {-3, 0, 2});
    hero->StateMgr()->Set(EChrState::Aiming, true);
    ThirdPersonController* controller = hero->ActionController();
    const int pauses = autoPlay.pausePlay.calls;

    hero->MoveToNearCover(true);
    ::StateMgr* state = hero->StateMgr();
    EXPECT_TRUE(state->Has(EChrState::InCoverMove));
    EXPECT_EQ(hero->CurrCover(), home) << "the old cover is kept until the roll ends";
    EXPECT_TRUE(home->_inCoverHumans.empty()) << "but it no longer lists the hero";
    EXPECT_EQ(autoPlay.pausePlay.calls, pauses + 1);
    EXPECT_FALSE(state->Has(EChrState::Aiming));
    ASSERT_EQ(adds.Of(hero).size(), 1u);
    EXPECT_EQ(adds.Of(hero)[0].BuffId, 4);
    EXPECT_EQ(adds.Of(hero)[0].Caster.Get(), hero);
    EXPECT_EQ(adds.Of(hero)[0].AtkValue, 0);
    EXPECT_EQ(ControllerLog::actions, std::vector<EFullActionType>{EFullActionType::RollLeft});
    EXPECT_EQ(CoverLeft(controller), 1.0f);
    if (const auto* move = OnlyMove()) {
        ExpectAt(move->TargetPos, Vector3(-3, 0, 0));
        EXPECT_FLOAT_EQ(move->MoveSpeed, 3.0f / 0.928f);
    }
    // Further rolls are refused while this one runs.
    hero->MoveToNearCover(true);
    EXPECT_EQ(adds.Of(hero).size(), 1u);

    const float moveEnd = RunMoves();
    EXPECT_TRUE(state->Has(EChrState::InCoverMove)) << "the settle delay follows the move";
    EXPECT_EQ(hero->CurrCover(), home);
    float settled = 0;
    for (int i = 0; i < 20 && state->Has(EChrState::InCoverMove); ++i) {
        kit.Step();
        settled = engine::Time::GameTime();
    }
    EXPECT_GE(settled - moveEnd, 0.11f - 1e-4f);
    EXPECT_LE(settled - moveEnd, 0.11f + 0.02f + 1e-4f) << "within a frame of 0.11 s";
    EXPECT_FALSE(state->Has(EChrState::InCoverMove));
    EXPECT_EQ(hero->CurrCover(), next);
    EXPECT_EQ(next->_inCoverHumans, std::vector<IHuman*>{hero});
    EXPECT_TRUE(controller->CoverInLeft) << "taken on the side rolled to";
    EXPECT_EQ(rule->changes, 1);
    EXPECT_EQ(autoPlay.continuePlay.calls, 1);
}

// ---- The scripted run into a target cover ----

TEST_F(HeroCover, TheTargetCoverRunFollowsItsEntryType) {
    // Along the cover: from its right stand point toward its left one (-x).
    SceneCover* target = AddCover("Target", {2, 0, 4}, {1, 0, 3}, {3, 0, 3});
    struct Case {
        ENTER_COVER_TYPE type;
        EFullActionType action;
        float moveTime;
        bool turns;
    };
    const Case cases[] = {
        {ENTER_COVER_TYPE::RUN_COVER, EFullActionType::RunCoverR, 0.5f, true},
        {ENTER_COVER_TYPE::SLID, EFullActionType::Slid, 1.2f, true},
        {ENTER_COVER_TYPE::JUMP_ROLL, EFullActionType::JumpRoll, 1.2f, false},
        {ENTER_COVER_TYPE::AUTO, EFullActionType::Slid, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        BackHome();
        hero->OutCover();
        hero->StateMgr()->Set(EChrState::EnableCover, false);
        target->_inCoverHumans.clear();
        ThirdPersonController* controller = hero->ActionController();
        controller->SetCoverLeft(true);
        controller->SetNearCover(false);
        ControllerLog::Clear();
        const int pauses = autoPlay.pausePlay.calls;
        const int resumes = autoPlay.continuePlay.calls;
        int called = 0;

        hero->MoveToTargetCover(1, target, c.type, [&] { ++called; });
        ::StateMgr* state = hero->StateMgr();
        EXPECT_TRUE(state->Has(EChrState::InTargetCoverMove));
        EXPECT_EQ(autoPlay.pausePlay.calls, pauses + 1);
        EXPECT_EQ(ControllerLog::actions, std::vector<EFullActionType>{c.action});
        EXPECT_EQ(CoverLeft(controller), 0.0f);
        EXPECT_TRUE(NearCover(controller));
        if (const auto* move = OnlyMove()) {
            ExpectAt(move->TargetPos, Vector3(3, 0, 3));
            EXPECT_FLOAT_EQ(move->MoveSpeed, std::sqrt(18.0f) / c.moveTime);
        }
        if (c.turns) {
            EXPECT_EQ(ControllerLog::turns, 1);
            EXPECT_EQ(controller->TurnDirection(), Vector3(-1, 0, 0));
            EXPECT_FALSE(controller->TurnIgnoreLeap());
        } else {
            EXPECT_EQ(ControllerLog::turns, 0);
        }
        if (c.type == ENTER_COVER_TYPE::JUMP_ROLL) {
            // The tween turns from the hero's facing (+z) toward along the cover, frame by
            // frame, over 1.2 s.
            kit.StepSeconds(0.6f);
            const Vector3 midway = ControllerLog::lastTurn;
            EXPECT_GT(ControllerLog::turns, 10);
            EXPECT_LT(midway.x, 0);
            EXPECT_GT(midway.z, 0);
        }
        RunMoves();
        if (c.type == ENTER_COVER_TYPE::JUMP_ROLL) {
            kit.StepSeconds(0.8f);
            // The tween ends asking for along the cover (entering the cover then turns the
            // hero to the cover's own facing, so look through every turn asked for).
            EXPECT_TRUE(std::any_of(ControllerLog::turnArgs.begin(), ControllerLog::turnArgs.end(),
                                    [](const Vector3& d) { return (d - Vector3(-1, 0, 0)).Magnitude() < 1e-4f; }));
        }
        EXPECT_FALSE(state->Has(EChrState::InTargetCoverMove));
        EXPECT_EQ(autoPlay.continuePlay.calls, resumes + 1);
        EXPECT_TRUE(state->Has(EChrState::EnableCover));
        EXPECT_TRUE(state->Has(EChrState::InCover));
        EXPECT_EQ(hero->CurrCover(), target);
        EXPECT_EQ(target->_inCoverHumans, std::vector<IHuman*>{hero});
        EXPECT_FALSE(controller->CoverInLeft);
        EXPECT_EQ(called, 1);
    }
}

TEST_F(HeroCover, ATargetCoverRunWhoseWaveEndedOrWithoutACoverStillCallsBack) {
    SceneCover* target = AddCover("Target", {2, 0, 4}, {1, 0, 3}, {3, 0, 3});
    hero->OutCover();
    hero->StateMgr()->Set(EChrState::EnableCover, false);
    int called = 0;
    hero->MoveToTargetCover(1, target, ENTER_COVER_TYPE::RUN_COVER, [&] { ++called; });
    MissionWaveRoot next;
    next.WaveId = 2;
    MissionWaveMgr::WaveMgr()->CurWave = &next;
    RunMoves();
    ::StateMgr* state = hero->StateMgr();
    EXPECT_TRUE(state->Has(EChrState::EnableCover));
    EXPECT_FALSE(state->Has(EChrState::InCover));
    EXPECT_EQ(hero->CurrCover(), nullptr);
    EXPECT_TRUE(target->_inCoverHumans.empty());
    EXPECT_EQ(called, 1);

    // The mission found no cover: the callback runs at once and nothing moves.
    const int pauses = autoPlay.pausePlay.calls;
    state->Set(EChrState::InTargetCoverMove, true);
    hero->MoveToTargetCover(2, nullptr, ENTER_COVER_TYPE::SLID, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(state->Has(EChrState::InTargetCoverMove));
    EXPECT_TRUE(hero->ActionController()->MoveToPosList().empty());
    EXPECT_EQ(autoPlay.pausePlay.calls, pauses);
}

// ---- A broken cover ----

TEST_F(HeroCover, ABrokenCoverSendsTheHeroToAnIntactSideCoverOnceACoverMoveIsAllowed) {
    const BreakOffCount breakOffs;
    SceneCover* ahead = AddCover("Ahead", {0, 0, 8}, {}, {});
    SceneCover* brokenR = AddCover("BrokenR", {3, 0, 1}, {3, 0, 0}, {3, 0, 2});
    brokenR->SetDisable(true);
    SceneCover* intactL = AddCover("IntactL", {-4, 0, 1}, {-4, 0, 0}, {-4, 0, 2});
    struct Case {
        const char* name;
        std::vector<SceneCover*> candidates;
        bool rebuild;
        bool waveChanges;
        bool rolls;
    };
    const Case cases[] = {
        {"an intact cover on the left", {ahead, brokenR, intactL}, false, false, true},
        {"only a broken side cover and one ahead", {ahead, brokenR}, false, false, false},
        {"the wave changed while waiting", {intactL}, false, true, false},
        {"a rebuild is granted", {intactL}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackHome();
        root.SceneCovers = {home};
        root.SceneCovers.insert(root.SceneCovers.end(), c.candidates.begin(), c.candidates.end());
        rule->rebuild = c.rebuild;
        BreakOffCount::count = 0;
        kit.WalkHero(hero, true, {0, 0, 1});
        ::StateMgr* state = hero->StateMgr();
        // A move between covers holds the search until it ends.
        state->Set(EChrState::InCoverMove, true);
        home->OnFracturedObjectDie();
        if (c.rebuild) {
            EXPECT_FALSE(home->Disable());
            EXPECT_FALSE(hero->CoverIsBreak());
            EXPECT_NE(hero->MoveForward(), Vector3()) << "the hero is not told";
            continue;
        }
        EXPECT_TRUE(hero->CoverIsBreak());
        EXPECT_EQ(hero->MoveForward(), Vector3()) << "the hero stops (its walk runs out over frames)";
        EXPECT_EQ(BreakOffCount::count, 1);
        kit.Step(3);
        EXPECT_TRUE(hero->ActionController()->MoveToPosList().empty()) << "still waiting";
        if (c.waveChanges) wave.WaveId = 2;
        state->Set(EChrState::InCoverMove, false);
        kit.Step();
        wave.WaveId = 1;
        if (c.rolls) {
            EXPECT_TRUE(state->Has(EChrState::InCoverMove));
            EXPECT_EQ(ControllerLog::actions, std::vector<EFullActionType>{EFullActionType::RollLeft});
            if (const auto* move = OnlyMove()) {
                ExpectAt(move->TargetPos, Vector3(-4, 0, 0));
            }
        } else {
            EXPECT_FALSE(state->Has(EChrState::InCoverMove));
            EXPECT_TRUE(ControllerLog::actions.empty());
            EXPECT_EQ(ControllerLog::endCovers, c.waveChanges ? 0 : 1);
        }
    }
    rule->rebuild = false;

    // A dying hero ignores the break (once the roll's invincibility, row 4, has run out).
    BackHome();
    for (int i = 0; i < 600 && hero->BuffMgr()->HasBuffId(4); ++i) kit.Step();
    ASSERT_FALSE(hero->BuffMgr()->HasBuffId(4));
    MonsterBase* enemy = kit.SpawnMonster({.name = "Enemy", .position = {0, 0, 5}, .attack = 600});
    for (int i = 0; i < 10 && !hero->InDie(); ++i)
        hero->Hit(enemy, 1, enemy->Center(), DamageParamPool::Create(1, enemy->GetAtk(), enemy), EDamageType::Bullet);
    ASSERT_TRUE(hero->InDie());
    hero->SetMove(true, {0, 0, 1});
    hero->OnCoverBreak();
    EXPECT_EQ(hero->MoveForward(), Vector3(0, 0, 1)) << "a dying hero ignores the broken cover";
}

// ---- The cover's offer ----

TEST_F(HeroCover, WalkingIntoATriggerOffersTheCoverOnTheRight) {
    const BreakOffCount breakOffs;
    SceneCover* other = AddCover("Other", {0, 0, 6}, {-1, 0, 5}, {1, 0, 5});
    SceneCover* enemy = AddCover("Enemy", {6, 0, 0}, {}, {}, ::CreatureType::Monster);
    engine::Collider* body = hero->MainCollider();
    ASSERT_TRUE(body);

    // Keeping a cover of the current wave: the other cover is not offered.
    other->OnTriggerEnter(body);
    EXPECT_EQ(hero->CurrCover(), home);
    EXPECT_TRUE(other->_inCoverHumans.empty());

    // Without a cover: queued scripted moves go without their callbacks, then the cover
    // takes the hero on its right.
    hero->OutCover();
    int called = 0;
    hero->ActionController()->MoveToPos({0, 0, 3}, 1, [&] { ++called; });
    BreakOffCount::count = 0;
    enemy->OnTriggerEnter(body);
    EXPECT_EQ(hero->CurrCover(), nullptr) << "an enemy cover is not offered";
    other->OnTriggerEnter(body);
    EXPECT_EQ(called, 0);
    // (Entering the cover may queue the controller's own move to the stand point.)
    for (const ThirdPersonController::MoveToPosData& move : hero->ActionController()->MoveToPosList())
        EXPECT_NE(move.TargetPos, Vector3(0, 0, 3)) << "the earlier move is gone";
    EXPECT_EQ(hero->CurrCover(), other);
    EXPECT_EQ(other->_inCoverHumans, std::vector<IHuman*>{hero});
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::InCover));
    EXPECT_FALSE(hero->ActionController()->CoverInLeft);
    EXPECT_EQ(BreakOffCount::count, 1);
    other->OnTriggerExit(body);
    EXPECT_EQ(hero->CurrCover(), nullptr);
    EXPECT_TRUE(other->_inCoverHumans.empty());

    // Cover not allowed (crouching): the cover is noted, the hero does not take it.
    hero->OutCover();
    hero->Crouch();
    other->OnTriggerEnter(body);
    EXPECT_EQ(hero->CurrCover(), other);
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::InCover));
    EXPECT_TRUE(other->_inCoverHumans.empty());
}

TEST_F(HeroCover, TheCoversTriggerOffersItselfToTheHeroWalkingIn) {
    hero->OutCover();
    SceneCover* cover = AddCover("Trigger", {0, 1, 6}, {-1, 0, 5}, {1, 0, 5});
    cover->GetGameObject()->SetLayer(Layers::CoverChr);
    auto* box = cover->GetGameObject()->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
    // The kit's hero carries no rigid body: the trigger's own kinematic body makes the pair.
    cover->GetGameObject()->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    kit.Step();
    ASSERT_EQ(hero->CurrCover(), nullptr);
    hero->GetTransform()->SetPosition({0, 0, 6});
    kit.Step(3);
    EXPECT_EQ(hero->CurrCover(), cover);
    EXPECT_EQ(cover->_inCoverHumans, std::vector<IHuman*>{hero});
    hero->GetTransform()->SetPosition({0, 0, -6});
    kit.Step(3);
    EXPECT_EQ(hero->CurrCover(), nullptr);
    EXPECT_TRUE(cover->_inCoverHumans.empty());
}

// ---- Walking and crouching ----

TEST_F(HeroCover, WalkingEndsAimingOnlyUnderTouchInputAndEndCrouchKeepsTheToggle) {
    hero->OutCover();
    ::StateMgr* state = hero->StateMgr();
    for (EOperator input : {EOperator::Mobile, EOperator::Pc}) {
        SCOPED_TRACE(static_cast<int>(input));
        Operator::CurOperator = input;
        state->Set(EChrState::Aiming, true);
        hero->DoMove({3, 5, 4}, 1);
        EXPECT_EQ(hero->MoveForward(), Vector3(0.6f, 0, 0.8f));
        EXPECT_EQ(state->Has(EChrState::Aiming), input == EOperator::Pc);
        hero->StopMove();
        EXPECT_EQ(hero->MoveForward(), Vector3());
    }
    state->Set(EChrState::Aiming, false);

    hero->Crouch();
    EXPECT_TRUE(state->Has(EChrState::InCrouch));
    hero->EndCrouch();
    EXPECT_FALSE(state->Has(EChrState::InCrouch));
    // The toggle still reads "crouching": the next Crouch ends it instead of starting it.
    hero->Crouch();
    EXPECT_FALSE(state->Has(EChrState::InCrouch));
    hero->Crouch();
    EXPECT_TRUE(state->Has(EChrState::InCrouch));
}

}  // namespace

namespace {

TEST_F(HeroCover, LeavingTheCoverPosePutsTheLocalHeroOnTheLeftOfTheViewAgain) {
    for (bool local : {true, false}) {
        SCOPED_TRACE(local);
        hero->SetUniqueId(local ? static_cast<uint64_t>(GamePlayer::Pid()) : 7);
        CameraMain::SetLocalCharacterInLeft(false);
        hero->ActionController()->EndCover();
        EXPECT_EQ(CameraMain::LocalCharacterInLeft, local);
    }
}

}  // namespace
