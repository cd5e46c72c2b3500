// Acceptance: the hero aims and fires by touch, on the controlled clock, the kit's scene
// (ground, a low cover behind the hero, a wall farther back), the bundled tables, models
// and crosshair. The hero holds the bundled rifle in a wave; an enemy stands 15 m ahead,
// on the crosshair line of the camera rig (which stands right of the hero); the battle
// screen carries the eagle-eye and reload buttons; the touch input sits on a mission
// root and the rig turns by it.
//
// With auto-play on, a recorded touch timeline: a finger down in the right half, held
// 2 s (the hero aims and fires, the enemy's hit points fall), a swipe (auto-play ends, the
// first view delta two frames after the first movement), a lift (the gun goes down, the
// trigger is let go); then a touch that starts on the eagle-eye button (the view turns,
// nothing fires). Touch and no-touch time reach the battle log. The aim assist beside the
// touch input locks the camera on the enemy while the finger rests, until the swipe.
//
// A second case runs the keyboard-and-mouse source of a debug mission (scene type 2) in
// the same setting: the right button aims, the left fires, R reloads.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/testing/BattleTouchCanvas.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CameraRigFixture.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/LoadedGun.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/devtools/DebugMain.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterShootMgr.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/MobileAimAssist.h"
#include "game/hero/input/MobileOperator.h"
#include "game/hero/input/Operator.h"
#include "game/hero/input/PcOperator.h"
#include "game/kernel/CameraMain.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/storage/XGameSetting.h"
#include "game/weapons/fps/AimTarget.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int32_t Rifle = 1;
constexpr Vector3 RigAt{1.5f, 1.0f, -3.0f};
constexpr Vector3 EnemyAt{1.5f, 0.0f, 15.0f};

engine::InputTimeline::Frame Next() { return engine::Input::Timeline().Next(); }

// The setting of both cases: the running mission, the rig, the battle screen, the hero
// holding the rifle in wave 1 and the enemy 15 m ahead.
class HeroAimsAndFiresByTouch : public CombatTest {
protected:
    ~HeroAimsAndFiresByTouch() override {
        MissionAutoPlayMgr::AutoPlay = false;
        MissionAutoPlayMgr::LogicAutoPlay = false;
        Operator::CurOperator = EOperator::Mobile;
        GamePlayer::SetActiveCharacter(nullptr);
    }
    void SetUpBattle(ESceneType sceneType) {
        ASSERT_TRUE(resources.ok) << resources.error;
        resources.StartDatabase();
        mission = kit.StartMission({.type = sceneType});
        ASSERT_NE(mission, nullptr);
        // The player's aim speeds, as the start-up fills them.
        XGameSetting::SetAimMoveSpeedFac(0.8f);
        XGameSetting::SetAimMoveSpeedFacSniper(1.3f);

        rig = std::make_unique<CameraRigFixture>(RigAt);
        ui = std::make_unique<BattleTouchCanvas>();
        hero = kit.SpawnCharacter({.name = "Hero", .position = {0, 0, 0}, .attack = 400});
        ASSERT_TRUE(hero);
        GamePlayer::SetActiveCharacter(hero);
        ASSERT_TRUE(kit.PlaceCrosshair());
        AimTarget::AimRadius(0);
        GunMgr* guns = hero->GunMgr();
        guns->InitGun({{EEquipSlot::Weapon1, LoadedGun(Rifle)}});
        for (int i = 0; i < 30 && !guns->GetMasterGun(); ++i) kit.Step();
        rifle = guns->GetMasterGun();
        ASSERT_TRUE(rifle);
        hero->OnWaveStart(1);
        enemy = kit.SpawnMonster({.name = "Enemy", .position = EnemyAt, .hp = 1000000});
        fullHp = enemy->AttrMgr()->GetCurHp();
        // The mission's root, where the mission installs the input sources.
        missionRoot = engine::GameObject::Create("MissionRoot");
    }

    BundledResources resources;
    Mission* mission = nullptr;
    std::unique_ptr<CameraRigFixture> rig;
    std::unique_ptr<BattleTouchCanvas> ui;
    Character* hero = nullptr;
    Gun* rifle = nullptr;
    MonsterBase* enemy = nullptr;
    int64_t fullHp = 0;
    engine::GameObject* missionRoot = nullptr;
};

