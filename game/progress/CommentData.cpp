/*
 * Converts the rating prompt's record to a JSON object and back; FromJson sets aside the keys it
 * does not know and ToJson appends them, so they survive a load and save.
 */
#include "game/progress/CommentData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json CommentData::ToJson() const {
    HOTFIX(CommentData, ToJson);
    Json j = Json{{"RealCommentCount", RealCommentCount},
                  {"preCommentTime", preCommentTime},
                  {"PreCommentLevel", PreCommentLevel},
                  {"DayMissionFinishCount", DayMissionFinishCount},
                  {"MissionToday", MissionToday}};
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

CommentData CommentData::FromJson(const Json& j) {
    HOTFIX_STATIC(CommentData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("commentData is not an object");
    CommentData d;
    jsonfields::Get(j, "RealCommentCount", d.RealCommentCount);
    jsonfields::Get(j, "preCommentTime", d.preCommentTime);
    jsonfields::Get(j, "PreCommentLevel", d.PreCommentLevel);
    jsonfields::Get(j, "DayMissionFinishCount", d.DayMissionFinishCount);
    jsonfields::Get(j, "MissionToday", d.MissionToday);
    // These names have to match the keys read above and written by ToJson: one missing here would
    // be kept as unknown and appended beside the member of the same name.
    d.unknownMembers = jsonfields::Unknown(
        j, {"RealCommentCount", "preCommentTime", "PreCommentLevel", "DayMissionFinishCount", "MissionToday"});
    return d;
}
