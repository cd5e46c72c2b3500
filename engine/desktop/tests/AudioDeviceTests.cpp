// The sound device on SDL's dummy driver (no sound card): it opens, takes the mixer's
// output, names each one-shot's start, and pauses with the application and the listener.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/desktop/AudioDevice.h"

namespace engine::desktop {
namespace {

// Real-time frames until `done` or two seconds.
template <class F>
bool StepUntil(Engine& engine, F done) {
    // Sleeps 10 ms after each step because the device plays in real time; 200 steps make the two
    // seconds. A condition that already holds takes no step.
    for (int i = 0; i < 200 && !done(); ++i) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(AudioDevice, TheDummyDeviceMixesAndPauses) {
    // The last argument, 0, keeps a driver already set in the environment, which is why the
    // driver's name is compared with the variable and not with "dummy". It has to be set before
    // the device opens.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine engine;
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    EXPECT_EQ(device.Driver(), std::getenv("SDL_AUDIODRIVER"));
    LogCapture log;
    auto* source = GameObject::Create("Gun")->AddComponent<AudioSource>();
    auto shot = std::make_shared<AudioClip>("Shot", 0.2f, 1, 22050);
    source->PlayOneShot(shot);
    EXPECT_TRUE(StepUntil(engine, [&] { return device.Position() > 4800; }));
    EXPECT_TRUE(log.Contains("audio: one-shot Shot starts at output frame "));

    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "application" : "listener");
        if (which == 0) engine.NotifyPause(true);
        else AudioListener::SetPaused(true);
        // One step after the pause is set, for the device to take it up before its state is read.
        engine.Step();
        EXPECT_TRUE(device.Paused());
        // Read once the device is paused, so even a single frame played in the next 100 ms fails
        // the test.
        const int64_t at = device.Position();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(device.Position(), at);
        if (which == 0) engine.NotifyPause(false);
        else AudioListener::SetPaused(false);
        EXPECT_TRUE(StepUntil(engine, [&] { return device.Position() > at; }));
    }
    EXPECT_TRUE(log.Contains("audio: the device pauses at output frame"));
    EXPECT_TRUE(log.Contains("(the listener is paused)"));
    // The listener's state is static and would carry over into later tests.
    AudioListener::ResetForTesting();
}

}  // namespace
}  // namespace engine::desktop
