// The humanoid controller's animator side: revertible pulses on real time, death and
// revive, the Shot layer, move styles and single shots by gun type, the cover return,
// hand placement, replacement clips, animation events and the victory pose. The kit's
// human enemy carries an animator of the humanoid's parameters; the kit's hero the
// fight controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/RoleDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMgr.h"
#include "game/weapons/guns/GunSlotBind.h"
#include "game/weapons/tests/GunTestKit.h"

namespace {

using engine::Vector3;
using Full = ThirdPersonParam::EFullActionType;
using Dead = ThirdPersonParam::EDeadActionType;

// Drives ThirdPersonController through its calls and reads the outcome back from the animator's
// parameters, layer weights and states. The fixture spawns one human enemy for each test and keeps
// its controller's animator; tests about guns, hand placement or the fight controller spawn a hero
// of their own. Effects that need time, such as pulse reverts and layer blending, show up only
// after the kit is stepped and OnUpdate is called, in that order. Frames does both for the enemy,
// while the hero tests call them directly. The time scale is global state shared between tests, so
// the fixture puts it back.
class AnimationControl : public CombatTest {
protected:
    AnimationControl() {
        human = kit.SpawnHuman({.name = "Human"});
        anim = human->controller.animator();
    }
    // The Shot layer test ends with a scale of 5/3, which would otherwise carry over into the next
    // test of the same process.
    ~AnimationControl() override { engine::Time::SetTimeScale(1); }
    // Frames of the kit, each followed by the enemy controller's frame step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The kit moves the clock on by 0.02 s first, so that OnUpdate judges pulses and
            // blends by the new frame's time.
            kit.Step();
            human->controller.OnUpdate();
        }
    }
    int Int(const char* name) const { return anim->GetInteger(name); }

    TestHuman* human = nullptr;
    engine::Animator* anim = nullptr;
};

TEST_F(AnimationControl, PulsesRevertAfterAFifthOfARealSecondAtAnyTimeScale) {
    // At scale 0.1 the twelve frames below are 0.24 s of real time but only 0.024 s of game time.
    // A pulse timed on game time would still be up at the last check.
    for (float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        human->controller.PlayFullBodyAction(Full::RollLeft, 1);
        EXPECT_EQ(Int("FullActionType"), 3);
        EXPECT_FLOAT_EQ(anim->GetFloat("FullActionSpeedMultiple"), 1);
        Frames(9);  // 0.18 s
        EXPECT_EQ(Int("FullActionType"), 3);
        Frames(3);  // 0.24 s
        EXPECT_EQ(Int("FullActionType"), 0);
        // The record has to go along with the value: a leftover one could write 0 over a later
        // pulse.
        EXPECT_TRUE(human->controller.RevertInfos().empty());
    }

    // A second hit 0.1 s later keeps the pulse up until 0.2 s after it, on one record.
    engine::Time::SetTimeScale(1);
    human->controller.PlayHit(1);
    Frames(5);
    // The repeated hit moves the deadline of the record it finds instead of adding one. With two
    // records, the first would put HitTypeId down after 0.2 s, which is before the check at 0.26
    // s.
    human->controller.PlayHit(1);
    EXPECT_EQ(human->controller.RevertInfos().size(), 1u);
    Frames(8);  // 0.26 s after the first, 0.16 s after the second
    EXPECT_EQ(Int("HitTypeId"), 1);
    // Seventeen frames after the first hit and twelve after the second: 0.24 s, past the moved
    // deadline.
    Frames(4);
    EXPECT_EQ(Int("HitTypeId"), 0);
}

