#pragma once
// The gun upgrade dialog, as far as the reward icons open it. Header only: the gun screens
// build the dialog; until then Show records the gun and closes at once, reporting the
// material count set in UsedCount (0 by default) to the close action.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SlotInfo;

class UiGunLevelUpDialog {
public:
    static void Show(std::shared_ptr<SlotInfo> slot, std::function<void(int64_t)> onClose) {
        Shown.push_back(std::move(slot));
        if (onClose) onClose(UsedCount);
    }
    static inline std::vector<std::shared_ptr<SlotInfo>> Shown;
    static inline int64_t UsedCount = 0;
};
