// The keyboard and mouse source: which commands the keys, the mouse buttons and the walk
// axes send to the hero, frame by frame. The hero's managers are watched through their
// patch hooks; recorded timelines drive the input.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/devtools/DebugMain.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/Operator.h"
#include "game/hero/input/PcOperator.h"
#include "game/missions/Mission.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

namespace {

// What reached the hero, each line led by the frame of the timeline it came in.
std::vector<std::string> calls;
// Set by Install and subtracted from the engine's frame count, so the expected lines can start at
// f0 however many frames have already run.
int64_t firstFrame = 0;

std::string Frame() { return "f" + std::to_string(engine::Time::FrameCount() - firstFrame) + " "; }

void Record(hp::Call& call) {
    calls.push_back(Frame() + call.slot->name);
    call.SetVoidResult();
}
// Used for a hook whose method returns a bool: it logs the same way as Record but has to supply a
// value, here true.
void RecordTrue(hp::Call& call) {
    calls.push_back(Frame() + call.slot->name);
    call.SetResult(true);
}
void RecordCover(hp::Call& call) {
    calls.push_back(Frame() + "MoveToNearCover(" + (call.Arg<bool>(0) ? "left" : "right") + ")");
    call.SetVoidResult();
}
// Rounded to 0.01, without the sign of a rounded zero.
float Cent(float v) { return std::round(v * 100) / 100 + 0.0f; }
void RecordMove(hp::Call& call) {
    const Vector3& d = call.Arg<Vector3>(0);
    char buf[96];
    // Cent runs before the formatting because a tiny negative such as -0.001 would otherwise print
    // as "-0.00" and miss the expected "0.00". The %g prints a whole number without decimals, so 1
    // appears as "1". snprintf cuts the text at the buffer's size instead of writing past it.
    std::snprintf(buf, sizeof buf, "DoMove(%.2f,%.2f,%.2f,%g)", Cent(d.x), Cent(d.y), Cent(d.z), call.Arg<float>(1));
    calls.push_back(Frame() + buf);
    call.SetVoidResult();
}
// Reads the bool at each call through the pointer given at installation, so that bool must live as
// long as the patch.
void Answer(hp::Call& call) { call.SetResult(*static_cast<bool*>(call.slot->patchData)); }

const char* const Recorded[] = {
    "CharacterShootMgr.StartShoot", "CharacterShootMgr.StopShoot", "CharacterShootMgr.StartAiming",
    "CharacterShootMgr.EndAiming",  "Character.StopMove",          "GunMgr.ManuaReload"};

// The kit's mission (only its identity counts), the hero holding a gun, and the source on
// a mission-root stand-in once Install runs. The walk axes snap
// to their keys.
class KeyboardAndMouse : public CombatTest {
protected:
    KeyboardAndMouse() {
        Operator::CurOperator = EOperator::Pc;
        hero = kit.SpawnCharacter({.name = "Hero", .position = {}});
        GamePlayer::SetActiveCharacter(hero);
        // A gun has to be in hand for a reload to reach the gun manager; without one the R key
        // would log no reload.
        hero->GunMgr()->MasterGun = engine::GameObject::Create("Gun")->AddComponent<Gun>();
        mission = kit.StartMission();

        std::vector<engine::InputAxis> axes = Input::DefaultAxisTable();
        // The table is a copy that takes effect when it is set back. Only axes driven by keys are
        // changed, so that a press or release shows at full strength in its own frame; the mouse
        // axes keep their defaults.
        for (engine::InputAxis& a : axes)
            if (a.type == engine::InputAxis::Type::Keys) a.sensitivity = a.gravity = 1000;
        Input::SetAxisTable(axes);

        for (const char* name : Recorded) EXPECT_TRUE(hp::InstallPatch(name, Record));
        EXPECT_TRUE(hp::InstallPatch("Character.OutCover", RecordTrue));
        EXPECT_TRUE(hp::InstallPatch("Character.MoveToNearCover", RecordCover));
        EXPECT_TRUE(hp::InstallPatch("Character.DoMove", RecordMove));
        // These answers let aiming, moving and reloading through in every test here, so a command
        // that is absent from the log was held back by the input source or by a missing object.
        EXPECT_TRUE(hp::InstallPatch("Character.CanMove", Answer, &yes));
        EXPECT_TRUE(hp::InstallPatch("StateMgr.CanAim", Answer, &yes));
        EXPECT_TRUE(hp::InstallPatch("StateMgr.CanReload", Answer, &yes));
        EXPECT_TRUE(hp::InstallPatch("GunMgr.MasterGunInReload", Answer, &no));
    }
    ~KeyboardAndMouse() override {
        // The patches go first, while yes and no, which some of them point at, still exist. The
        // active character and the operator kind are static state and are put back for later
        // tests.
        hp::RemoveAllPatches();
        GamePlayer::SetActiveCharacter(nullptr);
        Operator::CurOperator = EOperator::Mobile;
    }

