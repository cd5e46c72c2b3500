#pragma once
// The versus matching view, as far as the pre-battle screen opens it: the missions asked,
// in order; the match is found at once, so the close action runs right away.

#include <cstdint>
#include <functional>
#include <vector>

class UIPVPInvite {
public:
    static void Show(int32_t missionId, std::function<void()> onClose) {
        Shown.push_back(missionId);
        if (onClose) onClose();
    }
    static inline std::vector<int32_t> Shown;
};
