/*
 * Turns the box record into JSON and back, carrying keys it does not know in unknownMembers so
 * that a load followed by a save keeps them.
 */
#include "game/progress/BoxData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json BoxData::ToJson() const {
    HOTFIX(BoxData, ToJson);
    return jsonfields::Tree(*this);
}

void BoxData::Write(jsonfields::Writer& w) const {
    HOTFIX(BoxData, Write, w);
    w.BeginObject().Key("MainBoxTime").Value(MainBoxTime).Key("MainBoxTimes").Value(MainBoxTimes);
    w.Key("LstSpdUpTime").Value(LstSpdUpTime).Key("SpdUpCt").Value(SpdUpCt);
    w.Members(unknownMembers);
    w.EndObject();
}

BoxData BoxData::FromJson(const Json& j) {
    HOTFIX_STATIC(BoxData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("BoxData is not an object");
    BoxData d;
    jsonfields::Get(j, "MainBoxTime", d.MainBoxTime);
    jsonfields::Get(j, "MainBoxTimes", d.MainBoxTimes);
    jsonfields::Get(j, "LstSpdUpTime", d.LstSpdUpTime);
    jsonfields::Get(j, "SpdUpCt", d.SpdUpCt);
    // Has to name each key read above: one left out would also land in unknownMembers, and Write
    // would then put it out twice.
    d.unknownMembers = jsonfields::Unknown(j, {"MainBoxTime", "MainBoxTimes", "LstSpdUpTime", "SpdUpCt"});
    return d;
}
