#pragma once
// The mission's chain of lucky events between waves: each step of a wave's chain draws its
// event type by weight, opens that event's panel and goes on when the panel reports it is
// over; after the last step the caller's action runs. A wave plays its chain once. One per
// mission, made on first use by its Mission and dropped when the mission is left.
//
//   mission->LuckyStoryMgr()->ShowUI(waveId, waveRow->luckyStoryType, [] { /* wave goes on */ });

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "game/config/MissionDeploy.h"

class LuckyEventPoolDeploy;
class Mission;

class LuckyStoryMgr {
public:
    using Action = std::function<void()>;

    explicit LuckyStoryMgr(Mission* mission = nullptr);

    int32_t Index = 0;
    std::vector<StoryWeight> Types;
    Action AllFinishAction;
    // The wave ids whose chain has started in this mission; none once the mission is left.
    std::optional<std::map<int32_t, bool>> GotDict = std::map<int32_t, bool>{};
    // A random event of a pool with a rate below 1 has been drawn in this mission (reloaded
    // from the mission record before each random test).
    static inline bool bEnterRandomStory = false;

    void ShowUI(int32_t waveId, const std::vector<StoryWeight>& types, Action allFinishAction);
    // The type of the first entry whose running total of weights reaches a draw in [0, sum);
    // 0 when none does.
    int32_t RandomType(const StoryWeight& weight);
    void ShowNextUI(int32_t type);
    // A step's panel is over: the next step, or the end of the chain.
    void OneUIFinish();
    void TryShowEvent();
    int32_t GetEventId(const LuckyEventPoolDeploy* pool);
    int32_t GetRandomEventId(const LuckyEventPoolDeploy* pool);
    void ShowEvent(int32_t eventId);
    void ShowTryWeapon();
    void ShowZhuanpan();
    void ShowDemon();
    void ShowAngel();
    void ShowTrySkill();
    void ShowAdTryWeapon();
    void OnDestroy();

private:
    void Finish();
    Action StepFinished();

    Mission* _mission = nullptr;
    std::vector<int32_t> _randomEventList;
};
