/*
 * Converts the tutorial record to and from JSON; members that FromJson does not know travel in
 * unknownMembers and are written back by Write.
 */
#include "game/tutorial/GuideData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json GuideData::ToJson() const {
    HOTFIX(GuideData, ToJson);
    return jsonfields::Tree(*this);
}

void GuideData::Write(jsonfields::Writer& w) const {
    HOTFIX(GuideData, Write, w);
    w.BeginObject().Key("storyStep").Value(storyStep).Key("touchUpTimes").Value(touchUpTimes);
    w.Key("finishedGuide");
    // An absent list is written as null, not as an empty array, and FromJson turns null back into
    // an absent list.
    if (finishedGuide) w.Values(*finishedGuide);
    else w.Null();
    w.Key("lastGuide").Value(lastGuide);
    w.Members(unknownMembers);
    w.EndObject();
}

GuideData GuideData::FromJson(const Json& j) {
    HOTFIX_STATIC(GuideData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("GuideData is not an object");
    GuideData d;
    jsonfields::Get(j, "storyStep", d.storyStep);
    jsonfields::Get(j, "touchUpTimes", d.touchUpTimes);
    jsonfields::Get(j, "lastGuide", d.lastGuide);
    if (auto it = j.find("finishedGuide"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("finishedGuide is not a list");
        d.finishedGuide.emplace();
        for (const Json& id : *it) {
            if (!id.is_number_integer()) throw std::runtime_error("a finishedGuide id is not a whole number");
            // Read as 64 bits first, so an id such as 2147483648 fails the range check instead of
            // being narrowed by the cast.
            const int64_t v = id.get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("a finishedGuide id is out of range");
            d.finishedGuide->push_back(static_cast<int32_t>(v));
        }
    }
    // Must name each key Write emits itself; one left out would be written twice.
    d.unknownMembers = jsonfields::Unknown(j, {"storyStep", "touchUpTimes", "finishedGuide", "lastGuide"});
    return d;
}