    // Each test calls this itself, after arranging what the source should find, such as a mission
    // that has been destroyed. Clearing the log drops whatever was recorded before, and frame 0
    // becomes the next frame to run. Input must be scheduled after this call, because At counts
    // from the new start.
    PcOperator* Install() {
        root = engine::GameObject::Create("MissionRoot");
        PcOperator* source = root->AddComponent<PcOperator>();
        calls.clear();
        firstFrame = Input::Timeline().Next().Number();
        return source;
    }
    // A frame of the timeline, counted from the frame after Install.
    engine::InputTimeline::Frame At(int64_t frame) { return Input::Timeline().At(firstFrame + frame); }

    engine::Camera* AddCamera(float yaw) {
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        // The fixed pitch of 20 degrees gives the view direction a downward part, so the expected
        // moves show whether that part is kept.
        cam->GetTransform()->SetEulerAngles({20, yaw, 0});
        return cam->AddComponent<engine::Camera>();
    }

    bool yes = true;
    bool no = false;
    Character* hero = nullptr;
    Mission* mission = nullptr;
    engine::GameObject* root = nullptr;
};

}  // namespace

// Firing repeats on each frame while both buttons are held, as in f3 and f4, but aiming is sent
// once per press. Letting go of the right button in f5 already stops the shooting, so releasing
// the left in f7 adds nothing. In f9 the left goes up and down in one frame, which gives a shot
// and no stop.
TEST_F(KeyboardAndMouse, TheRightButtonAimsAndTheLeftFiresOnlyWhileAiming) {
    Install();
    At(0).MouseDown(0);  // left without right: never fires
    At(1).MouseUp(0);    // released while not aiming: no stop
    At(2).MouseDown(1);
    At(3).MouseDown(0);
    At(5).MouseUp(1);  // the left still held
    At(7).MouseUp(0);
    At(8).MouseDown(1);
    At(9).MouseUp(0).MouseDown(0);  // a press on the same frame counts as held
    At(10).MouseUp(0);
    // Twelve steps run frames 0 to 11, one past the last input, so a late extra call would show up
    // too.
    kit.Step(12);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "f2 CharacterShootMgr.StartAiming",
                         "f3 CharacterShootMgr.StartShoot",
                         "f4 CharacterShootMgr.StartShoot",
                         "f5 CharacterShootMgr.EndAiming",  // lowers the gun and releases the trigger
                         "f5 CharacterShootMgr.StopShoot",
                         "f8 CharacterShootMgr.StartAiming",
                         "f9 CharacterShootMgr.StartShoot",
                         "f10 CharacterShootMgr.StopShoot",
                     }));
}

