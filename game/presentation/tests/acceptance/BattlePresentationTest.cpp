// Mission 1 on the bundled content, seen through the battle camera: the rig of
// "camera/CameraRig.prefab" becomes the battle camera anchored on the hero, starts in its
// first motor and, while the hero stands, reaches the fight motor through Run2Fight, where
// the view may be dragged. Every enemy is killed a second after it appears, and the
// camera follows the whole fight to the win.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraMain.h"
#include "game/presentation/ECameraType.h"
#include "game/presentation/tests/acceptance/BattlePresentationFixture.h"

namespace {

constexpr int32_t Fight = static_cast<int32_t>(ECameraType::Fight);
constexpr int32_t Run2Fight = static_cast<int32_t>(ECameraType::Run2Fight);

TEST_F(BattlePresentation, TheRigFollowsTheHeroIntoTheFight) {
    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    std::vector<int32_t> motors;
    // Also before the late step, where the rig moves: the motor that set-up chose is seen.
    struct HookGuard {
        engine::Engine* running;
        engine::Engine::HookId id;
        ~HookGuard() { running->RemoveHook(id); }
    } guard{engine::Engine::Current(),
            engine::Engine::Current()->AddHook(engine::Phase::LateUpdate, engine::HookPriority::Components - 1,
                                               [&] { Track(motors); })};
    Mission* mission = nullptr;
    for (int i = 0; i < 900 && !(mission && Mission::InitFinish && MissionWaveMgr::WaveMgr()->StartedWave == 1); ++i) {
        Step(1);
        Track(motors);
        mission = Mission::ActiveMission();
    }
    ASSERT_TRUE(mission) << "the mission never loaded";
    ASSERT_TRUE(Mission::InitFinish);

    // The battle camera is the rig's, anchored on the hero.
    CameraMain* camera = CameraMain::Instance();
    ASSERT_TRUE(camera) << "no battle camera registered";
    EXPECT_EQ(camera->GetGameObject()->Name(), "CameraRig");
    CameraController* rig = camera->CameraController.Get();
    ASSERT_TRUE(rig);
    ASSERT_TRUE(GamePlayer::ActiveCharacter());
    EXPECT_EQ(rig->Anchor(), GamePlayer::ActiveCharacter()->GetTransform());
    EXPECT_EQ(CameraMain::MainCamera(), camera->Camera.Get());
    EXPECT_TRUE(CameraMain::Target());
    EXPECT_TRUE(CameraMain::GetAimTarget()) << "the rig's aim point carries the crosshair";
    ASSERT_FALSE(motors.empty());
    EXPECT_EQ(motors.front(), 0) << "the rig starts in Fight2Run";

    // The fight, to the win: wherever the fight motor is reached, Run2Fight led to it and
    // the view may be dragged there (and only there).
    bool reachedFight = std::find(motors.begin(), motors.end(), Fight) != motors.end();
    for (int i = 0; i < 30 * 180 && mission->SucceededAt.empty(); ++i) {
        Step(1);
        KillDue();
        Track(motors);
        EXPECT_EQ(CameraMain::CanDrag(), rig->ActiveMotorIndex() == Fight) << "frame " << i;
        if (rig->ActiveMotorIndex() == Fight) reachedFight = true;
    }
    EXPECT_TRUE(reachedFight) << "the rig never reached Fight";
    for (size_t k = 1; k < motors.size(); ++k)
        if (motors[k] == Fight) EXPECT_EQ(motors[k - 1], Run2Fight) << "step " << k;
    EXPECT_EQ(mission->SucceededAt, (std::vector<int32_t>{3})) << "the mission is won after wave 3";
}

}  // namespace
