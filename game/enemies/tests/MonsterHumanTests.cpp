// The human enemy: its gun from the row, its moves, covers, hits, stun, head-off effects,
// death and pooling, spawned through the factory on the bundled gunman template.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/testing/BuffAddRecorder.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Layers.h"
#include "game/missions/Mission.h"
#include "game/missions/objects/SceneCover.h"
#include "game/presentation/EffectFactory.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/testing/GuideCalls.h"
#include "game/weapons/explosives/GrenadesMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector3;

constexpr const char* Gunman = "monster/gunman/gunman.prefab";
// Each id is named after what its row sets up, and the rows differ in their parameter text alone.
// Row 1 of the bundled table is not among them; the tests on that row use the other fixture.
constexpr int32_t Armed = 201, Unarmed = 202, Walker = 203, UnknownGun = 204, NoParams = 205, CodeMover = 206;
// The rifle item of the bundled tables (gun row 1, fire rate 10).
constexpr int32_t RifleItem = 10002;

std::string Table() {
    // Columns are found by name, so the table lists just the six that matter here.
    std::string t = "id\tsz_name\tmodel\tentityClass\tbornSpeed\tjs_extra_param\r\n";
    auto row = [&t](int32_t id, const char* name, const std::string& param) {
        t += std::to_string(id) + "\t" + name + "\t" + Gunman + "\tMonsterHuman\t2\t" + param + "\r\n";
    };
    row(Armed, "Armed", "{\"GunItemId\":" + std::to_string(RifleItem) + "}");
    row(Unarmed, "Unarmed", "{\"GunItemId\":0}");
    row(Walker, "Walker", "{\"SlowRun\":1}");
    row(UnknownGun, "UnknownGun", "{\"GunItemId\":999}");
    row(NoParams, "NoParams", "");
    row(CodeMover, "CodeMover", "{\"bAnimationMove\":false}");
    return t;
}

// Records the calls of one patchable method while alive, each call's arguments read by
// the reader given.
struct CallLog {
    // The patch is a lambda without captures, so the count and the reader it uses are static. Two
    // logs alive at once would therefore share both and overwrite each other's reader; a test that
    // watches two methods has to install the second patch itself.
    CallLog(const char* method, std::function<void(hp::Call&)> read) : name(method) {
        reader = std::move(read);
        calls = 0;
        EXPECT_TRUE(hp::InstallPatch(name, [](hp::Call& call) {
            ++calls;
            if (reader) reader(call);
            // Runs the patched method after its arguments were read, so recording does not change
            // what the unit does.
            call.Body();
        }));
    }
    // The patch goes before the reader is cleared, so no call can arrive in between.
    ~CallLog() {
        hp::InstallPatch(name, nullptr);
        reader = nullptr;
    }
    // Just the pointer is kept, for removing the patch later, so the text must outlive the log.
    // String literals do.
    const char* name;
    static inline int calls = 0;
    static inline std::function<void(hp::Call&)> reader;
};

class HumanEnemy : public ::testing::Test {
protected:
    // The test macro needs a constructor without arguments; this one picks the probe rows, and the
    // derived fixture passes false for the bundled table.
    HumanEnemy() : HumanEnemy(true) {}
    // Without the probe rows the bundled monster table is read.
    explicit HumanEnemy(bool probeRows)
        : kit(CombatTest::SeedOf(::testing::UnitTest::GetInstance()->current_test_info()->name()),
              probeRows ? std::map<std::string, std::string>{{"battle/monster/monster", Table()}}
                        : std::map<std::string, std::string>{}) {
        EXPECT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        // Units skip their frame work until this static flag is set. The destructor takes it back
        // so that it does not carry over into the next test.
        Mission::InitFinish = true;
    }
    ~HumanEnemy() override {
        // A test's creator may refer to a local of its body, which is gone by now. It is removed
        // first so that nothing in the following clean-up can call it. The body of the destructor
        // runs while the kit and the resources still exist.
        EffectFactory::SetCreator(nullptr);
        MonsterFactory::ClearAll();
        GamePlayer::SetActiveCharacter(nullptr);
        Mission::InitFinish = false;
    }

