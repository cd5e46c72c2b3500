/*
 * Converts the box-shooting record to and from JSON, carrying members it does not know from load
 * to save.
 */
#include "game/modes/ShootBoxData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json ShootBoxData::ToJson() const {
    HOTFIX(ShootBoxData, ToJson);
    Json j = {{"bestScore", bestScore}, {"latestPlayTime", latestPlayTime}};
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

ShootBoxData ShootBoxData::FromJson(const Json& j) {
    HOTFIX_STATIC(ShootBoxData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("ShootBoxData is not an object");
    ShootBoxData d;
    jsonfields::Get(j, "bestScore", d.bestScore);
    jsonfields::Get(j, "latestPlayTime", d.latestPlayTime);
    // Both names read above have to be listed, or they would also land in unknownMembers and be
    // appended on saving.
    d.unknownMembers = jsonfields::Unknown(j, {"bestScore", "latestPlayTime"});
    return d;
}
