// The mixer on a live engine with no device: sources played, paused and moved, each
// frame's snapshot mixed into the next thirtieth of a second of output.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/desktop/AudioMixer.h"

namespace engine::desktop {
namespace {

constexpr int FrameOut = AudioMixer::Rate / 30;  // output frames per engine frame
constexpr int ClipRate = 24000;                  // half the device's rate: every voice resamples

struct Out {
    std::vector<float> lr;
    int64_t Frames() const { return static_cast<int64_t>(lr.size() / 2); }
    float L(int64_t f) const { return lr[static_cast<size_t>(2 * f)]; }
    float R(int64_t f) const { return lr[static_cast<size_t>(2 * f + 1)]; }
    // The first and last frames louder than a trace, or -1.
    int64_t FirstSound() const {
        for (int64_t f = 0; f < Frames(); ++f)
            if (std::fabs(L(f)) > 1e-4f || std::fabs(R(f)) > 1e-4f) return f;
        return -1;
    }
    int64_t LastSound() const {
        for (int64_t f = Frames() - 1; f >= 0; --f)
            if (std::fabs(L(f)) > 1e-4f || std::fabs(R(f)) > 1e-4f) return f;
        return -1;
    }
    double MeanAbs(int64_t from, int64_t to, bool right = false) const {
        double sum = 0.0;
        for (int64_t f = from; f < to; ++f) sum += std::fabs(right ? R(f) : L(f));
        return sum / static_cast<double>(to - from);
    }
};

class AudioMixerTest : public ::testing::Test {
protected:
    void TearDown() override { AudioListener::ResetForTesting(); }

    // A mono clip whose samples are f(seconds).
    std::shared_ptr<AudioClip> Clip(const char* name, float seconds, std::function<float(double)> f) {
        auto clip = std::make_shared<AudioClip>(name, seconds, 1, ClipRate);
        auto pcm = std::make_shared<AudioSamples>();
        pcm->rate = ClipRate;
        pcm->data.resize(static_cast<size_t>(seconds * ClipRate));
        for (size_t i = 0; i < pcm->data.size(); ++i) pcm->data[i] = f(static_cast<double>(i) / ClipRate);
        samples_[clip.get()] = pcm;
        return clip;
    }
    std::shared_ptr<AudioClip> Steady(const char* name, float seconds, float level = 0.5f) {
        return Clip(name, seconds, [level](double) { return level; });
    }
    AudioSource* Source(const char* name, Vector3 at = Vector3::Zero) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->GetTransform()->SetPosition(at);
        return s;
    }
    // Each engine frame: the snapshot, the next thirtieth of a second mixed, the step.
    Out Run(int frames) {
        Out out;
        out.lr.resize(static_cast<size_t>(2 * FrameOut * frames));
        for (int i = 0; i < frames; ++i) {
            mixer.Submit(sync.Capture());
            mixer.Render(&out.lr[static_cast<size_t>(2 * FrameOut * i)], FrameOut);
            engine.Step(1);
        }
        return out;
    }

    Engine engine{{.fast = true, .frameStep = 1.0 / 30}};
    std::unordered_map<const AudioClip*, SamplesPtr> samples_;
    AudioSync sync{[this](const AudioClip& c) { return samples_.at(&c); }};
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, AOneShotSoundsForItsLengthOverPitchThenStops) {
    auto shot = Steady("Shot", 0.3f);
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        mixer = AudioMixer();
        AudioSource* s = Source("Gun");
        s->pitch = pitch;
        s->PlayOneShot(shot, 0.8f);
        const Out out = Run(30);
        EXPECT_EQ(out.FirstSound(), 0);
        const double expected = 0.3 / pitch * AudioMixer::Rate;
        EXPECT_NEAR(static_cast<double>(out.LastSound()), expected, 0.002 * AudioMixer::Rate);
        EXPECT_NEAR(out.L(static_cast<int64_t>(expected / 2)), 0.5f * 0.8f, 1e-4f);  // a 2D source: unity
        EXPECT_EQ(s->ActiveOneShots(), 0);
        EXPECT_EQ(mixer.Voices(), 0u);
        Object::DestroyNow(s->GetGameObject());
    }
    // The mixer names each one-shot at the output frame it starts.
    mixer = AudioMixer();
    AudioSource* s = Source("Gun");
    Run(3);
    s->PlayOneShot(shot, 0.5f);
    Run(1);
    const auto started = mixer.TakeStarted();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].name, "Shot");
    EXPECT_EQ(started[0].position, 3 * FrameOut);
    EXPECT_TRUE(started[0].oneShot);
    EXPECT_FLOAT_EQ(started[0].gain, 0.5f);
    // And a source's clip each time it is played.
    s->clip = shot;
    s->Play();
    Run(2);
    s->Play();
    Run(1);
    const auto clips = mixer.TakeStarted();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FALSE(clips[0].oneShot);
    EXPECT_EQ(clips[0].position, 4 * FrameOut);
    EXPECT_EQ(clips[1].position, 6 * FrameOut);
}