    // A unit of the row, spawned through the factory, its gun (if any) loaded.
    MonsterHuman* Spawn(int32_t id, Vector3 at = {}) {
        return kit.SpawnUnitOfRow<MonsterHuman>(id, at, 10);  // the gun model
    }

    // A cover with both stand points, serving the enemies.
    SceneCover* MakeCover(Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Cover");
        go->GetTransform()->SetPosition(at);
        // The block the cover's probe finds, on the enemy-cover layer.
        go->SetLayer(Layers::CoverMonster);
        auto* block = go->AddComponent<engine::BoxCollider>();
        // A box one unit high with its centre at 0.5 stands exactly on the ground.
        block->SetCenter({0, 0.5f, 0});
        block->SetSize({2.0f, 1.0f, 0.5f});
        auto* cover = go->AddComponent<SceneCover>();
        // Marks the cover as one for enemies, matching the layer set above.
        cover->CreatureType = ::CreatureType::Monster;
        for (bool left : {true, false}) {
            engine::GameObject* stand = engine::GameObject::Create(left ? "Left" : "Right");
            stand->GetTransform()->SetParent(go->GetTransform(), false);
            // The block reaches one unit to each side and 0.25 back from its centre, so the stands
            // lie at its ends, 0.25 behind its rear face. Parenting without keeping the world
            // place makes these offsets relative to the cover wherever it is put.
            stand->GetTransform()->SetLocalPosition({left ? -1.0f : 1.0f, 0, -0.5f});
            (left ? cover->LowLeftPos : cover->LowRightPos) = stand->GetTransform();
        }
        return cover;
    }

    // Declared before the kit, so the resources are ready when the kit is built and outlast it
    // when both are destroyed.
    BundledResources resources;
    CombatTestKit kit;
};

class BundledGunman : public HumanEnemy {
protected:
    BundledGunman() : HumanEnemy(false) {}
};

// ---- Spawn ----

TEST_F(BundledGunman, TheGunmanRowHoldsTheEnemyRifleAndIsUnderTheShootingLimit) {
    MonsterHuman* unit = Spawn(1);
    ASSERT_TRUE(unit && unit->Params() && unit->Deploy());
    // The item is resolved in steps: item 10101 leads to gun row 2101, and that row to bullet 4.
    // Checking each step tells which table is off when the last one fails.
    EXPECT_EQ(unit->Params()->GunItemId, 10101);
    EXPECT_TRUE(unit->Params()->bAnimationMove);
    EXPECT_TRUE(unit->Deploy()->bCenterHitRateControl);
    ASSERT_TRUE(unit->GetGunData());
    ASSERT_TRUE(unit->GetGunData()->GunDeploy);
    EXPECT_EQ(unit->GetGunData()->GunDeploy->id, 2101);
    EXPECT_EQ(unit->GetGunData()->GunDeploy->BulletId, 4) << "the enemy bullet";
}

// A gunman keeps aiming through a move of its walking bursts and aims: the aiming pose walks
// it where the move points, at its side and backwards as well as ahead.
TEST_F(BundledGunman, TheAimingPoseWalksTheGunmanWhereItMoves) {
    kit.StartMission();  // the controller's physics step (its ground check) runs in a mission
    const Vector3 ways[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}};
    for (const Vector3& way : ways) {
        MonsterHuman* unit = Spawn(1);
        ASSERT_TRUE(unit && unit->GunMgr());
        const Vector3 from = unit->GetTransform()->Position();
        // Aim and move are ordered again on each of the 60 frames, so the pose is still held when
        // it is checked after the loop.
        for (int i = 0; i < 60; ++i) {
            unit->GunMgr()->StartAiming();
            unit->Move(way);
            kit.Step();
        }
        EXPECT_TRUE(unit->StateMgr()->Has(EChrState::ActionInAiming)) << "in the aiming pose";
        const Vector3 moved = unit->GetTransform()->Position() - from;
        // The dot product with a direction of length one is the distance covered that way. A shift
        // of (-0.8, 0, 0.1) on the way (-1, 0, 0) gives 0.8 and passes, while standing still or
        // walking ahead instead gives 0 and fails.
        EXPECT_GT(Vector3::Dot(moved, way), 0.5f) << "toward (" << way.x << ", " << way.z << ")";
        // Takes the unit out of the scene before the next pass spawns at the same spot, where it
        // would stand in the way.
        MonsterFactory::DestroyMonster(unit);
    }
}

