#pragma once
// One item consumed for a fight, chosen on the pre-battle screen and kept in the mission
// record. Header only; the hero subsystem fills in the rest.

#include <cstdint>

class ConsumeData {
public:
    int32_t ItemId = 0;
    int32_t Count = 0;
};
