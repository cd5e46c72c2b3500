#pragma once
// The versus matching view, as far as the pre-battle screen opens it: the missions asked,
// in order. The match is asked for at once (PVPMgr::OnMatch); when the server answers with
// an opponent the match is prepared (PVPMgr::Init) and the close action runs; a failed
// match closes the view without it (Failed counts those).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/modes/PVPMgr.h"

class UIPVPInvite {
public:
    static void Show(int32_t missionId, std::function<void()> onClose) {
        Shown.push_back(missionId);
        PVPMgr::OnMatch(missionId, [onClose = std::move(onClose)](bool matched) {
            if (!matched) {
                ++Failed;
                return;
            }
            PVPMgr::Init();
            if (onClose) onClose();
        });
    }
    static inline std::vector<int32_t> Shown;
    static inline int32_t Failed = 0;
};