TEST_F(HumanEnemy, ASpawnArmsTheRowsGunAndEntersTheFight) {
    struct Case {
        int32_t row;
        bool armed;
    };
    for (const Case c : {Case{Armed, true}, Case{Unarmed, false}, Case{UnknownGun, false}, Case{NoParams, false}}) {
        SCOPED_TRACE(c.row);
        // Made anew for each pass, so the list compared below holds this pass's unit alone.
        GuideCalls guides;
        MonsterHuman* unit = Spawn(c.row);
        ASSERT_TRUE(unit);
        ASSERT_TRUE(unit->Params()) << "a row without parameters gets the defaults";
        EXPECT_EQ(unit->GetGunData() != nullptr, c.armed);
        unit->AttrMgr()->SetAtk(100);
        // Without a gun the attack itself; the rifle fires 10 a second.
        EXPECT_EQ(unit->GetFireRateDmg(), c.armed ? 10 : 100);
        EXPECT_TRUE(unit->StateMgr()->Has(EChrState::InFight));
        EXPECT_EQ(guides.aimChecks, std::vector<MonsterBase*>{unit}) << "checked for the aim marker";
    }
}

TEST_F(HumanEnemy, AGunArrivingAtAHiddenUnitShowsNothing) {
    MonsterHuman* unit = Spawn(Armed);
    ASSERT_TRUE(unit && unit->GunMgr()->GetMasterGun());
    // The bundled rifle has no mesh: give the pooled copy one, then hand it out again.
    engine::Ref<Gun> first = unit->GunMgr()->GetMasterGun();
    auto* renderer = first->GetGameObject()->AddComponent<engine::MeshRenderer>();
    unit->GunMgr()->DestroyGuns();
    // Hidden before the gun is asked for, so the arriving gun has to take over the state its
    // holder is already in.
    unit->RendererStateMgr()->SetDisableRenderer(1, true);
    unit->PickUpGun(RifleItem);
    kit.Step(10);
    // Without this match the last check would look at a renderer that the unit does not hold, and
    // prove nothing.
    ASSERT_EQ(unit->GunMgr()->GetMasterGun(), first.Get()) << "the pooled copy";
    EXPECT_FALSE(renderer->Enabled());
}

TEST_F(HumanEnemy, AGunWithoutFireRateGivesTheAttackAndTheSpawnMovesByAnimationAgain) {
    MonsterHuman* unit = Spawn(Armed);
    ASSERT_TRUE(unit && unit->GetGunData());
    unit->AttrMgr()->SetAtk(77);
    // The rate is a divisor: zero has no result and -3 would turn the damage negative, so both
    // fall back to the full attack of 77.
    for (float rate : {0.0f, -3.0f}) {
        unit->GetGunData()->FireRate = rate;
        EXPECT_EQ(unit->GetFireRateDmg(), 77) << rate;
    }
    // The row's shared parameters say "by code"; every spawn of a plain gunman resets them.
    MonsterHuman* mover = Spawn(CodeMover);
    ASSERT_TRUE(mover && mover->Params());
    EXPECT_TRUE(mover->Params()->bAnimationMove);
}

// ---- The frame ----