TEST_F(AnimationControl, DeathFlushesPulsesFakeDeathKeepsThemAndReviveUndoesBoth) {
    ThirdPersonController& c = human->controller;
    // No frame is stepped in this test, so no pulse runs out by itself. Each change of a parameter
    // comes from the call just before it.
    c.PlayFullBodyAction(Full::RollRight, 1);
    c.PlayDead(true, {0, 0, 5}, Dead::Front);
    EXPECT_EQ(Int("FullActionType"), 0) << "the pending revert was written first";
    EXPECT_TRUE(c.RevertInfos().empty());
    EXPECT_EQ(Int("DeadType"), 2);
    EXPECT_TRUE(anim->GetBool("IsDead"));
    EXPECT_TRUE(c.IsDead());
    // Force and type differ from the first death's, so a second death that got through would show
    // in either check.
    c.PlayDead(false, {1, 0, 0}, Dead::Back);
    EXPECT_EQ(Int("DeadType"), 2) << "a second death changes nothing";
    EXPECT_EQ(c.DeadAddForce(), Vector3(0, 0, 5));
    c.PlayFullBodyAction(Full::RollLeft, 1);
    c.PlayFullBodyLoopAction(ThirdPersonParam::EFullLoopActionType::SetupC4, 1);
    EXPECT_EQ(Int("FullActionType"), 0) << "no action while dead";
    EXPECT_EQ(Int("FullLoopActionType"), 0);
    // This ending is a pulse too and leaves a record waiting. It is one of the two records counted
    // after the fake death.
    c.EndFullBodyLoop(ThirdPersonParam::EFullLoopActionType::End_SetupC4);
    EXPECT_EQ(Int("FullLoopActionType"), 12) << "loop endings always";

    c.Resurgence();
    EXPECT_FALSE(c.IsDead());
    EXPECT_EQ(Int("DeadType"), 0);
    EXPECT_FALSE(anim->GetBool("IsDead"));
    // A value set by hand on a living character: a revive that ran in full would write 0 over it,
    // as it did after the real death.
    anim->SetInteger("DeadType", 4);
    c.Resurgence();
    EXPECT_EQ(Int("DeadType"), 4) << "a revive of the living changes nothing";

    c.PlayFullBodyAction(Full::Slid, 1);
    c.PlayFakeDead(false, {0, 1, 0}, Dead::Left);
    EXPECT_EQ(Int("FullActionType"), 6) << "a fake death keeps the pulse";
    EXPECT_EQ(c.RevertInfos().size(), 2u) << "the loop ending's and the slide's";
    EXPECT_EQ(Int("DeadType"), 3);
    EXPECT_TRUE(c.IsDead());
    // Only the flag is cleared. Unlike Resurgence, this leaves DeadType at 3, so the animator is
    // not told of the change.
    c.SetDead(false);
    EXPECT_FALSE(c.IsDead());
    EXPECT_EQ(Int("DeadType"), 3) << "SetDead touches no parameter";
}

TEST_F(AnimationControl, TheShotLayerRisesFastAndFallsSlowly) {
    engine::Time::SetTimeScale(5.0f / 3.0f);  // 1/30 s of game time a frame
    human->state.Set(EChrState::Aiming, true);
    Frames(3);
    // Each frame closes a third of the gap to 1: 1/3, 5/9, then 19/27 = 0.7037.
    EXPECT_NEAR(human->controller.CurrLayerWeightValue(), 0.7037f, 1e-3f);  // 1 - (2/3)^3
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(3), human->controller.CurrLayerWeightValue());
    EXPECT_TRUE(anim->GetBool("IsAiming"));
    // The expected fall below starts from 1, so the rise must be complete first. After 83 frames
    // the rest of the gap, (2/3)^83, is far below the tolerance.
    Frames(80);
    ASSERT_NEAR(human->controller.CurrLayerWeightValue(), 1.0f, 1e-5f);
    human->state.Set(EChrState::Aiming, false);
    // Falling takes a fifteenth of the weight a frame, a fifth of the rising rate: 14/15, 196/225,
    // then 2744/3375 = 0.8130.
    Frames(3);
    EXPECT_NEAR(human->controller.CurrLayerWeightValue(), 0.8130f, 1e-3f);  // (14/15)^3
    EXPECT_FALSE(anim->GetBool("IsAiming"));
}

