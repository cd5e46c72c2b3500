/*
 * Turns the endless mode's day state into a JSON object for the player profile and back, carrying
 * members it does not recognise through FromJson into the next ToJson, so that data under other
 * names is written out again.
 */
#include "game/modes/EndlessData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json EndlessData::ToJson() const {
    HOTFIX(EndlessData, ToJson);
    Json j = Json::object();
    // An unset box is written as null and an empty one as an empty list. FromJson keeps the two
    // apart as well: null or a missing member leaves the box unset.
    if (rewardBox) {
        Json box = Json::array();
        for (const EndlessDayRankReward& r : *rewardBox)
            box.push_back(Json{{"streetId", r.streetId}, {"score", r.score}, {"tm", r.tm}, {"dt", r.dt}});
        j["rewardBox"] = box;
    } else {
        j["rewardBox"] = nullptr;
    }
    j["streetId"] = streetId;
    j["maxStreetId"] = maxStreetId;
    j["maxScore"] = maxScore;
    j["maxScoreTime"] = maxScoreTime;
    j["lastMaxScore"] = lastMaxScore;
    j["maxScoreDt"] = maxScoreDt;
    j["gunId"] = gunId;
    j["heroID"] = heroID;
    j["lastDayRefresh"] = lastDayRefresh;
    j["lastRank"] = lastRank;
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

EndlessData EndlessData::FromJson(const Json& j) {
    HOTFIX_STATIC(EndlessData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("EndlessData is not an object");
    EndlessData d;
    if (auto it = j.find("rewardBox"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("rewardBox is not a list");
        d.rewardBox.emplace();
        for (const Json& r : *it) {
            // One bad entry rejects the whole state, so a caller never gets a box with some of its
            // days missing.
            if (!r.is_object()) throw std::runtime_error("a rewardBox entry is not an object");
            EndlessDayRankReward day;
            jsonfields::Get(r, "streetId", day.streetId);
            jsonfields::Get(r, "score", day.score);
            jsonfields::Get(r, "tm", day.tm);
            jsonfields::Get(r, "dt", day.dt);
            d.rewardBox->push_back(std::move(day));
        }
    }
    jsonfields::Get(j, "streetId", d.streetId);
    jsonfields::Get(j, "maxStreetId", d.maxStreetId);
    jsonfields::Get(j, "maxScore", d.maxScore);
    jsonfields::Get(j, "maxScoreTime", d.maxScoreTime);
    jsonfields::Get(j, "lastMaxScore", d.lastMaxScore);
    jsonfields::Get(j, "maxScoreDt", d.maxScoreDt);
    jsonfields::Get(j, "gunId", d.gunId);
    jsonfields::Get(j, "heroID", d.heroID);
    jsonfields::Get(j, "lastDayRefresh", d.lastDayRefresh);
    jsonfields::Get(j, "lastRank", d.lastRank);
    // The list has to name each member that ToJson writes. A name left out here would count as
    // unknown and be held twice, once in its field and once in unknownMembers.
    d.unknownMembers = jsonfields::Unknown(
        j, {"rewardBox", "streetId", "maxStreetId", "maxScore", "maxScoreTime", "lastMaxScore", "maxScoreDt", "gunId",
            "heroID", "lastDayRefresh", "lastRank"});
    return d;
}