TEST_F(HumanEnemy, TheFrameWaitsForTheMissionAndASelfPauseStopsTheGunsOnly) {
    static int controllerFrames = 0, gunFrames = 0;
    CallLog controller("ThirdPersonController.OnUpdate", [](hp::Call&) { ++controllerFrames; });
    // Installed directly because a second CallLog would replace the count and reader of the first.
    // The patch takes no captures, hence the static counters above.
    EXPECT_TRUE(hp::InstallPatch("GunMgr.Update", [](hp::Call& call) {
        ++gunFrames;
        call.Body();
    }));
    MonsterHuman* unit = Spawn(Unarmed);
    ASSERT_TRUE(unit);
    struct Case {
        bool initFinish;
        bool selfPause;
        int controllerFrames;
        int gunFrames;
    };
    // Before the mission is ready neither part runs, and in normal play both do. A self-pause
    // leaves the controller running and holds back the guns.
    for (const Case c : {Case{false, false, 0, 0}, Case{true, false, 1, 1}, Case{true, true, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.initFinish << c.selfPause);
        Mission::InitFinish = c.initFinish;
        unit->SetSelfPause(c.selfPause);
        controllerFrames = gunFrames = 0;
        // Called directly instead of stepping the kit, so exactly one frame is counted.
        unit->OnUpdate();
        EXPECT_EQ(controllerFrames, c.controllerFrames);
        EXPECT_EQ(gunFrames, c.gunFrames);
    }
    // The CallLog removes its own patch alone; this one would stay active for the following tests.
    hp::InstallPatch("GunMgr.Update", nullptr);
    // Pausing stops the walk; un-pausing starts nothing.
    unit->SetSelfPause(false);
    unit->Move({1, 0, 0});
    unit->SetSelfPause(true);
    // Pausing erases the walking direction instead of storing it, so after the pause the unit
    // stands until a new move is ordered.
    EXPECT_EQ(unit->MoveForward(), Vector3::Zero);
    unit->SetSelfPause(false);
    EXPECT_EQ(unit->MoveForward(), Vector3::Zero);
}

// ---- Movement ----

TEST_F(HumanEnemy, MovesAreHorizontalAtTheRowsForceAndTheUnitsSpeed) {
    struct Move {
        float force = -1;
        float multiple = -1;
    };
    // The value -1 means that no call was seen. It is restored before each case, so numbers from
    // an earlier move cannot pass for the current one.
    static Move seen;
    CallLog log("ThirdPersonController.OnMove", [](hp::Call& call) {
        seen.force = call.Arg<float>(0);
        seen.multiple = call.Arg<float>(1);
    });
    MonsterHuman* runner = Spawn(Unarmed);
    MonsterHuman* walker = Spawn(Walker);
    ASSERT_TRUE(runner && walker);
    struct Case {
        MonsterHuman* unit;
        Vector3 toward;
        float force;
        Vector3 forward;
    };
    // Height is dropped before the direction is scaled to length one: (3, 7, 4) becomes (3, 0, 4),
    // of length 5, and so (0.6, 0, 0.8). Straight up leaves nothing to scale and must give zero,
    // yet the controller is still called with the row's force. The walker's SlowRun halves that
    // force to 0.5.
    const Case cases[] = {
        {runner, {3, 7, 4}, 1.0f, {0.6f, 0, 0.8f}},
        {walker, {0, 0, -2}, 0.5f, {0, 0, -1}},
        {runner, {0, 5, 0}, 1.0f, {0, 0, 0}},  // straight up: no direction
    };
    for (const Case& c : cases) {
        seen = {};
        c.unit->Move(c.toward);
        EXPECT_FLOAT_EQ(seen.force, c.force);
        EXPECT_FLOAT_EQ(seen.multiple, c.unit->GetMoveSpeedFactor() * c.unit->MonsterSpeed());
        EXPECT_NEAR(Vector3::Distance(c.unit->MoveForward(), c.forward), 0, 1e-5f);
    }
    EXPECT_FLOAT_EQ(runner->MonsterSpeed(), 2.0f) << "the row's born speed";
    runner->Move({1, 0, 0});
    runner->StopMove();
    EXPECT_EQ(runner->MoveForward(), Vector3::Zero);
}

TEST_F(HumanEnemy, TheAfterFrameWalkMovesOnlyUnitsThatDoNotMoveByAnimation) {
    MonsterHuman* unit = Spawn(Unarmed);
    ASSERT_TRUE(unit && unit->Params());
    ThirdPersonController* controller = unit->ActionController();
    engine::Transform* t = unit->GetTransform();
    struct Case {
        bool byAnimation;
        Vector3 forward;
        bool moves;
    };
    for (const Case c : {Case{true, {1, 0, 0}, false}, Case{false, {0, 0, 0}, false}, Case{false, {1, 0, 0}, true}}) {
        // Set after the spawn, since spawning a plain gunman puts the flag back to true whatever
        // its row says.
        unit->Params()->bAnimationMove = c.byAnimation;
        unit->SetMoveForward(c.forward);
        const Vector3 before = t->Position();
        // Called directly so that one walk step, and no other frame work, lies between the two
        // positions.
        controller->OnLateUpdate();
        // A unit moved by code covers speed times factor times frame time. At speed 2, with a
        // factor of 1 and a frame of 0.02 seconds, that is 0.04.
        const float expected = c.moves ? unit->MonsterSpeed() * unit->GetMoveSpeedFactor() * engine::Time::DeltaTime()
                                       : 0;
        EXPECT_NEAR(t->Position().x - before.x, expected, 1e-5f) << c.byAnimation;
        EXPECT_FLOAT_EQ(t->Position().z, before.z);
    }
    // The parameters belong to the row and are shared by its units, so the change is undone by
    // hand.
    unit->Params()->bAnimationMove = true;
}

TEST_F(HumanEnemy, ACarriedUnitFollowsItsSlotNotItsAnimation) {
    MonsterHuman* father = Spawn(Unarmed, {0, 0, 0});
    MonsterHuman* son = Spawn(Unarmed, {2, 0, 0});
    ASSERT_TRUE(father && son);
    ThirdPersonController* controller = son->ActionController();
    ASSERT_TRUE(controller->animator()) << "the gunman template has an animator";
    // Root motion would pull the son away from the slot that carries it. Binding therefore turns
    // it off both in the controller's setting and on the animator itself, and unbinding has to
    // restore both.
    son->BindFatherMonster(father);
    EXPECT_FALSE(controller->EnableRootMotion);
    EXPECT_FALSE(controller->animator()->applyRootMotion);
    son->UnBindFatherMonster(father);
    EXPECT_TRUE(controller->EnableRootMotion);
    EXPECT_TRUE(controller->animator()->applyRootMotion);
}

// ---- Covers ----

TEST_F(HumanEnemy, ACoverIsTakenOnlyWhenAskedAndLeftOnlyFromInside) {
    MonsterHuman* unit = Spawn(Unarmed);
    ASSERT_TRUE(unit);
    SceneCover* cover = MakeCover({0, 0, 3});
    SceneCover* other = MakeCover({5, 0, 3});
    EXPECT_FALSE(unit->CheckAndEnterCover()) << "no registered cover";
    EXPECT_FALSE(unit->OutCover()) << "not in cover";

    // Without the EnableCover state the unit just remembers the cover: it takes no pose and is not
    // listed as an occupant.
    cover->EnterCover(unit, SceneCover::ECoverSide::None);  // what its trigger does
    EXPECT_EQ(unit->CurrCover(), cover);
    EXPECT_FALSE(unit->InCover());
    EXPECT_TRUE(cover->_inCoverHumans.empty());

    // This state is what turns the same remembered cover into one that CheckAndEnterCover accepts.
    unit->StateMgr()->Set(EChrState::EnableCover, true);  // the AI allows covers
    ASSERT_TRUE(unit->CheckAndEnterCover());
    EXPECT_TRUE(unit->InCover());
    EXPECT_TRUE(cover->IsOccupant(unit));
    EXPECT_TRUE(unit->ActionController()->NearCover);

    // Already inside: only the remembered cover changes.
    unit->EnterCover(true, false, {0, 0, 1}, {9, 0, 9}, other);
    EXPECT_EQ(unit->CurrCover(), other);
    EXPECT_FALSE(unit->ActionController()->CoverInLeft);
    // Put back so that the exit below comes from a cover that is not the remembered one. An exit
    // is honoured for the current cover alone, so a late message from a neighbour cannot clear it.
    unit->SetCurrCover(cover);
    unit->ExitCoverData(other);
    EXPECT_EQ(unit->CurrCover(), cover) << "another cover's exit changes nothing";

    // Broken: the pose ends, the unit stays registered and in the cover state.
    cover->OnFracturedObjectDie();
    EXPECT_FALSE(unit->ActionController()->NearCover);
    EXPECT_TRUE(unit->InCover());
    EXPECT_TRUE(cover->IsOccupant(unit));

    EXPECT_TRUE(unit->OutCover());
    EXPECT_FALSE(unit->InCover());
    EXPECT_FALSE(cover->IsOccupant(unit));
    EXPECT_EQ(unit->CurrCover(), cover) << "the trigger still holds it";
    // Listed by hand while the unit is not in the cover state. OutCover has to refuse on the state
    // before it touches the list, so the entry must still be there.
    cover->_inCoverHumans.push_back(unit);
    EXPECT_FALSE(unit->OutCover());
    EXPECT_TRUE(cover->IsOccupant(unit)) << "a refused leave touches no list";
}

// ---- Hits and stun ----

TEST_F(HumanEnemy, HeadHitsPlayTheUpperBodyHitUnlessImmuneAndAStunAddsItsBuff) {
    BuffAddRecorder adds;
    static std::vector<std::string> played;
    CallLog log("ThirdPersonController.PlayUpbodyHit",
                [](hp::Call& call) { played.push_back(call.Arg<const std::string>(0)); });
    // The list is static and would keep entries if the test ran again in the same process.
    played.clear();
    MonsterHuman* unit = Spawn(Unarmed);
    ASSERT_TRUE(unit);
    unit->OnHitHead();
    EXPECT_EQ(played, std::vector<std::string>{"UpBodyHit"});
    unit->ImmuneMgr()->Set(EImmuneState::DontHitAnim, true);
    unit->OnHitHead();
    EXPECT_EQ(played.size(), 1u);

    // The spawn may have added buffs of its own, so the stun is measured as one more than the
    // count before it.
    const size_t before = adds.Of(unit).size();
    unit->OnVertigo(3);
    ASSERT_EQ(adds.Of(unit).size(), before + 1);
    const BuffAddRecorder::AddedBuff& buff = adds.Of(unit).back();
    EXPECT_EQ(buff.BuffId, MonsterHuman::VertigoBuffId);
    // The unit counts as its own caster with an attack value of 0, so the buff credits no
    // opponent.
    EXPECT_EQ(buff.Caster.Get(), unit);
    EXPECT_EQ(buff.AtkValue, 0);
}

TEST_F(HumanEnemy, AGrenadeOfAnUnknownItemIsNotThrownAndItsCallerIsToldAtOnce) {
    MonsterHuman* unit = Spawn(Unarmed);
    ASSERT_TRUE(unit);
    engine::LogCapture log;
    int bombs = 0;
    unit->ThrowGrenades(99999, {0, 0, 5}, [&bombs] { ++bombs; });
    // The callback has to run even though nothing is thrown; a caller waiting for the explosion
    // would otherwise wait forever.
    EXPECT_EQ(bombs, 1);
    EXPECT_TRUE(unit->GrenadesMgr()->ThrowingData().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "99999"));
}

