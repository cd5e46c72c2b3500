#pragma once
// The reward boxes' saved record, a member of the player profile: the main box's last
// collection and count, and the daily speed-ups of the versus mode's timed boxes.

#include <cstdint>

#include "game/storage/JsonFields.h"

class BoxData {
public:
    int32_t MainBoxTime = 0;   // server time stamp of the last main-box collection; 0 never
    int32_t MainBoxTimes = 0;  // main-box collections so far
    int32_t LstSpdUpTime = 0;  // server time stamp of the last speed-up; 0 never
    int32_t SpdUpCt = 10;      // speed-ups left today
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static BoxData FromJson(const jsonfields::Json& j);
};
