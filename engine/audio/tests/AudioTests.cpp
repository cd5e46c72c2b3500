/*
 * Tests the audio classes without a device, by stepping an engine with a fixed frame time and
 * reading back state, recorded calls and logs. The fixture supplies the engine and a helper for
 * sources; clips are mostly built in memory with just a name and a length, since the length is
 * what decides when they end. Later tests attach an output that notes what it hears, and feed the
 * clip reader hand-built WAV files and metadata, good and bad.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/TemplateReader.h"
#include "engine/testing/TempDir.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// 10 frames a second of real time.
class AudioTest : public ::testing::Test {
protected:
    // The listener's volume and pause are process-wide and would otherwise reach the next test.
    void TearDown() override { AudioListener::ResetForTesting(); }
    AudioSource* Make(std::string_view name, float length, bool loop) {
        // GameObject::Create needs a current engine, which the fixture's member provides.
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = std::make_shared<AudioClip>(std::string(name), length);
        s->loop = loop;
        return s;
    }
    Engine engine{{.fast = true, .frameStep = 0.1}};
};

TEST_F(AudioTest, NonLoopingClipStopsAfterItsLengthOverPitch) {
    AudioSource* s = Make("Shot", 1.2f, false);
    s->Play();
    // 11 steps of 0.1 s reach 1.1 s, just short of the clip's 1.2 s.
    engine.Step(11);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 1.1f, 1e-4f);
    // Two steps rather than one, so the check does not hang on how 12 additions of 0.1 round
    // against 1.2.
    engine.Step(2);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(AudioModule::Current()->Calls().back().op, "End");

    s->pitch = 2.0f;  // twice as fast: 0.6 s
    s->Play();
    // At pitch 2 each step counts 0.2 s: 5 steps reach 1.0 of 1.2 s, and the next two pass the
    // end.
    engine.Step(5);
    EXPECT_TRUE(s->IsPlaying());
    engine.Step(2);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, OneShotEndsAfterItsClipAndLeavesTheLoopAlone) {
    AudioSource* s = Make("Engine", 2.0f, true);
    s->Play();
    auto hit = std::make_shared<AudioClip>("Hit", 0.5f);
    s->PlayOneShot(hit, 0.5f);
    EXPECT_EQ(s->ActiveOneShots(), 1);
    EXPECT_TRUE(s->IsPlaying());
    // 0.6 s is past the 0.5 s one-shot and well inside the 2 s loop.
    engine.Step(6);
    EXPECT_EQ(s->ActiveOneShots(), 0);
    EXPECT_TRUE(s->IsPlaying());  // the loop goes on
    // Now 3.6 s in all, so the loop has wrapped once, and its clock stands near 1.6 s.
    engine.Step(30);
    EXPECT_TRUE(s->IsPlaying());
    // Entry 0 is the Play above; a loop that wraps records no "End".
    const AudioCall& call = AudioModule::Current()->Calls()[1];
    EXPECT_EQ(call.op, "PlayOneShot");
    EXPECT_EQ(call.clip, "Hit");
    // Source volume 1 times the scale of 0.5.
    EXPECT_FLOAT_EQ(call.volume, 0.5f);

    // A one-shot on an idle source does not make it "playing".
    AudioSource* idle = Make("Ui", 1.0f, false);
    idle->PlayOneShot(hit);
    EXPECT_FALSE(idle->IsPlaying());
    LogCapture log;
    idle->PlayOneShot(nullptr);
    // A missing clip logs one error and starts nothing.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(AudioTest, PauseFreezesTimeAndAudioIgnoresTheTimeScale) {
    AudioSource* s = Make("Music", 1.0f, false);
    s->Play();
    engine.Step(3);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    // Two seconds, twice the clip's length: a clock that ran on would have ended the clip.
    engine.Step(20);
    EXPECT_NEAR(s->Time(), 0.3f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    Time::SetTimeScale(0.0f);  // game paused: audio keeps real time
    engine.Step(5);
    // The 0.3 s from before the pause plus 5 steps of 0.1, despite a time scale of 0.
    EXPECT_NEAR(s->Time(), 0.8f, 1e-4f);
    // Put back, as the scale is set through a static call and the steps below expect normal time.
    Time::SetTimeScale(1.0f);

    // The listener's pause holds every source but those that ignore it.
    AudioSource* ui = Make("Ui", 5.0f, false);
    ui->ignoreListenerPause = true;
    ui->Play();
    s->Play();
    // Set before any step, so the restarted source must still stand at 0 afterwards. No listener
    // component is needed for this.
    AudioListener::SetPaused(true);
    engine.Step(5);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->Time(), 0.0f);
    EXPECT_NEAR(ui->Time(), 0.5f, 1e-4f);
    AudioListener::SetPaused(false);
    // Still playing without an UnPause, because the listener's pause never touched the source's
    // own state.
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioTest, TwoAndThreeDimensionalSourcesAreRecordedAndAttenuated) {
    GameObject* ear = GameObject::Create("Listener");
    // Stays at the origin, so a source's x coordinate below is its distance.
    ear->AddComponent<AudioListener>();
    AudioSource* ui = Make("Click", 0.2f, false);
    AudioSource* world = Make("Explosion", 3.0f, false);
    world->spatialBlend = 1.0f;
    world->rolloffMode = AudioRolloffMode::Linear;
    world->minDistance = 10;
    world->maxDistance = 50;
    world->spread = 300;
    world->reverbZoneMix = 0;
    world->volume = 0.8f;
    ui->Play();
    world->Play();
    const auto& calls = AudioModule::Current()->Calls();
    // Exactly the two Play calls: making the sources has recorded nothing.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].source, "Click");
    EXPECT_FLOAT_EQ(calls[0].spatialBlend, 0.0f);
    EXPECT_EQ(calls[1].source, "Explosion");
    EXPECT_FLOAT_EQ(calls[1].spatialBlend, 1.0f);

    const struct {
        float distance;
        // Volume 0.8 times the linear factor: full up to 10, 1 - 20 / 40 = 0.5 at 30, and zero
        // from 50 on.
        float expected;
    } cases[] = {{0, 0.8f}, {10, 0.8f}, {30, 0.4f}, {50, 0.0f}, {80, 0.0f}};
    for (const auto& c : cases) {
        world->GetTransform()->SetPosition({c.distance, 0, 0});
        EXPECT_NEAR(world->AudibleVolume(), c.expected, 1e-5f) << c.distance;
    }
    ui->GetTransform()->SetPosition({1000, 0, 0});
    EXPECT_FLOAT_EQ(ui->AudibleVolume(), 1.0f);  // 2D: distance does not matter
    // Stays in force for the rest of this test, the logarithmic check included.
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(ui->AudibleVolume(), 0.5f);
    ui->mute = true;
    EXPECT_FLOAT_EQ(ui->AudibleVolume(), 0.0f);
    // Logarithmic: min / distance.
    world->rolloffMode = AudioRolloffMode::Logarithmic;
    world->GetTransform()->SetPosition({20, 0, 0});
    // Volume 0.8, roll-off 10 / 20 and listener volume 0.5 make 0.2.
    EXPECT_NEAR(world->AudibleVolume(), 0.8f * 0.5f * 0.5f, 1e-5f);
}

TEST_F(AudioTest, PlayOnAwakeAndDisablingStops) {
    GameObject* go = GameObject::Create("Amb");
    // Inactive until the clip is set, so that enabling the source finds something to play.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::make_shared<AudioClip>("Wind", 4.0f);
    go->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    // Disabling clears the playing state at once, with no step needed.
    go->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, TemplateSourcePlaysItsClipAssetOnAwake) {
    // Assets are reached through static calls, so the test resets them before it mounts its own
    // folder and again at the end.
    Assets::ResetForTesting();
    const auto root = testing::TempDir() / "tree";
    auto write = [&](const std::string& path, const std::string& text) {
        auto p = root / "Assets" / "resourcex" / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    // Metadata JSON under a sound file's name: AudioClip::Read goes by the content, not the
    // extension.
    write("sound/boom.ogg", R"({"format":"clip/1","length":0.5,"channels":1,"frequency":22050})");
    // The template names the clip by path and the enum values by name, so this also checks that
    // those fields bind as registered.
    write("sound/Boom.prefab", R"({"format":"tmpl/1","root":{"id":1,"name":"Boom","components":[
        {"id":2,"type":"AudioSource","f":{"clip":{"asset":"sound/boom.ogg"},"spatialBlend":1,"rolloffMode":"Linear",
                                          "minDistance":10,"maxDistance":50}},
        {"id":3,"type":"AudioReverbZone","f":{"reverbPreset":"Cave"}}]}})");
    Assets::MountFolder(root.string());
    auto tmpl = Assets::Load<TemplateAsset>("sound/Boom.prefab");
    ASSERT_TRUE(tmpl);
    GameObject* go = InstantiateAsset(tmpl.get());
    ASSERT_TRUE(go);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip->Frequency(), 22050);
    // Nobody called Play: playOnAwake defaults to true and the clip was bound before the source
    // was enabled.
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    // The name "Cave" in the template is preset 9.
    EXPECT_EQ(go->GetComponent<AudioReverbZone>()->PresetNumber(), 9);
    // 0.6 s, past the clip's 0.5 s.
    engine.Step(6);
    EXPECT_FALSE(s->IsPlaying());
    Assets::ResetForTesting();
}

TEST(AudioReverbZone, PresetNumbersAreFixed) {
    // No frames are stepped here, so a plain engine does without the fixture.
    Engine engine;
    auto* zone = GameObject::Create("Cave")->AddComponent<AudioReverbZone>();
    EXPECT_EQ(zone->PresetNumber(), 1);  // Generic
    const struct {
        int32_t number;
        AudioReverbPreset preset;
    } cases[] = {{0, AudioReverbPreset::Off},
                 {9, AudioReverbPreset::Cave},
                 {14, AudioReverbPreset::StoneCorridor},
                 {21, AudioReverbPreset::ParkingLot},
                 {27, AudioReverbPreset::User}};
    // Spot checks along the range and both its ends. The last one leaves the zone at User, which
    // the refusal below relies on.
    for (const auto& c : cases) {
        EXPECT_TRUE(zone->SetPresetNumber(c.number));
        EXPECT_EQ(zone->reverbPreset, c.preset);
        EXPECT_EQ(EnumName(c.preset).empty(), false);
    }
    LogCapture log;
    // The first number past User: refused, with the preset unchanged.
    EXPECT_FALSE(zone->SetPresetNumber(28));
    EXPECT_EQ(zone->reverbPreset, AudioReverbPreset::User);
}

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Builds a minimal PCM WAV: a 44-byte header, then dataBytes of zeros. Any values are accepted, so
// a test can also ask for a broken header such as 0 channels.
Bytes Wave(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes) {
    Bytes b;
    auto put = [&](const void* p, size_t n) {
        b.insert(b.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    // Copies the value as it lies in memory, which gives the format's little-endian order on a
    // little-endian host.
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 44 - 8 = 36, plus the data.
    u32(36 + dataBytes);
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    // Bytes per frame: 2 channels of 16 bits make 4.
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(dataBytes);
    b.resize(b.size() + dataBytes);
    return b;
}

// An output that writes down what it hears.
struct HeardCalls : AudioOutput {
    // One line per call in order of arrival, so a single comparison checks both content and order.
    std::vector<std::string> heard;
    void OnPlay(AudioSource& s) override { heard.push_back("play " + s.Name()); }
    void OnStop(AudioSource& s) override { heard.push_back("stop " + s.Name()); }
    void OnPause(AudioSource& s, bool paused) override { heard.push_back((paused ? "pause " : "unpause ") + s.Name()); }
    void OnOneShot(AudioSource& s, const AudioClip& clip, float scale) override {
        heard.push_back(fmt::format("one-shot {} {} {}", s.Name(), clip.ClipName(), scale));
    }
};

TEST_F(AudioTest, AnOutputHearsTheCallsAndSeesTheOneShots) {
    HeardCalls output;
    // The module keeps a bare pointer to this local, which must therefore be detached before the
    // test returns.
    AudioModule::Current()->SetOutput(&output);
    AudioSource* s = Make("Gun", 1.0f, false);
    auto shot = std::make_shared<AudioClip>("Shot", 0.5f);
    s->Play();
    s->PlayOneShot(shot, 0.25f);
    s->PlayOneShot(shot, 1.0f);
    s->PlayOneShot(nullptr);  // refused: nothing heard
    s->Pause();
    s->UnPause();
    // The one-shots of 0.5 s have 0.3 s left after two steps of 0.1.
    engine.Step(2);
    ASSERT_EQ(s->OneShots().size(), 2u);
    EXPECT_EQ(s->OneShots()[0].clip, shot);
    EXPECT_FLOAT_EQ(s->OneShots()[0].volumeScale, 0.25f);
    EXPECT_NEAR(s->OneShots()[0].remaining, 0.3, 1e-6);
    // The same clip is played twice, so only the serial tells the two apart; the later one is
    // higher.
    EXPECT_LT(s->OneShots()[0].serial, s->OneShots()[1].serial);
    s->Stop();
    EXPECT_TRUE(s->OneShots().empty());
    // The scale arrives as given, not multiplied by the source's volume.
    EXPECT_EQ(output.heard, (std::vector<std::string>{"play Gun", "one-shot Gun Shot 0.25", "one-shot Gun Shot 1",
                                                      "pause Gun", "unpause Gun", "stop Gun"}));
    AudioModule::Current()->SetOutput(nullptr);
    s->Play();
    // Still the six calls from before: a detached output hears nothing of this Play.
    EXPECT_EQ(output.heard.size(), 6u);
}

TEST_F(AudioTest, TheCallRecordKeepsTheLatestCalls) {
    AudioSource* s = Make("Gun", 1.0f, false);
    auto shot = std::make_shared<AudioClip>("Shot", 0.1f);
    // The scale doubles as a sequence number: with source volume 1, call i is recorded with volume
    // i.
    for (size_t i = 0; i < AudioModule::CallCap * 3; ++i) s->PlayOneShot(shot, static_cast<float>(i));
    const auto& calls = AudioModule::Current()->Calls();
    // Dropping half at a time leaves between half the cap and the cap, depending on when the last
    // drop came.
    EXPECT_LE(calls.size(), AudioModule::CallCap);
    EXPECT_GE(calls.size(), AudioModule::CallCap / 2);
    EXPECT_FLOAT_EQ(calls.back().volume, static_cast<float>(AudioModule::CallCap * 3 - 1));
    // Steps of exactly 1 show that no call was lost or moved among those kept; floats this small
    // hold whole numbers exactly.
    for (size_t i = 1; i < calls.size(); ++i) ASSERT_EQ(calls[i].volume, calls[i - 1].volume + 1.0f);
}

TEST(AudioClipReader, MetadataWaveHeadersAndBadInput) {
    std::string error;
    auto c = AudioClip::Read(AsBytes(R"({"format":"clip/1","length":1.2,"channels":2,"frequency":44100})"), error);
    ASSERT_TRUE(c) << error;
    EXPECT_FLOAT_EQ(c->Length(), 1.2f);
    EXPECT_EQ(c->Channels(), 2);
    // 22050 frames a second of 4 bytes each, halved: 44100 bytes.
    const Bytes wav = Wave(2, 22050, 16, 22050 * 4 / 2);  // half a second of stereo
    c = AudioClip::Read(wav, error);
    ASSERT_TRUE(c) << error;
    EXPECT_FLOAT_EQ(c->Length(), 0.5f);
    EXPECT_EQ(c->Frequency(), 22050);
    c->UnloadAudioData();
    EXPECT_EQ(c->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(c->WaveFile(), nullptr);  // kept only when asked
    // On for this one read only; the switch is process-wide, so it goes off again before the
    // checks.
    AudioClip::KeepWaveFiles(true);
    c = AudioClip::Read(wav, error);
    AudioClip::KeepWaveFiles(false);
    ASSERT_TRUE(c && c->WaveFile()) << error;
    EXPECT_EQ(*c->WaveFile(), wav);
    // Metadata has no WAV file to keep.
    EXPECT_EQ(AudioClip::Read(AsBytes(R"({"format":"clip/1","length":1})"), error)->WaveFile(), nullptr);

    Bytes truncated = Wave(1, 8000, 8, 100);
    // Cuts the file right after the fmt chunk's id and size, so the format bytes are missing.
    truncated.resize(20);
    for (const Bytes& bad :
         std::vector<Bytes>{truncated, Wave(0, 8000, 8, 10), B(R"({"format":"clip/1","length":-1})"),
                            B(R"({"format":"clip/1","length":1,"channels":99})"), B("\xff\xfb\x90"),
                            // Past the longest clip: a sound of it would not fit in memory
                            // (and 1e300 seconds is no float at all).
                            B(R"({"format":"clip/1","length":600.5})"), B(R"({"format":"clip/1","length":1e5})"),
                            B(R"({"format":"clip/1","length":1e300})")}) {
        // Cleared each time, so that a message left by the previous input cannot pass for this
        // one's.
        error.clear();
        EXPECT_EQ(AudioClip::Read(bad, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // The limit itself is allowed; only longer clips are refused.
    ASSERT_TRUE(AudioClip::Read(B(R"({"format":"clip/1","length":600})"), error)) << error;  // the longest
}

}  // namespace
}  // namespace engine
