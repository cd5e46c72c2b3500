#pragma once
// One row of a rank list, as the game server's rank replies give it; filled by the
// season and endless services and shown by the rank screens.

#include <cstdint>
#include <string>

class RankListItemData {
public:
    std::string nick;
    int32_t face = 0;  // avatar id
    int64_t score = 0;
    int32_t rank = 0;
    int32_t tm = 0;
};