TEST_F(AnimationControl, StoppingAimInTheCoverPoseReturnsToTheCoverUnlessRunningBetweenCovers) {
    // Both passes use the same controller, so each has to end with the cover left and the move
    // list empty.
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running between covers" : "in the cover pose");
        ThirdPersonController& c = human->controller;
        // The arguments are the side, the direction to face and the stand point. The controller
        // keeps the last two, because ending the aim needs them again.
        c.EnterCover(true, {1, 0, 0}, {0, 0, 2});
        EXPECT_TRUE(c.NearCover && c.CoverInLeft);
        EXPECT_TRUE(anim->GetBool("NearCover"));
        EXPECT_FLOAT_EQ(anim->GetFloat("CoverLeft"), 1);
        EXPECT_EQ(c.TurnDirection(), Vector3(1, 0, 0));
        ASSERT_EQ(c.MoveToPosList().size(), 1u);
        // The move queued on entering is dropped, so that a move found later can only come from
        // the end of aiming.
        c.MoveToPosList().clear();
        human->state.Set(EChrState::Aiming, true);
        Frames(1);
        EXPECT_EQ(c.TurnDirection(), human->GetTransform()->Forward()) << "aiming turns to the aim";
        // Set ahead of the frame that notices the end of aiming, since that frame decides whether
        // to go back to the cover.
        human->state.Set(EChrState::InCoverMove, running);
        human->state.Set(EChrState::Aiming, false);
        Frames(1);
        if (running) {
            EXPECT_TRUE(c.MoveToPosList().empty());
        } else {
            // Facing and target are the values given to EnterCover, which shows that they outlast
            // the turn toward the aim.
            EXPECT_EQ(c.TurnDirection(), Vector3(1, 0, 0));
            EXPECT_TRUE(c.TurnIgnoreLeap());
            ASSERT_EQ(c.MoveToPosList().size(), 1u);
            EXPECT_EQ(c.MoveToPosList()[0].TargetPos, Vector3(0, 0, 2));
            EXPECT_FLOAT_EQ(c.MoveToPosList()[0].MoveSpeed, 5);
        }
        human->state.Set(EChrState::InCoverMove, false);
        c.EndCover();
        // The first pass leaves its return move queued; the list must be empty before the next
        // pass expects exactly one.
        c.ClearMoveToPos();
        EXPECT_FALSE(c.NearCover);
        EXPECT_EQ(c.InCoverForward(), Vector3::Zero);
        EXPECT_EQ(c.InCoverStandPos(), Vector3::Zero);
        EXPECT_FALSE(anim->GetBool("NearCover"));
    }

    // The throw waits longer in the cover pose; the animator-only flag does not count.
    ThirdPersonController& c = human->controller;
    EXPECT_FLOAT_EQ(c.GetThrowWaitTime(), 0.3f);
    // Writes the animator's bool and leaves the controller's own NearCover field alone.
    // GetThrowWaitTime goes by the field, so the wait stays at 0.3 s.
    c.SetNearCover(true);
    EXPECT_TRUE(anim->GetBool("NearCover"));
    EXPECT_FALSE(c.NearCover);
    EXPECT_FLOAT_EQ(c.GetThrowWaitTime(), 0.3f);
    c.EnterCover(false, Vector3::Zero, Vector3::Zero);
    EXPECT_FLOAT_EQ(c.GetThrowWaitTime(), 0.55f);
    EXPECT_TRUE(c.MoveToPosList().empty()) << "no stand point, no move";
}

