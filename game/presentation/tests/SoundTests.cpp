// The sound service: the one-shot cool-down, the interface frame limit, the channels and
// the clip cache, the listener, the fades and the mission's sound.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/TempDir.h"
#include "game/combat/testing/BundledResources.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/scene/MissionSoundManager.h"
#include "game/presentation/Sound.h"
#include "game/presentation/SoundFade.h"
#include "game/presentation/SoundListenter.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/storage/XGameSetting.h"

namespace {

// A content folder of four small clips; rows 1-4 name them, row 5 has no path.
std::string ClipContent() {
    // The files hold small JSON descriptions instead of sampled audio, and their paths under the
    // root match the resource column below. Running this again for another test is harmless:
    // existing folders are accepted and each file is overwritten.
    const std::filesystem::path root = engine::testing::TempDir() / "sound-content";
    std::filesystem::create_directories(root / "sound");
    for (const char* name : {"a", "b", "m1", "m2"}) {
        std::ofstream(root / "sound" / (std::string(name) + ".wav"))
            << R"({"format":"clip/1","length":30,"channels":1,"frequency":44100})";
    }
    return root.string();
}

// The volumes differ between most rows so that a check can tell which row was applied. The
// expected values in the tests are these numbers multiplied by the global volume of the channel.
const char* SoundTable =
    "id\tresource\tvolume\r\n"
    "1\tsound/a.wav\t0.5\r\n"
    "2\tsound/b.wav\t1\r\n"
    "3\tsound/m1.wav\t0.8\r\n"
    "4\tsound/m2.wav\t0.4\r\n"
    "5\t\t1\r\n";

// Plays sounds through the static Sound service and judges them by the calls the audio module
// recorded. Playing is asynchronous: a call may record its cool-down or music id at once, but the
// clip is loaded over later frames, so tests run Loads before they look for a started sound. The
// constructor resets the service, starts the resource database once the kit is up, and makes two
// 3D sources.
class SoundTest : public ::testing::Test {
protected:
    SoundTest()
        : resources(ClipContent()),
          kit(1, {{"battle/sound/sound", SoundTable},
                  {"battle/sound/mission/mission_sound",
                   "id\tloop_ambients\tBgm\tAudioReverbPreset\treverbZoneMix\r\n"
                   "1\t1,2\t3\t9\t1\r\n"
                   "2\t2\t0\t16\t1\r\n"
                   "3\t\t3\t9\t1\r\n"}}) {
        // Cool-down times, channels and cached clips are static, so they are cleared here as well
        // as in the destructor.
        Sound::ResetForTesting();
        XGameSetting::CacheSound = false;
        resources.StartDatabase();
        source = Sound::Create3DAudioSource(engine::GameObject::Create("S1"));
        other = Sound::Create3DAudioSource(engine::GameObject::Create("S2"));
        // Calls made so far are dropped, so that Count starts from zero in each test.
        engine::AudioModule::Current()->ClearCalls();
    }
    ~SoundTest() override {
        // The saved volumes outlive the test too, and the ones that change them rely on the next
        // test starting from 1.
        XGameSetting::SetMusicVolume(1.0f);
        XGameSetting::SetAudioVolume(1.0f);
        Sound::ResetForTesting();
    }

    // An empty object name counts the operation on all sources; otherwise the name of the source's
    // object must match.
    int Count(const std::string& op, const std::string& objectName = "") {
        int n = 0;
        for (const engine::AudioCall& c : engine::AudioModule::Current()->Calls())
            n += c.op == op && (objectName.empty() || c.source == objectName);
        return n;
    }
    // Enough frames for a queued load (one every second frame).
    void Loads(int n = 1) { kit.Step(2 * n + 2); }

