/*
 * Stores the sign-in record as JSON and reads it back. Info becomes an object with day numbers as
 * keys and signing times as values, and members the reader does not know are carried through a
 * load and save.
 */
#include "game/progress/SignData.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json SignData::ToJson() const {
    HOTFIX(SignData, ToJson);
    return jsonfields::Tree(*this);
}

void SignData::Write(jsonfields::Writer& w) const {
    HOTFIX(SignData, Write, w);
    w.BeginObject().Key("Info").BeginObject();
    for (const auto& [day, t] : Info) w.Key(day).Value(t);
    w.EndObject().Key("SignWeekCount").Value(SignWeekCount).Key("PushFlag").Value(PushFlag);
    w.Members(unknownMembers);
    w.EndObject();
}

SignData SignData::FromJson(const Json& j) {
    HOTFIX_STATIC(SignData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("SignData is not an object");
    SignData d;
    // A missing or null Info leaves the run empty, while another kind of value throws.
    if (auto it = j.find("Info"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("Info is not an object");
        for (auto e = it->begin(); e != it->end(); ++e) {
            int32_t day = 0;
            const std::string& key = e.key();
            auto [at, ec] = std::from_chars(key.data(), key.data() + key.size(), day);
            // The whole key must be a number: "3" is day 3, while "3a" or an empty key throws.
            if (ec != std::errc() || at != key.data() + key.size())
                throw std::runtime_error("a signed day is not a whole number: " + key);
            int64_t t = 0;
            // Wrapped in an object because Get looks a value up by name.
            jsonfields::Get(Json{{"t", *e}}, "t", t);
            d.Info[day] = t;
        }
    }
    jsonfields::Get(j, "SignWeekCount", d.SignWeekCount);
    jsonfields::Get(j, "PushFlag", d.PushFlag);
    d.unknownMembers = jsonfields::Unknown(j, {"Info", "SignWeekCount", "PushFlag"});
    return d;
}