// ---- The replacement head ----

TEST_F(HumanEnemy, TheReplacementHeadsEffectIsUsedOnceAndALateHeadIsThrownAway) {
    std::vector<std::string> effects;
    // Records the effect names and drops the notify, so no effect object is ever made or delivered
    // in this test.
    EffectFactory::SetCreator(
        [&effects](const std::string& name, EffectFactory::CreatedNotify) { effects.push_back(name); });
    MonsterHuman* unit = Spawn(Unarmed);
    ASSERT_TRUE(unit);
    // Any bundled model will do as a head, so the gunman's own is used. It loads over several
    // frames, hence the loop below, which ends early when the head arrives.
    unit->AddHeadPrefab(Gunman, "effect/head/pumpkin.prefab");
    for (int i = 0; i < 30 && !unit->OtherHead(); ++i) kit.Step();
    engine::GameObject* head = unit->OtherHead();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->GetTransform()->Parent(), unit->GetCommonSlot(CommonSlot::HeadCollider));
    EXPECT_EQ(head->Layer(), Layers::Monster);

    // The first call plays the head's own effect and uses it up; the second finds none left and
    // falls back to the default.
    unit->PlaySpecialHeadEffect();
    unit->PlaySpecialHeadEffect();
    EXPECT_EQ(effects, (std::vector<std::string>{"effect/head/pumpkin.prefab", MonsterHumanBase::DefaultHeadEffect}));
    EXPECT_EQ(unit->OtherHead(), head) << "the model stays until it is taken off";

    unit->RemoveHeadPrefab();
    EXPECT_FALSE(unit->OtherHead());
    // Taken off while it loads: the head that arrives is not put on.
    unit->AddHeadPrefab(Gunman, "effect/head/pumpkin.prefab");
    // The removal comes before the load has finished. The 30 frames after it give the model time
    // to arrive, so an empty head means that it was refused, not that it is still on its way.
    unit->RemoveHeadPrefab();
    kit.Step(30);
    EXPECT_FALSE(unit->OtherHead());
    // Taking the head off also clears its effect, so the pumpkin does not show at a later death
    // without that head.
    EXPECT_TRUE(unit->ChangeHeadDieEffect().empty());
}

