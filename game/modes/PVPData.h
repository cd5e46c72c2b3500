#pragma once
// The versus mode's saved record, a member of the player profile: the cup and day resets,
// the next match's street, mission and lucky guns, the timed reward boxes and the stored
// pre-match buff choice. Written as a JSON object whose keys are the field names.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/storage/JsonFields.h"

// One timed reward box: the box item, its box row and when unlocking started (-1: not yet).
class PVPBoxData {
public:
    int32_t itemID = 0;
    int32_t boxID = 0;
    int32_t unlockStartTime = -1;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    static PVPBoxData FromJson(const jsonfields::Json& j);
};

// The buff choice made before a versus match: the pool row of each card, the marked card
// indexes (ascending) and whether the extra pick was earned.
class RandomBuffAndSelectInfo {
public:
    std::vector<int32_t> nineBuffRougePoolID;
    std::vector<int32_t> selectedBuffIndexes;
    bool haveSeenAD = false;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    static RandomBuffAndSelectInfo FromJson(const jsonfields::Json& j);
};

class PVPData {
public:
    int32_t lastResetWeek = 0;         // reset period of the last cup reset
    int32_t lastPvpBoxRewardTime = 0;  // server time of the last day reset
    int32_t leftTimes = 10;            // box-progress items still to be won today
    std::optional<::RandomBuffAndSelectInfo> RandomBuffAndSelectInfo;
    int64_t delayedBoxNumEver = 0;  // timed boxes won so far
    int32_t maxBoxesNum = 4;
    std::vector<PVPBoxData> rewardBoxesList;  // oldest first
    int32_t streetId = 1;
    int32_t missionId = 0;  // 0: none drawn yet
    std::vector<int32_t> gunIdList;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static PVPData FromJson(const jsonfields::Json& j);
};
