#pragma once
// The headless game's fingers for the tutorial: once a forced guide step is up and has
// settled, a touch is injected on what a player would tap to close it (the step's button
// target, or the dialog of a step without one), lifted in the next frame; the first-game
// story gets one tap per part, then the closing tap. Light steps are left alone (they
// close on their own).
//
//   GuideTapper guide;
//   while (running) { engine.Step(1); guide.Step(); }
//
// GuideTapper::SkipTutorial is what runs that enter missions by themselves do first: the
// whole tutorial marked done, as the start screen's skip button does, for every profile
// the start brings (a login may replace the first one).

#include <cstdint>

#include "apps/game/ScreenTap.h"

namespace engine {
class Component;
}
class PlayerData;

class GuideTapper {
public:
    // Once per frame, after the engine's step.
    void Step();
    // Taps so far (guide steps and story parts).
    int32_t Taps() const { return taps_; }

    // Once per frame until the main city is reached: DebugSkipGuide on each new profile.
    void SkipTutorial();

private:
    // A touch down at the widget's screen position once it has stood still for a frame;
    // false while it has not (nothing touched).
    bool Tap(engine::Component* widget);
    bool StepStory();
    bool StepGuide();

    // Its touch lifts in the frame after it went down.
    ScreenTap finger_;
    // Frames to wait after a tap before the next one (the tapped view needs them to react).
    int cooldown_ = 0;
    static constexpr int kCooldownFrames = 10;
    // Frames the current step has been up; a step is tapped once it has settled.
    int shownFrames_ = 0;
    static constexpr int kSettleFrames = 20;
    // Frames the story view has been up.
    int storyFrames_ = 0;
    int32_t taps_ = 0;
    const PlayerData* skipped_ = nullptr;
};
