/*
 * Turns the season record into JSON and back, from the whole record down through seasons, task
 * groups and score boxes. Writing streams members in a fixed order, each level calling Write of
 * the level below; reading walks a parsed tree in the same nesting with FromJson. Absent or null
 * members keep their defaults, while a list, object or id of the wrong kind throws, which aborts
 * the read of the whole record. Top-level members not known here are carried along and written
 * back.
 */
#include "game/modes/SeasonData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

namespace {

// Treats a null member like an absent one, so callers test one pointer. The result points into j
// and is valid as long as j is.
const Json* Member(const Json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// Null means absent or null, which callers read as an empty list; any other kind that is not an
// array throws with the member's name.
const Json* Array(const Json& j, const char* name) {
    const Json* m = Member(j, name);
    if (m && !m->is_array()) throw std::runtime_error(std::string(name) + " is not a list");
    return m;
}

}  // namespace

Json SeasonTaskData::ToJson() const {
    HOTFIX(SeasonTaskData, ToJson);
    return jsonfields::Tree(*this);
}

void SeasonTaskData::Write(jsonfields::Writer& w) const {
    HOTFIX(SeasonTaskData, Write, w);
    w.BeginObject().Key("List").BeginArray();
    // A null task keeps its place as a JSON null, unlike null seasons, which SeasonData::Write
    // leaves out.
    for (const auto& t : List) {
        if (t) t->Write(w);
        else w.Null();
    }
    w.EndArray();
    w.Key("STime").Value(STime).Key("ETime").Value(ETime).Key("SDay").Value(SDay).Key("EDay").Value(EDay);
    w.EndObject();
}

SeasonTaskData SeasonTaskData::FromJson(const Json& j) {
    HOTFIX_STATIC(SeasonTaskData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("a SeasonTaskData is not an object");
    SeasonTaskData d;
    if (const Json* list = Array(j, "List"))
        for (const Json& t : *list) d.List.push_back(std::make_shared<SeasonOneTask>(SeasonOneTask::FromJson(t)));
    jsonfields::Get(j, "STime", d.STime);
    jsonfields::Get(j, "ETime", d.ETime);
    jsonfields::Get(j, "SDay", d.SDay);
    jsonfields::Get(j, "EDay", d.EDay);
    return d;
}

Json SeasonRewardData::ToJson() const {
    HOTFIX(SeasonRewardData, ToJson);
    return jsonfields::Tree(*this);
}

void SeasonRewardData::Write(jsonfields::Writer& w) const {
    HOTFIX(SeasonRewardData, Write, w);
    w.BeginObject().Key("PoolId").Value(PoolId).Key("GotFlag").BeginObject();
    // JSON member names are text, so the row ids go out as keys, for example {"12": 1}, and
    // FromJson turns them back into numbers through IntKey.
    for (auto [id, flag] : GotFlag) w.Key(id).Value(flag);
    w.EndObject().EndObject();
}

SeasonRewardData SeasonRewardData::FromJson(const Json& j) {
    HOTFIX_STATIC(SeasonRewardData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("a SeasonRewardData is not an object");
    SeasonRewardData d;
    jsonfields::Get(j, "PoolId", d.PoolId);
    if (const Json* got = Member(j, "GotFlag")) {
        if (!got->is_object()) throw std::runtime_error("GotFlag is not an object");
        for (auto it = got->begin(); it != got->end(); ++it) {
            // Checked before get, because converting a fraction such as 1.5 to an integer would
            // silently cut it to 1.
            if (!it->is_number_integer()) throw std::runtime_error("a GotFlag is not a whole number");
            d.GotFlag[jsonfields::IntKey(it.key(), "GotFlag")] = it->get<int32_t>();
        }
    }
    return d;
}

Json SeasonInfo::ToJson() const {
    HOTFIX(SeasonInfo, ToJson);
    return jsonfields::Tree(*this);
}

void SeasonInfo::Write(jsonfields::Writer& w) const {
    HOTFIX(SeasonInfo, Write, w);
    w.BeginObject();
    w.Key("Unique").Value(Unique).Key("Id").Value(Id).Key("Score").Value(Score).Key("Start").Value(Start);
    w.Key("End").Value(End).Key("TaskGroup").BeginArray();
    for (const SeasonTaskData& g : TaskGroup) g.Write(w);
    w.EndArray();
    w.Key("Reward");
    Reward.Write(w);
    // Rank has a single member and no Write of its own, so its object is built here and must match
    // what FromJson reads.
    w.Key("Rank").BeginObject().Key("PoolId").Value(Rank.PoolId).EndObject();
    w.Key("FinTaskCT").Value(FinTaskCT);
    w.EndObject();
}

SeasonInfo SeasonInfo::FromJson(const Json& j) {
    HOTFIX_STATIC(SeasonInfo, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("a SeasonInfo is not an object");
    SeasonInfo s;
    jsonfields::Get(j, "Unique", s.Unique);
    jsonfields::Get(j, "Id", s.Id);
    jsonfields::Get(j, "Score", s.Score);
    jsonfields::Get(j, "Start", s.Start);
    jsonfields::Get(j, "End", s.End);
    if (const Json* groups = Array(j, "TaskGroup"))
        for (const Json& g : *groups) s.TaskGroup.push_back(SeasonTaskData::FromJson(g));
    // A season without a Reward member keeps the default PoolId 0, which means that no pool was
    // drawn.
    if (const Json* reward = Member(j, "Reward")) s.Reward = SeasonRewardData::FromJson(*reward);
    if (const Json* rank = Member(j, "Rank")) {
        if (!rank->is_object()) throw std::runtime_error("Rank is not an object");
        jsonfields::Get(*rank, "PoolId", s.Rank.PoolId);
    }
    jsonfields::Get(j, "FinTaskCT", s.FinTaskCT);
    return s;
}

Json SeasonData::ToJson() const {
    HOTFIX(SeasonData, ToJson);
    return jsonfields::Tree(*this);
}

void SeasonData::Write(jsonfields::Writer& w) const {
    HOTFIX(SeasonData, Write, w);
    w.BeginObject().Key("Fin").Values(Fin).Key("List").BeginArray();
    for (const auto& s : List)
        if (s) s->Write(w);
    w.EndArray().Key("Over").BeginArray();
    for (const auto& s : Over)
        if (s) s->Write(w);
    w.EndArray();
    // Written after the known members, so loading and saving a profile does not drop members this
    // class does not know.
    w.Members(unknownMembers);
    w.EndObject();
}

SeasonData SeasonData::FromJson(const Json& j) {
    HOTFIX_STATIC(SeasonData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("SeasonData is not an object");
    SeasonData d;
    if (const Json* fin = Array(j, "Fin"))
        for (const Json& id : *fin) {
            if (!id.is_number_integer()) throw std::runtime_error("a Fin id is not a whole number");
            d.Fin.push_back(id.get<int32_t>());
        }
    if (const Json* list = Array(j, "List"))
        for (const Json& s : *list) d.List.push_back(std::make_shared<SeasonInfo>(SeasonInfo::FromJson(s)));
    if (const Json* over = Array(j, "Over"))
        for (const Json& s : *over) d.Over.push_back(std::make_shared<SeasonInfo>(SeasonInfo::FromJson(s)));
    // The names must match the keys that Write puts out itself. A new field left out of this list
    // would be collected as unknown too and then written twice.
    d.unknownMembers = jsonfields::Unknown(j, {"Fin", "List", "Over"});
    return d;
}
