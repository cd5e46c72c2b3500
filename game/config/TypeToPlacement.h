#pragma once
// The ad placement of an ad type. A stand-in until the placement table is read: no
// type has a placement yet, so every id is "".

#include <cstdint>
#include <string>

class TypeToPlacement {
public:
    static std::string GetId(int32_t adType) { return {}; }
};