TEST_F(HeroAimsAndFiresByTouch, RestSwipeLiftAndEagleEye) {
    ASSERT_NO_FATAL_FAILURE(SetUpBattle(ESceneType::Normal));
    Operator::CurOperator = EOperator::Mobile;
    XGameSetting::SetAimAssist(XGameSetting::EAimAssist::AutoAim);
    MobileOperator* touch = missionRoot->AddComponent<MobileOperator>();
    MobileAimAssist* assist = missionRoot->AddComponent<MobileAimAssist>();
    rig->turner->source = touch;
    MissionAutoPlayMgr::AutoPlay = MissionAutoPlayMgr::LogicAutoPlay = true;
    BattleLogMgr::battleMissionRecoded.TouchScreenTime = BattleLogMgr::battleMissionRecoded.NotTouchScreenTime = 0;
    kit.Step(5);
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::Aiming));
    EXPECT_FALSE(rifle->InFire());

    // ---- A finger rests in the right half for 2 s: the hero aims and fires ----
    Vector2 finger = BattleTouchCanvas::FreeRightAt;
    Next().TouchBegin(0, finger);
    bool aimed = false;
    bool fired = false;
    bool locked = false;
    for (int i = 0; i < 100; ++i) {
        kit.Step();
        aimed = aimed || hero->StateMgr()->Has(EChrState::Aiming);
        fired = fired || rifle->InFire();
        locked = locked || (assist->AimingMonster() == enemy && CameraMain::AutoLockMonster() == enemy);
        ASSERT_EQ(touch->DeltaPos(), Vector2{}) << "a resting finger turns nothing";
    }
    EXPECT_TRUE(MobileOperator::InTouchScreen());
    EXPECT_TRUE(locked) << "the aim assist locks the enemy while the finger rests";
    EXPECT_TRUE(aimed);
    EXPECT_TRUE(fired);
    EXPECT_LT(enemy->AttrMgr()->GetCurHp(), fullHp) << "the hero's bullets hit the enemy";
    EXPECT_TRUE(MissionAutoPlayMgr::AutoPlay);

    // ---- A swipe: the first view delta two frames after the first movement ----
    int firstDeltaAfter = -1;
    for (int i = 0; i < 10; ++i) {
        finger = finger + Vector2{-15, 0};
        Next().TouchMove(0, finger);
        kit.Step();
        if (firstDeltaAfter < 0 && touch->ViewX() != 0.0f) firstDeltaAfter = i;
    }
    EXPECT_EQ(firstDeltaAfter, 2);
    EXPECT_FALSE(MissionAutoPlayMgr::AutoPlay) << "the swipe ends auto-play";
    EXPECT_LT(rig->turner->yaw, 0.0f) << "the rig turned by the swipe";
    EXPECT_EQ(assist->AimingMonster(), nullptr) << "the lock ends once the view moved";
    {
        hp::ScopedPatch locks("CameraMain.SetAutoLockMonster", [](hp::Call& call) { call.Body(); });
        kit.Step(3);
        EXPECT_EQ(locks.calls, 0) << "the camera is no longer turned to the enemy";
    }

    // ---- The lift: the gun goes down, the trigger is let go ----
    Next().TouchEnd(0);
    kit.Step(3);
    EXPECT_FALSE(MobileOperator::InTouchScreen());
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::Aiming));
    EXPECT_FALSE(rifle->InFire());
    EXPECT_FALSE(hero->ShootMgr()->ShootState());

    // ---- A touch from the eagle-eye button: the view turns, nothing fires ----
    const float yawBefore = rig->turner->yaw;
    finger = BattleTouchCanvas::EagleEyeBtnAt;
    Next().TouchBegin(0, finger);
    bool firedOnEagle = false;
    for (int i = 0; i < 15; ++i) {
        finger = finger + Vector2{i < 2 ? 5.0f : 30.0f, 0};
        Next().TouchMove(0, finger);
        kit.Step();
        firedOnEagle = firedOnEagle || rifle->InFire() || hero->ShootMgr()->ShootState();
    }
    EXPECT_TRUE(MobileOperator::BanShoot);
    EXPECT_GT(rig->turner->yaw, yawBefore);
    EXPECT_FALSE(firedOnEagle);
    Next().TouchEnd(0);
    kit.Step(3);

    // ---- The battle log heard both ----
    EXPECT_GT(BattleLogMgr::battleMissionRecoded.TouchScreenTime, 0.0f);
    EXPECT_GT(BattleLogMgr::battleMissionRecoded.NotTouchScreenTime, 0.0f);
}

TEST_F(HeroAimsAndFiresByTouch, KeyboardAndMouseInADebugMission) {
    ASSERT_NO_FATAL_FAILURE(SetUpBattle(ESceneType::Debug));
    Operator::CurOperator = EOperator::Pc;
    PcOperator* pc = missionRoot->AddComponent<PcOperator>();
    ASSERT_NE(pc->DebugView(), nullptr) << "the overlay sits on the mission's object";
    rig->turner->source = pc;
    kit.Step(5);

    // ---- The right button aims; the left fires while it is held ----
    Next().MouseDown(1);
    kit.Step(10);
    EXPECT_TRUE(hero->StateMgr()->Has(EChrState::Aiming));
    EXPECT_FALSE(rifle->InFire());
    Next().MouseDown(0);
    bool fired = false;
    for (int i = 0; i < 50; ++i) {
        kit.Step();
        fired = fired || rifle->InFire();
    }
    EXPECT_TRUE(fired);
    EXPECT_LT(enemy->AttrMgr()->GetCurHp(), fullHp) << "the hero's bullets hit the enemy";
    Next().MouseUp(0);
    kit.Step(3);
    EXPECT_FALSE(hero->ShootMgr()->ShootState()) << "the trigger is let go with the left button";

    // ---- R reloads the part-empty clip (and reaches the overlay) ----
    ASSERT_FALSE(hero->GunMgr()->MasterGunInReload());
    static int overlayR = 0;
    overlayR = 0;
    hp::InstallPatch("DebugMain.R", [](hp::Call& call) {
        ++overlayR;
        call.Body();
    });
    Next().KeyDown(engine::KeyCode::R);
    kit.Step();
    Next().KeyUp(engine::KeyCode::R);
    kit.Step();
    EXPECT_TRUE(hero->GunMgr()->MasterGunInReload());
    EXPECT_EQ(overlayR, 1) << "the overlay's R ran once";
    hp::InstallPatch("DebugMain.R", nullptr);

    // ---- Letting go of the right button lowers the gun ----
    Next().MouseUp(1);
    kit.Step(3);
    EXPECT_FALSE(hero->StateMgr()->Has(EChrState::Aiming));
}

}  // namespace
