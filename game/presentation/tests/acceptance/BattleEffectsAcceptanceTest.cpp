// Mission 1 on the bundled content, seen for its effects: the hit-red overlay's UI image
// flashes at a hurt and fades out, the fight's effects go back to their pools (never more
// than 20 parked per path), and the return to the main city leaves nothing parked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/boot/GameWorld.h"
#include "game/boot/Loader.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/presentation/EffectFactory.h"
#include "game/presentation/ScreenHitRedMgr.h"
#include "game/presentation/tests/acceptance/BattlePresentationFixture.h"
#include "game/storage/XGameSetting.h"
#include "game/ui/framework/XUI_RawImage.h"

namespace {

// The most instances parked under one path, and the number parked in all.
size_t MostParked() {
    size_t most = 0;
    for (const auto& [path, holder] : EffectFactory::CachePool) most = std::max(most, holder->Queue.size());
    return most;
}
size_t Parked() {
    size_t n = 0;
    for (const auto& [path, holder] : EffectFactory::CachePool) n += holder->Queue.size();
    return n;
}

}  // namespace

TEST_F(BattlePresentation, HitRedFlashesAndEffectsGoBackToTheirPools) {
    // Mid quality: the hurt shows in the UI form (a desktop's headless graphics device counts
    // as a strong one, whose default quality draws it as a camera effect).
    XGameSetting::SetQuality(XGameSetting::EQuality::Mid);
    Step(40);  // past the fight button's click interval
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    Mission* mission = nullptr;
    for (int i = 0; i < 900; ++i) {
        mission = Mission::ActiveMission();
        if (mission && Mission::InitFinish && MissionWaveMgr::WaveMgr() &&
            MissionWaveMgr::WaveMgr()->StartedWave == 1 && mission->HitRedMgr()->InitFinish())
            break;
        Step(1);
    }
    ASSERT_TRUE(mission) << "the mission never loaded";
    ScreenHitRedMgr* hitRed = mission->HitRedMgr();
    ASSERT_TRUE(hitRed->InitFinish());

    // The UI form: hidden until a hurt, then alpha 1 fading to hidden.
    ASSERT_FALSE(hitRed->UseCameraEffect());
    XUI_RawImage* image = hitRed->BloodImage();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->Shown());
    GameEventCenter::Send(GameEventName::LocalCharacterHurt, static_cast<Creature*>(nullptr));
    EXPECT_TRUE(image->Shown());
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
    const float hurtAt = engine::Time::GameTime();
    while (image->Shown() && engine::Time::GameTime() - hurtAt < 2) Step(1);
    EXPECT_FALSE(image->Shown());
    EXPECT_NEAR(engine::Time::GameTime() - hurtAt, 0.7f, 0.05f);

    // The fight: its effects are parked again, never more than 20 per path.
    size_t mostParked = 0;
    bool parkedAny = false;
    for (int i = 0; i < 30 * 180 && mission->SucceededAt.empty(); ++i) {
        Step(1);
        KillDue();
        mostParked = std::max(mostParked, MostParked());
        parkedAny = parkedAny || Parked() > 0;
    }
    std::string paths;
    for (const auto& [path, holder] : EffectFactory::CachePool) paths += path + (holder->Resource ? " " : "(failed) ");
    EXPECT_TRUE(parkedAny) << "no effect of the fight went back to its pool: " << paths;
    EXPECT_LE(mostParked, static_cast<size_t>(EffectFactory::OneCacheMax));

    // Back in the main city nothing is parked.
    bool arrived = false;
    SceneLoader::EnterMainCity([&] { arrived = true; });
    for (int i = 0; i < 600 && !arrived; ++i) Step(1);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(Parked(), 0u);
    EXPECT_TRUE(EffectFactory::CachePool.empty());
    ASSERT_NE(EffectFactory::_cacheRoot.Get(), nullptr);
    EXPECT_EQ(EffectFactory::_cacheRoot.Get()->ChildCount(), 0);
}