// ---- Death and pooling ----

TEST_F(HumanEnemy, ADeadUnitLeavesItsCoverAndDropsItsGunAfterTheNextPhysicsStep) {
    static Vector3 dropForce;
    CallLog drops("MonsterHuman.DieDropGun", [](hp::Call& call) { dropForce = call.Arg<const Vector3>(0); });
    // The controller's physics step runs in a mission only.
    ASSERT_NE(kit.StartMission(), nullptr);
    MonsterHuman* unit = Spawn(Armed);
    ASSERT_TRUE(unit && unit->GetGunData());
    SceneCover* cover = MakeCover({0, 0, 3});
    cover->EnterCover(unit, SceneCover::ECoverSide::None);
    unit->StateMgr()->Set(EChrState::EnableCover, true);
    ASSERT_TRUE(unit->CheckAndEnterCover());
    // Gives the unit a walking direction, so that the zero checked after death is a real change.
    unit->Move({1, 0, 0});

    // Hands over the force before the death itself. It is held until the controller's next physics
    // step, which passes it on to the gun drop.
    unit->ActionController()->PlayDead(false, {0, 0, -40}, ThirdPersonParam::EDeadActionType::Back);
    unit->HitMgr()->SelfDie(0, false, false);
    ASSERT_TRUE(unit->InDie());
    EXPECT_EQ(unit->CurrCover(), nullptr);
    EXPECT_FALSE(cover->IsOccupant(unit));
    // Death frees the place for others at once, while the state bit stays set until the unit is
    // parked.
    EXPECT_TRUE(unit->InCover()) << "the cover bit waits for the clean-up";
    EXPECT_EQ(unit->MoveForward(), Vector3::Zero);
    EXPECT_EQ(CallLog::calls, 0) << "not before the physics step";

    kit.Step();
    EXPECT_EQ(CallLog::calls, 1);
    EXPECT_EQ(dropForce, Vector3(0, 0, -40));
    kit.Step(5);
    // Five more frames would repeat the drop if the stored force were not cleared after its first
    // use.
    EXPECT_EQ(CallLog::calls, 1) << "the force is used once";

    // Parked after the removal delay: state and guns reset, the managers kept.
    ::StateMgr* states = unit->StateMgr();
    ThirdPersonController* controller = unit->ActionController();
    ::GunMgr* guns = unit->GunMgr();
    // The delay is read from the unit, with half a second to spare, so the wait follows the unit's
    // own setting.
    kit.StepSeconds(unit->PreventDieNoDestroy + 0.5f);
    ASSERT_TRUE(unit->InCache);
    EXPECT_FALSE(unit->InCover());
    EXPECT_FALSE(unit->GetGunData()) << "a pooled unit has no gun left";
    EXPECT_EQ(unit->StateMgr(), states);
    EXPECT_EQ(unit->ActionController(), controller);
    EXPECT_EQ(unit->GunMgr(), guns);

    // The next spawn of the row reuses it, armed again.
    MonsterHuman* again = Spawn(Armed);
    // Getting the same object back proves that it came from the pool. Its gun was given up on
    // parking, so the row's rifle has to be picked up again during this spawn.
    EXPECT_EQ(again, unit);
    EXPECT_TRUE(again->GetGunData());
    EXPECT_EQ(again->ActionController(), controller);
}

}  // namespace
