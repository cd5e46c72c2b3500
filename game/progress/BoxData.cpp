#include "game/progress/BoxData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

Json BoxData::ToJson() const {
    HOTFIX(BoxData, ToJson);
    Json j = Json{{"MainBoxTime", MainBoxTime},
                  {"MainBoxTimes", MainBoxTimes},
                  {"LstSpdUpTime", LstSpdUpTime},
                  {"SpdUpCt", SpdUpCt}};
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

BoxData BoxData::FromJson(const Json& j) {
    HOTFIX_STATIC(BoxData, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("BoxData is not an object");
    BoxData d;
    jsonfields::Get(j, "MainBoxTime", d.MainBoxTime);
    jsonfields::Get(j, "MainBoxTimes", d.MainBoxTimes);
    jsonfields::Get(j, "LstSpdUpTime", d.LstSpdUpTime);
    jsonfields::Get(j, "SpdUpCt", d.SpdUpCt);
    d.unknownMembers = jsonfields::Unknown(j, {"MainBoxTime", "MainBoxTimes", "LstSpdUpTime", "SpdUpCt"});
    return d;
}
