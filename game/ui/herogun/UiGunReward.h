#pragma once
// The new-gun pop-up, as far as the automatic composition opens it. Header only: the hero
// and gun screens subsystem builds the view; until then Show records the entry and keeps
// the close callback for whoever stands in for the player.

#include <functional>
#include <vector>

#include "game/progress/EquipIconData.h"

class UiGunReward {
public:
    // Opens the pop-up for the entry; onClose runs when it closes.
    static void Show(const EquipIconData& data, std::function<void()> onClose) {
        Shown.push_back(data);
        OnClose = std::move(onClose);
    }
    static inline std::vector<EquipIconData> Shown;
    static inline std::function<void()> OnClose;
};