    // Must stay ahead of the kit: members are built in this order, so the content folder exists
    // before the kit starts.
    BundledResources resources;
    CombatTestKit kit;
    engine::AudioSource* source = nullptr;
    engine::AudioSource* other = nullptr;
};

TEST_F(SoundTest, OneShotCoolDownHoldsAcrossSourcesAndIsRecordedBeforeLoading) {
    ASSERT_TRUE(resources.ok) << resources.error;
    Sound::PlayAudioOneShot(source, 1);
    const float first = Sound::LastOneShotTime(1);
    EXPECT_GE(first, 0.0f) << "recorded before the clip is there";
    Sound::PlayAudioOneShot(other, 1);  // within 0.05 s, on another source
    Loads();
    // The second request came in the same frame from another source and was dropped, so the
    // cool-down belongs to the sound id and not to the source.
    EXPECT_EQ(Count("PlayOneShot"), 1);
    EXPECT_EQ(Sound::Cache().count("sound/a.wav"), 1u);

    kit.Step(3);  // 0.06 s later: plays again, from the cache in the call
    Sound::PlayAudioOneShot(other, 1);
    EXPECT_EQ(Count("PlayOneShot", "S2"), 1);
    // Row 5 has no path, 99 no row: nothing, nothing recorded.
    Sound::PlayAudioOneShot(source, 5);
    Sound::PlayAudioOneShot(source, 99);
    // A negative time means that the id was never recorded.
    EXPECT_LT(Sound::LastOneShotTime(5), 0.0f);
    EXPECT_LT(Sound::LastOneShotTime(99), 0.0f);

    // An inactive source plays nothing, but the cool-down is taken.
    kit.Step(3);
    source->GetGameObject()->SetActive(false);
    const float before = Sound::LastOneShotTime(1);
    Sound::PlayAudioOneShot(source, 1);
    // The time is taken before the source's state is looked at, so a request on an inactive source
    // still holds back the same sound elsewhere.
    EXPECT_GT(Sound::LastOneShotTime(1), before);
    EXPECT_EQ(Count("PlayOneShot", "S1"), 1);
}

TEST_F(SoundTest, EffectVolumeZeroSilencesSoundsButNotMusic) {
    Sound::GlobalAudioVolume(0.0f);
    Sound::PlayAudioOneShot(source, 1);
    Sound::PlayAudio(other, 2, true, nullptr);
    Sound::PlayUiAudioOneShot(2);
    Sound::PlayMusic(3);
    // Long enough for three queued loads, so a sound that had wrongly been let through would have
    // started by now.
    Loads(3);
    // Unlike an inactive source, a zero effect volume turns the request away before the cool-down
    // is recorded.
    EXPECT_LT(Sound::LastOneShotTime(1), 0.0f);
    EXPECT_FALSE(Sound::IsPlaying(other));
    EXPECT_EQ(Count("PlayOneShot"), 0);
    ASSERT_TRUE(Sound::Music());
    EXPECT_TRUE(Sound::IsPlaying(Sound::Music()->AudioSource.Get()));
    // Row 3's volume of 0.8 at the full music volume, untouched by the effect volume.
    EXPECT_FLOAT_EQ(Sound::Music()->AudioSource->volume, 0.8f);
}

TEST_F(SoundTest, LoopsStartOnTheCallersSourceAndStop) {
    bool started = false;
    Sound::GlobalAudioVolume(0.5f);
    Sound::PlayAudio(other, 2, true, [&] { started = true; });
    Loads();
    EXPECT_TRUE(started);
    EXPECT_TRUE(Sound::IsPlaying(other));
    EXPECT_TRUE(other->loop);
    // Row 2's volume of 1 times the effect volume of 0.5.
    EXPECT_FLOAT_EQ(other->volume, 0.5f);
    EXPECT_EQ(other->clip->ClipName(), Sound::Cache().at("sound/b.wav")->ClipName());
    Sound::StopAudio(other);
    EXPECT_FALSE(Sound::IsPlaying(other));
    Sound::StopAudio(nullptr);  // nothing
}

TEST_F(SoundTest, InterfaceSoundsKeepThreeFramesApartPerId) {
    UiSoundCalls uiSounds;
    kit.Step(1);
    Sound::PlayUiAudioOneShot(1);
    kit.Step(2);
    // An ignored request does not move the recorded frame. If it did, the next one, a single frame
    // later, would be turned away as well.
    Sound::PlayUiAudioOneShot(1);  // two frames later: ignored
    EXPECT_EQ(uiSounds.ids.size(), 1u);
    kit.Step(1);
    Sound::PlayUiAudioOneShot(1);                 // three frames after the first
    Sound::PlayUIAudioOneShot(UISoundId::Empty);  // no row: the frame is recorded anyway
    Sound::PlayUiAudioOneShot(0);
    // Empty has the id 0, so the call after it repeats the same id in the same frame and is
    // dropped. The log keeps ids that passed the frame limit, whether or not they have a row.
    EXPECT_EQ(uiSounds.ids, (std::vector<int32_t>{1, 1, 0}));
    Loads(2);
    ASSERT_TRUE(Sound::UiAudio());
    EXPECT_EQ(Sound::UiAudio()->GetGameObject()->Name(), "UI Audio Source");
    // The two accepted plays of id 1; id 0 passed the limit but has no clip to play.
    EXPECT_EQ(Count("PlayOneShot", "UI Audio Source"), 2);
}

TEST_F(SoundTest, ChannelsStartCutRescaleAndStop) {
    Sound::PlayMusic(99);  // no row: nothing
    EXPECT_EQ(Sound::CurrentMusicId(), 0);
    EXPECT_EQ(Sound::Music(), nullptr);
    Sound::StopMusic();  // nothing playing: nothing

    Sound::PlayMusic(3);
    EXPECT_EQ(Sound::CurrentMusicId(), 3) << "at once, before the clip";
    Sound::PlayEnvironmentMusic(1);
    Sound::PlayMusic2(4, true);
    // Three clips were requested, one for each channel, and loads are queued at one every second
    // frame: 2 * 3 + 2 gives 8 frames.
    Loads(3);
    ASSERT_TRUE(Sound::Music() && Sound::Environment() && Sound::Music2());
    engine::AudioSource* music = Sound::Music()->AudioSource.Get();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->GetGameObject()->Name(), "BgmAudio");
    EXPECT_EQ(Sound::Environment()->AudioSource->GetGameObject()->Name(), "EnvironmentAudio");
    // Both music channels name their object BgmAudio, so a lookup by name can't tell them apart.
    EXPECT_EQ(Sound::Music2()->AudioSource->GetGameObject()->Name(), "BgmAudio");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(Sound::IsPlaying(music));
    EXPECT_EQ(Sound::Music()->Resources, "sound/m1.wav");