TEST_F(AnimationControl, MoveStylesAndSingleShotsFollowTheHeldGun) {
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ThirdPersonController* c = hero->ActionController();
    engine::Animator* heroAnim = c->animator();
    GunRows rows;
    Gun* gun = MakeGun(rows.Row(950), hero);
    // The controller finds the gun through MasterGun on each call, so putting a gun there or
    // taking it away needs no further notice.
    hero->GunMgr()->MasterGun = gun;
    // The blend value and the layer 3 state expected for a gun type. The style is a number of its
    // own and not the type's: Gatlin is type 4 but style 3.
    struct Case {
        GunAnimatorType type;
        float style;
        const char* shot;
    };
    const Case cases[] = {
        {GunAnimatorType::None, 1, "Empty"},
        {GunAnimatorType::Rifle, 1, "Sniper_ShootOnce"},
        {GunAnimatorType::Pistol, 2, "Pistol_ShootOnce"},
        {GunAnimatorType::RocketGun, 4, "Rocket_ShootOnce"},
        {GunAnimatorType::Gatlin, 3, "Empty"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        // The type is changed on the row of the gun already held, and the next UpdateMoveStyle
        // must pick it up.
        gun->Deploy->GunAnimatorType = k.type;
        c->UpdateMoveStyle(false);
        EXPECT_FLOAT_EQ(heroAnim->GetFloat("MoveStyle"), k.style);
        EXPECT_EQ(heroAnim->GetInteger("GunTypeId"), static_cast<int>(k.type));
        // Puts the layer back to a known state. Without it the Gatlin case, which plays no shot,
        // would still be in the rocket gun's state from the case before.
        heroAnim->Play("Empty", 3);
        c->ShootOnce();
        EXPECT_TRUE(heroAnim->GetCurrentAnimatorStateInfo(3).IsName(k.shot));
    }
    // A custom gait wins over the gun and leaves the gun type alone.
    c->CustomMoveStyle = ThirdPersonParam::EMoveStyle::Hostage;
    c->UpdateMoveStyle(false);
    EXPECT_FLOAT_EQ(heroAnim->GetFloat("MoveStyle"), 12);
    // Still the 4 of the last case, Gatlin: the custom branch does not write this parameter.
    EXPECT_EQ(heroAnim->GetInteger("GunTypeId"), 4);
    // Unarmed: style 0; the gun actions need a gun.
    hero->GunMgr()->MasterGun = nullptr;
    // The custom gait has to be cleared first, or it would win over the unarmed style as it did
    // over the gun.
    c->CustomMoveStyle = ThirdPersonParam::EMoveStyle::None;
    c->UpdateMoveStyle(false);
    EXPECT_FLOAT_EQ(heroAnim->GetFloat("MoveStyle"), 0);
    c->Reload(3);
    EXPECT_FALSE(heroAnim->GetBool("Reload"));
    c->PlayTakeoutGun(nullptr, 2);
    EXPECT_EQ(heroAnim->GetInteger("EquipItemId"), 0);
}

TEST_F(AnimationControl, HandPlacementIsOffInEachGatedCase) {
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ThirdPersonController* c = hero->ActionController();
    engine::Animator* heroAnim = c->animator();
    GunRows rows;
    Gun* gun = MakeGun(rows.Row(951), hero);
    engine::GameObject* grip = engine::GameObject::Create("Grip");
    grip->GetTransform()->SetPosition({0.1f, 1.2f, 0.4f});
    // The grip's world position is the target for the left hand, compared at the end of each case.
    gun->SlotBind->Grip = grip->GetTransform();
    hero->GunMgr()->MasterGun = gun;
    ::StateMgr* state = hero->StateMgr();
    // One gate: set(true) closes it and set(false) opens it again. As each case undoes its own
    // change, the next one starts with the other gates open.
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    // Builds a setter for one state bit. The inner lambda copies s and the pointer, because it is
    // called long after the outer one has returned.
    auto bit = [state](EChrState s) { return [state, s](bool on) { state->Set(s, on); }; };
    const Case cases[] = {
        {"reloading", [gun](bool on) { gun->ClipMgr()->InReloadState = on; }},
        {"changing gun", bit(EChrState::ChangingGun)},
        {"throwing the gun", bit(EChrState::ThrowGun)},
        {"throwing a grenade", bit(EChrState::Grenades)},
        {"slash skill", bit(EChrState::SkillSlash)},
        {"quick-draw skill", bit(EChrState::SkillQuickdraw)},
        {"dead", [c](bool on) { c->SetDead(on); }},
        {"victory pose", [hero](bool on) { hero->SetInWinAction(on); }},
        {"no grip", [gun, grip](bool on) { gun->SlotBind->Grip = on ? nullptr : grip->GetTransform(); }},
        {"no gun", [hero, gun](bool on) { hero->GunMgr()->MasterGun = on ? nullptr : gun; }},
    };
    const auto hand = engine::AvatarIKGoal::LeftHand;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The case before ended with a weight of 1. Starting from 0 makes the check catch a gated
        // call that raises the weight, whether or not a gated call writes it at all.
        heroAnim->SetIKPositionWeight(hand, 0);
        k.set(true);
        c->OnAnimatorIK(0);
        EXPECT_EQ(heroAnim->GetIKPositionWeight(hand), 0);
        // Opening the same gate must bring the hand back, which proves that this gate alone had
        // switched it off.
        k.set(false);
        c->OnAnimatorIK(0);
        EXPECT_EQ(heroAnim->GetIKPositionWeight(hand), 1);
        EXPECT_EQ(heroAnim->GetIKRotationWeight(hand), 1);
        EXPECT_EQ(heroAnim->GetIKPosition(hand), Vector3(0.1f, 1.2f, 0.4f));
    }
}

