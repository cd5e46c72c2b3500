#pragma once
// The queue of reward pop-ups of the main city: pop-ups are queued, and the queue opens
// them one at a time, only outside battle and loading views, each after the previous one
// has closed.
//
//   AutoRewardMgr::TryAddRewardQueue(EAutoRewardType::NewGun,
//       [e](std::function<void()> close) { UiGunReward::Show(e, close); }, "caller", false);
//
// An entry's action must call the close callback exactly once, when its pop-up has
// closed; until then the queue waits (and reports itself every 10 s). Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

enum class EAutoRewardType : int32_t {
    SeasonScore = 0,
    SeasonRank = 1,
    AnonymousRank = 2,
    NewGun = 3,
    NewGunSkin = 4,
};

class AutoRewardMgr {
public:
    using BoolAction = std::function<bool()>;
    using ShowAction = std::function<void(std::function<void()> onClose)>;

    class AutoRewardGetData {
    public:
        EAutoRewardType Type = EAutoRewardType::SeasonScore;
        ShowAction Action;
        BoolAction Condition;  // optional
        std::string Comment;
    };

    // Queues an entry; isInsert puts it right after the showing entry (or first).
    static void TryAddRewardQueue(EAutoRewardType type, ShowAction action, const std::string& comment, bool isInsert);
    // Every frame, from the game world's tick.
    static void Update();
    // Ends the showing entry: clears the flag and removes the entry (once).
    static void OnRewardViewClose();
    // Empties the queue; a showing entry's close then only clears the flag.
    static void ClearQueue();
    // A tutorial guide is on screen or an entry is showing.
    static bool InPending();

    static inline std::deque<AutoRewardGetData> RewardGetQueue;
    static inline bool IsGettingReward = false;

    // An empty, idle queue (tests).
    static void ResetForTesting();

private:
    static inline std::string _runningComment;
    static inline float _lastPrint = 0;
    static inline uint64_t _showSerial = 0;
    static inline bool _showingInQueue = false;  // the showing entry is still first in the queue
};