    Sound::GlobalMusicVolume(0.5f);  // row volume x music volume; channel 2 untouched
    // Row 3 gives 0.8 * 0.5 = 0.4 and the environment's row 1 gives 0.5 * 0.5 = 0.25. Channel 2
    // keeps row 4's own 0.4, so its equal value comes from another source.
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    EXPECT_FLOAT_EQ(Sound::Environment()->AudioSource->volume, 0.25f);
    EXPECT_FLOAT_EQ(Sound::Music2()->AudioSource->volume, 0.4f);
    Sound::CloseSound();
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FLOAT_EQ(Sound::Environment()->AudioSource->volume, 0.0f);
    EXPECT_FLOAT_EQ(Sound::Music2()->AudioSource->volume, 0.4f);
    // The settings are changed while the sound is closed, so the values read after OpenSound show
    // that it takes the saved volumes and not the ones in force before CloseSound. The music ends
    // at 0.8 * 0.7 = 0.56.
    XGameSetting::SetMusicVolume(0.7f);
    XGameSetting::SetAudioVolume(0.9f);
    Sound::OpenSound();
    EXPECT_FLOAT_EQ(Sound::GlobalAudioVolume(), 0.9f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f * 0.7f);

    Sound::PauseMusic(true);
    EXPECT_FALSE(Sound::IsPlaying(music));
    Sound::PauseMusic(false);
    EXPECT_TRUE(Sound::IsPlaying(music));

    // A new track cuts the old at once; the old clip stays cached.
    engine::Ref<engine::GameObject> oldObject = music->GetGameObject();
    Sound::PlayMusic(4);
    Loads();
    // Gives the destroyed object a frame to go; the Ref then reads as null, where a raw pointer
    // would dangle.
    kit.Step(1);
    EXPECT_FALSE(oldObject.Get());
    EXPECT_EQ(Sound::Music()->Resources, "sound/m2.wav");
    EXPECT_EQ(Sound::Cache().count("sound/m1.wav"), 1u);

