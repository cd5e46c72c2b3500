/*
 * Runs the Animator against small JSON controllers written to a temporary folder and checks
 * states, parameters, events, root motion and IK. SetUp writes and mounts the folder and loads the
 * hero controller. Make builds a game object with a probe and an Animator. A test then sets
 * parameters and moves time on with engine.Step, at 0.1 s a frame, or with Update when it needs an
 * exact time. Clip events and hooks come back through what the probes record. The last test needs
 * no fixture and hands documents straight to the controller reader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TempDir.h"

namespace engine {

// Receives the clip events and hooks of the tests.
class AnimProbe : public Component {
    ENGINE_COMPONENT(AnimProbe, Component)
public:
    std::vector<std::string> calls;
    bool handleRootMotion = false;
    bool applyInHandler = false;
    int rootMotionCalls = 0;
    std::vector<int> ikLayers;
    // The handlers write their name and argument into one list, so a single comparison checks
    // which events fired, with what payload and in what order.
    void FootStep() { calls.push_back("FootStep"); }
    void Hit(int n) { calls.push_back("Hit" + std::to_string(n)); }
    void PlaySound(const std::string& s) { calls.push_back("PlaySound:" + s); }
    // Writes the goal back from inside the hook, so a test can read it from the Animator after the
    // step. The Animator must sit on the same object as the probe, since the pointer is used
    // unchecked.
    void OnIK(int layer) override {
        ikLayers.push_back(layer);
        GetComponent<Animator>()->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
        GetComponent<Animator>()->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
    }
};
ENGINE_REGISTER_COMPONENT(AnimProbe) {}
// Ties the "fn" text of a clip event to a method. The handler's signature decides which payload
// arrives: none for FootStep, the int for Hit (7 gives "Hit7"), the string for PlaySound ("ouch"
// gives "PlaySound:ouch").
ENGINE_ANIMATION_EVENT(AnimProbe, "FootStep", &AnimProbe::FootStep);
ENGINE_ANIMATION_EVENT(AnimProbe, "Hit", &AnimProbe::Hit);
ENGINE_ANIMATION_EVENT(AnimProbe, "PlaySound", &AnimProbe::PlaySound);

// A root-motion handler that decides whether to apply.
class RootMotionProbe : public Component {
    ENGINE_COMPONENT(RootMotionProbe, Component)
public:
    int calls = 0;
    bool apply = false;
    // Counts each call whether or not it applies, so a test can tell a handler that was asked and
    // declined from one that was never asked.
    void OnRootMotion() override {
        ++calls;
        if (apply) GetComponent<Animator>()->ApplyBuiltinRootMotion();
    }
};
ENGINE_REGISTER_COMPONENT(RootMotionProbe) {}

namespace {

// The controller most tests share. Names differ by case: Hit is a trigger and a clip, hit is the
// state that plays the clip. Weapon defaults to 2, so leaving hit for Recover waits only for exit
// time 0.9. Event times are fractions of the clip: FootStep at 0.25 of 0.8 s falls at 0.2 s. The
// lengths, event times and root velocities here are the source of numbers expected in the tests
// below, so change them together.
const char* kHero = R"({"format":"anim/1",
 "parameters":[{"name":"IsDead","type":"bool","default":false},
               {"name":"InputMagnitude","type":"float","default":0},
               {"name":"Hit","type":"trigger"},
               {"name":"Weapon","type":"int","default":2},
               {"name":"Speed","type":"float","default":1},
               {"name":"X","type":"float"},{"name":"Y","type":"float"}],
 "layers":[
  {"name":"Base Layer","default":"Idle","states":[
     {"name":"Idle","tag":"Idle","clip":"Idle","loop":true},
     {"name":"Move","tag":"InMove","blend1d":{"param":"InputMagnitude","motions":[[0,"Idle"],[1,"Run_F"]]}},
     {"name":"Strafe","blend2d":{"paramX":"X","paramY":"Y","motions":[[0,1,"Run_F"],[1,0,"Run_R"],[0,-1,"Run_B"]]}},
     {"name":"hit","tag":"HitAction","clip":"Hit","speedParam":"Speed"},
     {"name":"Recover","clip":"Idle"},
     {"name":"Die","tag":"Destroy","clip":"Die"}],
   "transitions":[
     {"from":"Idle","to":"Move","duration":0,"conditions":[["InputMagnitude",">",0.1]]},
     {"from":"Move","to":"Idle","duration":0.2,"conditions":[["InputMagnitude","<",0.1]]},
     {"from":"*","to":"hit","conditions":[["Hit"]]},
     {"from":"hit","to":"Recover","exitTime":0.9,"conditions":[["Weapon","==",2]]},
     {"from":"*","to":"Die","conditions":[["IsDead","true"]]}]},
  {"name":"Aiming","weight":0,"ik":true,"default":"Aim","states":[{"name":"Aim","tag":"InAiming","clip":"Aim"}]}],
 "clips":{
   "Idle":{"length":1,"loop":true},
   "Run_F":{"length":0.8,"loop":true,"root":{"v":[0,0,3.5]},"events":[{"t":0.25,"fn":"FootStep"}]},
   "Run_R":{"length":0.8,"loop":true,"root":{"v":[3,0,0]}},
   "Run_B":{"length":0.8,"loop":true,"root":{"v":[0,0,-2]}},
   "Hit":{"length":1,"events":[{"t":0.5,"fn":"Hit","int":7},{"t":0.75,"fn":"PlaySound","string":"ouch"}]},
   "Aim":{"length":1,"loop":true},
   "Die":{"length":2}}})";

// Fills only the name and the int; the other fields keep the defaults of AnimationEvent.
AnimationEvent Event(std::string fn, int32_t arg = 0) {
    AnimationEvent e;
    e.functionName = std::move(fn);
    e.intParameter = arg;
    return e;
}

class AnimatorTest : public ::testing::Test {
protected:
    // The order matters: the database is reset before anything is mounted, and the files are on
    // disk before the folder is mounted and the controller loaded. A failed ASSERT here keeps the
    // test body from running, so tests may use controller without checking it.
    void SetUp() override {
        Assets::ResetForTesting();
        root = (testing::TempDir() / "tree").string();
        Write("anim/Hero.controller", kHero);
        Write("anim/clips/WinStart.anim",
              R"({"format":"animclip/1","length":3,"events":[{"t":0.5,"fn":"PlaySound","string":"win"}]})");
        // Replaces the clip named Hit, not the state hit: 1 s with two events becomes 3 s with one
        // event at half time, which is 1.5 s.
        Write(
            "anim/HeroWin.overridecontroller",
            R"({"format":"animoverride/1","base":"anim/Hero.controller","clips":{"Hit":"anim/clips/WinStart.anim"}})");
        Assets::MountFolder(root);
        controller = Assets::Load<RuntimeAnimatorController>("anim/Hero.controller");
        ASSERT_TRUE(controller);
    }
    void TearDown() override { Assets::ResetForTesting(); }
    // Takes a resource path, as Assets::Load does, and puts the file under Assets/resourcex in the
    // mounted root. Tests also call it after the mount, to add files before their first load.
    void Write(const std::string& path, const std::string& text) {
        auto p = std::filesystem::path(root) / "Assets" / "resourcex" / path;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read at once.
        std::ofstream(p) << text;
    }
    // Uses whatever the controller member holds at the time, so a test that wants another one
    // assigns it first. Each call overwrites probe: after two calls it belongs to the second
    // object.
    Animator* Make(AnimatorUpdateMode mode = AnimatorUpdateMode::Normal) {
        GameObject* go = GameObject::Create("Hero");
        probe = go->AddComponent<AnimProbe>();
        auto* a = go->AddComponent<Animator>();
        a->updateMode = mode;
        a->SetController(controller);
        return a;
    }
    // One Step is one frame of 0.1 s, and the step counts in the tests are worked out from that.
    // As a member it is constructed before SetUp runs, so the engine exists before a test creates
    // objects.
    Engine engine{{.fast = true, .frameStep = 0.1}};
    std::string root;
    std::shared_ptr<RuntimeAnimatorController> controller;
    AnimProbe* probe = nullptr;
};

TEST_F(AnimatorTest, ParametersLayersAndStateInfoComeFromTheController) {
    Animator* a = Make();
    EXPECT_EQ(a->ParameterCount(), 7);
    EXPECT_EQ(a->Parameters()[3].name, "Weapon");
    EXPECT_EQ(a->GetInteger("Weapon"), 2);
    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_EQ(a->GetLayerIndex("Aiming"), 1);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), 0.0f);
    a->SetLayerWeight(0, 0.2f);  // the base layer always weighs 1
    EXPECT_FLOAT_EQ(a->GetLayerWeight(0), 1.0f);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // A state answers to its short name and to the layer-qualified one, while fullPathHash covers
    // the qualified name only.
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_TRUE(info.IsTag("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsTag("InAiming"));
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Die")));

    // Captures from here on, so the counts below cover only the deliberate mistakes: an unknown
    // name and a wrong type by name give 2, the same two by hash bring it to 4. A rejected write
    // leaves the value as it was.
    LogCapture log;
    a->SetBool("NoSuch", true);
    a->SetFloat("IsDead", 1);  // wrong type
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_FALSE(a->GetBool("IsDead"));
    // By name hash: the same parameters, the same warnings.
    const int32_t weapon = Animator::StringToHash("Weapon");
    a->SetInteger(weapon, 4);
    EXPECT_EQ(a->GetInteger("Weapon"), 4);
    EXPECT_EQ(a->GetInteger(weapon), 4);
    a->SetFloat(weapon, 1);  // wrong type
    a->SetBool(Animator::StringToHash("NoSuch"), true);
    EXPECT_EQ(log.Count(LogType::Warning), 4u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "\"Weapon\" of type"));
    EXPECT_EQ(a->GetInteger(weapon), 4);

    a->SetInteger("Weapon", 5);
    a->SetFloat("Speed", 3);
    // The names passed are the ones to keep: Weapon falls from 5 back to its default 2, while
    // Speed stays at 3.
    a->ResetParameters({"Speed"});
    EXPECT_EQ(a->GetInteger("Weapon"), 2);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 3);
}

// Lookups by hash over many parameters, and after the controller changes to one with the
// same names in another order: each hash reaches its own parameter.
TEST_F(AnimatorTest, EveryParameterIsReachedByItsHash) {
    // Builds a controller with count float parameters P0, P1 and so on. Reversed, position k holds
    // P(count-1-k), so with 40 the first is P39 and an index kept from the other order would reach
    // the wrong parameter.
    auto controllerOf = [](int count, bool reversed) {
        std::string params;
        for (int k = 0; k < count; ++k) {
            const int n = reversed ? count - 1 - k : k;
            params += std::string(k ? "," : "") + R"({"name":"P)" + std::to_string(n) + R"(","type":"float"})";
        }
        return R"({"format":"anim/1","parameters":[)" + params +
               R"(],"layers":[{"name":"Base Layer","default":"Idle","states":[{"name":"Idle","clip":"Idle"}]}],)" +
               R"("clips":{"Idle":{"length":1}}})";
    };
    Write("anim/Many.controller", controllerOf(40, false));
    Write("anim/ManyReversed.controller", controllerOf(40, true));
    Animator* a = Make();
    LogCapture log;
    for (const char* path : {"anim/Many.controller", "anim/ManyReversed.controller"}) {
        a->SetController(Assets::Load<RuntimeAnimatorController>(path));
        ASSERT_EQ(a->ParameterCount(), 40) << path;
        // Writes all values before reading any, each one different (P0 is 0.5, P39 is 39.5), so
        // two hashes landing on one parameter would show up as a wrong value.
        for (int n = 0; n < 40; ++n) a->SetFloat(Animator::StringToHash("P" + std::to_string(n)), 0.5f + n);
        for (int n = 0; n < 40; ++n) {
            const std::string name = "P" + std::to_string(n);
            EXPECT_FLOAT_EQ(a->GetFloat(name), 0.5f + n) << path << " " << name;
            EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash(name)), 0.5f + n) << path << " " << name;
        }
        // Weapon belongs to the hero controller that Make set first. Its hash must no longer
        // resolve, which gives one warning per pass and 2 in all.
        a->SetFloat(Animator::StringToHash("Weapon"), 1);  // a name of the other controller
    }
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(AnimatorTest, StateInfoGivesTheClipsLengthLoopAndSpeed) {
    Animator* a = Make();
    // With no Step in this test no transition is evaluated, so the value 0.25 only sets the blend
    // of Move: 0.75 Idle and 0.25 Run_F.
    a->SetFloat("InputMagnitude", 0.25f);
    a->SetFloat("Speed", 2.0f);
    a->speed = 0.5f;
    struct Case {
        const char* state;
        float length;
        bool loop;
        float speed;
    };
    // One clip (its own loop, or the state's), a blend (weighted lengths, the dominant
    // clip's loop), a clip with a speed parameter.
    for (const Case& c : {Case{"Idle", 1.0f, true, 0.5f}, Case{"Die", 2.0f, false, 0.5f},
                          Case{"Move", 0.75f * 1.0f + 0.25f * 0.8f, true, 0.5f}, Case{"hit", 1.0f, false, 1.0f}}) {
        // Play takes effect at once: the state info is right before any time has passed.
        a->Play(c.state, 0);
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state)) << c.state;
        EXPECT_FLOAT_EQ(info.length, c.length) << c.state;
        EXPECT_EQ(info.loop, c.loop) << c.state;
        EXPECT_FLOAT_EQ(info.speed, c.speed) << c.state;
    }
}

TEST_F(AnimatorTest, ConditionsMoveThroughStatesAndBlendBack) {
    Animator* a = Make();
    a->SetFloat("InputMagnitude", 1);
    engine.Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Move"));
    // Idle to Move has duration 0, so the switch is complete within the step that sees the
    // condition.
    EXPECT_FALSE(a->IsInTransition(0));
    a->SetFloat("InputMagnitude", 0);
    engine.Step();
    EXPECT_TRUE(a->IsInTransition(0));  // 0.2 s back to Idle
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Idle"));
    // During a blend the state being left is still the current one and the target is reported as
    // the next. They change over only when the 0.2 s are up.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("InMove"));
    engine.Step(2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheStateOverItsSeconds) {
    Animator* a = Make();
    a->applyRootMotion = true;
    // Puts Move fully on Run_F, so its own velocity is 3.5 and what is measured below is the
    // cross-fade weight alone.
    a->SetFloat("InputMagnitude", 1);
    a->CrossFade("Move", 0.4f);
    EXPECT_TRUE(a->IsInTransition(0));
    engine.Step(2);
    EXPECT_TRUE(a->IsInTransition(0));
    // Idle has no root velocity, so a weight of 0.1 / 0.4 = 0.25 leaves 3.5 * 0.25 = 0.875 m/s.
    EXPECT_NEAR(a->Velocity().z, 3.5f * 0.25f, 1e-3f);  // the second step blends at 0.1 s of 0.4
    engine.Step(2);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Move"));
    engine.Step();
    EXPECT_NEAR(a->Velocity().z, 3.5f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndExitTimeWaits) {
    Animator* a = Make();
    a->SetTrigger("Hit");
    engine.Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("hit"));
    // Exit time 0.9 of a 1 s clip: still in "hit" at 0.8 s, "Recover" after 0.9 s.
    engine.Step(8);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("hit"));
    // Nine steps have run, yet the state is at 0.8: the step that enters a state does not also
    // advance it.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-4f);
    engine.Step(2);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Recover"));
    // Not re-entered: the trigger was used up.
    engine.Step(5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Recover"));
}

TEST_F(AnimatorTest, AnyStateGoesToDieOnceAndStays) {
    Animator* a = Make();
    a->SetBool("IsDead", true);
    engine.Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Destroy"));
    engine.Step(5);  // not restarted every frame while IsDead holds
    // Five steps after entry are 0.5 s of the 2 s clip, so 0.25. Re-entering Die while the bool
    // holds would keep the time near 0.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, EventFiresAtHalfTimeOnceAndPlayAlwaysRestarts) {
    Animator* a = Make();
    a->Play("hit");
    // Here the first step already counts, because Play entered the state beforehand: four steps
    // reach 0.4, short of the event at 0.5.
    engine.Step(4);
    EXPECT_TRUE(probe->calls.empty());
    engine.Step(2);  // 0.6 s
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit7"}));
    engine.Step(3);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hit7", "PlaySound:ouch"}));
    engine.Step(20);  // a non-looping clip fires nothing more
    EXPECT_EQ(probe->calls.size(), 2u);

    a->Play("hit");  // already playing: restarts at 0
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    engine.Step(6);
    EXPECT_EQ(probe->calls.back(), "Hit7");
    // Starts at 0.4; one step of 0.1 s at speed 2 adds 0.2, so the time ends at 0.6 and passes the
    // event at 0.5.
    a->Play("hit", 0, 0.4f);
    a->SetFloat("Speed", 2);  // the state's speed parameter
    engine.Step();
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
    EXPECT_EQ(probe->calls.back(), "Hit7");

    // An unknown state name is reported as a warning that carries the name.
    LogCapture log;
    a->Play("Nope");
    EXPECT_TRUE(log.Contains(LogType::Warning, "Nope"));
}

TEST_F(AnimatorTest, LoopingEventFiresOncePerLoopCrossing) {
    Animator* a = Make();
    a->SetFloat("InputMagnitude", 1);
    engine.Step();  // Move: Run_F only, 0.8 s loops, FootStep at 0.25
    // Drops whatever entering Move may have recorded, so the counts start from the loop position
    // reached here.
    probe->calls.clear();
    // 2.4 s over a 0.8 s loop passes the event at 0.2, 1.0 and 1.8 s. A check that compared only
    // the start and end positions would miss these, as both are the same point of the loop.
    a->Update(0.8f * 3.0f);  // one big step crossing three loops
    EXPECT_EQ(probe->calls.size(), 3u);
    probe->calls.clear();
    for (int i = 0; i < 40; ++i) a->Update(0.02f);  // 0.8 s in small steps
    EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(AnimatorTest, UnscaledModeIgnoresTheTimeScale) {
    // Both animators live in the same engine and play the same 2 s clip, so the update mode is the
    // only difference between them.
    Animator* scaled = Make(AnimatorUpdateMode::Normal);
    Animator* unscaled = Make(AnimatorUpdateMode::UnscaledTime);
    scaled->Play("Die");
    unscaled->Play("Die");
    Time::SetTimeScale(0.1f);
    engine.Step(10);  // 1 s of real time
    // One second is half of the 2 s clip. The scaled one saw 1 * 0.1 = 0.1 s, which is 0.05 of it.
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
    EXPECT_NEAR(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-3f);
    // Speed 0 holds the pose in unscaled mode too: five more frames leave the time at 0.5.
    unscaled->speed = 0;
    engine.Step(5);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, RootMotionMovesTheTransformOrAHandlerDecides) {
    Animator* a = Make();
    a->applyRootMotion = true;
    // Run_F moves along the object's own +Z. Turned by 90 degrees that is world +X, so the test
    // also shows that root motion follows the rotation.
    a->GetTransform()->SetEulerAngles({0, 90, 0});  // facing +X
    a->SetFloat("InputMagnitude", 1);
    engine.Step();  // enters Move (Idle had no root motion)
    const Vector3 start = a->GetTransform()->Position();
    engine.Step(10);
    const Vector3 moved = a->GetTransform()->Position() - start;
    // Ten steps are 1 s at 3.5 m/s.
    EXPECT_NEAR(moved.x, 3.5f, 1e-3f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);

    // Half magnitude: half the run velocity blended with idle.
    a->SetFloat("InputMagnitude", 0.5f);
    engine.Step();
    // Velocity is in world space as well: 0.5 * 3.5 = 1.75, found on x because of the turn.
    EXPECT_NEAR(a->Velocity().x, 1.75f, 1e-3f);

    // From now on a component on the object handles root motion, and the Animator leaves the
    // transform alone unless the handler calls ApplyBuiltinRootMotion.
    auto* handler = a->GetGameObject()->AddComponent<RootMotionProbe>();
    const Vector3 before = a->GetTransform()->Position();
    engine.Step(3);
    EXPECT_EQ(handler->calls, 3);
    EXPECT_EQ(a->GetTransform()->Position(), before);  // the handler did not apply
    handler->apply = true;
    engine.Step();
    EXPECT_GT(a->GetTransform()->Position().x, before.x);
}

TEST_F(AnimatorTest, PhysicsStepRootMotionDrivesABodyByVelocityTimesTime) {
    Animator* a = Make(AnimatorUpdateMode::AnimatePhysics);
    a->applyRootMotion = true;
    auto* body = a->GetGameObject()->AddComponent<Rigidbody>();
    // Without gravity the root motion is the only thing that moves the body.
    body->SetUseGravity(false);
    a->SetFloat("InputMagnitude", 1);
    // Spent on entering Move, so the distance is measured from a moment when the run is already
    // playing.
    engine.Step();
    const Vector3 start = a->GetTransform()->Position();
    engine.Step(20);  // 2 s
    const float dz = a->GetTransform()->Position().z - start.z;
    // 3.5 m/s for 2 s is 7 m. The tolerance of 0.2 m is less than the 0.35 m covered in one frame,
    // so a whole missed frame would fail.
    EXPECT_NEAR(dz, 3.5f * 2.0f, 0.2f);
    EXPECT_NEAR(body->Velocity().z, 3.5f, 1e-3f);
}

TEST_F(AnimatorTest, BlendTwoDWeighsTheNearestMotions) {
    Animator* a = Make();
    // Velocity reports the blended clip velocity even when nothing is applied to the transform,
    // which lets the blend weights be read from it.
    a->applyRootMotion = false;
    a->Play("Strafe");
    a->SetFloat("X", 1);
    a->SetFloat("Y", 0);
    a->Update(0.1f);
    // A point lying on a motion gives that motion the full weight, so an inverse distance never
    // divides by zero.
    EXPECT_NEAR(a->Velocity().x, 3.0f, 1e-4f);  // exactly on Run_R
    a->SetFloat("X", 0.5f);
    a->SetFloat("Y", 0.5f);
    a->Update(0.1f);
    // Equidistant from Run_F and Run_R, farther from Run_B: a mix of all three.
    const Vector3 v = a->Velocity();
    // Run_F and Run_R are about 0.71 away and Run_B about 1.58. Inverse distances give weights
    // near 0.41, 0.41 and 0.18, so x is about 1.23 and z, with Run_B pulling backwards, about
    // 1.06. The bounds are loose on purpose: the exact rule is checked in the test of large trees.
    EXPECT_GT(v.x, 0.5f);
    EXPECT_GT(v.z, 0.5f);
    EXPECT_LT(v.x, 3.0f);
}

// Twenty motions on a line, motion i moving at i m/s along X: more than a small tree holds.
TEST_F(AnimatorTest, LargeBlendTreesWeighTheirMotionsAsSmallOnes) {
    std::string motions1, motions2, clips;
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i), sep = i ? "," : "";
        // Motion 3 becomes [3,"C3"] for the line and [3,0,"C3"] for the plane, and its clip moves
        // at 3 m/s. The blended velocity therefore reads directly as a position on the line.
        motions1 += sep + "[" + n + ",\"C" + n + "\"]";
        motions2 += sep + "[" + n + ",0,\"C" + n + "\"]";
        clips += sep + "\"C" + n + "\":{\"length\":1,\"loop\":true,\"root\":{\"v\":[" + n + ",0,0]}}";
    }
    Write("anim/Line.controller",
          R"({"format":"anim/1","parameters":[{"name":"X","type":"float"},{"name":"Y","type":"float"}],
 "layers":[{"name":"Base Layer","default":"Line","states":[
   {"name":"Line","blend1d":{"param":"X","motions":[)" +
              motions1 + R"(]}},
   {"name":"Plane","blend2d":{"paramX":"X","paramY":"Y","motions":[)" +
              motions2 + R"(]}}]}],
 "clips":{)" + clips +
              "}}");
    // Replaces the fixture's controller before Make, which hands this member to the Animator.
    controller = Assets::Load<RuntimeAnimatorController>("anim/Line.controller");
    ASSERT_TRUE(controller);
    Animator* a = Make();
    a->applyRootMotion = false;
    a->SetFloat("X", 12.25f);
    a->Update(0.1f);
    EXPECT_NEAR(a->Velocity().x, 12.25f, 1e-4f);  // three quarters of C12, a quarter of C13
    // The three nearest by inverse distance: C5 at 0.25, C6 at 0.75, C4 at 1.25.
    a->Play("Plane");
    a->SetFloat("X", 5.25f);
    a->Update(0.1f);
    // Weights are 1 / distance: 1 / 0.25, 1 / 0.75 and 1 / 1.25. The result is 31.2 / 6.133, about
    // 5.087 and not 5.25, because three neighbours count and not just the two around the point.
    const float w5 = 4.0f, w6 = 1.0f / 0.75f, w4 = 0.8f;
    EXPECT_NEAR(a->Velocity().x, (5 * w5 + 6 * w6 + 4 * w4) / (w5 + w6 + w4), 1e-4f);
    a->SetFloat("X", 17);
    a->Update(0.1f);
    EXPECT_NEAR(a->Velocity().x, 17.0f, 1e-4f);  // on C17 exactly
}

TEST_F(AnimatorTest, OverrideControllerSwapsAClipByItsOriginalName) {
    auto over = Assets::Load<AnimatorOverrideController>("anim/HeroWin.overridecontroller");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->FindClip("Hit")->Length(), 3.0f);
    // A clip without an override is the base controller's own object, not a copy.
    EXPECT_EQ(over->FindClip("Idle"), controller->FindClip("Idle"));
    Animator* a = Make();
    a->SetController(over);
    a->Play("hit");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 3.0f);
    // Passes 1.5 s, half of the replacement clip. Only its event fires; Hit and PlaySound:ouch
    // belong to the replaced clip.
    a->Update(1.6f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"PlaySound:win"}));
    // At run time, by code.
    over->SetOverride("Hit", std::make_shared<AnimationClip>("Short", 0.5f));
    a->Play("hit");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.5f);
}

TEST_F(AnimatorTest, IkLayersRaiseOnIkAndGoalsAreRecorded) {
    Animator* a = Make();
    engine.Step();
    // Only the layer marked "ik" raises the hook, once per step. Its weight is 0 in the
    // controller, which does not suppress the call.
    EXPECT_EQ(probe->ikLayers, (std::vector<int>{1}));
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
}

TEST_F(AnimatorTest, ScriptedOverridesForceTagsStatesEventsAndRootVelocity) {
    Animator* a = Make();
    a->ForceTag(0, "InCover");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("InCover"));
    a->ForceTag(0, "");
    a->ForceState(0, "Recover");
    // The from-any transition to Die is now due, but a forced state holds the layer until it is
    // released. The bool is kept, so Die follows on the next step.
    a->SetBool("IsDead", true);
    engine.Step(3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Recover"));  // held
    a->ReleaseForcedState(0);
    engine.Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Die"));

    a->FireEvent(Event("FootStep"));
    // Without a delay the event fires inside the call. The second waits 0.25 s and so arrives on
    // the third step, at 0.3 s.
    a->FireEvent(Event("Hit", 3), 0.25f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"FootStep"}));
    engine.Step(3);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"FootStep", "Hit3"}));

    a->applyRootMotion = true;
    a->InjectRootVelocity({0, 0, 2});
    const Vector3 start = a->GetTransform()->Position();
    engine.Step(5);
    // The layer is in Die, whose clip has no root velocity, so the motion is the injected one: 2
    // m/s for 0.5 s is 1 m.
    EXPECT_NEAR(a->GetTransform()->Position().z - start.z, 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, DisablingResetsStatesAndParameters) {
    Animator* a = Make();
    a->SetBool("IsDead", true);
    engine.Step();
    // No step runs between the two calls, so the reset comes from the toggle itself and not from a
    // later frame.
    a->GetGameObject()->SetActive(false);
    a->GetGameObject()->SetActive(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a->GetBool("IsDead"));
}

TEST_F(AnimatorTest, TemplateFillsTheAnimatorAndItStartsInTheDefaultState) {
    // The template names its components by their registered types, so AnimProbe has to be
    // registered above for this document to load as written.
    Write("hero/Hero.prefab", R"({"format":"tmpl/1","root":{"id":1,"name":"Hero","components":[
        {"id":2,"type":"AnimProbe"},
        {"id":3,"type":"Animator","f":{"runtimeAnimatorController":{"asset":"anim/HeroWin.overridecontroller"},
                                       "applyRootMotion":true,"updateMode":"UnscaledTime"}}]}})");
    auto tmpl = Assets::Load<TemplateAsset>("hero/Hero.prefab");
    ASSERT_TRUE(tmpl);
    GameObject* go = InstantiateAsset(tmpl.get());
    ASSERT_TRUE(go);
    auto* a = go->GetComponentInChildren<Animator>();
    ASSERT_TRUE(a && a->HasController());
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    // Checked before any step: the controller is in its default state as soon as the instance
    // exists.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetTrigger("Hit");
    engine.Step();
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 3.0f);  // the override's clip
}

TEST(AnimatorControllerReader, BadDocumentsAreDroppedWithAReason) {
    // Each document breaks one rule, and reason is a part of the message expected for it, so a
    // document rejected for another cause fails the test as well.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"format":"anim/2"})", "anim/1"},
        {R"({"format":"anim/1","layers":[]})", "layers"},
        {R"({"format":"anim/1","layers":[{"name":"L","states":[{"name":"A"}],"transitions":[{"from":"A","to":"B","exitTime":1}]}]})",
         "unknown state \"B\""},
        {R"({"format":"anim/1","layers":[{"name":"L","states":[{"name":"A"}],"transitions":[{"from":"A","to":"A","conditions":[["Nope"]]}]}]})",
         "unknown parameter"},
        {R"({"format":"anim/1","parameters":[{"name":"B","type":"bool"}],"layers":[{"name":"L","states":[{"name":"A"}],
            "transitions":[{"from":"A","to":"A","conditions":[["B",">",1]]}]}]})",
         "\"true\" or \"false\""},
        {R"({"format":"anim/1","parameters":[{"name":"P","type":"vector"}],"layers":[{"name":"L","states":[{"name":"A"}]}]})",
         "unknown type"},
        {R"({"format":"anim/1","layers":[{"name":"L","states":[{"name":"A"},{"name":"A"}]}]})", "twice"},
        {R"({"format":"anim/1","layers":[{"name":"L","states":[{"name":"A"}],"transitions":[{"from":"A","to":"A"}]}]})",
         "conditions or an exit time"},
        {R"({"format":"anim/1","layers":[{"name":"L","states":[{"name":"A","clip":"C"}]}],"clips":{"C":{"events":[{"t":2,"fn":"F"}]}}})",
         "normalised"},
    };
    for (const auto& c : cases) {
        std::string error;
        // A rejected document gives null and fills error. The missing clip further down goes the
        // other way: a controller comes back and the problem goes to the log.
        EXPECT_EQ(AnimatorController::Read(c.json, "x.controller", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A missing clip is a warning: the state plays empty.
    LogCapture log;
    std::string error;
    auto ok = AnimatorController::Read(
        R"({"format":"anim/1","layers":[{"name":"L","states":[{"name":"A","clip":"Gone"}]}]})", "x.controller", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(log.Contains(LogType::Warning, "Gone"));
}

}  // namespace
}  // namespace engine
