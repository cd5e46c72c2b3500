/*
 * Converts the recharge record to JSON and back. ToJson and FromJson use the same member names,
 * and members that FromJson doesn't know are kept in unknownMembers and written out again, so a
 * load and save doesn't lose them. A wrong container type throws instead of giving a partly filled
 * record.
 */
#include "game/platform/RechargeData.h"

#include <stdexcept>
#include <string>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

namespace {

// JSON object keys are text, so the number 7 is written as "7"; ReadMap turns it back with IntKey.
Json MapJson(const engine::OrderedMap<int32_t, int32_t>& map) {
    Json j = Json::object();
    for (const auto& [key, value] : map) j[std::to_string(key)] = value;
    return j;
}

void ReadMap(const Json& j, const char* name, engine::OrderedMap<int32_t, int32_t>& map) {
    auto it = j.find(name);
    // A missing or null member leaves the map as it was, which is empty for a new record.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) throw std::runtime_error(std::string(name) + " is not an object");
    for (auto e = it->begin(); e != it->end(); ++e) {
        int32_t value = 0;
        // Get reads a member by name, so the bare value is wrapped first: 5 becomes {"v": 5}.
        jsonfields::Get(Json{{"v", *e}}, "v", value);
        map[jsonfields::IntKey(e.key(), name)] = value;
    }
}

}  // namespace

Json RechargeData::ToJson() const {
    HOTFIX(RechargeData, ToJson);
    Json boxes = Json::array();
    for (const TimingBoxData& box : TimingBox)
        boxes.push_back(jsonfields::Object("Id", box.Id, "EndTime", box.EndTime));
    Json j = jsonfields::Object("TimingBox", std::move(boxes), "BuyCount", MapJson(BuyCount), "FightLoseCount",
                                MapJson(FightLoseCount), "RegTime", RegTime, "PKLoseCon", PKLoseCon, "PkLose", PkLose,
                                "TotalPay", TotalPay, "MaxGunRarity", MaxGunRarity);
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

RechargeData RechargeData::FromJson(const Json& j) {
    HOTFIX_STATIC(RechargeData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("RechargeData is not an object");
    RechargeData d;
    // A missing or null list gives no boxes, but an entry that is not an object, even null,
    // throws.
    if (auto it = j.find("TimingBox"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("TimingBox is not a list");
        for (const Json& e : *it) {
            if (!e.is_object()) throw std::runtime_error("a TimingBox entry is not an object");
            TimingBoxData box;
            jsonfields::Get(e, "Id", box.Id);
            jsonfields::Get(e, "EndTime", box.EndTime);
            d.TimingBox.push_back(box);
        }
    }
    ReadMap(j, "BuyCount", d.BuyCount);
    ReadMap(j, "FightLoseCount", d.FightLoseCount);
    jsonfields::Get(j, "RegTime", d.RegTime);
    jsonfields::Get(j, "PKLoseCon", d.PKLoseCon);
    jsonfields::Get(j, "PkLose", d.PkLose);
    jsonfields::Get(j, "TotalPay", d.TotalPay);
    jsonfields::Get(j, "MaxGunRarity", d.MaxGunRarity);
    // A new field must be added to this list as well as to ToJson and the reads above, or it would
    // also be kept as unknown.
    d.unknownMembers = jsonfields::Unknown(
        j, {"TimingBox", "BuyCount", "FightLoseCount", "RegTime", "PKLoseCon", "PkLose", "TotalPay", "MaxGunRarity"});
    return d;
}
