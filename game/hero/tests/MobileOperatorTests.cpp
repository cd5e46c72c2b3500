// The touch input: finger tracking on recorded touch timelines (the two-frame delay, two
// fingers, the UI's refusal and the eagle-eye button), the view delta, the hero's
// automatic aiming and firing with its grace, the crosshair and head tests, auto-play,
// the battle log's touch time and the camera rig's interface. The commands reach the
// facade, whose calls are recorded (and not run) through its patch hooks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/testing/BattleTouchCanvas.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/CameraDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Layers.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/ui/battle/UiSniperSight.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Side = MobileOperator::TouchScreenSide;
using Calls = std::vector<std::string>;

// A gun with a chosen touch-speed factor.
class TouchGun : public Gun {
    ENGINE_COMPONENT(TouchGun, Gun)
public:
    float GetTouchSpeedFac() override { return touchFac; }
    float touchFac = 1.0f;
};

// The facade's calls, in order.
Calls calls;

void RecordAiming(hp::Call& call) {
    calls.emplace_back(call.Arg<bool>(1) ? "aim" : "unaim");
    call.SetVoidResult();
}
void RecordAs(hp::Call& call) {
    calls.emplace_back(static_cast<const char*>(call.slot->patchData));
    call.SetVoidResult();
}

// The creature that answers dying, or none.
Creature* dyingCreature = nullptr;
void AnswerDying(hp::Call& call) {
    if (call.self != static_cast<void*>(dyingCreature)) return;  // the body answers
    bool dying = true;
    call.SetResult(dying);
}

int Count(const Calls& log, const std::string& what) {
    int n = 0;
    for (const std::string& c : log) n += c == what ? 1 : 0;
    return n;
}

// The camera stands right of the hero, so the crosshair line passes beside it; the body
// line at y 1, the head line at y 1.7.
constexpr Vector3 RigAt{1.5f, 1.0f, -3.0f};
constexpr Vector3 OnLine{1.5f, 0.0f, 15.0f};
constexpr Vector3 OffLine{30.0f, 0.0f, 15.0f};
constexpr Vector3 FarOffLine{-30.0f, 0.0f, 15.0f};

class TouchInput : public CombatTest {
protected:
    TouchInput() {
        XGameSetting::SetAimMoveSpeedFac(0.8f);
        XGameSetting::SetAimMoveSpeedFacSniper(1.3f);
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}});
        GamePlayer::SetActiveCharacter(hero);
        hero->StateMgr()->Set(EChrState::InFight, true);
        gun = engine::GameObject::Create("Gun")->AddComponent<TouchGun>();
        hero->GunMgr()->MasterGun = static_cast<Gun*>(gun);
        rig = std::make_unique<CameraRigFixture>(RigAt);
        ui = std::make_unique<BattleTouchCanvas>();
        op = engine::GameObject::Create("MissionRoot")->AddComponent<MobileOperator>();
        EXPECT_TRUE(hp::InstallPatch("Operator.SetAiming", RecordAiming));
        EXPECT_TRUE(hp::InstallPatch("Operator.StartShoot", RecordAs, const_cast<char*>("fire")));
        EXPECT_TRUE(hp::InstallPatch("Operator.StopShoot", RecordAs, const_cast<char*>("release")));
        EXPECT_TRUE(hp::InstallPatch("Operator.StopShootAndHoldingGun", RecordAs, const_cast<char*>("lower")));
        EXPECT_TRUE(hp::InstallPatch("Creature.InDie", AnswerDying));
        // Game time starts, the canvas is laid out.
        kit.StepSeconds(0.1f);
        calls.clear();
        // The curve's own numbers rather than the bundled feel: aim speeds 0.2 and 0.15, an
        // exponent of 1.2, the default field of view 60.
        CameraDeploy* row = CameraDeploy::Inst();
        EXPECT_TRUE(row);
        if (row) {
            bundledCamera = *row;
            row->aimSpeedX = 0.2f;
            row->aimSpeedY = 0.15f;
            row->fPow = 1.2f;
            row->DefaultFov = 60;
        }
    }
    ~TouchInput() override {
        if (CameraDeploy* row = CameraDeploy::Inst()) *row = bundledCamera;
        hp::RemoveAllPatches();
        dyingCreature = nullptr;
        MobileOperator::BanCameraMove = false;
        MobileOperator::BanShoot = false;
        MobileOperator::TargetIsHead = false;
        MissionAutoPlayMgr::AutoPlay = false;
        MissionAutoPlayMgr::LogicAutoPlay = false;
        UiSniperSight::ResetForTesting();
        AimTarget::AimRadius(0);
        GamePlayer::SetActiveCharacter(nullptr);
    }

    // One frame; the facade's calls of that frame.
    Calls Frame() {
        calls.clear();
        kit.Step();
        return calls;
    }
    engine::InputTimeline::Frame Next() { return engine::Input::Timeline().Next(); }
    // A finger that begins at p, then moves by step in each of `moves` frames, keeping
    // the view delta of every frame (the frame of the begin first).
    std::vector<Vector2> Drag(Vector2 p, Vector2 step, int moves) {
        std::vector<Vector2> deltas;
        Next().TouchBegin(0, p);
        Frame();
        deltas.push_back(op->DeltaPos());
        for (int i = 0; i < moves; ++i) {
            p = p + step;
            Next().TouchMove(0, p);
            Frame();
            deltas.push_back(op->DeltaPos());
        }
        return deltas;
    }
    void Lift(int finger = 0) {
        Next().TouchEnd(finger);
        Frame();
        Frame();
    }
    MonsterBase* Enemy(Vector3 at) { return kit.SpawnMonster({.name = "Enemy", .position = at}); }

    CameraDeploy bundledCamera;
    Character* hero = nullptr;
    TouchGun* gun = nullptr;
    std::unique_ptr<CameraRigFixture> rig;
    std::unique_ptr<BattleTouchCanvas> ui;
    MobileOperator* op = nullptr;
};

