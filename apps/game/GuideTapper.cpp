/*
 * Closes tutorial views by tapping them, one decision per frame. Step first lifts a finger that is
 * down, then waits out the cooldown, then tries the story, and the guide only when no story is up.
 * Both count frames until the view has settled and tap through Tap, which resets the counters.
 */
#include "apps/game/GuideTapper.h"

#include <vector>

#include "apps/game/RunnerScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UIGuide.h"
#include "game/ui/framework/XUI_Button.h"

void GuideTapper::SkipTutorial() {
    const PlayerData* profile = PlayerDataMgr::Data();
    // Compared by address, so a profile object is skipped once and a different one replacing it is
    // skipped again.
    if (!profile || profile == skipped_) return;
    skipped_ = profile;
    engine::Log::Info("game: the tutorial is skipped (missions are entered by the runner)");
    GuideMgr::DebugSkipGuide();
}

bool GuideTapper::Tap(engine::Component* widget) {
    // On failure the counters stay past the settle limit, so the next frame tries again.
    if (!finger_.Tap(widget)) return false;
    cooldown_ = kCooldownFrames;
    shownFrames_ = 0;
    storyFrames_ = 0;
    ++taps_;
    return true;
}

bool GuideTapper::StepStory() {
    UIFirstGameGuide* story = runner::NewestShown<UIFirstGameGuide>();
    if (!story || !story->InOpen() || !story->Bind() || !story->Bind()->BgButton) {
        storyFrames_ = 0;
        return false;
    }
    // A part completes at each tap; once none plays, the tap closes the story.
    if (++storyFrames_ < kSettleFrames) return true;
    // Read before the tap, which may change it, so the log tells what was tapped.
    const bool playing = story->IsPlaying();
    if (Tap(story->Bind()->BgButton.Get()))
        engine::Log::Info(playing ? "game: tapping the story on" : "game: tapping the story closed");
    return true;
}

bool GuideTapper::StepGuide() {
    UIGuide* view = UIGuide::View();
    if (!UIGuide::IsShow() || !view || !view->Guide() || !view->Bind()) {
        shownFrames_ = 0;
        return false;
    }
    // Still true while settling: the 20th frame is the first to tap.
    if (++shownFrames_ < kSettleFrames) return true;
    const GuideDeploy& step = *view->Guide();
    GuideTarget* target = view->Target();
    // A button step closes by its target; a step without one (or a rectangle step) by the dialog.
    engine::Component* widget = nullptr;
    if (target && step.rect_name.empty())
        widget = target->Button() ? static_cast<engine::Component*>(target->Button()) : target;
    else widget = view->Bind()->DialogButton.Get();
    if (Tap(widget)) engine::Log::Infof("game: tapping guide step {}", step.id);
    return true;
}

void GuideTapper::Step() {
    if (finger_.Lift()) return;
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    if (StepStory()) return;
    StepGuide();
}
