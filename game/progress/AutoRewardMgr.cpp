#include "game/progress/AutoRewardMgr.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/boot/UiLoadingView.h"
#include "game/kernel/Dbg.h"
#include "game/tutorial/UIGuide.h"

void AutoRewardMgr::TryAddRewardQueue(EAutoRewardType type, ShowAction action, const std::string& comment,
                                      bool isInsert) {
    HOTFIX_STATIC(AutoRewardMgr, TryAddRewardQueue, type, action, comment, isInsert);
    AutoRewardGetData entry{type, std::move(action), nullptr, comment};
    if (!isInsert) {
        RewardGetQueue.push_back(std::move(entry));
        return;
    }
    const size_t at = IsGettingReward && _showingInQueue && !RewardGetQueue.empty() ? 1 : 0;
    RewardGetQueue.insert(RewardGetQueue.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

void AutoRewardMgr::Update() {
    HOTFIX_STATIC(AutoRewardMgr, Update);
    if (GameWorld::InBattle() || UiLoadingView::IsShowing()) return;
    const float now = engine::Time::GameTime();
    if (IsGettingReward && now - _lastPrint > 10.0f) {
        Dbg::LogWarning("AutoRewardMgr Queue:" + std::to_string(RewardGetQueue.size()) + " Running:" + _runningComment);
        _lastPrint = now;
    }
    if (IsGettingReward || RewardGetQueue.empty()) return;
    AutoRewardGetData& first = RewardGetQueue.front();
    if (!first.Condition || first.Condition()) {
        IsGettingReward = true;
        _runningComment = first.Comment;
        _lastPrint = now;
        // The entry stays first until its close callback runs. A copy runs, so an action
        // that queues or closes at once cannot pull the entry from under the call.
        // Each showing gets its own close callback: a second or late call of an older
        // one changes nothing.
        const uint64_t serial = ++_showSerial;
        _showingInQueue = true;
        ShowAction action = first.Action;
        auto close = [serial] {
            if (serial == _showSerial) OnRewardViewClose();
        };
        if (action) action(close);
        else close();
        return;
    }
    if (RewardGetQueue.size() > 1) {
        AutoRewardGetData moved = std::move(RewardGetQueue.front());
        RewardGetQueue.pop_front();
        RewardGetQueue.push_back(std::move(moved));
    }
}

void AutoRewardMgr::OnRewardViewClose() {
    HOTFIX_STATIC(AutoRewardMgr, OnRewardViewClose);
    if (!IsGettingReward) return;
    IsGettingReward = false;
    ++_showSerial;
    // After ClearQueue the showing entry is already gone: only the flag is cleared.
    if (_showingInQueue && !RewardGetQueue.empty()) RewardGetQueue.pop_front();
    _showingInQueue = false;
}

void AutoRewardMgr::ClearQueue() {
    HOTFIX_STATIC(AutoRewardMgr, ClearQueue);
    RewardGetQueue.clear();
    _showingInQueue = false;
}

bool AutoRewardMgr::InPending() {
    HOTFIX_STATIC(AutoRewardMgr, InPending);
    return UIGuide::IsShow() || IsGettingReward;
}

void AutoRewardMgr::ResetForTesting() {
    HOTFIX_STATIC(AutoRewardMgr, ResetForTesting);
    RewardGetQueue.clear();
    IsGettingReward = false;
    _showingInQueue = false;
    ++_showSerial;
    _runningComment.clear();
    _lastPrint = 0;
}