    // Stops: the clip leaves the cache, the object goes, channel 2's record goes too.
    Sound::StopMusic();
    Sound::StopMusic2();
    Sound::StopEnvironmentMusic();
    kit.Step(1);
    // The first channel and the environment keep their record with an empty source, while channel
    // 2 loses the record itself. Callers must therefore check both the record and its source.
    EXPECT_EQ(Sound::Music()->AudioSource.Get(), nullptr);
    EXPECT_EQ(Sound::Music2(), nullptr);
    EXPECT_EQ(Sound::Cache().count("sound/m2.wav"), 0u);
    EXPECT_EQ(Sound::Cache().count("sound/a.wav"), 0u);
    EXPECT_EQ(Sound::Environment()->AudioSource.Get(), nullptr) << "the environment object is gone";

    // An empty path ends in the database's error: the channel keeps what it plays.
    Sound::PlayEnvironmentMusic(2);
    Loads();
    engine::AudioSource* env = Sound::Environment()->AudioSource.Get();
    Sound::PlayEnvironmentMusic(5);
    Loads();
    // The same source as before the failed request: the old track isn't cut until a new clip has
    // arrived.
    EXPECT_EQ(Sound::Environment()->AudioSource.Get(), env);
}

TEST_F(SoundTest, ClearingTheCacheHonoursTheSetting) {
    Sound::PlayAudioOneShot(source, 1);
    Loads();
    ASSERT_EQ(Sound::Cache().size(), 1u);
    // With the setting on, clearing is a no-op; with it off, the same call empties the cache.
    XGameSetting::CacheSound = true;
    Sound::ClearSoundCache();
    EXPECT_EQ(Sound::Cache().size(), 1u);
    XGameSetting::CacheSound = false;
    Sound::ClearSoundCache();
    EXPECT_TRUE(Sound::Cache().empty());
}

TEST_F(SoundTest, ListenerIsMadeOnceFollowsTheCameraAndCarriesTheReverb) {
    SoundListenter::Init();
    engine::GameObject* listener = SoundListenter::Object();
    ASSERT_TRUE(listener);
    ASSERT_TRUE(SoundListenter::ReverbZone());
    EXPECT_FALSE(SoundListenter::ReverbZone()->Enabled());
    XGameSetting::SetMusicVolume(0.3f);
    XGameSetting::SetAudioVolume(0.6f);
    // The live volumes are put to 1 after the saved ones are changed, so 0.3 and 0.6 can come from
    // nowhere but the second Init.
    Sound::GlobalMusicVolume(1.0f);
    Sound::GlobalAudioVolume(1.0f);
    SoundListenter::Init();  // again: nothing new, the saved volumes applied
    EXPECT_EQ(SoundListenter::Object(), listener);
    EXPECT_FLOAT_EQ(Sound::GlobalMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Sound::GlobalAudioVolume(), 0.6f);

    // Without a camera it stays; with the scene's main camera it follows.
    listener->GetTransform()->SetPosition({1, 2, 3});
    // There is no main camera yet, so the frame must leave the position set by hand.
    kit.Step(1);
    EXPECT_EQ(listener->GetTransform()->Position(), engine::Vector3(1, 2, 3));
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->AddComponent<engine::Camera>();
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({5, 6, 7});
    kit.Step(1);
    EXPECT_EQ(listener->GetTransform()->Position(), engine::Vector3(5, 6, 7));

    SoundListenter::ChangeReverbZoneType(engine::AudioReverbPreset::Cave);
    // The zone was disabled until now: choosing a preset also switches it on.
    EXPECT_TRUE(SoundListenter::ReverbZone()->Enabled());
    EXPECT_EQ(SoundListenter::ReverbZone()->reverbPreset, engine::AudioReverbPreset::Cave);
    SoundListenter::EnabledReverbZone(false);
    EXPECT_FALSE(SoundListenter::ReverbZone()->Enabled());
    engine::Object::DestroyNow(cam);
}

