#pragma once
// The reward pop-up of every grant outside a battle. New guns and newly owned gun skins
// are taken out of the list and queued as their own new-gun pop-ups; the rest is queued
// behind them as one grid of reward icons with a collect button (and, through ShowByAd,
// a button that multiplies the rewards for an ad). Nothing opens before the reward queue
// gets to it; collecting flies each grid icon to where the item is kept.
//
//   UiRewardView::Show(granted, true, [](bool adEarned) { ... });
//
// A fresh view per showing (Multi), destroyed on close. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/platform/AdMgr.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/framework/XUI_OpenView.h"

class UiRewardIcon;
class UiRewardIconBind;
class XUI_Button;
class XUI_Text;

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

class UiRewardViewBind : public engine::Component {
    ENGINE_COMPONENT(UiRewardViewBind, engine::Component)
public:
    engine::Ref<engine::RectTransform> ViewRect;
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Text> BtnText;
    engine::Ref<XUI_Button> AdBtn;
    engine::Ref<XUI_Text> AdBtnText;
    engine::Ref<XUI_Text> AdTodayCount;
    engine::Ref<engine::GridLayoutGroup> Grid;
    engine::Ref<UiRewardIconBind> extraRewardVIP;
};

class UiRewardView : public XUI_OpenView {
    ENGINE_COMPONENT(UiRewardView, XUI_OpenView)
public:
    // Runs when the view closes; true when the ad multiplier was earned.
    using CloseAction = std::function<void(bool)>;
    static constexpr int32_t RewardSound = 10001;

    float Height_Line_1 = 760.0f;
    float Height_Line_2 = 1128.0f;
    float DefaultHeight = 1200.0f;

    // Queues the new guns' and skins' pop-ups, then the grid of the rest and plays the
    // reward sound; a rest left empty queues and plays nothing (onClose never runs).
    static void Show(const std::vector<ItemIconData>& rewardList, bool playAnimation, CloseAction onClose);
    // The same with the ad button offered (factor + 1 times the rewards), without sound.
    static void ShowByAd(const std::vector<ItemIconData>& rewardList, EAdType adType, float rewardFactor,
                         int32_t todayLeftAdCount, bool playAnimation, std::function<void()> onAdOver,
                         CloseAction onClose);
    // Queues a pop-up for each gun and for each skin of an owned gun; returns the other
    // stacks in order. A gun stack without its record uses the owned one, and stays in
    // the list when the gun is not owned; a stack without an item row is dropped (logged).
    static std::vector<ItemIconData> TryShowEquip(const std::vector<ItemIconData>& rewardList);

    void Clear();
    // Panel height and grid alignment for n stacks: 760 centred up to 3, 1128 up to 6,
    // else 1200, left-aligned.
    void AutoStyle(int32_t n);
    void SetAdInfo(EAdType adType, float rewardFactor, int32_t todayLeftAdCount, std::function<void()> onAdOver);
    void ShowRewards(const std::vector<ItemIconData>& rewardList, bool playAnimation,
                     std::function<void()> onQueueClose, CloseAction onClose);
    // Collect: the grid icons fly (unless playAnimation is off), then the view closes.
    void OnClickOk();
    void OnClickAd();
    // The ad was watched: every grid stack is multiplied and shown again.
    void OnAdOver();

    UiRewardViewBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UiRewardIcon>>& RewardIcons() const { return _rewardIcons; }
    bool IsAdOver() const { return _bAdOver; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

    // A grid is waiting for its view or open and not collected yet.
    static bool IsOpen();
    // The player collects the newest open grid, its close actions run at once (not after
    // the closing animation); false when none is open.
    static bool Close();
    static void ResetForTesting();

private:
    // One showing's close actions until a view takes them.
    struct Showing {
        std::function<void()> onQueueClose;
        CloseAction onClose;
        bool taken = false;
    };
    struct AdInfo {
        EAdType adType = EAdType::None;
        float rewardFactor = 0;
        int32_t todayLeftAdCount = -1;
        std::function<void()> onAdOver;
    };
    static void Open(const std::vector<ItemIconData>& rewardList, bool playAnimation,
                     std::function<void()> onQueueClose, CloseAction onClose, std::shared_ptr<AdInfo> ad);
    static void Queue(const std::vector<ItemIconData>& rewardList, bool playAnimation, CloseAction onClose,
                      std::shared_ptr<AdInfo> ad, const char* comment);
    void RecycleIcons();
    // _closeAction with _bAdOver, then the queue's continuation, each once.
    void RunCloseActions();

    engine::Ref<UiRewardViewBind> _bind;
    CloseAction _closeAction;
    std::function<void()> _onQueueClose;
    bool _playAnimation = false;
    EAdType _adType = EAdType::None;
    float _rewardFactor = 0;
    std::function<void()> _onAdOver;
    bool _bAdOver = false;
    bool _closing = false;
    std::vector<engine::Ref<UiRewardIcon>> _rewardIcons;

    static inline std::shared_ptr<Showing> _waiting;
    static inline std::vector<engine::Ref<UiRewardView>> _views;
};
