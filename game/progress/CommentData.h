#pragma once
// The rating prompt's saved record, a member of the player profile.

#include <cstdint>

#include "game/storage/JsonFields.h"

class CommentData {
public:
    int32_t RealCommentCount = 0;  // times sent to the store's review request
    int64_t preCommentTime = 0;    // time stamp of the last rating
    int32_t PreCommentLevel = 0;   // stars of the last rating; 0 none
    int32_t DayMissionFinishCount = 0;
    int64_t MissionToday = 0;  // time stamp of the day being counted
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static CommentData FromJson(const jsonfields::Json& j);
};