TEST_F(AnimationControl, ReplacementClipsAndAnimationEvents) {
    engine::GameObject* go = human->GetGameObject();
    auto* data = go->AddComponent<AnimatorAnimRepleaseData>();
    auto other = std::make_shared<engine::AnimationClip>("Other", 2.0f, true);
    // Two names but one clip: the first pair is applied, and the second name, having no clip, is
    // left out after the error.
    data->RepleaseStr = {"Empty", "Missing"};
    data->RepleaseList = {other};
    // A second controller for the same human. The fixture's own was set up before the replacement
    // data was added, and Init is where the data is read.
    ThirdPersonController fresh(human);
    engine::LogCapture log;
    fresh.Init(false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "names and clips differ in length"));
    ASSERT_TRUE(fresh.OverrideController());
    EXPECT_EQ(fresh.OverrideController()->GetOverride("Empty"), other);
    EXPECT_EQ(fresh.OverrideController()->OverrideCount(), 1u);
    // Both controllers share the human's animator, so the override controller shows up through the
    // fixture's pointer.
    EXPECT_EQ(anim->Controller(), fresh.OverrideController());

    int first = 0, second = 0;
    fresh.AnimatorEvent->action1 = [&] { ++first; };
    fresh.AnimatorEvent->action2 = [&] { ++second; };
    engine::AnimationEvent e;
    e.functionName = "AnimationEventAction1";
    anim->FireEvent(e);
    e.functionName = "AnimationEventAction2";
    anim->FireEvent(e);
    // Fired once more so that the two counts differ; swapped handlers would give 2 and 1.
    anim->FireEvent(e);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// The fight controller reacts to each pulse within its 0.2 s, with the tagged states
