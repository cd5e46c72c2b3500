#pragma once
// The tutorial's saved record, a member of the player profile: whether the first-game
// story was played, the let-go count of the touch tips, the steps that count as finished
// (entered the moment they show; other rooms add marks of their own) and the step an
// interrupted chain resumes at.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/storage/JsonFields.h"

class GuideData {
public:
    int32_t storyStep = 0;
    int32_t touchUpTimes = 0;
    // Absent (or stored as null) reads as an empty list.
    std::optional<std::vector<int32_t>> finishedGuide;
    int32_t lastGuide = 0;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Throws on a member of the wrong kind.
    static GuideData FromJson(const jsonfields::Json& j);
};