TEST_F(KeyboardAndMouse, HotKeysOnReleaseInTheirOrderAndRAlsoReloads) {
    PcOperator* source = Install();
    ASSERT_NE(source->DebugView(), nullptr);
    EXPECT_EQ(source->DebugView()->GetGameObject(), mission->GetGameObject());
    // The keys are pressed and released in the reverse of the expected order. The order in the log
    // must therefore come from the source's own sequence of checks and not from the order of the
    // events.
    const KeyCode keys[] = {KeyCode::C, KeyCode::X, KeyCode::Y, KeyCode::K, KeyCode::L, KeyCode::G,
                            KeyCode::V, KeyCode::R, KeyCode::Z, KeyCode::F, KeyCode::B};
    for (const char* key : {"B", "F", "Z", "R", "V", "G", "L", "K", "Y", "X", "C"})
        EXPECT_TRUE(hp::InstallPatch(std::string("DebugMain.") + key, Record));
    for (KeyCode k : keys) At(0).KeyDown(k);
    kit.Step();
    EXPECT_EQ(calls, std::vector<std::string>{}) << "pressing does nothing yet";
    for (KeyCode k : keys) At(1).KeyUp(k);
    kit.Step();
    // R appears twice: once at its place among the overlay's keys and once as a reload after all
    // of them.
    EXPECT_EQ(calls, (std::vector<std::string>{"f1 DebugMain.B", "f1 DebugMain.F", "f1 DebugMain.Z", "f1 DebugMain.R",
                                               "f1 DebugMain.V", "f1 DebugMain.G", "f1 DebugMain.L", "f1 DebugMain.K",
                                               "f1 DebugMain.Y", "f1 DebugMain.X", "f1 DebugMain.C",
                                               "f1 GunMgr.ManuaReload"}));

    // Q, E and T on release: the nearest cover left, right, out of cover.
    calls.clear();
    At(2).KeyDown(KeyCode::Q).KeyDown(KeyCode::E).KeyDown(KeyCode::T);
    // Released as T, E, Q but expected as Q, E, T, which again shows that the order of the events
    // doesn't matter within a frame.
    At(3).KeyUp(KeyCode::T).KeyUp(KeyCode::E).KeyUp(KeyCode::Q);
    kit.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"f3 MoveToNearCover(left)", "f3 MoveToNearCover(right)",
                                               "f3 Character.OutCover"}));
}

TEST_F(KeyboardAndMouse, TheHeroIsKeptInAFightWithCoverAllowedEveryFrame) {
    Install();
    kit.Step();
    // Clearing both flags before each step and finding them set afterwards shows that they are
    // written on each frame; a single write at the start would fail here.
    for (int i = 0; i < 2; ++i) {
        hero->StateMgr()->Set(EChrState::InFight, false);
        hero->StateMgr()->Set(EChrState::EnableCover, false);
        kit.Step();
        EXPECT_TRUE(hero->StateMgr()->Has(EChrState::InFight));
        EXPECT_TRUE(hero->StateMgr()->Has(EChrState::EnableCover));
    }
}

TEST_F(KeyboardAndMouse, WithoutTheOverlayNothingHappensAtAll) {
    // The mission must be gone before Install, since the source is to start without one. Immediate
    // destruction is used so that the check on the next line already sees no active mission.
    engine::Object::DestroyNow(mission->GetGameObject());  // no mission running
    ASSERT_EQ(Mission::ActiveMission(), nullptr);
    PcOperator* source = Install();
    EXPECT_EQ(source->DebugView(), nullptr);
    // The flag starts out cleared so that the last check can tell whether the source wrote it. The
    // camera added next rules out a missing camera as the reason for W not moving the hero.
    hero->StateMgr()->Set(EChrState::InFight, false);
    AddCamera(0);
    // The inputs cover aiming, firing, reloading and walking, each of which sends a command in the
    // other tests. The steps after W goes up also leave room for a delayed stop, which must not
    // come either.
    At(0).MouseDown(1).KeyDown(KeyCode::R).KeyDown(KeyCode::W);
    At(1).KeyUp(KeyCode::R).MouseDown(0);
    At(2).KeyUp(KeyCode::W);
    kit.Step(10);
    EXPECT_EQ(calls, std::vector<std::string>{});
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::InFight));
}

