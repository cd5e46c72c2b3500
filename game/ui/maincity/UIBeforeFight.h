#pragma once
// PLACEHOLDER until the loadout lands: the entries asked, recorded. Deleted at the merge.

#include <cstdint>
#include <functional>
#include <vector>

class UIBeforeFight {
public:
    struct Entry {
        int32_t streetId, streetMissionId, missionId;
        std::function<void()> closeAction;
    };
    static void EnterFight(int32_t streetId, int32_t streetMissionId, int32_t missionId,
                           std::function<void()> closeAction) {
        Entries.push_back({streetId, streetMissionId, missionId, std::move(closeAction)});
    }
    static inline std::vector<Entry> Entries;
};
