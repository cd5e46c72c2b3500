/*
 * Converts the feature-lock record to JSON and back. Each type number becomes a decimal text key,
 * so an Info entry of 3 and true is stored as "3": true under "Info".
 */
#include "game/storage/LockData.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/script/Hotfix.h"

jsonfields::Json LockData::ToJson() const {
    HOTFIX(LockData, ToJson);
    jsonfields::Json info = jsonfields::Json::object();
    for (const auto& [type, open] : Info) info[std::to_string(type)] = open;
    jsonfields::Json j = jsonfields::Json::object();
    j["Info"] = info;
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

LockData LockData::FromJson(const jsonfields::Json& j) {
    HOTFIX_STATIC(LockData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("LockData is not an object");
    LockData d;
    // An absent or null Info leaves the map empty; any other kind that is not an object throws.
    if (auto it = j.find("Info"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("LockData.Info is not an object");
        for (auto e = it->begin(); e != it->end(); ++e) {
            const std::string& key = e.key();
            int32_t type = 0;
            // The whole key has to be a number that fits int32_t: "12" gives 12, while "12a", an
            // empty key and 3000000000 all throw.
            auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), type);
            if (ec != std::errc() || end != key.data() + key.size())
                throw std::runtime_error("a LockData.Info key is not a number: " + key);
            if (!e->is_boolean()) throw std::runtime_error("a LockData.Info value is not a flag");
            d.Info[type] = e->get<bool>();
        }
    }
    d.unknownMembers = jsonfields::Unknown(j, {"Info"});
    return d;
}