TEST_F(AudioMixerTest, ALoopWrapsAPauseHoldsAndABigJumpSeeks) {
    // A rising ramp a quarter of a second long: the output repeats every quarter second.
    auto ramp = Clip("Ramp", 0.25f, [](double t) { return static_cast<float>(0.5 * t / 0.25); });
    AudioSource* s = Source("Engine");
    s->clip = ramp;
    s->loop = true;
    s->Play();
    Out out = Run(30);
    const int64_t period = AudioMixer::Rate / 4;
    for (int64_t f : {int64_t{2000}, int64_t{7000}, int64_t{11000}})
        EXPECT_NEAR(out.L(f + period), out.L(f), 2e-3f) << f;
    EXPECT_NEAR(out.L(period - 10), 0.5f, 0.01f);  // the top of the ramp, then the wrap
    EXPECT_NEAR(out.L(period + 10), 0.0f, 0.01f);
    EXPECT_TRUE(s->IsPlaying());

    // Paused: silence after the ramp down; going on where it held.
    const float held = s->Time();
    s->Pause();
    out = Run(10);
    EXPECT_LT(out.LastSound(), static_cast<int64_t>(AudioMixer::RampSeconds * AudioMixer::Rate) + 2);
    s->UnPause();
    out = Run(2);
    const double at = std::fmod(held + 0.020, 0.25);
    EXPECT_NEAR(out.L(AudioMixer::Rate / 50), 0.5 * at / 0.25, 0.02);

    // A jump of less than 50 ms is the mixer's own clock's to keep; a bigger one seeks.
    s->SetTime(std::fmod(s->Time() + 0.03f, 0.25f));
    out = Run(1);
    const float before = out.L(100);
    s->SetTime(std::fmod(s->Time() + 0.12f, 0.25f));
    const float target = s->Time();
    out = Run(1);
    EXPECT_GT(std::fabs(before), 0.005f);
    EXPECT_NEAR(out.L(AudioMixer::Rate / 100), 0.5 * std::fmod(target + 0.01, 0.25) / 0.25, 0.02);
}

// In the game a sound is played during the frame and its snapshot is taken after the
// audio tick, which has already run the clock on by the frame's step (times the pitch):
// the mix still starts at the sound's first frame, and does not seek it forward later.
TEST_F(AudioMixerTest, ASoundPlayedBeforeTheAudioTickStartsAtItsFirstFrame) {
    auto ramp = Clip("Ramp", 0.5f, [](double t) { return static_cast<float>(t); });
    struct Row {
        const char* what;
        float pitch;  // 3: the head start is past the seek threshold
        std::function<void(AudioSource*)> play;
    };
    const Row rows[] = {
        {"a clip", 1.0f, [](AudioSource* s) { s->Play(); }},
        {"a clip", 3.0f, [](AudioSource* s) { s->Play(); }},
        {"a clip played again", 3.0f,
         [this](AudioSource* s) {
             s->Play();
             Run(2);
             s->Play();
         }},
        {"a one-shot", 3.0f, [&](AudioSource* s) { s->PlayOneShot(ramp); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.what << " at pitch " << row.pitch);
        mixer = AudioMixer();
        AudioSource* s = Source("Gun");
        s->clip = ramp;
        s->pitch = row.pitch;
        Run(1);
        row.play(s);
        engine.Step(1);
        const Out out = Run(4);
        // Past the ramp in, the output is the clip's time at the pitch from the first frame.
        for (int64_t f = AudioMixer::Rate / 100; f < out.Frames(); f += FrameOut / 2)
            EXPECT_NEAR(out.L(f), row.pitch * static_cast<double>(f) / AudioMixer::Rate, 0.005) << f;
        Object::DestroyNow(s->GetGameObject());
    }
}

TEST_F(AudioMixerTest, TheGainRatioOfTwoDistancesIsTheRollOffsAndTheSideIsHeard) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    auto hum = Steady("Hum", 1.0f, 0.4f);
    struct Row {
        AudioRolloffMode mode;
        float near, far;
    };
    for (const Row& row : {Row{AudioRolloffMode::Logarithmic, 2.0f, 8.0f}, Row{AudioRolloffMode::Linear, 3.0f, 30.0f},
                           Row{AudioRolloffMode::Logarithmic, 0.5f, 40.0f}}) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        double level[2];
        float attenuation[2];
        for (int i = 0; i < 2; ++i) {
            mixer = AudioMixer();
            const float d = i == 0 ? row.near : row.far;
            AudioSource* s = Source("Hum", {0, 0, d});  // straight ahead: both sides alike
            s->clip = hum;
            s->loop = true;
            s->spatialBlend = 1.0f;
            s->rolloffMode = row.mode;
            s->minDistance = 1.0f;
            s->maxDistance = 50.0f;
            s->Play();
            const Out out = Run(6);
            level[i] = out.MeanAbs(FrameOut, 6 * FrameOut);
            EXPECT_NEAR(level[i], out.MeanAbs(FrameOut, 6 * FrameOut, true), 1e-6);
            attenuation[i] = s->Attenuation(d);
            Object::DestroyNow(s->GetGameObject());
        }
        EXPECT_NEAR(level[0] / level[1], attenuation[0] / attenuation[1], 1e-3 * attenuation[0] / attenuation[1]);
    }

    // To the right: heard on the right, at the same power.
    mixer = AudioMixer();
    AudioSource* s = Source("Right", {3, 0, 3});
    s->clip = hum;
    s->loop = true;
    s->spatialBlend = 1.0f;
    s->minDistance = 10.0f;  // no attenuation
    s->Play();
    const Out out = Run(4);
    const double l = out.MeanAbs(FrameOut, 4 * FrameOut), r = out.MeanAbs(FrameOut, 4 * FrameOut, true);
    EXPECT_GT(r, 2.0 * l);
    EXPECT_NEAR(l * l + r * r, 2.0 * 0.4 * 0.4, 1e-3);
}