TEST_F(SoundTest, FadesRampInRealTimeAndRemoveThemselves) {
    engine::GameObject* go = engine::GameObject::Create("Fading");
    engine::AudioSource* a = Sound::Create2DAudioSource(go);
    a->volume = 0.5f;
    engine::GameObject* finishedIn = nullptr;
    SoundFadeIn* in = SoundFadeIn::Add(go, 0.2f, [&](engine::GameObject* g) { finishedIn = g; });
    ASSERT_TRUE(in);
    // The fade takes the source's volume at the time of Add as its target, then starts the source
    // from zero.
    EXPECT_FLOAT_EQ(in->volume, 0.5f);
    kit.Step(1);
    EXPECT_LT(a->volume, 0.5f) << "started from silence";
    kit.Step(15);
    EXPECT_FLOAT_EQ(a->volume, 0.5f);
    EXPECT_EQ(finishedIn, go);
    EXPECT_EQ(go->GetComponent<SoundFadeIn>(), nullptr);

    // The source has to be playing, or the check below that the fade-out stops it would prove
    // nothing.
    a->Play();
    int outs = 0;
    SoundFadeOut::Add(go, 0.2f, [&](engine::GameObject*) { ++outs; });
    kit.Step(16);
    EXPECT_FLOAT_EQ(a->volume, 0.0f);
    EXPECT_FALSE(a->IsPlaying());
    // The callback runs once although steps went on, as the component removes itself at the end.
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(go->GetComponent<SoundFadeOut>(), nullptr);
    // A null object is accepted and yields no component.
    EXPECT_EQ(SoundFadeIn::Add(nullptr, 1.0f, nullptr), nullptr);

    // Real time, not steps: the first step after the duration ends the ramp.
    a->volume = 0.5f;
    int ins = 0;
    // The fade-out left the volume at 0, so it was raised to 0.5 before this Add, which would
    // otherwise have taken silence as its target.
    SoundFadeIn::Add(go, 0.001f, [&](engine::GameObject*) { ++ins; });
    kit.Step(2);
    EXPECT_EQ(ins, 1);
    EXPECT_FLOAT_EQ(a->volume, 0.5f);
}

TEST_F(SoundTest, MissionSoundDrawsAnAmbientPlaysMusicAndSetsTheReverb) {
    // The mission manager sets the reverb on the listener's zone, so the listener must exist
    // first.
    SoundListenter::Init();
    struct Case {
        int32_t soundId;
        engine::AudioReverbPreset preset;
        bool ambient;
        int32_t bgm;
    };
    // Record 1: two ambients and music; 2: Bgm 0; 3: no ambients; 7: no record.
    for (const Case& c :
         {Case{1, engine::AudioReverbPreset::Cave, true, 3}, Case{2, engine::AudioReverbPreset::Forest, true, 0},
          Case{3, engine::AudioReverbPreset::Cave, false, 3}, Case{7, engine::AudioReverbPreset::Generic, false, 0}}) {
        SCOPED_TRACE(c.soundId);
        MissionDeploy deploy;
        deploy.SoundId = c.soundId;
        MissionSoundManager manager;
        manager.Init(&deploy);
        EXPECT_EQ(SoundListenter::ReverbZone()->reverbPreset, c.preset);
        EXPECT_TRUE(SoundListenter::ReverbZone()->Enabled());
        EXPECT_EQ(manager.LoopAmbientsId() > 0, c.ambient);
        if (c.soundId == 1) EXPECT_TRUE(manager.LoopAmbientsId() == 1 || manager.LoopAmbientsId() == 2);
        EXPECT_EQ(manager.BgmId(), c.bgm);
        manager.OnMissionInitOver();
        Loads(2);
        const bool envPlays = Sound::Environment() && Sound::IsPlaying(Sound::Environment()->AudioSource.Get());
        const bool musicPlays = Sound::Music() && Sound::IsPlaying(Sound::Music()->AudioSource.Get());
        EXPECT_EQ(envPlays, c.ambient);
        EXPECT_EQ(musicPlays, c.bgm > 0);
        if (envPlays) EXPECT_TRUE(Sound::Environment()->AudioSource->loop);
        manager.DestorySound();
        kit.Step(1);
        EXPECT_FALSE(Sound::Environment() && Sound::Environment()->AudioSource.Get());
        EXPECT_FALSE(Sound::Music() && Sound::Music()->AudioSource.Get());
    }
}

}  // namespace
