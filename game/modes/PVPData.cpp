/*
 * Turns the versus record and its two nested records into JSON and back. Each FromJson refuses
 * anything but an object, starts from a default-built record so that absent members keep their
 * defaults, and gathers the members it does not know in unknownMembers. ToJson appends those
 * again, so fields this code does not understand survive a load and a save. PVPData drives the
 * nested records' methods, and an exception from either of them ends the whole load.
 */
#include "game/modes/PVPData.h"

#include <stdexcept>
#include <string>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

namespace {

// A list of whole numbers; a missing or null member leaves the list as it is.
void GetIntList(const Json& object, const char* name, std::vector<int32_t>& list) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_array()) throw std::runtime_error(std::string(name) + " is not an array");
    // An array replaces the old content, so [] empties the list.
    list.clear();
    for (const Json& v : *it) {
        if (!v.is_number_integer()) throw std::runtime_error(std::string("a ") + name + " entry is not a whole number");
        // Read at 64 bits first: 2147483648 then fails the range test, where a direct 32-bit read
        // would silently change its value.
        const int64_t n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX)
            throw std::runtime_error(std::string("a ") + name + " entry is out of range");
        list.push_back(static_cast<int32_t>(n));
    }
}

}  // namespace

Json PVPBoxData::ToJson() const {
    HOTFIX(PVPBoxData, ToJson);
    // Each inner pair starts with a string, so the JSON library builds an object from this list
    // and not an array.
    Json j = {{"itemID", itemID}, {"boxID", boxID}, {"unlockStartTime", unlockStartTime}};
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

PVPBoxData PVPBoxData::FromJson(const Json& j) {
    HOTFIX_STATIC(PVPBoxData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("a PVPBoxData is not an object");
    PVPBoxData box;
    jsonfields::Get(j, "itemID", box.itemID);
    jsonfields::Get(j, "boxID", box.boxID);
    jsonfields::Get(j, "unlockStartTime", box.unlockStartTime);
    // These names must match the keys read above and written by ToJson; a key left out here would
    // also be kept as an unknown member.
    box.unknownMembers = jsonfields::Unknown(j, {"itemID", "boxID", "unlockStartTime"});
    return box;
}

Json RandomBuffAndSelectInfo::ToJson() const {
    HOTFIX(RandomBuffAndSelectInfo, ToJson);
    Json j = {{"nineBuffRougePoolID", nineBuffRougePoolID},
              {"selectedBuffIndexes", selectedBuffIndexes},
              {"haveSeenAD", haveSeenAD}};
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

RandomBuffAndSelectInfo RandomBuffAndSelectInfo::FromJson(const Json& j) {
    HOTFIX_STATIC(RandomBuffAndSelectInfo, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("RandomBuffAndSelectInfo is not an object");
    RandomBuffAndSelectInfo info;
    GetIntList(j, "nineBuffRougePoolID", info.nineBuffRougePoolID);
    GetIntList(j, "selectedBuffIndexes", info.selectedBuffIndexes);
    jsonfields::Get(j, "haveSeenAD", info.haveSeenAD);
    info.unknownMembers = jsonfields::Unknown(j, {"nineBuffRougePoolID", "selectedBuffIndexes", "haveSeenAD"});
    return info;
}

Json PVPData::ToJson() const {
    HOTFIX(PVPData, ToJson);
    // Starts as an explicit array so that a record without boxes is written as [] and not as null.
    Json boxes = Json::array();
    for (const PVPBoxData& box : rewardBoxesList) boxes.push_back(box.ToJson());
    Json j = Json::object();
    j["lastResetWeek"] = lastResetWeek;
    j["lastPvpBoxRewardTime"] = lastPvpBoxRewardTime;
    j["leftTimes"] = leftTimes;
    // No stored choice is written as null, which FromJson reads back as no choice.
    j["RandomBuffAndSelectInfo"] = RandomBuffAndSelectInfo ? RandomBuffAndSelectInfo->ToJson() : Json(nullptr);
    j["delayedBoxNumEver"] = delayedBoxNumEver;
    j["maxBoxesNum"] = maxBoxesNum;
    j["rewardBoxesList"] = boxes;
    j["streetId"] = streetId;
    j["missionId"] = missionId;
    j["gunIdList"] = gunIdList;
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

PVPData PVPData::FromJson(const Json& j) {
    HOTFIX_STATIC(PVPData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("PVPData is not an object");
    PVPData d;
    jsonfields::Get(j, "lastResetWeek", d.lastResetWeek);
    jsonfields::Get(j, "lastPvpBoxRewardTime", d.lastPvpBoxRewardTime);
    jsonfields::Get(j, "leftTimes", d.leftTimes);
    // The leading :: on the type is needed because the member of the same name hides it inside the
    // class.
    if (auto it = j.find("RandomBuffAndSelectInfo"); it != j.end() && !it->is_null())
        d.RandomBuffAndSelectInfo = ::RandomBuffAndSelectInfo::FromJson(*it);
    jsonfields::Get(j, "delayedBoxNumEver", d.delayedBoxNumEver);
    jsonfields::Get(j, "maxBoxesNum", d.maxBoxesNum);
    if (auto it = j.find("rewardBoxesList"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("rewardBoxesList is not an array");
        // Keeps the stored order, which is oldest first; one box that does not read fails the
        // whole record.
        for (const Json& box : *it) d.rewardBoxesList.push_back(PVPBoxData::FromJson(box));
    }
    jsonfields::Get(j, "streetId", d.streetId);
    jsonfields::Get(j, "missionId", d.missionId);
    GetIntList(j, "gunIdList", d.gunIdList);
    d.unknownMembers = jsonfields::Unknown(
        j, {"lastResetWeek", "lastPvpBoxRewardTime", "leftTimes", "RandomBuffAndSelectInfo", "delayedBoxNumEver",
            "maxBoxesNum", "rewardBoxesList", "streetId", "missionId", "gunIdList"});
    return d;
}
