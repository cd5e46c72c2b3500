#pragma once
// The reward pop-up of a list of granted items. New guns and newly owned gun skins are
// taken out of the list and queued as their own pop-ups; the rest is queued as the reward
// grid, behind them. Nothing opens before the reward queue gets to it.
//
//   UiRewardView::Show(granted, true, [](bool adEarned) { ... });
//
// Header only: the shop screens subsystem builds the grid's view; until then the grid
// records each list it opens with (Shown) and waits for Close, the player's collect.
// Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Sound.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipIconData.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/herogun/UiGunSkinReward.h"

class UiRewardView {
public:
    // Runs when the grid closes; true when an ad multiplied the rewards (never for Show).
    using CloseAction = std::function<void(bool)>;
    static constexpr int32_t RewardSound = 10001;

    // Queues the new guns' and skins' pop-ups, then the grid of what is left with its
    // sound. An empty rest shows nothing, plays nothing and never runs onClose.
    static void Show(const std::vector<ItemIconData>& rewardList, bool playAnimation, CloseAction onClose) {
        std::vector<ItemIconData> rest = TryShowEquip(rewardList);
        if (rest.empty()) return;
        AutoRewardMgr::TryAddRewardQueue(
            EAutoRewardType::AnonymousRank,
            [rest, playAnimation, onClose = std::move(onClose)](std::function<void()> queueClose) {
                Open(rest, playAnimation, std::move(queueClose), onClose);
            },
            "UiRewardView.Show", false);
        Sound::PlayUiAudioOneShot(RewardSound);
    }

    // Queues a pop-up for each gun of the list and for each skin whose gun the player owns;
    // returns the other stacks, in order.
    static std::vector<ItemIconData> TryShowEquip(const std::vector<ItemIconData>& rewardList) {
        std::vector<ItemIconData> rest;
        for (const ItemIconData& stack : rewardList) {
            const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(stack.ItemId);
            if (row && row->type == EItemType::Gun) {
                const std::shared_ptr<SlotInfo>& slot = stack.SlotInfo;
                const bool hasRecord = slot && slot->ItemData;
                EquipIconData e(hasRecord ? slot->ItemData->ItemId : stack.ItemId,
                                hasRecord ? slot->ItemData->SkinId : 0, slot);
                AutoRewardMgr::TryAddRewardQueue(
                    EAutoRewardType::NewGun,
                    [e](std::function<void()> close) { UiGunReward::Show(e, std::move(close)); }, "RewardView_NewGun",
                    false);
                continue;
            }
            if (row && row->type == EItemType::SkinDebris) {
                const ItemSkinDeploy* skin = TableMgr::GetDeploy<ItemSkinDeploy>(row->tableId);
                if (!skin) {
                    Dbg::LogError("SkinDeploy 不存在的Id:" + std::to_string(row->tableId));
                } else if (std::shared_ptr<SlotInfo> gun = EquipDataMgr::GetEquipByItemId(skin->ItemId)) {
                    EquipIconData e(skin->ItemId, skin->SkinId, gun);
                    AutoRewardMgr::TryAddRewardQueue(
                        EAutoRewardType::NewGunSkin,
                        [e](std::function<void()> close) { UiGunSkinReward::Show(e, std::move(close)); },
                        "RewardView_NewGunSkin", false);
                    continue;
                }
            }
            rest.push_back(stack);
        }
        return rest;
    }

    // The player collects the open grid: the queue moves on, then the giver's close runs.
    // False when no grid is open.
    static bool Close() {
        if (!_open) return false;
        _open = false;
        std::function<void()> queueClose = std::move(_queueClose);
        CloseAction onClose = std::move(_onClose);
        if (queueClose) queueClose();
        if (onClose) onClose(false);
        return true;
    }
    static bool IsOpen() { return _open; }

    // The lists the grid opened with, in order, and the animation flag of each.
    static inline std::vector<std::vector<ItemIconData>> Shown;
    static inline std::vector<bool> ShownAnimated;

    // No grid open, nothing recorded (tests).
    static void ResetForTesting() {
        Shown.clear();
        ShownAnimated.clear();
        _open = false;
        _queueClose = nullptr;
        _onClose = nullptr;
    }

private:
    static void Open(const std::vector<ItemIconData>& items, bool playAnimation, std::function<void()> queueClose,
                     CloseAction onClose) {
        Shown.push_back(items);
        ShownAnimated.push_back(playAnimation);
        _open = true;
        _queueClose = std::move(queueClose);
        _onClose = std::move(onClose);
    }

    static inline bool _open = false;
    static inline std::function<void()> _queueClose;
    static inline CloseAction _onClose;
};