TEST_F(TouchInput, ViewDeltaFollowsTheSettingsTheSightTheGunAndTheZoom) {
    // Camera row 1 as the fixture sets it: aim speeds 0.2 and 0.15, exponent 1.2, default
    // field of view 60.
    struct Case {
        const char* name;
        bool sniperSight;
        float gunFac;
        float fov;
        Vector2 raw;
        Vector2 expected;
    };
    const Case cases[] = {
        {"plain", false, 1, 60, {30, -12}, {0.0482502f, -0.0113775f}},
        {"sniper sight", true, 1, 60, {30, -12}, {0.0864019f, -0.0203737f}},
        {"zoomed in", false, 1, 30, {30, -12}, {0.0210021f, -0.0049523f}},
        {"gun factor", false, 2, 60, {30, -12}, {0.1108499f, -0.0261385f}},
        {"one axis", false, 1, 60, {0, 5}, {0, 0.0039792f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiSniperSight::ResetForTesting();
        UiSniperSight::Showing = c.sniperSight;  // the scope is up
        gun->touchFac = c.gunFac;
        rig->camera->fieldOfView = c.fov;
        op->SetDeltaPos(c.raw.x, c.raw.y);
        EXPECT_NEAR(op->DeltaPos().x, c.expected.x, 1e-6f);
        EXPECT_NEAR(op->DeltaPos().y, c.expected.y, 1e-6f);
    }
}

TEST_F(TouchInput, TheFirstViewDeltaComesTwoFramesAfterTheFirstMovement) {
    const std::vector<Vector2> deltas = Drag(BattleTouchCanvas::FreeRightAt, {20, 0}, 4);
    EXPECT_TRUE(MobileOperator::InTouchScreen());
    EXPECT_EQ(MobileOperator::CurTouchSide, Side::Top_RightDown);
    // Begin, first move (arms), second move (first sample): nothing; then the moves.
    EXPECT_EQ(deltas[0], Vector2{});
    EXPECT_EQ(deltas[1], Vector2{});
    EXPECT_EQ(deltas[2], Vector2{});
    EXPECT_GT(deltas[3].x, 0.0f);
    EXPECT_EQ(deltas[3].y, 0.0f);
    EXPECT_EQ(deltas[4], deltas[3]);
    EXPECT_TRUE(MobileOperator::TouchHasMoved());
    EXPECT_TRUE(op->TouchMoved());
    // A resting frame turns nothing; the touch has still moved.
    Frame();
    EXPECT_EQ(op->DeltaPos(), Vector2{});
    EXPECT_TRUE(MobileOperator::TouchHasMoved());
    Lift();
    EXPECT_FALSE(MobileOperator::InTouchScreen());
    EXPECT_FALSE(MobileOperator::TouchHasMoved());
}

TEST_F(TouchInput, TheFingerAboveTheBottomThirdIsFollowedAndACountChangeMakesNoJump) {
    const Vector2 low{1300, 200};  // below 0.33 of 1080
    Vector2 high{1300, 600};
    Next().TouchBegin(0, low);
    Frame();
    Next().TouchBegin(1, high);
    Frame();
    for (int i = 0; i < 3; ++i) {
        high = high + Vector2{10, 0};
        Next().TouchMove(1, high);
        Frame();
    }
    ASSERT_GT(op->DeltaPos().x, 0.0f) << "the upper finger is tracked";
    Next().TouchMove(0, low + Vector2{-50, 0});
    Frame();
    EXPECT_EQ(op->DeltaPos(), Vector2{}) << "the lower finger turns nothing";
    // The lower finger lifts (gone the frame after its end) while the upper one moves on.
    Next().TouchEnd(0);
    high = high + Vector2{10, 0};
    Next().TouchMove(1, high);
    Frame();
    EXPECT_GT(op->DeltaPos().x, 0.0f);
    high = high + Vector2{300, 0};
    Next().TouchMove(1, high);
    Frame();
    EXPECT_EQ(op->DeltaPos(), Vector2{}) << "one finger less: the big move is no view turn";
    high = high + Vector2{10, 0};
    Next().TouchMove(1, high);
    Frame();
    EXPECT_GT(op->DeltaPos().x, 0.0f);
}

TEST_F(TouchInput, AFingerRestingOnTheHudIsRefusedUntilItSlidesOff) {
    Enemy(OnLine);
    Next().TouchBegin(0, BattleTouchCanvas::OtherBtnAt);
    Frame();
    Next().TouchMove(0, BattleTouchCanvas::OtherBtnAt + Vector2{20, 0});
    const Calls onButton = Frame();
    EXPECT_FALSE(MobileOperator::InTouchScreen());
    EXPECT_EQ(Count(onButton, "fire"), 0);
    EXPECT_EQ(Count(onButton, "lower"), 1) << "no finger: the gun goes down";
    // Off the button it is accepted and the resting finger fires at the enemy.
    Next().TouchMove(0, BattleTouchCanvas::FreeRightAt);
    const Calls off = Frame();
    EXPECT_TRUE(MobileOperator::InTouchScreen());
    EXPECT_EQ(off, (Calls{"aim", "fire"}));
    EXPECT_FALSE(MobileOperator::BanShoot);
}

TEST_F(TouchInput, ADragFromTheEagleEyeButtonTurnsTheViewButNeverFires) {
    Enemy(OnLine);
    const Vector2 start = BattleTouchCanvas::EagleEyeBtnAt;
    Calls all;
    Next().TouchBegin(0, start);
    Frame();
    EXPECT_TRUE(MobileOperator::InTouchScreen());
    EXPECT_TRUE(MobileOperator::BanShoot);
    // Still on the button when tracking starts; then far off it.
    Vector2 p = start;
    for (int i = 0; i < 8; ++i) {
        p = p + Vector2{i < 2 ? 5.0f : -60.0f, 0};
        Next().TouchMove(0, p);
        for (const std::string& c : Frame()) all.push_back(c);
    }
    EXPECT_TRUE(MobileOperator::TouchHasMoved());
    EXPECT_LT(op->DeltaPos().x, 0.0f);
    EXPECT_TRUE(MobileOperator::BanShoot);
    EXPECT_EQ(Count(all, "fire"), 0);
    EXPECT_EQ(Count(all, "aim"), 0);
    Lift();
    // The next touch away from the button fires again.
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    EXPECT_EQ(Frame(), (Calls{"aim", "fire"}));
    EXPECT_FALSE(MobileOperator::BanShoot);
}

TEST_F(TouchInput, FireKeepsItsGraceThenStopsAndTheOuterShellKeepsItGoing) {
    MonsterBase* enemy = Enemy(OnLine);
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    EXPECT_EQ(Frame(), (Calls{"aim", "fire"}));
    const float started = engine::Time::GameTime();
    enemy->GetTransform()->SetPosition(OffLine);
    // Target gone: the fire goes on for 0.7 s after it started, then ends at once.
    float stoppedAt = 0;
    for (int i = 0; i < 60 && stoppedAt == 0; ++i) {
        const Calls c = Frame();
        if (c == Calls{"release"}) {
            stoppedAt = engine::Time::GameTime();
        } else {
            ASSERT_EQ(c, (Calls{"aim", "fire"})) << "frame " << i;
        }
    }
    EXPECT_NEAR(stoppedAt - started, 0.7f, 0.03f);
    EXPECT_EQ(Frame(), Calls{"release"}) << "each frame without a target lets go";

    // An outer aim shell (layer OutAim) starts nothing, but keeps a running fire going.
    engine::GameObject* shell = engine::GameObject::Create("Shell");
    shell->SetLayer(Layers::OutAim);
    shell->GetTransform()->SetPosition({1.5f, 1.0f, 10.0f});
    shell->AddComponent<engine::BoxCollider>();
    Frame();
    EXPECT_EQ(Frame(), Calls{"release"});
    enemy->GetTransform()->SetPosition(OnLine);
    Frame();
    enemy->GetTransform()->SetPosition(OffLine);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(Frame(), (Calls{"aim", "fire"})) << "frame " << i;
}

TEST_F(TouchInput, AGunThatNeedsNoTargetFiresWheneverAFingerRests) {
    GunDeploy row;
    row.NoNeedTarget = true;
    gun->Deploy = &row;
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    EXPECT_EQ(Frame(), (Calls{"aim", "fire"}));
    // Out of the fight the finger only lowers the gun.
    hero->StateMgr()->Set(EChrState::InFight, false);
    EXPECT_EQ(Frame(), (Calls{"lower", "release"}));
    gun->Deploy = nullptr;
}

TEST_F(TouchInput, ABrokenCoverAimsEvenWithoutATarget) {
    EXPECT_TRUE(hp::InstallPatch("Character.CoverIsBreak", [](hp::Call& call) {
        bool broken = true;
        call.SetResult(broken);
    }));
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    EXPECT_EQ(Frame(), (Calls{"aim", "release"}));
    EXPECT_FALSE(CameraMain::CanShootAimStyle);
}

TEST_F(TouchInput, AutoPlayKeepsFiringOverALiftAndASwipeEndsIt) {
    MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = true;
    Enemy(OnLine);
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    EXPECT_EQ(Frame(), (Calls{"aim", "fire"}));
    Next().TouchEnd(0);
    Frame();
    EXPECT_EQ(Frame(), Calls{}) << "the lift neither lowers the gun nor releases the trigger";
    // The view delta stays from frame to frame.
    op->SetDeltaPos(30, 0);
    const Vector2 kept = op->DeltaPos();
    Frame();
    EXPECT_EQ(op->DeltaPos(), kept);
    // A swipe ends auto-play on its first view delta.
    const std::vector<Vector2> deltas = Drag(BattleTouchCanvas::FreeRightAt, {10, 0}, 3);
    EXPECT_FALSE(MissionAutoPlayMgr::AutoPlay);
    EXPECT_GT(deltas.back().x, 0.0f);
    Frame();
    EXPECT_EQ(op->DeltaPos(), Vector2{}) << "reset again once auto-play is off";
}

TEST_F(TouchInput, TheCrosshairTest) {
    MonsterBase* near = Enemy({1.5f, 0, 8});
    MonsterBase* far = Enemy({1.5f, 0, 16});
    engine::GameObject* wall = engine::GameObject::Create("AimWall");
    wall->SetLayer(Layers::Obstacle);
    wall->GetTransform()->SetPosition({1.5f, 1, 30});
    wall->AddComponent<engine::BoxCollider>();
    struct Case {
        const char* name;
        Vector3 nearAt, farAt;
        bool nearDying;
        float aimRadius;
        const char* wallTag;
        bool expected;
    };
    const Case cases[] = {
        {"an enemy on the line", OnLine, FarOffLine, false, 0, "Untagged", true},
        {"a dying enemy is looked through", {1.5f, 0, 8}, FarOffLine, true, 0, "Untagged", false},
        {"a live enemy behind a dying one", {1.5f, 0, 8}, {1.5f, 0, 16}, true, 0, "Untagged", true},
        {"beside the line, thin ray", {2.1f, 0, 8}, FarOffLine, false, 0, "Untagged", false},
        {"beside the line, wide crosshair", {2.1f, 0, 8}, FarOffLine, false, 0.5f, "Untagged", true},
        {"a wall that can be aimed at", OffLine, FarOffLine, false, 0, "CanAim", true},
        {"a plain wall", OffLine, FarOffLine, false, 0, "Untagged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        near->GetTransform()->SetPosition(c.nearAt);
        far->GetTransform()->SetPosition(c.farAt);
        dyingCreature = c.nearDying ? static_cast<Creature*>(near) : nullptr;
        AimTarget::AimRadius(c.aimRadius);
        wall->SetTag(c.wallTag);
        Frame();  // the physics world takes the moves
        EXPECT_EQ(op->CheckCanShoot(), c.expected);
    }
}

TEST_F(TouchInput, TheHeadTestMarksTheHeadAndTheCreatureAndReddensTheCrosshair) {
    Enemy(OnLine);
    struct Case {
        const char* name;
        float lineY;
        bool head, creature;
    };
    const Case cases[] = {
        {"on the head", 1.7f, true, true},
        {"on the body", 1.0f, false, true},
        {"above", 3.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig->camera->GetTransform()->SetPosition({RigAt.x, c.lineY, RigAt.z});
        Frame();
        EXPECT_EQ(MobileOperator::TargetIsHead, c.head);
        EXPECT_EQ(op->TargetIsCreature, c.creature);
        EXPECT_EQ(CameraMain::AimAllRed, c.head);
    }
    // Banned camera moves skip the head test (and only lower the gun).
    MobileOperator::BanCameraMove = true;
    rig->camera->GetTransform()->SetPosition({RigAt.x, 1.7f, RigAt.z});
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    EXPECT_EQ(Frame(), Calls{"lower"});
    EXPECT_FALSE(MobileOperator::InTouchScreen());
    EXPECT_FALSE(MobileOperator::TargetIsHead);
}

TEST_F(TouchInput, TheBattleLogGetsTouchAndNoTouchTime) {
    BattleLogMgr::battleMissionRecoded.TouchScreenTime = BattleLogMgr::battleMissionRecoded.NotTouchScreenTime = 0;
    kit.Step(5);
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    kit.Step(10);
    EXPECT_NEAR(BattleLogMgr::battleMissionRecoded.NotTouchScreenTime, 0.1f, 1e-4f);
    EXPECT_NEAR(BattleLogMgr::battleMissionRecoded.TouchScreenTime, 0.2f, 1e-4f);
    MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = true;
    kit.Step(10);
    EXPECT_NEAR(BattleLogMgr::battleMissionRecoded.TouchScreenTime, 0.2f, 1e-4f)
        << "auto-play time is not the player's";
}

TEST_F(TouchInput, TheRigsInterface) {
    IInputSource* source = op;
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    Next().KeyDown(engine::KeyCode::W);
    Frame();
    EXPECT_TRUE(source->IsViewingActivated());
    EXPECT_TRUE(source->IsJustPressed(engine::KeyCode::W));
    EXPECT_TRUE(source->IsPressed("Vertical"));
    EXPECT_FALSE(source->IsReleased("Vertical"));
    EXPECT_FALSE(source->IsPressed("NoSuchButton"));
    EXPECT_EQ(source->GetValue("NoSuchAxis"), 0.0f);
    EXPECT_EQ(source->MovementSqr(), 0.0f);
    EXPECT_EQ(source->ViewActivator(), 2);
    // The battle camera cannot be dragged, or camera moves are banned: no view.
    CameraMain::SetCanDrag(false);
    EXPECT_FALSE(source->IsViewingActivated());
    CameraMain::SetCanDrag(true);
    // Disabled, the source answers nothing but the axis values.
    op->SetDeltaPos(30, 0);
    source->IsEnabled(false);
    EXPECT_EQ(source->ViewX(), 0.0f);
    EXPECT_FALSE(source->IsViewingActivated());
    EXPECT_FALSE(source->IsPressed(engine::KeyCode::W));
    EXPECT_FALSE(source->IsPressed("Vertical"));
    EXPECT_NE(source->GetValue("Vertical"), 0.0f);
    source->IsEnabled(true);
    EXPECT_GT(source->ViewX(), 0.0f);
}

TEST_F(TouchInput, TheMouseStandsInForAFingerWhenAskedTo) {
    // The frame step leaves the mouse alone; a caller runs its step after each frame.
    auto mouseFrame = [&] {
        Frame();
        op->UpdateMouseTouch();
    };
    Next().MouseMove(BattleTouchCanvas::OtherBtnAt);
    Next().MouseDown(MouseButton::left);
    mouseFrame();
    EXPECT_FALSE(MobileOperator::InTouchScreen()) << "pressed on the HUD";
    Next().MouseUp(MouseButton::left);
    mouseFrame();
    Next().MouseMove(BattleTouchCanvas::FreeRightAt);
    Next().MouseDown(MouseButton::left);
    mouseFrame();
    EXPECT_TRUE(MobileOperator::InTouchScreen());
    EXPECT_EQ(MobileOperator::CurTouchSide, Side::Top_RightDown);
    EXPECT_EQ(op->DeltaPos(), Vector2{});
    Next().MouseMove(BattleTouchCanvas::FreeRightAt + Vector2{30, -12});
    mouseFrame();
    EXPECT_NEAR(op->DeltaPos().x, 0.0482502f, 1e-6f);
    EXPECT_NEAR(op->DeltaPos().y, -0.0113775f, 1e-6f);
    EXPECT_TRUE(MobileOperator::TouchHasMoved());
    Next().MouseUp(MouseButton::left);
    mouseFrame();
    EXPECT_FALSE(MobileOperator::InTouchScreen());
    EXPECT_FALSE(MobileOperator::TouchHasMoved());
}

TEST_F(TouchInput, TheStaticQueriesAnswerFalseWithoutTheComponent) {
    Next().TouchBegin(0, BattleTouchCanvas::FreeRightAt);
    Frame();
    ASSERT_TRUE(MobileOperator::InTouchScreen());
    engine::Object::DestroyNow(op->GetGameObject());
    EXPECT_EQ(MobileOperator::Instance(), nullptr);
    EXPECT_FALSE(MobileOperator::InTouchScreen());
    EXPECT_FALSE(MobileOperator::TouchHasMoved());
}

TEST(TouchScreenSide, RegionsSplitAtHalfTheWidthAndQuartersOfTheHeight) {
    // The default screen: 1920 x 1080.
    engine::Engine engine{engine::EngineOptions{.fast = true}};
    struct Case {
        Vector2 at;
        Side side;
    };
    const Case cases[] = {
        {{959, 810}, Side::Top_LeftUp},     {{959, 809}, Side::Top_LeftDown},   {{960, 540}, Side::Top_RightDown},
        {{1919, 1000}, Side::Top_RightUp},  {{0, 270}, Side::Bottom_LeftUp},    {{0, 269}, Side::Bottom_LeftDown},
        {{960, 0}, Side::Bottom_RightDown}, {{960, 539}, Side::Bottom_RightUp},
    };
    for (const Case& c : cases) EXPECT_EQ(MobileOperator::GetTouchScreenSide(c.at), c.side) << c.at.x << "," << c.at.y;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(TouchGun) {}
