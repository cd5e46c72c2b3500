// Mission 1's sound on the bundled content: the listener follows the main camera every
// frame, the ambient and music channels play the mission's clips looped with the reverb
// zone on the mission's preset, and going back to the main city stops every channel and
// empties the clip cache.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioReverbZone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/boot/Loader.h"
#include "game/kernel/CameraMain.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/presentation/Sound.h"
#include "game/presentation/SoundListenter.h"
#include "game/presentation/tests/acceptance/BattlePresentationFixture.h"

namespace {

bool Playing(const Sound::MusicAudioSource* channel) { return channel && Sound::IsPlaying(channel->AudioSource.Get()); }

}  // namespace

TEST_F(BattlePresentation, MissionSoundPlaysAndStopsWithTheScene) {
    Step(40);
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    ASSERT_TRUE(StepUntil(
        [] {
            return Mission::ActiveMission() && Mission::InitFinish && MissionWaveMgr::WaveMgr() &&
                   MissionWaveMgr::WaveMgr()->StartedWave == 1;
        },
        900))
        << "the mission never started";

    // The listener sits where the battle camera is, every frame, after the rig moved it.
    engine::GameObject* listener = SoundListenter::Object();
    ASSERT_TRUE(listener);
    for (int i = 0; i < 60; ++i) {
        Step(1);
        KillDue();
        engine::Camera* camera = CameraMain::MainCamera();
        ASSERT_TRUE(camera) << "frame " << i;
        EXPECT_EQ(listener->GetTransform()->Position(), camera->GetTransform()->Position()) << "frame " << i;
        EXPECT_EQ(listener->GetTransform()->Rotation(), camera->GetTransform()->Rotation()) << "frame " << i;
    }

    // Mission 1's sound record: one of its two ambients and its music, looped; the reverb
    // zone on with the record's preset (17, city).
    ASSERT_TRUE(StepUntil([] { return Playing(Sound::Environment()) && Playing(Sound::Music()); }, 60));
    const std::string ambient = Sound::Environment()->Resources;
    EXPECT_TRUE(ambient == "sound/ambient/wind_loop.wav" || ambient == "sound/ambient/city_loop.wav") << ambient;
    EXPECT_EQ(Sound::Music()->Resources, "sound/music/battle_01.wav");
    EXPECT_TRUE(Sound::Environment()->AudioSource->loop);
    EXPECT_TRUE(Sound::Music()->AudioSource->loop);
    EXPECT_EQ(Sound::CurrentMusicId(), 3101);
    ASSERT_TRUE(SoundListenter::ReverbZone());
    EXPECT_TRUE(SoundListenter::ReverbZone()->Enabled());
    EXPECT_EQ(SoundListenter::ReverbZone()->reverbPreset, engine::AudioReverbPreset::City);
    EXPECT_FALSE(Sound::Cache().empty());

    // Back to the main city: every channel stopped, the cache empty.
    SceneLoader::EnterMainCity(nullptr);
    ASSERT_TRUE(StepUntil([] { return !Mission::ActiveMission(); }, 900));
    Step(5);
    EXPECT_FALSE(Playing(Sound::Music()));
    EXPECT_FALSE(Playing(Sound::Music2()));
    EXPECT_FALSE(Playing(Sound::Environment()));
    EXPECT_FALSE(Sound::Music() && Sound::Music()->AudioSource.Get());
    EXPECT_EQ(Sound::Music2(), nullptr);
    EXPECT_TRUE(Sound::Cache().empty());
}
