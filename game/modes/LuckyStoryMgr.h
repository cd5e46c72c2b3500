#pragma once
// The mission's lucky events between waves, as far as the mission drives them: released
// on leaving (counted). Header only until the modes subsystem builds them.

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "game/config/MissionDeploy.h"

class LuckyStoryMgr {
public:
    void OnDestroy() { ++DestroyCount; }
    int32_t DestroyCount = 0;
    // Shows the story sets of a wave, then calls onAllDone; a wave shows its stories once
    // (again: onAllDone at once). The stories are chosen at once, as auto-select would;
    // Shown records the waves shown.
    void ShowUI(int32_t waveId, const std::vector<StoryWeight>& stories, const std::function<void()>& onAllDone) {
        if (shownWaves_.insert(waveId).second) Shown.push_back({waveId, stories.size()});
        if (onAllDone) onAllDone();
    }
    struct Showing {
        int32_t waveId = 0;
        size_t sets = 0;
        bool operator==(const Showing&) const = default;
    };
    std::vector<Showing> Shown;
    // A random lucky story has been shown in this run (kept in the mission record).
    static inline bool bEnterRandomStory = false;

private:
    std::set<int32_t> shownWaves_;
};
