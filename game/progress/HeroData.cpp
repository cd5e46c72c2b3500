/*
 * Writes and reads the heroes' part of the profile. Write streams the three known members and then
 * the unknown ones, while FromJson checks the kind of each known member and collects the rest. A
 * new member has to be added to Write, to FromJson and to the name list given to Unknown.
 */
#include "game/progress/HeroData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json HeroData::ToJson() const {
    HOTFIX(HeroData, ToJson);
    return jsonfields::Tree(*this);
}

void HeroData::Write(jsonfields::Writer& w) const {
    HOTFIX(HeroData, Write, w);
    w.BeginObject().Key("UnlockHeros").BeginArray();
    for (const HeroDataInfo& h : UnlockHeros) w.BeginObject().Key("HeroId").Value(h.HeroId).EndObject();
    w.EndArray().Key("streetsOfUnlockedHeroes").Values(streetsOfUnlockedHeroes).Key("skinsNeedToCheck");
    // Null stands for a map that was never filled, and {} for a filled map without entries.
    if (skinsNeedToCheck) {
        w.BeginObject();
        for (const auto& [id, unchecked] : *skinsNeedToCheck) w.Key(id).Value(unchecked);
        w.EndObject();
    } else {
        w.Null();
    }
    w.Members(unknownMembers);
    w.EndObject();
}

HeroData HeroData::FromJson(const Json& j) {
    HOTFIX_STATIC(HeroData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("HeroData is not an object");
    HeroData d;
    // A missing or null list leaves the vector empty; a member of another kind throws.
    if (auto it = j.find("UnlockHeros"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("UnlockHeros is not an array");
        for (const Json& h : *it) {
            if (!h.is_object()) throw std::runtime_error("an UnlockHeros entry is not an object");
            HeroDataInfo info;
            jsonfields::Get(h, "HeroId", info.HeroId);
            d.UnlockHeros.push_back(info);
        }
    }
    if (auto it = j.find("streetsOfUnlockedHeroes"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("streetsOfUnlockedHeroes is not an array");
        for (const Json& s : *it) {
            if (!s.is_number_integer()) throw std::runtime_error("a street id is not a whole number");
            d.streetsOfUnlockedHeroes.push_back(s.get<int32_t>());
        }
    }
    if (auto it = j.find("skinsNeedToCheck"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("skinsNeedToCheck is not an object");
        // Created before the loop, so an empty object still counts as filled once.
        d.skinsNeedToCheck.emplace();
        for (auto s = it->begin(); s != it->end(); ++s) {
            const int32_t key = jsonfields::IntKey(s.key(), "skinsNeedToCheck");
            if (!s->is_boolean()) throw std::runtime_error("a skinsNeedToCheck value is not a flag");
            (*d.skinsNeedToCheck)[key] = s->get<bool>();
        }
    }
    // These names are the ones Write emits itself. A name left out here would be kept as unknown
    // as well and written a second time.
    d.unknownMembers = jsonfields::Unknown(j, {"UnlockHeros", "streetsOfUnlockedHeroes", "skinsNeedToCheck"});
    return d;
}
