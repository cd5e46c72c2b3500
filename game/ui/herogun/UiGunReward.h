#pragma once
// The new-gun pop-up, as far as the automatic composition and the reward pop-up open it.
// Header only: the hero and gun screens subsystem builds the view; until then Show plays
// the reward sound, records the entry and keeps the close callback for whoever stands in
// for the player.

#include <functional>
#include <vector>

#include "game/presentation/Sound.h"
#include "game/progress/EquipIconData.h"

class UiGunReward {
public:
    static constexpr int32_t RewardSound = 10001;
    // Opens the pop-up for the entry; onClose runs when it closes.
    static void Show(const EquipIconData& data, std::function<void()> onClose) {
        Sound::PlayUiAudioOneShot(RewardSound);
        Shown.push_back(data);
        OnClose = std::move(onClose);
    }
    static inline std::vector<EquipIconData> Shown;
    static inline std::function<void()> OnClose;
};
