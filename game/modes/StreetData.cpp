/*
 * Converts the city map's record to and from JSON for the profile. Writing goes top down on one
 * shared writer, with StreetData::Write calling StreetInfo::Write for each street, and FromJson
 * rebuilds the same nesting. Members that neither class knows are kept at their own level and
 * written back there. An exception from one street ends the whole load, so no half-read record is
 * returned.
 */
#include "game/modes/StreetData.h"

#include <stdexcept>
#include <string>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json StreetInfo::ToJson() const {
    HOTFIX(StreetInfo, ToJson);
    return jsonfields::Tree(*this);
}

void StreetInfo::Write(jsonfields::Writer& w) const {
    HOTFIX(StreetInfo, Write, w);
    w.BeginObject().Key("FirstOpenTime").Value(FirstOpenTime).Key("LastRewardTime").Value(LastRewardTime);
    w.Key("HeroId").Value(HeroId).Key("LevelUpInfo").BeginObject();
    // JSON keys are text, so the talent index is written as a key here and turned back into a
    // number by IntKey in FromJson.
    for (auto [index, level] : LevelUpInfo) w.Key(index).Value(level);
    w.EndObject().Key("GotReward").Value(GotReward);
    w.Members(unknownMembers);
    w.EndObject();
}

StreetInfo StreetInfo::FromJson(const Json& j) {
    HOTFIX_STATIC(StreetInfo, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("a StreetInfo is not an object");
    StreetInfo info;
    jsonfields::Get(j, "FirstOpenTime", info.FirstOpenTime);
    jsonfields::Get(j, "LastRewardTime", info.LastRewardTime);
    jsonfields::Get(j, "HeroId", info.HeroId);
    jsonfields::Get(j, "GotReward", info.GotReward);
    // A missing or null member leaves the map empty; {"3": 2} loads as level 2 for talent 3.
    if (auto it = j.find("LevelUpInfo"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("LevelUpInfo is not an object");
        for (auto l = it->begin(); l != it->end(); ++l) {
            if (!l->is_number_integer()) throw std::runtime_error("a talent level is not a whole number");
            info.LevelUpInfo[jsonfields::IntKey(l.key(), "LevelUpInfo")] = l->get<int32_t>();
        }
    }
    // A member added to this class has to be named here too, or it would be written twice: once by
    // its own line in Write and once from unknownMembers.
    info.unknownMembers = jsonfields::Unknown(
        j, {"FirstOpenTime", "LastRewardTime", "HeroId", "LevelUpInfo", "GotReward"});
    return info;
}

Json StreetData::ToJson() const {
    HOTFIX(StreetData, ToJson);
    return jsonfields::Tree(*this);
}

void StreetData::Write(jsonfields::Writer& w) const {
    HOTFIX(StreetData, Write, w);
    w.BeginObject().Key("StreetInfos");
    // An absent map is written as null and an empty one as {}, which lets FromJson tell the two
    // apart.
    if (StreetInfos) {
        w.BeginObject();
        for (const auto& [id, info] : *StreetInfos) {
            w.Key(id);
            // Opens and closes its own object, which becomes the value of the key just written.
            info.Write(w);
        }
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("BeforeFight");
    if (BeforeFight) w.Values(*BeforeFight);
    else w.Null();
    w.Members(unknownMembers);
    w.EndObject();
}

StreetData StreetData::FromJson(const Json& j) {
    HOTFIX_STATIC(StreetData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("StreetData is not an object");
    StreetData d;
    if (auto it = j.find("StreetInfos"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("StreetInfos is not an object");
        d.StreetInfos.emplace();
        for (auto s = it->begin(); s != it->end(); ++s)
            (*d.StreetInfos)[jsonfields::IntKey(s.key(), "StreetInfos")] = StreetInfo::FromJson(*s);
    }
    if (auto it = j.find("BeforeFight"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("BeforeFight is not an array");
        d.BeforeFight.emplace();
        // Order and duplicates are kept, so [5, 5, 2] loads as three items; a null item throws.
        for (const Json& item : *it) {
            if (!item.is_number_integer()) throw std::runtime_error("a BeforeFight item is not a whole number");
            d.BeforeFight->push_back(item.get<int32_t>());
        }
    }
    d.unknownMembers = jsonfields::Unknown(j, {"StreetInfos", "BeforeFight"});
    return d;
}