TEST_F(KeyboardAndMouse, MovesFollowTheCameraOrTheHeroInCoverAndATapEndsWithOneStop) {
    struct Case {
        const char* name;
        bool camera;
        bool inCover;
        KeyCode key;
        std::vector<std::string> moves;  // the calls of the frame of the press
    };
    // The camera looks east (yaw 90, pitched down 20); the hero faces west (yaw -90).
    const Case cases[] = {
        {"forward by the camera", true, false, KeyCode::W, {"f0 DoMove(0.94,-0.34,0.00,1)"}},
        {"right by the camera", true, false, KeyCode::D, {"f0 DoMove(0.00,0.00,-1.00,1)"}},
        {"forward by the hero in cover", true, true, KeyCode::W, {"f0 DoMove(-1.00,0.00,0.00,1)"}},
        {"no camera: no move, but the stop follows", false, false, KeyCode::W, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Camera* camera = c.camera ? AddCamera(90) : nullptr;
        hero->GetTransform()->SetEulerAngles({0, -90, 0});
        Install();
        // Written for both values, because the hero is shared by the cases and would otherwise
        // stay in cover for the case after.
        hero->StateMgr()->Set(EChrState::InCover, c.inCover);
        At(0).KeyDown(c.key);
        At(1).KeyUp(c.key);  // a tap of one frame
        // One step runs frame 0 alone, so the log holds the press by itself; the release is played
        // in the first step of the loop below.
        kit.Step(1);
        EXPECT_EQ(calls, c.moves);
        // Taken in the frame of the press even when no move was logged, so the case without a
        // camera measures its stop from the same point.
        const float moveTime = engine::Time::GameTime();
        calls.clear();
        // The stop comes once, in the first frame more than 0.1 s after the move.
        float stopTime = -1;
        // The loop goes on after the stop has been seen, and the log is not cleared, so a repeated
        // stop would break the count of one. The -1 marks that no stop has come yet and keeps the
        // first time from being overwritten.
        for (int i = 0; i < 10; ++i) {
            kit.Step();
            if (!calls.empty() && stopTime < 0) stopTime = engine::Time::GameTime();
        }
        ASSERT_EQ(calls.size(), 1u);
        // The frame prefix depends on when the stop falls, so only the name is looked for and the
        // timing is checked by the bounds below.
        EXPECT_NE(calls[0].find("Character.StopMove"), std::string::npos);
        EXPECT_GT(stopTime - moveTime, 0.1f);
        // The upper bound is the delay plus one frame of 0.02 s and a little room for float
        // rounding. A move at time 0 may thus be stopped at 0.12, but not at 0.14.
        EXPECT_LE(stopTime - moveTime, 0.1f + 0.02f + 1e-4f);

        // Each case installs its own source, so the old one has to go or both would log the next
        // key. The extra step gives the destruction a frame to finish before the next Install.
        engine::Object::Destroy(root);
        if (camera) engine::Object::Destroy(camera->GetGameObject());
        kit.Step();
    }
}

TEST_F(KeyboardAndMouse, HeldKeysMoveEveryFrameWithTheDiagonalNormalised) {
    AddCamera(0);
    Install();
    At(0).KeyDown(KeyCode::W).KeyDown(KeyCode::D);
    At(2).KeyUp(KeyCode::W).KeyUp(KeyCode::D);
    kit.Step(2);
    // At yaw 0 and pitch 20, right plus forward is (1, -0.34, 0.94), whose length is about 1.41.
    // Dividing by it gives (0.71, -0.24, 0.66). The keys go up in frame 2, which is not run, so
    // both logged frames have them held.
    EXPECT_EQ(calls, (std::vector<std::string>{"f0 DoMove(0.71,-0.24,0.66,1)", "f1 DoMove(0.71,-0.24,0.66,1)"}));
}

TEST_F(KeyboardAndMouse, TheViewIsActivatedByTheChosenButton) {
    PcOperator* source = Install();
    EXPECT_EQ(source->ViewActivator(), 2);
    // Held buttons: none, left, right, middle.
    struct Case {
        int32_t activator;
        bool expected[4];
    };
    const Case cases[] = {
        {0, {true, true, true, true}},   {1, {false, true, false, false}}, {2, {false, false, true, false}},
        {3, {false, true, true, false}}, {4, {false, false, false, true}}, {5, {false, false, false, false}},
    };
    for (int held = 0; held < 4; ++held) {
        // Each pass plays one frame. The release scheduled for the following frame clears the
        // previous button just as the next one goes down, so no two buttons are held together. The
        // index maps 1 to button 0, 2 to button 1 and 3 to button 2.
        if (held > 0) At(held).MouseDown(held == 1 ? 0 : held == 2 ? 1 : 2);
        At(held + 1).MouseUp(0).MouseUp(1).MouseUp(2);
        kit.Step();
        for (const Case& c : cases) {
            SCOPED_TRACE("activator " + std::to_string(c.activator) + ", held " + std::to_string(held));
            // The activator can be switched between queries without another frame: all six values
            // are tried against the same held button.
            source->ViewActivator(c.activator);
            EXPECT_EQ(source->IsViewingActivated(), c.expected[held]);
            EXPECT_EQ(source->TouchMoved(), c.expected[held]);
            // Disabling overrides even activator 0, which otherwise answers true with nothing
            // held. The source is enabled again at the end so that the next activator starts from
            // the same state.
            source->IsEnabled(false);
            EXPECT_FALSE(source->IsViewingActivated());
            EXPECT_FALSE(source->TouchMoved());
            source->IsEnabled(true);
        }
    }
}

TEST_F(KeyboardAndMouse, InputQueriesAnswerOnlyWhileEnabledAndUnknownNamesAnswerNothing) {
    PcOperator* source = Install();
    At(0).KeyDown(KeyCode::D).MouseMove({100, 100});
    // The pointer moves 30 to the right between the two frames, so the horizontal mouse axis is
    // not zero in the frame that the queries look at.
    At(1).MouseMove({130, 100});
    kit.Step(2);
    EXPECT_TRUE(source->IsPressed(KeyCode::D));
    EXPECT_TRUE(source->IsPressed(static_cast<int32_t>(KeyCode::D)));
    EXPECT_TRUE(source->IsPressed("Horizontal"));
    EXPECT_FALSE(source->IsReleased("Horizontal"));
    EXPECT_TRUE(source->IsReleased("Vertical"));
    EXPECT_FLOAT_EQ(source->MovementX(), 1);
    // The squared length of the walk input: D alone gives 1 * 1 + 0 * 0 = 1.
    EXPECT_FLOAT_EQ(source->MovementSqr(), 1);
    // Compared with the engine's own axis value, so the test doesn't depend on how the mouse axis
    // is scaled; the next check makes sure that the two are not merely both zero.
    EXPECT_FLOAT_EQ(source->ViewX(), Input::GetAxis("Mouse X"));
    EXPECT_NE(source->ViewX(), 0);
    // A key code yields 0 here even though D is held, while the axis name on the next line yields
    // 1.
    EXPECT_EQ(source->GetValue(static_cast<int32_t>(KeyCode::D)), 0);
    EXPECT_FLOAT_EQ(source->GetValue("Horizontal"), 1);
    // Both queries answer false for an unknown name, so "not pressed" must not be taken to mean
    // "released".
    EXPECT_FALSE(source->IsReleased("NoSuchAxis"));
    EXPECT_FALSE(source->IsPressed("NoSuchAxis"));
    EXPECT_EQ(source->GetValue("NoSuchAxis"), 0);

    source->IsEnabled(false);
    EXPECT_FALSE(source->IsPressed(KeyCode::D));
    // W is not held, yet a disabled source does not report it as released either; callers can't
    // read false as "still down".
    EXPECT_FALSE(source->IsReleased(KeyCode::W));
    EXPECT_FALSE(source->IsPressed("Horizontal"));
    EXPECT_EQ(source->MovementX(), 0);
    EXPECT_EQ(source->MovementSqr(), 0);
    EXPECT_EQ(source->ViewX(), 0);
    EXPECT_FLOAT_EQ(source->GetValue("Horizontal"), 1);  // by name, enabled or not
    source->InputFromCameraAngle(30);
    // The angle passed in just before is not handed back: the getter gives 0 after 30 was set,
    // with the source still disabled.
    EXPECT_EQ(source->InputFromCameraAngle(), 0);
}