TEST_F(AudioMixerTest, ListenerVolumeZeroAndTheGamesSwitchesAreSilence) {
    auto hum = Steady("Hum", 1.0f);
    AudioSource* music = Source("Music");
    music->clip = hum;
    music->loop = true;
    music->Play();
    AudioSource* ui = Source("Ui");
    struct Row {
        const char* what;
        std::function<void()> set, undo;
    };
    // The game's music switch sets its music sources' volume, its sound switch the
    // one-shots' volume scale.
    const Row rows[] = {
        {"listener volume 0",
         [&] {
             AudioListener::SetVolume(0.0f);
             ui->PlayOneShot(hum);
         },
         [] { AudioListener::SetVolume(1.0f); }},
        {"music off", [&] { music->volume = 0.0f; }, [&] { music->volume = 1.0f; }},
        {"a muted source", [&] { music->mute = true; }, [&] { music->mute = false; }},
        {"sound off",
         [&] {
             music->volume = 0.0f;
             ui->PlayOneShot(hum, 0.0f);
         },
         [&] { music->volume = 1.0f; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        mixer = AudioMixer();
        row.set();
        EXPECT_EQ(Run(5).FirstSound(), -1);
        ui->Stop();
        row.undo();
        mixer = AudioMixer();
        EXPECT_GE(Run(2).FirstSound(), 0);  // and heard again
    }
}

TEST_F(AudioMixerTest, ALoopPlacedAtItsEndPlaysOnFromItsStart) {
    // A time a hair short of the loop's length that lands on its end once in frames: the
    // loop's start, not a frame past the samples.
    int64_t frames = 0;
    double time = 0.0;
    for (int64_t n = 1; n < 5000 && frames == 0; ++n) {
        const double len = static_cast<double>(n) / ClipRate;
        const double t = std::nextafter(len, 0.0);
        if (std::fmod(t, len) * ClipRate >= static_cast<double>(n)) {
            frames = n;
            time = t;
        }
    }
    ASSERT_GT(frames, 0);
    auto pcm = std::make_shared<AudioSamples>();
    pcm->rate = ClipRate;
    pcm->data.assign(static_cast<size_t>(frames), 0.5f);
    SourceSnapshot s;
    s.id = 1;
    s.gain = 1.0f;
    s.clip = pcm;
    s.clipName = "Loop";
    s.time = time;
    s.loop = true;
    mixer.Submit({.sources = {s}});
    std::vector<float> out(2 * FrameOut);
    mixer.Render(out.data(), FrameOut);
    // It keeps sounding: at full level once the fade in is over.
    EXPECT_NEAR(out[2 * (FrameOut - 1)], 0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::desktop