// the controller reads back.
TEST_F(AnimationControl, TheFightControllerAnswersThePulsesWithTaggedStates) {
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ThirdPersonController* c = hero->ActionController();
    engine::Animator* heroAnim = c->animator();
    // What to trigger, and the layer and tag by which the controller recognises the resulting
    // state.
    struct Case {
        const char* name;
        std::function<void()> act;
        int layer;
        const char* tag;
    };
    const Case cases[] = {
        {"roll left", [c] { c->PlayFullBodyAction(Full::RollLeft, 1); }, 4, "InRoll"},
        {"roll right", [c] { c->PlayFullBodyAction(Full::RollRight, 1); }, 4, "InRoll"},
        {"run into cover", [c] { c->PlayFullBodyAction(Full::RunCoverR, 1); }, 4, "InFullAction"},
        {"a hit", [c] { c->PlayHit(1); }, 4, "HitAction"},
        {"a throw", [c] { c->ThrowObject(); }, 2, "ThrowOver"},
        {"the cover pose", [c] { c->EnterCover(false, Vector3::Zero, Vector3::Zero); }, 0, "InCover"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.act();
        bool seen = false;
        // The tagged state is reached some frames after the call, so it is polled for at most 50
        // frames, one second. Stopping at the first sight matters because short actions leave
        // their state again.
        for (int i = 0; i < 50 && !seen; ++i) {
            kit.Step();
            c->OnUpdate();
            seen = heroAnim->GetCurrentAnimatorStateInfo(k.layer).IsTag(k.tag);
        }
        EXPECT_TRUE(seen);
        c->EndCover();
        // Waits 1.2 s so that the action plays out, and the OnUpdate after it clears pulses that
        // are past their time. The next case then starts from rest.
        kit.Step(60);
        c->OnUpdate();
    }
    // The throw's end state put the throw pulse down.
    EXPECT_EQ(heroAnim->GetInteger("ThrowState"), 0);
    // Walking plays clips with root velocity and foot steps.
    c->OnMove(1, 1);
    heroAnim->SetFloat("InputVertical", 1);
    kit.Step(30);
    EXPECT_GT(heroAnim->Velocity().z, 1.0f);
    // The number of steps depends on the clip and the blend, so only their presence is checked.
    EXPECT_NE(std::count(heroAnim->FiredEvents().begin(), heroAnim->FiredEvents().end(), "FootStep"), 0);
}

TEST_F(AnimationControl, TheVictoryPoseLoadsBothClipsThenResetsAndLoops) {
    BundledResources resources;
    ASSERT_TRUE(resources.ok) << resources.error;
    resources.StartDatabase();
    Character* hero = kit.SpawnCharacter({.name = "Hero"});
    ThirdPersonController* c = hero->ActionController();
    engine::Animator* heroAnim = c->animator();
    // The hero's own configuration row, not a copy: the paths edited below are what the next
    // PlayWinAction reads.
    RoleDeploy* row = hero->Deploy();
    ASSERT_TRUE(row);
    // The error text checked below contains this id.
    ASSERT_EQ(row->id, 1001);

    // A missing path: logged with the row id, the pose stays.
    const std::string start = row->WinStartAction;
    row->WinStartAction = "";
    {
        engine::LogCapture log;
        c->PlayWinAction();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "PlayWinAction Expression url is null, deploy id:1001"));
        // A refused request must not leave the loading flag up, or the valid request further down
        // would be ignored.
        EXPECT_FALSE(c->InLoadingExpression());
    }
    row->WinStartAction = start;

    // Both clips arrive frames later; a second request meanwhile is ignored.
    c->CustomMoveStyle = ThirdPersonParam::EMoveStyle::Bandit;
    c->PlayWinAction();
    EXPECT_TRUE(c->InLoadingExpression());
    c->PlayWinAction();
    // The flag drops once both loads are done. The limit of 30 frames turns a load that never ends
    // into a failed assertion instead of a hang.
    for (int i = 0; i < 30 && c->InLoadingExpression(); ++i) kit.Step();
    ASSERT_FALSE(c->InLoadingExpression());
    auto startClip = c->OverrideController()->GetOverride("WinStartDefault");
    auto loopClip = c->OverrideController()->GetOverride("WinLoopDefault");
    ASSERT_TRUE(startClip && loopClip);
    // The two lengths differ, so clips put under each other's placeholder would be noticed.
    EXPECT_FLOAT_EQ(startClip->Length(), 1.6f);
    EXPECT_FLOAT_EQ(loopClip->Length(), 2.4f);
    EXPECT_EQ(heroAnim->Controller(), c->OverrideController());
    EXPECT_EQ(c->CustomMoveStyle, ThirdPersonParam::EMoveStyle::None) << "reset first";
    EXPECT_EQ(heroAnim->GetInteger("FullLoopActionType"), 6);

    // A loaded object that is no clip leaves the placeholder empty; the pose still starts.
    row->WinLoopAction = "characters/hero/hero_fight.prefab";
    c->PlayWinAction();
    for (int i = 0; i < 30 && c->InLoadingExpression(); ++i) kit.Step();
    ASSERT_FALSE(c->InLoadingExpression());
    auto empty = c->OverrideController()->GetOverride("WinLoopDefault");
    ASSERT_TRUE(empty);
    // The loop clip of the first run must not stay behind under the placeholder.
    EXPECT_NE(empty, loopClip);
    EXPECT_EQ(empty->ClipName(), "Empty");
}

}  // namespace
